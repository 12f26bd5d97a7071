#pragma once

#include "crossover/article_query.h"
#include "db/article_value_editor.h"
#include "db/local_database.h"
#include "db/sql_statement.h"
#include "enclosure/article_price_source.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

struct AppConfig;
class RemoteDeletions;
class UserDialogs;

// One line of the article list.
struct ArticleListEntry {
    qint64 id = 0;
    QString orderId, type, note, vendor, userId, material;
    QVariant price, rw, l, c;
    bool isShared() const { return userId == QLatin1String("0"); }
    // The "Value" column: R_W for R and W, C for C and CE, L for L and LK.
    QVariant value() const;
};

// The article database: the local SQLite table `parts`, the list of the All or trash view, the
// value editor and the operations of the article database window. It is also where the realizer
// and the enclosure editor read articles and prices from.
class ArticleDatabase : public ArticleQuery, public ArticlePriceSource {
public:
    ArticleDatabase(const AppConfig& config, UserDialogs& dialogs);
    ~ArticleDatabase() override;
    ArticleDatabase(const ArticleDatabase&) = delete;
    ArticleDatabase& operator=(const ArticleDatabase&) = delete;

    void setRemoteDeletions(RemoteDeletions* remote) { m_remote = remote; }

    // Opens the configured file (or the given one) and shows the All view.
    bool SetDataBaseFile();
    bool SetDataBaseFile(const QString& file);
    QString databaseFile() const { return m_file; }
    bool isOpen() const { return m_open; }

    void ZeigeAlleArtikel(bool trash);
    bool GehezumDatensatz(const QString& orderId, bool show);
    // Runs a query for the part picker; reports a failure and keeps the previous result.
    bool SQLBauteilAbfrage(const QString& sql);
    const std::vector<ArticleRecord>& pickerResult() const { return m_picker; }

    const std::vector<ArticleListEntry>& list() const { return m_list; }
    QString listLabel() const; // "Article: n"
    void selectEntry(const QString& orderId);
    QString lastSelectedOrderId() const { return m_lastSelected; }

    ArticleValueEditor& editor() { return m_editor; }
    const ArticleValueEditor& editor() const { return m_editor; }
    qint64 editorRecordId() const { return m_editorId; }

    bool save();
    bool newRecord();
    bool copyRecord();

    // The value editor holds values other than those of its record.
    bool hasChanges() const { return m_editorId != 0 && m_editor.isChanged(); }
    bool isSharedRecord() const { return m_editorUserId == QLatin1String("0"); }
    // Save for leaving an edited record: a save that is refused keeps the edited values in the
    // editor (the plain Save refills the record on some refusals).
    bool saveKeepingEdit();
    // The edited values as a new own article (a copy of a shared one with the edits).
    bool copyEditedRecord();
    // Refills the editor from its record.
    void discardEdit();
    bool deleteRecords(const QStringList& orderIds);
    bool unDelete(const QStringList& orderIds);
    bool DBNewRecordOnlyLocal(const QString& type, const QString& orderId, double price, double c, double l,
                              double rw, const QString& vendor, const QString& www, const QString& note);
    // Before each article of an import: `done` of `total` are through; false cancels the import,
    // which then takes back the whole file.
    using ImportProgress = std::function<bool(int done, int total)>;
    // The ".art" import; returns the number of articles stored.
    int importArticleFile(const QString& path, const ImportProgress& progress = {});

    // ArticleQuery
    std::optional<std::vector<ArticleRecord>> articles(const QString& type) override;
    // ArticlePriceSource
    std::optional<ArticleMaterial> material(const QString& orderId) const override;
    QStringList materials() const override;

private:
    bool insertArticle(const QString& type, const QString& orderId, const QVariant& price, const QVariant& c,
                       const QVariant& l, const QVariant& rw, const QString& vendor, const QString& www,
                       const QString& note);
    // Save without the shared and duplicate rules' refill and without the remote deletion, for
    // the import; empty text when stored, else the message.
    QString writeEditor(bool remoteDeletion);
    std::optional<DriverRow> findByOrderId(const QString& orderId) const;
    bool orderIdTaken(const QString& orderId, qint64 exceptId) const;
    void refillFromLastSelected();

    const AppConfig& m_config;
    UserDialogs& m_dialogs;
    RemoteDeletions* m_remote = nullptr;
    LocalDatabase m_db;
    QString m_file;
    bool m_open = false;
    bool m_trashView = false;
    std::vector<ArticleListEntry> m_list;
    std::vector<ArticleRecord> m_picker;
    ArticleValueEditor m_editor;
    qint64 m_editorId = 0;
    QString m_insertError; // the database's message when insertArticle failed
    QString m_editorUserId;
    QString m_lastSelected;
};
