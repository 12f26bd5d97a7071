/*
 * Keeps a parts table in a local database in step with an article list, a single-record editor and
 * a picker list. SetDataBaseFile opens the file and sets m_open, which most other methods check
 * first; ZeigeAlleArtikel refills m_list with either the active rows or the trash rows. The editor
 * shows one row, tracked by m_editorId, m_editorUserId and the order code m_lastSelected.
 * GehezumDatensatz loads that row, writeEditor checks the editor and updates the row, and the
 * save, copy, insert and delete paths reload the list and reselect a row afterwards. Deleting
 * first marks a row with MATERIAL 'DEL' and removes it only when it is deleted again from the
 * trash.
 */
#include "db/article_database.h"

#include "db/article_database_texts.h"
#include "db/record_time.h"
#include "db/remote_deletions.h"
#include "db/sqlite_article_query.h"
#include "db/user_id_slots.h"
#include "shell/app_config.h"
#include "shell/input_file.h"
#include "shell/input_texts.h"
#include "shell/number_text.h"
#include "shell/text_helpers.h"
#include "shell/user_dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace {

using Row = ArticleValueEditor::Row;

// Null and non-numeric values both give no number, so a missing price and a text like "abc" look
// the same to callers.
std::optional<double> numberOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QVariant fourDecimals(double value)
{
    // Rounds to four decimals: 0.123456 becomes 1234.56, which rounds to 1235, giving 0.1235.
    return std::round(value * 10000.0) / 10000.0;
}

// The types writeEditor accepts, compared after trimming and upper-casing.
const QStringList allowedTypes = {QStringLiteral("C"),  QStringLiteral("CE"), QStringLiteral("L"),
                                  QStringLiteral("LK"), QStringLiteral("R"),  QStringLiteral("W")};

} // namespace

QVariant ArticleListEntry::value() const
{
    // Picks the column that holds the part's main value. C and CE read c, L and LK read l, and
    // every other type, R and W included, reads rw; case and surrounding spaces in the type are
    // ignored.
    const QString t = type.trimmed().toUpper();
    if (t == QLatin1String("C") || t == QLatin1String("CE"))
        return c;
    if (t == QLatin1String("L") || t == QLatin1String("LK"))
        return l;
    return rw;
}

ArticleDatabase::ArticleDatabase(const AppConfig& config, UserDialogs& dialogs)
    : m_config(config), m_dialogs(dialogs), m_db(QStringLiteral("articles"))
{
    m_editor.setCurrency(config.system.Waehrung);
}

ArticleDatabase::~ArticleDatabase() = default;

bool ArticleDatabase::SetDataBaseFile()
{
    // Opens the file named in the configuration.
    return SetDataBaseFile(m_config.bauteilDB.Datei);
}

bool ArticleDatabase::SetDataBaseFile(const QString& file)
{
    m_file = file;
    // Cleared first, so a failed open leaves the database closed even if an earlier file was open;
    // m_file keeps the requested name either way.
    m_open = false;
    switch (m_db.open(file, QStringLiteral("parts"))) {
    case LocalDatabase::OpenResult::Missing:
        m_dialogs.showErrorBox(GetText(texts::ArticleFileNotFound) + file);
        return false;
    case LocalDatabase::OpenResult::Failed:
        m_dialogs.showErrorBox(GetText(texts::ArticleFileNotOpened) + file);
        return false;
    case LocalDatabase::OpenResult::Opened:
        break;
    }
    m_open = true;
    // Shows the active articles of the newly opened file.
    ZeigeAlleArtikel(false);
    return true;
}

