#pragma once

#include "db/driver_filter.h"
#include "db/driver_import.h"
#include "db/driver_list.h"
#include "db/driver_record_writer.h"
#include "db/driver_value_editor.h"
#include "db/local_database.h"
#include "db/sql_statement.h"
#include "project/project_cost.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct AppConfig;
struct LSPtyp;
class RemoteDeletions;
class UserDialogs;

// The driver database: the local SQLite table `speaker`, the current query shown in the list,
// the value editor with the record it shows, the change flag, and every operation of the driver
// database window. Widgets only show this object and forward the user's actions to it.
class DriverDatabase : public DriverImportTarget, public DriverPriceSource, public DriverRecordWriter {
public:
    // The configuration gives the file, the user IDs and the currency; `selected` is the selected
    // driver held by the shell for the whole run.
    DriverDatabase(const AppConfig& config, UserDialogs& dialogs, LSPtyp& selected);
    ~DriverDatabase() override;
    DriverDatabase(const DriverDatabase&) = delete;
    DriverDatabase& operator=(const DriverDatabase&) = delete;

    void setRemoteDeletions(RemoteDeletions* remote) { m_remote = remote; }
    // Called with true (green) or false (red) where the value editor flashes for 500 ms.
    void setFlashHandler(std::function<void(bool)> flash) { m_flash = std::move(flash); }

    // Opens the configured file (or the given one), lists the whole table by name and shows its
    // first record.
    bool SetDataBaseFile();
    bool SetDataBaseFile(const QString& file);
    QString databaseFile() const { return m_file; }
    bool isOpen() const { return m_open; }

    // Runs a query and makes it the current one of the list; reports a failure and keeps the
    // previous list. The text form is the free SQL line of the window.
    bool SQLAbfrage(const SqlStatement& statement);
    bool SQLAbfrage(const QString& sql) { return SQLAbfrage(SqlStatement(sql)); }
    void ZeigeAlleundPapierkorb(bool trash);
    // Opens the configured file for one pass over a view: no list is read and no record shown.
    // A missing or unreadable file is reported as by SetDataBaseFile.
    bool openForReading();
    // Steps through the All view (or the trash) in its order and hands each entry to `each`
    // without keeping the list, so that a large table is read in constant memory. The current
    // list stays as it was. False (reported) when the query fails.
    bool forEachInAllView(bool trash, const std::function<void(const DriverListEntry&)>& each);
    // `SpeedButtonSqlAbfrageClick`: the filter of the four boxes.
    bool runFilter(const DriverFilter& filter);
    bool DBSuche(const QString& typeCode);
    bool GeheZumDatensatz(const QString& field, const QString& value, bool show, bool report);

    // The list. With a first page set, a query reads only that many entries at once and leaves
    // the statement open: the rest follows through readMoreOfList() (a window calls it from its
    // event loop) or at once through finishList(). Every operation here that needs the whole
    // list finishes it first, a new query drops the open rest, and so does a new file. Without
    // a first page (0, the default) a query reads the whole list.
    const std::vector<DriverListEntry>& list() const { return m_list; }
    void setListFirstPage(int rows) { m_firstPage = rows; }
    bool listPending() const { return m_read != nullptr; }
    // Reads up to `rows` further entries of the current list (all for rows < 0); returns how many
    // were added.
    int readMoreOfList(int rows);
    void finishList() { readMoreOfList(-1); }
    QString listLabel() const; // "Driver: n", "Driver: n …" while the list is still read
    QString sqlLine() const { return m_sqlLine; }
    void sortList(int column); // a click on a column header
    bool isTrashView() const { return m_trashView; }
    // The selected driver, filled by every move to a record.
    const LSPtyp& selectedDriver() const { return m_selected; }
    // A click on a list entry: remembers the name, offers unsaved changes, moves the editor.
    void selectEntry(const QString& name);
    QString lastSelectedName() const { return m_lastSelectedName; }