void ArticleDatabase::ZeigeAlleArtikel(bool trash)
{
    if (!m_open)
        return;
    // The user filter sits in its own parentheses, so that any OR inside it cannot mix with the
    // material clause added next.
    SqlStatement s(QStringLiteral("SELECT * FROM parts WHERE ( "));
    s.add(articleUserFilter(userIdSlots(m_config)));
    // The trash view takes only rows marked 'DEL'. The active view also takes rows whose MATERIAL
    // is NULL, because in SQL NULL <> 'DEL' is not true and those rows would otherwise drop out.
    if (trash)
        s.add(QStringLiteral(" ) and (MATERIAL="))
            .addValue(QStringLiteral("DEL"), SqlStatement::Quote::Single)
            .add(QStringLiteral(") "));
    else
        s.add(QStringLiteral(" ) and ( (MATERIAL<>"))
            .addValue(QStringLiteral("DEL"), SqlStatement::Quote::Single)
            .add(QStringLiteral(") or (material is NULL) ) "));
    s.add(QStringLiteral(" ORDER BY ID"));
    QSqlQuery query(m_db.database());
    query.setForwardOnly(true);
    // If the statement fails, the old list and view flag stay as they were.
    if (!prepareStatement(query, s) || !query.exec())
        return;
    std::vector<ArticleListEntry> entries;
    while (query.next()) {
        const DriverRow row(query.record());
        ArticleListEntry e;
        e.id = row.id();
        e.orderId = row.text(QStringLiteral("OrderId"));
        e.type = row.text(QStringLiteral("Type"));
        e.note = row.text(QStringLiteral("Note"));
        e.vendor = row.text(QStringLiteral("Vendor"));
        e.userId = row.text(QStringLiteral("UserId"));
        e.material = row.text(QStringLiteral("MATERIAL"));
        e.price = row.value(QStringLiteral("Price"));
        e.rw = row.value(QStringLiteral("R_W"));
        e.l = row.value(QStringLiteral("L"));
        e.c = row.value(QStringLiteral("C"));
        entries.push_back(std::move(e));
    }
    m_list = std::move(entries);
    // Remembered so that later refreshes after save and delete redraw the same view.
    m_trashView = trash;
}

QString ArticleDatabase::listLabel() const
{
    return GetText(texts::ArticleCount) + QStringLiteral(": ") + QString::number(m_list.size());
}

std::optional<DriverRow> ArticleDatabase::findByOrderId(const QString& orderId) const
{
    if (!m_open)
        return std::nullopt;
    QSqlQuery query(m_db.database());
    // With duplicate codes the row with the lowest ID wins; rows marked as deleted are found as
    // well.
    query.prepare(QStringLiteral("SELECT * FROM parts WHERE OrderId = ? ORDER BY ID LIMIT 1"));
    query.bindValue(0, orderId);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return DriverRow(query.record());
}

bool ArticleDatabase::GehezumDatensatz(const QString& orderId, bool show)
{
    // With show false this only checks that the code exists. With show true the editor, its row id
    // and its owner follow the row.
    const std::optional<DriverRow> row = findByOrderId(orderId);
    if (!row) {
        m_dialogs.showErrorBox(GetText(texts::ArticleSelectError));
        return false;
    }
    if (show) {
        m_editor.fillFromRecord(*row);
        m_editorId = row->id();
        m_editorUserId = row->text(QStringLiteral("UserId"));
    }
    return true;
}

void ArticleDatabase::selectEntry(const QString& orderId)
{
    // Recorded even if the lookup fails, so save and refill then work against this code.
    m_lastSelected = orderId;
    GehezumDatensatz(orderId, true);
}

void ArticleDatabase::refillFromLastSelected()
{
    // Throws away editor changes by reloading the last selected row; nothing happens if that row
    // no longer exists.
    if (const std::optional<DriverRow> row = findByOrderId(m_lastSelected)) {
        m_editor.fillFromRecord(*row);
        m_editorId = row->id();
        m_editorUserId = row->text(QStringLiteral("UserId"));
    }
}