    // The value editor and the record it shows.
    DriverValueEditor& editor() { return m_editor; }
    const DriverValueEditor& editor() const { return m_editor; }
    QString note() const { return m_note; }
    void setNote(const QString& note) { m_note = note; }
    qint64 editorRecordId() const { return m_editorId; }
    bool isSharedRecord() const { return m_editorUserId == QLatin1String("0"); }
    // The change flag: a digit or letter typed, or a calculated value accepted.
    void keyTyped(QChar key);
    void calculatedValueAccepted() { m_changed = true; }
    bool hasChanges() const { return m_changed; }
    void clearChanges() { m_changed = false; }
    // Tests the change flag: asks whether to save (not for shared records); clears the flag.
    void offerSaving();

    // Actions.
    bool save();
    bool newRecord();
    bool copyRecord();
    // Deletes the records of these names (the selected list entries); returns the names handled.
    QStringList deleteRecords(const QStringList& names);
    bool unDelete(const QStringList& names);
    bool check(); // the "Check" action
    // Web and PDF: open the record's web address or PDF datasheet through `open` (the system's
    // default handler in the desktop program). An empty PDF row asks for a file in the PDF folder.
    using UrlOpener = std::function<bool(const QUrl&)>;
    bool openWeb(const UrlOpener& open);
    bool openPdf(const UrlOpener& open);

    // Distinct manufacturers and type codes of the whole table, trash included, sorted; an empty
    // value is "Other". Rebuilt after every insert, save and delete.
    const QStringList& manufacturers() const { return m_manufacturers; }
    const QStringList& typeCodes() const { return m_typeCodes; }
    // The EBP gauge: visible for type codes beginning with "W"; position the rounded EBP, or
    // fs / Qes when EBP is 0.
    bool ebpGaugeVisible() const;
    int ebpGaugeValue() const;

    // Column names of the table in their order (for the description file's field numbers).
    QStringList columnNames() const;

    // DriverImportTarget
    bool hasDriver(const QString& name, bool includeTrash) override;
    bool insertDriver(const ImportedDriver& driver) override;
    std::optional<QString> lastWriteError() const override { return m_lastWriteError; }
    // DriverPriceSource
    std::optional<QString> driverPrice(const QString& name) const override;
    // DriverRecordWriter
    QString selectedDriverName() const override;
    bool writeDriverField(const QString& column, const QString& valueText) override;

private:
    struct ListRead;

    bool openFile(const QString& file);
    SqlStatement allViewStatement(bool trash) const;
    // The list statement run on SQLite directly and stepped to its first row; nullptr when the
    // connection is no SQLite one or the statement does not run that way (read it by QSqlQuery).
    std::unique_ptr<ListRead> startListRead(const SqlStatement& statement);
    bool runListQuery(const SqlStatement& statement, const std::function<void(DriverListEntry&&)>& each);
    bool runAllView(bool trash);
    void moveToNameOrFirst(const QString& name);
    void showRecord(const DriverRow& row);
    std::optional<DriverRow> findRecord(const QString& field, const QVariant& value) const;
    bool DBInsertRecord();
    bool DBUpdateRecord();
    bool bindEditor(class QSqlQuery& query, bool insert);
    void rebuildTrees();
    void flash(bool ok);

    const AppConfig& m_config;
    UserDialogs& m_dialogs;
    LSPtyp& m_selected;
    RemoteDeletions* m_remote = nullptr;
    std::function<void(bool)> m_flash;

    LocalDatabase m_db;
    QString m_file;
    QStringList m_columns; // of the open table, in their order
    bool m_open = false;
    std::vector<DriverListEntry> m_list;
    int m_firstPage = 0;
    // The open rest of the list; declared after the connection, so it closes first.
    std::unique_ptr<ListRead> m_read;
    QString m_sqlLine;
    bool m_trashView = false;
    DriverFilter m_filter; // the boxes of the last filter run
    ListSortState m_sort;

    DriverValueEditor m_editor;
    QString m_note;
    qint64 m_editorId = 0;
    QString m_editorUserId;
    QString m_lastSelectedName;
    std::optional<QString> m_lastWriteError; // see lastWriteError()
    bool m_changed = false;

    QStringList m_manufacturers;
    QStringList m_typeCodes;
};