bool ArticleDatabase::orderIdTaken(const QString& orderId, qint64 exceptId) const
{
    QSqlQuery query(m_db.database());
    // exceptId leaves out the row being saved, so keeping its own code is no clash; a failed query
    // counts as not taken.
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM parts WHERE OrderId = ? AND ID <> ?"));
    query.bindValue(0, orderId);
    query.bindValue(1, exceptId);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

bool ArticleDatabase::save()
{
    // m_editorId 0 means no row has been loaded or inserted yet.
    if (!m_open || m_editorId == 0)
        return false;
    // Rows owned by "0" cannot be saved here, and the refill throws the edits away. copyRecord
    // gives a copy the current user's id, and that copy can be saved.
    if (m_editorUserId == QLatin1String("0")) {
        m_dialogs.warning(
            QStringLiteral("From Veltro Engineering added article can not be modified. Create a copy of: ") +
            m_lastSelected);
        refillFromLastSelected();
        return false;
    }
    if (orderIdTaken(m_editor.value(Row::OrderId), m_editorId)) {
        m_dialogs.showErrorBox(GetText(texts::ArticleDuplicateName));
        refillFromLastSelected();
        return false;
    }
    const QString message = writeEditor(true);
    if (!message.isEmpty()) {
        m_dialogs.showErrorBox(message);
        return false;
    }
    // The code is read before ZeigeAlleArtikel runs, and the row is reselected by that code
    // because the save may have renamed it.
    const QString saved = m_editor.value(Row::OrderId);
    ZeigeAlleArtikel(m_trashView);
    m_lastSelected = saved;
    GehezumDatensatz(saved, true);
    return true;
}

QString ArticleDatabase::writeEditor(bool remoteDeletion)
{
    const ArticleValueEditor& e = m_editor;
    // Order code, value, price and title are required; a value of only spaces counts as empty.
    for (int row : {Row::OrderId, Row::Value, Row::Price, Row::Title}) {
        if (e.value(row).trimmed().isEmpty())
            return GetText(texts::ArticleMissedParameter);
    }
    // The stored type is the trimmed upper-case form, so " lk" is saved as "LK".
    const QString type = e.value(Row::Type).trimmed().toUpper();
    if (!allowedTypes.contains(type))
        return QStringLiteral("Wrong article type: ") + e.value(Row::Type);
    const bool inductor = type == QLatin1String("L") || type == QLatin1String("LK");
    const std::optional<double> price = parseNumberText(e.value(Row::Price).trimmed());
    const std::optional<double> value = parseNumberText(e.value(Row::Value).trimmed());
    // Only inductors carry a resistance, and it defaults to 0 when left empty, so an "L" with a
    // blank resistance stores R_W = 0. For other types the field is ignored.
    std::optional<double> resistance = 0.0;
    if (inductor && !e.value(Row::Resistance).trimmed().isEmpty())
        resistance = parseNumberText(e.value(Row::Resistance).trimmed());
    if (!price || !value || !resistance)
        return QStringLiteral("Check paramater!");

    const QString orderId = e.value(Row::OrderId);
    // A row counts as renamed when the editor's code differs from the code it was loaded under.
    const bool renamed = orderId != m_lastSelected;
    QString sql =
        QStringLiteral("UPDATE parts SET Type = :Type, OrderId = :OrderId, Note = :Note, Price = :Price, "
                       "Vendor = :Vendor, www = :www, Stand = :Stand");
    // The value goes into the column of its kind: R_W for R and W, L plus the resistance in R_W
    // for inductors, and C for capacitors. Columns of the other kinds keep what they held.
    if (type == QLatin1String("R") || type == QLatin1String("W"))
        sql += QStringLiteral(", R_W = :value");
    else if (inductor)
        sql += QStringLiteral(", L = :value, R_W = :rw");
    else
        sql += QStringLiteral(", C = :value");
    // A renamed row loses any 'DEL' mark and shows among the active articles again.
    if (renamed)
        sql += QStringLiteral(", MATERIAL = NULL");
    sql += QStringLiteral(" WHERE ID = :ID");
    QSqlQuery query(m_db.database());
    query.prepare(sql);
    query.bindValue(QStringLiteral(":Type"), type);
    query.bindValue(QStringLiteral(":OrderId"), orderId);
    query.bindValue(QStringLiteral(":Note"), e.value(Row::Title));
    query.bindValue(QStringLiteral(":Price"), fourDecimals(*price));
    query.bindValue(QStringLiteral(":Vendor"), e.value(Row::Vendor));
    query.bindValue(QStringLiteral(":www"), e.value(Row::Web));
    query.bindValue(QStringLiteral(":Stand"), standText());
    query.bindValue(QStringLiteral(":value"), fourDecimals(*value));
    if (inductor)
        query.bindValue(QStringLiteral(":rw"), fourDecimals(*resistance));
    query.bindValue(QStringLiteral(":ID"), m_editorId);
    if (!query.exec())
        return GetText(texts::ArticleSqlError);
    // The old code is also removed remotely when the row was renamed; importArticleFile passes
    // false here.
    if (remoteDeletion && renamed && !m_lastSelected.isEmpty() && m_remote)
        m_remote->deleteArticles({m_lastSelected});
    return QString();
}

// Inserts a row owned by the configured user and makes it the editor's row by id and owner, but
// leaves the editor's values untouched. On failure the driver's error text is kept in
// m_insertError for the caller's message.
bool ArticleDatabase::insertArticle(const QString& type, const QString& orderId, const QVariant& price,
                                    const QVariant& c, const QVariant& l, const QVariant& rw,
                                    const QString& vendor, const QString& www, const QString& note)
{
    QSqlQuery query(m_db.database());
    query.prepare(
        QStringLiteral("INSERT INTO parts (`OrderId`,`R_W`,`L`,`C`, `Type`, `Price`, `Note`, `www`, `Stand`, "
                       "`UserId`, `Vendor` ) VALUES (:OrderId, :R_W, :L, :C, :Type, :Price, :Note, :www, "
                       ":Stand, :userid, :Vendor );"));
    query.bindValue(QStringLiteral(":OrderId"), orderId);
    query.bindValue(QStringLiteral(":R_W"), rw);
    query.bindValue(QStringLiteral(":L"), l);
    query.bindValue(QStringLiteral(":C"), c);
    query.bindValue(QStringLiteral(":Type"), type);
    query.bindValue(QStringLiteral(":Price"), price);
    query.bindValue(QStringLiteral(":Note"), note);
    query.bindValue(QStringLiteral(":www"), www);
    query.bindValue(QStringLiteral(":Stand"), standText());
    query.bindValue(QStringLiteral(":userid"), m_config.system.UserId);
    query.bindValue(QStringLiteral(":Vendor"), vendor);
    if (!query.exec()) {
        m_insertError = query.lastError().text();
        return false;
    }
    m_editorId = query.lastInsertId().toLongLong();
    m_editorUserId = m_config.system.UserId;
    return true;
}

bool ArticleDatabase::DBNewRecordOnlyLocal(const QString& type, const QString& orderId, double price,
                                           double c, double l, double rw, const QString& vendor,
                                           const QString& www, const QString& note)
{
    // Values are rounded to four decimals before insertion. Afterwards the active list is shown
    // and the new row is loaded into the editor by its code.
    if (!m_open)
        return false;
    if (!insertArticle(type, orderId, fourDecimals(price), fourDecimals(c), fourDecimals(l), fourDecimals(rw),
                       vendor, www, note))
        return false;
    ZeigeAlleArtikel(false);
    m_lastSelected = orderId;
    return GehezumDatensatz(orderId, true);
}

bool ArticleDatabase::newRecord()
{
    // A placeholder capacitor with every number 0.1, whose code and note are "#New part-" followed
    // by dateTimeText().
    const QString code = QStringLiteral("#New part-") + dateTimeText();
    return DBNewRecordOnlyLocal(QStringLiteral("C"), code, 0.1, 0.1, 0.1, 0.1, QString(), QString(), code);
}

bool ArticleDatabase::copyRecord()
{
    if (!m_open || m_editorId == 0)
        return false;
    // Copies the stored row, not the editor's unsaved values. The copy's code is "Copy_", the old
    // code, "_" and dateTimeText(), and its owner is the current user.
    QSqlQuery query(m_db.database());
    query.prepare(QStringLiteral("SELECT * FROM parts WHERE ID = ?"));
    query.bindValue(0, m_editorId);
    if (!query.exec() || !query.next())
        return false;
    const DriverRow row(query.record());
    const QString code =
        QStringLiteral("Copy_") + row.text(QStringLiteral("OrderId")) + QLatin1Char('_') + dateTimeText();
    if (!insertArticle(row.text(QStringLiteral("Type")), code, row.value(QStringLiteral("Price")),
                       row.value(QStringLiteral("C")), row.value(QStringLiteral("L")),
                       row.value(QStringLiteral("R_W")), row.text(QStringLiteral("Vendor")),
                       row.text(QStringLiteral("www")), row.text(QStringLiteral("Note"))))
        return false;
    ZeigeAlleArtikel(false);
    m_lastSelected = code;
    return GehezumDatensatz(code, true);
}

bool ArticleDatabase::saveKeepingEdit()
{
    // save may reload the editor from the database when it refuses; the snapshot puts the user's
    // edits back so they are not lost.
    const auto edited = m_editor.values();
    if (save())
        return true;
    m_editor.restoreValues(edited);
    return false;
}

bool ArticleDatabase::copyEditedRecord()
{
    // Copies the stored row, overlays the edits on the copy and saves them there. If copyRecord
    // fails, the edits are restored unchanged. If the save fails, the copy keeps the stored values
    // while the editor keeps the edits under the copy's code.
    const auto edited = m_editor.values();
    if (!copyRecord()) {
        m_editor.restoreValues(edited);
        return false;
    }
    // The copy has its own order code; every other value is the edited one.
    auto values = edited;
    values[Row::OrderId] = m_editor.value(Row::OrderId);
    m_editor.restoreValues(values);
    return saveKeepingEdit();
}

void ArticleDatabase::discardEdit()
{
    // The lookup by code is used only when it returns the editor's own row. If it finds another
    // row with the same code, or nothing, the row is read by ID instead.
    if (const std::optional<DriverRow> row = findByOrderId(m_lastSelected); row && row->id() == m_editorId) {
        m_editor.fillFromRecord(*row);
        return;
    }
    QSqlQuery query(m_db.database());
    query.prepare(QStringLiteral("SELECT * FROM parts WHERE ID = ?"));
    query.bindValue(0, m_editorId);
    if (query.exec() && query.next())
        m_editor.fillFromRecord(DriverRow(query.record()));
}

bool ArticleDatabase::deleteRecords(const QStringList& orderIds)
{
    if (!m_open)
        return false;
    if (orderIds.isEmpty()) {
        m_dialogs.showErrorBox(GetText(texts::ArticleSelectToDelete));
        return false;
    }
    // Only codes present in the current list are acted on locally. Unknown codes are skipped here,
    // yet they still count in the confirmation and are passed to the remote deletion.
    std::vector<const ArticleListEntry*> selected;
    for (const QString& code : orderIds) {
        const auto it = std::find_if(m_list.begin(), m_list.end(),
                                     [&](const ArticleListEntry& e) { return e.orderId == code; });
        if (it != m_list.end())
            selected.push_back(&*it);
    }
    if (std::any_of(selected.begin(), selected.end(),
                    [](const ArticleListEntry* e) { return e->isShared(); })) {
        m_dialogs.warning(GetText(texts::ArticleSharedNotDeleted));
        return false;
    }
    if (!m_dialogs.askYesNo(GetText(texts::ArticleAskDelete) + QString::number(orderIds.size())))
        return false;
    // A failed remote deletion stops everything before any local row changes.
    if (m_remote && !m_remote->deleteArticles(orderIds))
        return false;
    QSqlDatabase db = m_db.database();
    for (const ArticleListEntry* e : selected) {
        QSqlQuery query(db);
        // Rows already in the trash are removed; other rows are only marked 'DEL'. Failures of
        // single statements are not reported.
        if (e->material == QLatin1String("DEL")) {
            query.prepare(QStringLiteral("DELETE FROM parts WHERE ID = ?"));
            query.bindValue(0, e->id);
        } else {
            query.prepare(QStringLiteral("UPDATE parts SET MATERIAL = ? WHERE ID = ?"));
            query.bindValue(0, QStringLiteral("DEL"));
            query.bindValue(1, e->id);
        }
        query.exec();
    }
    // The same view is redrawn, and its first entry, if any, is loaded.
    ZeigeAlleArtikel(m_trashView);
    if (!m_list.empty())
        selectEntry(m_list.front().orderId);
    return true;
}

bool ArticleDatabase::unDelete(const QStringList& orderIds)
{
    // Only the first order code is restored, and only when it is in the current list and marked
    // 'DEL'.
    if (!m_open || orderIds.isEmpty())
        return false;
    const auto it = std::find_if(m_list.begin(), m_list.end(),
                                 [&](const ArticleListEntry& e) { return e.orderId == orderIds.front(); });
    if (it == m_list.end() || it->material != QLatin1String("DEL"))
        return false;
    QSqlQuery query(m_db.database());
    query.prepare(QStringLiteral("UPDATE parts SET MATERIAL = NULL WHERE ID = ?"));
    query.bindValue(0, it->id);
    const bool ok = query.exec();
    // Switches to the active view whether or not the update worked.
    ZeigeAlleArtikel(false);
    return ok;
}

// Runs the caller's SQL as given, without binding, and replaces the picker list with its rows;
// numeric columns that are null or not numbers become empty. On failure the picker list is left as
// it was and the error shows the SQL text.
bool ArticleDatabase::SQLBauteilAbfrage(const QString& sql)
{
    QSqlQuery query(m_db.database());
    query.setForwardOnly(true);
    // When the database is closed the statement is not run and the same error is shown.
    if (!m_open || !query.exec(sql)) {
        m_dialogs.showErrorBox(GetText(texts::ArticleSqlError) + QStringLiteral("\r\n") +
                               QStringLiteral("SQL: ") + sql);
        return false;
    }
    std::vector<ArticleRecord> records;
    while (query.next()) {
        const DriverRow row(query.record());
        ArticleRecord r;
        r.orderId = row.text(QStringLiteral("OrderId"));
        r.type = row.text(QStringLiteral("Type"));
        r.note = row.text(QStringLiteral("Note"));
        r.price = numberOf(row.value(QStringLiteral("Price")));
        r.rw = numberOf(row.value(QStringLiteral("R_W")));
        r.l = numberOf(row.value(QStringLiteral("L")));
        r.c = numberOf(row.value(QStringLiteral("C")));
        records.push_back(std::move(r));
    }
    m_picker = std::move(records);
    return true;
}

std::optional<std::vector<ArticleRecord>> ArticleDatabase::articles(const QString& type)
{
    if (!m_open)
        return std::nullopt;
    return readActiveArticles(m_db.database(), type);
}

std::optional<ArticleMaterial> ArticleDatabase::material(const QString& orderId) const
{
    const std::optional<DriverRow> row = findByOrderId(orderId);
    if (!row)
        return std::nullopt;
    ArticleMaterial m;
    m.orderId = row->text(QStringLiteral("OrderId"));
    m.type = row->text(QStringLiteral("Type"));
    m.note = row->text(QStringLiteral("Note"));
    m.price = numberOf(row->value(QStringLiteral("Price")));
    // For a material row the R_W column holds the thickness.
    m.thickness = numberOf(row->value(QStringLiteral("R_W")));
    return m;
}

QStringList ArticleDatabase::materials() const
{
    QStringList codes;
    if (!m_open)
        return codes;
    QSqlQuery query(m_db.database());
    query.setForwardOnly(true);
    // COALESCE treats a NULL MATERIAL as not deleted, matching the active list.
    if (!query.exec(QStringLiteral(
            "SELECT OrderId, Type FROM parts WHERE COALESCE(MATERIAL, '') <> 'DEL' ORDER BY ID")))
        return codes;
    while (query.next()) {
        // Only rows of type W are materials; the type is compared after trimming and
        // FoldUmlautsUpper.
        if (FoldUmlautsUpper(query.value(1).toString().trimmed()) == QLatin1String("W"))
            codes.append(query.value(0).toString());
    }
    return codes;
}

int ArticleDatabase::importArticleFile(const QString& path, const ImportProgress& progress)
{
    if (!m_open)
        return 0;
    const QString fileName = QFileInfo(path).fileName();
    const InputFileRead input = readInputFile(path, inputLimits::articleFile);
    // Only a non-regular or oversized file gets its own message. Any other read failure leaves no
    // lines and is reported as unreadable below.
    if (input.status == InputFileRead::Status::NotRegular ||
        input.status == InputFileRead::Status::TooLarge) {
        m_dialogs.showErrorBox(input.error);
        return 0;
    }
    QStringList lines;
    if (input.ok())
        lines = QString::fromUtf8(input.bytes).split(QLatin1Char('\n'));
    // Control characters would be stored in names and reach terminals and printouts: dropped.
    for (QString& line : lines)
        line = withoutControlCharacters(line);
    // The first field of the first line must be the expected header word; a missing or different
    // header refuses the whole file.
    if (lines.isEmpty() ||
        lines.front().split(QLatin1Char(';')).front().trimmed() != QLatin1String("Corvana")) {
        m_dialogs.showErrorBox(GetText(texts::ArticleImportUnreadable) + QLatin1Char(' ') + fileName);
        return 0;
    }
    // At most 500 articles are read, and further lines are ignored.
    constexpr int maxArticles = 500;
    // One transaction for the whole file: a commit per article would wait for the disk 1000 times.
    QSqlDatabase db = m_db.database();
    // If no transaction could be started, each statement is stored at once and nothing below can
    // be rolled back.
    const bool inTransaction = db.transaction();
    int stored = 0;
    int read = 0;
    bool databaseFailed = false;
    bool cancelled = false;
    QString lastCode;
    // total counts the non-blank lines after the header, capped at 500; the progress callback gets
    // it next to the read count.
    const int total = std::min<int>(maxArticles, static_cast<int>(std::count_if(
                                                     lines.begin() + 1, lines.end(),
                                                     [](const QString& line) { return !line.trimmed().isEmpty(); })));
    for (int i = 1; i < lines.size() && read < maxArticles; ++i) {
        if (lines[i].trimmed().isEmpty())
            continue; // blank lines (a final line break) are no articles
        // Before each article the callback gets the number done so far. Returning false cancels
        // the import and, within a transaction, rolls back the whole file.
        if (progress && !progress(read, total)) {
            cancelled = true;
            break;
        }
        ++read;
        const QStringList f = lines[i].split(QLatin1Char(';'));
        // A line needs at least a type and a code. A malformed line stops the import, but the
        // articles stored before it are kept by the commit below.
        if (f.size() < 2) {
            m_dialogs.showErrorBox(QStringLiteral("Import article file: Format issue A"));
            break;
        }
        if (f[1].isEmpty() || f.size() > 9) {
            m_dialogs.showErrorBox(QStringLiteral("Import article file: Format issue B"));
            break;
        }
        m_dialogs.progress(QStringLiteral("Import: ") + f[1]);
        m_dialogs.processEvents();
        // The article is checked before it is stored, so that a line the editor refuses leaves
        // no half-made "#New part" record behind.
        m_editor = ArticleValueEditor();
        m_editor.setCurrency(m_config.system.Waehrung);
        m_editor.setValue(Row::Type, FoldUmlautsUpper(f[0].trimmed()));
        // Each imported code gets "_" and dateTimeText() appended to the file's code.
        const QString code = f[1] + QLatin1Char('_') + dateTimeText();
        m_editor.setValue(Row::OrderId, code);
        // Fields 2 to 7 of the line fill editor rows 3 to 8, so f[2] goes to row 3; a ninth field
        // is accepted but not read.
        for (int field = 2; field < 8 && field < f.size(); ++field)
            m_editor.setValue(field + 1, f[field]);
        // With 0 as exceptId, any existing row with this code counts, and the line is skipped.
        if (orderIdTaken(code, 0)) {
            m_dialogs.showErrorBox(GetText(texts::ArticleDuplicateName) + QStringLiteral(": ") + code);
            continue;
        }
        // A placeholder row is inserted first so that writeEditor has a row to update;
        // insertArticle makes it the editor's row.
        if (!insertArticle(QStringLiteral("C"), code, 0.1, 0.1, 0.1, 0.1, QString(), QString(), code)) {
            // The database refuses every further article too (read-only, full, locked).
            m_dialogs.showErrorBox(GetText(texts::InputDatabaseWriteFailed).arg(m_insertError));
            databaseFailed = true;
            break;
        }
        // With m_lastSelected equal to the editor's code, writeEditor sees no rename, so it
        // neither clears MATERIAL nor deletes remotely.
        m_lastSelected = code;
        const QString message = writeEditor(false);
        if (!message.isEmpty()) {
            // A refused line removes its placeholder, and the import goes on with the next line.
            QSqlQuery undo(m_db.database());
            undo.prepare(QStringLiteral("DELETE FROM parts WHERE ID = ?"));
            undo.bindValue(0, m_editorId);
            undo.exec();
            m_dialogs.showErrorBox(message + QStringLiteral(" <") + f[1] + QLatin1Char('>'));
            continue;
        }
        lastCode = code;
        ++stored;
    }
    // A refused write or a cancel takes back the whole file, so that a second run does not
    // double it.
    if (inTransaction && (databaseFailed || cancelled)) {
        db.rollback();
        stored = 0;
        lastCode.clear();
    } else if (inTransaction && !db.commit()) {
        m_dialogs.showErrorBox(GetText(texts::InputDatabaseWriteFailed).arg(db.lastError().text()));
        db.rollback();
        stored = 0;
        lastCode.clear();
    }
    m_dialogs.progress(QString());
    // The active list is shown and the last stored article is selected; after a rollback nothing
    // is selected.
    ZeigeAlleArtikel(false);
    if (!lastCode.isEmpty()) {
        m_lastSelected = lastCode;
        GehezumDatensatz(lastCode, true);
    }
    // The count is 0 whenever the file was taken back.
    return stored;
}
