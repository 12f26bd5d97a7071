/*
 * Keeps the local "speaker" table of drivers open through m_db, lists its records for the window
 * and edits one record at a time. SetDataBaseFile opens the file, reads its column names and its
 * manufacturer and type lists, and lists every record. List statements go through SQLAbfrage,
 * which may read only a first page and keep the open reader in m_read for readMoreOfList and
 * moveToNameOrFirst. Moving to a record fills the value editor and the shared LSPtyp. Saving,
 * copying, creating and importing write the editor back with named-parameter UPDATE or INSERT
 * statements bound by bindEditor after finishList. m_changed, set by keyTyped, makes offerSaving
 * ask before the editor is refilled.
 */
#include "db/driver_database.h"

#include "db/db_calculator_texts.h"
#include "db/db_window_texts.h"
#include "db/driver_database_texts.h"
#include "db/record_time.h"
#include "db/remote_deletions.h"
#include "db/sqlite_rows.h"
#include "db/user_id_slots.h"
#include "project/project_types.h"
#include "shell/app_config.h"
#include "shell/number_text.h"
#include "shell/text_helpers.h"
#include "shell/user_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <set>

namespace {

using Row = DriverValueEditor::Row;

// Columns written from a row of the value editor, in the order of the update statement.
struct EditorColumn {
    const char* column;
    int row;
    // Text is stored as typed, Upper in capitals, and Number through storedNumber, which refuses
    // the save when the text is no number.
    enum Kind { Text, Upper, Number } kind;
};

// Each column name also serves as the ":name" placeholder that bindEditor binds, so a name here
// must match the placeholders of both the update and the insert statement.
const EditorColumn editorColumns[] = {
    {"FIRMA", Row::Manufacturer, EditorColumn::Upper},
    {"KAT", Row::Type, EditorColumn::Upper},
    {"ArtikelNr1", Row::ArticleNo, EditorColumn::Text},
    {"Preis1", Row::Price, EditorColumn::Number},
    {"PDF", Row::Pdf, EditorColumn::Text},
    {"WWW", Row::Web, EditorColumn::Text},
    {"KORBFORM", Row::Shape, EditorColumn::Upper},
    {"einbautief", Row::Depth, EditorColumn::Number},
    {"Messdatei", Row::Measurement, EditorColumn::Text},
    {"fms", Row::Fs, EditorColumn::Number},
    {"qms", Row::Qms, EditorColumn::Number},
    {"qes", Row::Qes, EditorColumn::Number},
    {"qts", Row::Qts, EditorColumn::Number},
    {"Vas", Row::Vas, EditorColumn::Number},
    {"Nref", Row::Nref, EditorColumn::Number},
    {"EBP", Row::Ebp, EditorColumn::Number},
    {"Sd", Row::Sd, EditorColumn::Number},
    {"Bl", Row::Bl, EditorColumn::Number},
    {"Cms", Row::Cms, EditorColumn::Number},
    {"MMS", Row::Mms, EditorColumn::Number},
    {"RMS", Row::Rms, EditorColumn::Number},
    {"SPL", Row::Spl, EditorColumn::Number},
    {"Imp", Row::Z, EditorColumn::Text},
    {"Re", Row::Re, EditorColumn::Number},
    {"Zres", Row::Zres, EditorColumn::Number},
    {"LE", Row::Le, EditorColumn::Number},
    {"BELSINUS", Row::MaxPower, EditorColumn::Number},
    {"BELMUSIK", Row::RmsPower, EditorColumn::Number},
    {"Spalthoehe", Row::GapHeight, EditorColumn::Number},
    {"XMS", Row::Xlin, EditorColumn::Number},
    {"SCHWINGHOE", Row::Xmax, EditorColumn::Number},
    {"BEZ", Row::Name, EditorColumn::Text},
};

// The frame dimension columns; the shape decides which of them a record has (the others are
// stored as NULL).
const char* const dimensionColumns[] = {"aussenmm", "aussenmm2", "einbaumm", "SCHWINGMM"};

// A number row's text as it is stored: empty counts "0"; four decimals.
std::optional<double> storedNumber(const QString& text)
{
    // Surrounding spaces are ignored, and a blank row stores 0 rather than NULL.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    const std::optional<double> value = parseNumberText(t);
    if (!value)
        return std::nullopt;
    // Rounds half away from zero to four decimals: 1.23456 gives 12345.6, rounded to 12346, stored
    // as 1.2346.
    return std::round(*value * 10000.0) / 10000.0;
}

// Columns the measurement link may write into the selected record.
const char* const writableMeasuredColumns[] = {"Vas", "qts", "qes", "qms", "Cms", "fms", "Sd",
                                               "MMS", "Re",  "RMS", "SPL", "Res", "Bl",  "Nref",
                                               "EBP", "fmc", "qec", "qmc", "volc"};

QString sqlErrorText(const SqlStatement& statement)
{
    // The statement's display form is appended, so the message shows the failed command.
    return QStringLiteral("SQL error: Database closed or wrong SQL command!\r\n\r\nSQL Command :") +
           statement.display();
}

// The list needs nine columns of every record; the record shown in the editor is read whole by
// its key. The driver reads every column of a row it steps to, so "SELECT *" over 100 000 records
// would convert 46 values per record instead of 9.
SqlStatement listStatement(const SqlStatement& statement)
{
    static const QString all = QStringLiteral("SELECT * FROM speaker");
    // Only statements that begin with "SELECT * FROM speaker", in any case, are narrowed; any
    // other statement is returned unchanged.
    if (!statement.text().startsWith(all, Qt::CaseInsensitive))
        return statement;
    // The rest of the text and the bound values stay as they were: "SELECT * FROM speaker order by
    // BEZ" becomes the nine-column select followed by " order by BEZ".
    return SqlStatement::withValues(
        QStringLiteral("SELECT ID, BEZ, KAT, FIRMA, Vas, qts, Preis1, UserID, MEMSICKE FROM speaker") +
            statement.text().mid(all.size()),
        statement.values());
}

// `value(i)` gives the value of result column i as QVariant.
template <class Value> DriverListEntry listEntry(const Value& value, const int (&index)[9])
{
    // A negative position means the result has no such column: the text stays empty, the number an
    // invalid QVariant and the ID 0.
    auto text = [&value](int i) { return i < 0 ? QString() : value(i).toString(); };
    auto number = [&value](int i) { return i < 0 ? QVariant() : value(i); };
    DriverListEntry e;
    e.id = index[0] < 0 ? 0 : value(index[0]).toLongLong();
    e.name = text(index[1]);
    e.type = text(index[2]);
    e.manufacturer = text(index[3]);
    e.vas = number(index[4]);
    e.qts = number(index[5]);
    e.price = number(index[6]);
    e.userId = text(index[7]);
    e.mark = text(index[8]);
    return e;
}

// The position in this array is the slot of index[] that listEntry reads for each field, so the
// order must stay ID, name, type, manufacturer, Vas, Qts, price, user and mark.
const char* const listColumns[9] = {"ID",  "BEZ",    "KAT",    "FIRMA",   "Vas",
                                    "qts", "Preis1", "UserID", "MEMSICKE"};

} // namespace

DriverDatabase::DriverDatabase(const AppConfig& config, UserDialogs& dialogs, LSPtyp& selected)
    : m_config(config), m_dialogs(dialogs), m_selected(selected), m_db(QStringLiteral("drivers"))
{
    m_editor.setCurrency(config.system.Waehrung);
}

DriverDatabase::~DriverDatabase() = default;

bool DriverDatabase::SetDataBaseFile()
{
    return SetDataBaseFile(m_config.datenbank.Datei);
}

bool DriverDatabase::openFile(const QString& file)
{
    m_read.reset(); // the connection closes
    m_file = file;
    // m_open stays false on every failure, which makes most list, search and write methods return
    // early.
    m_open = false;
    switch (m_db.open(file, QStringLiteral("speaker"))) {
    case LocalDatabase::OpenResult::Missing:
        // m_file already holds the new path even when opening fails.
        m_dialogs.showErrorBox(GetText(texts::DriverFileNotFound) + file);
        return false;
    case LocalDatabase::OpenResult::Failed:
        m_dialogs.showErrorBox(GetText(texts::DriverFileNotOpened) + file);
        return false;
    case LocalDatabase::OpenResult::Opened:
        break;
    }
    m_open = true;
    return true;
}

bool DriverDatabase::openForReading()
{
    // Only opens the configured file; unlike SetDataBaseFile, it reads no column names, rebuilds
    // no trees and lists nothing.
    return openFile(m_config.datenbank.Datei);
}

bool DriverDatabase::SetDataBaseFile(const QString& file)
{
    if (!openFile(file))
        return false;
    // Read once: every move to a record checks its field against them.
    m_columns.clear();
    const QSqlRecord record = m_db.database().record(QStringLiteral("speaker"));
    for (int i = 0; i < record.count(); ++i)
        m_columns.append(record.fieldName(i));
    // The type codes reach the editor before the first record is shown.
    rebuildTrees();
    if (!SQLAbfrage(QStringLiteral("SELECT * FROM speaker order by BEZ")))
        return false;
    // An empty name moves to the first listed record.
    moveToNameOrFirst(QString());
    return true;
}

// An open list statement and the positions of the list's columns in its rows.
struct DriverDatabase::ListRead {
    explicit ListRead(const QSqlDatabase& db, const SqlStatement& s) : rows(db, s.text(), s.values()) {}

    // Hands up to `limit` entries (all for a negative limit) to `each`; false once the rows
    // have ended (an error ends them as well).
    template <class Each> bool read(int limit, const Each& each)
    {
        const auto value = [this](int i) { return rows.value(i); };
        // Each pass hands the current row on and then steps; with a limit of 2 and five rows left,
        // two entries are handed on and true is returned, leaving three for the next call.
        for (int n = 0; more && (limit < 0 || n < limit); ++n) {
            each(listEntry(value, index));
            more = rows.next();
        }
        return more;
    }

    SqliteRows rows;
    // Column positions from rows.column, in listColumns order; a negative position leaves that
    // field empty in listEntry.
    int index[9] = {};
    // Whether a row is waiting to be handed on; startListRead sets it from the first step.
    bool more = false;
};

std::unique_ptr<DriverDatabase::ListRead> DriverDatabase::startListRead(const SqlStatement& statement)
{
    // A table without some of the list's columns (an older or foreign file) still lists with
    // the statement as given.
    const SqlStatement tried[2] = {listStatement(statement), statement};
    // Tries the narrowed statement first and the statement as given second; when listStatement
    // left it unchanged, the same text is tried twice.
    for (const SqlStatement& s : tried) {
        auto read = std::make_unique<ListRead>(m_db.database(), s);
        // A file that is not SQLite gives up here at once, so the callers fall back to QSqlQuery.
        if (read->rows.status() == SqliteRows::Status::NotSqlite)
            return nullptr;
        read->more = read->rows.next();
        // A statement that fails on its first step, such as one naming a missing column, is
        // skipped for the next one.
        if (read->rows.status() != SqliteRows::Status::Ready)
            continue;
        for (int c = 0; c < 9; ++c)
            read->index[c] = read->rows.column(QString::fromLatin1(listColumns[c]));
        return read;
    }
    return nullptr;
}

bool DriverDatabase::runListQuery(const SqlStatement& statement,
                                  const std::function<void(DriverListEntry&&)>& each)
{
    if (!m_open) {
        // A closed database is reported as an SQL error with the statement shown.
        m_dialogs.showErrorBox(sqlErrorText(statement));
        return false;
    }
    if (const std::unique_ptr<ListRead> read = startListRead(statement)) {
        // The SQLite reader reads the whole list at once here; a negative limit means no limit.
        read->read(-1, each);
        return true;
    }
    QSqlQuery query(m_db.database());
    query.setForwardOnly(true);
    const bool narrowed = prepareStatement(query, listStatement(statement)) && query.exec();
    // The given statement is prepared again only when the narrowed one failed; the error box
    // appears only when both fail.
    if (!narrowed && (!prepareStatement(query, statement) || !query.exec())) {
        m_dialogs.showErrorBox(sqlErrorText(statement));
        return false;
    }
    const QSqlRecord record = query.record();
    int index[9];
    for (int c = 0; c < 9; ++c)
        index[c] = record.indexOf(QString::fromLatin1(listColumns[c]));
    const auto value = [&query](int i) { return query.value(i); };
    while (query.next())
        each(listEntry(value, index));
    return true;
}

bool DriverDatabase::SQLAbfrage(const SqlStatement& statement)
{
    std::vector<DriverListEntry> entries;
    const auto keep = [&entries](DriverListEntry&& e) { entries.push_back(std::move(e)); };
    std::unique_ptr<ListRead> rest;
    // With a first page set, only that many entries are read now, and the open reader is kept for
    // later pages.
    if (m_firstPage > 0 && m_open)
        rest = startListRead(statement);
    if (rest) {
        entries.reserve(std::size_t(m_firstPage));
        // A list that ends within the first page needs no reader, so the reader is dropped and the
        // label shows no ellipsis.
        if (!rest->read(m_firstPage, keep))
            rest.reset();
    } else if (!runListQuery(statement, keep)) {
        return false;
    }
    // The rest of the previous list is not read any more.
    m_read = std::move(rest);
    m_list = std::move(entries);
    m_sqlLine = statement.display();
    // A new list drops the previous sort state.
    m_sort = ListSortState();
    return true;
}

SqlStatement DriverDatabase::allViewStatement(bool trash) const
{
    SqlStatement s(QStringLiteral("SELECT * FROM speaker "));
    // The condition from userIdCondition comes first, and both branches continue it with " and".
    s.add(userIdCondition(userIdSlots(m_config)));
    if (trash)
        s.add(QStringLiteral(" and (MEMSICKE="))
            .addValue(QStringLiteral("DEL"))
            .add(QStringLiteral(")  order by BEZ"));
    else
        s.add(QStringLiteral(" and ((MEMSICKE<>"))
            .addValue(QStringLiteral("DEL"))
            .add(QStringLiteral(") or (MEMSICKE is null)) order by BEZ"));
    return s;
}

bool DriverDatabase::runAllView(bool trash)
{
    if (!SQLAbfrage(allViewStatement(trash)))
        return false;
    // The trash flag changes only after the list was read.
    m_trashView = trash;
    return true;
}

bool DriverDatabase::forEachInAllView(bool trash, const std::function<void(const DriverListEntry&)>& each)
{
    // Reads the same records as the view but hands them to the caller without touching m_list,
    // m_read or the sort state.
    return runListQuery(allViewStatement(trash), [&each](DriverListEntry&& e) { each(e); });
}

void DriverDatabase::ZeigeAlleundPapierkorb(bool trash)
{
    // Offers to save the edited record first, then clears the filter and lists again, returning to
    // the record of the same name when it is still listed.
    offerSaving();
    m_filter = DriverFilter();
    const QString remembered = m_editor.value(Row::Name);
    if (runAllView(trash))
        moveToNameOrFirst(remembered);
}

bool DriverDatabase::runFilter(const DriverFilter& filter)
{
    offerSaving();
    const DriverFilterStatement built = buildDriverFilter(filter, m_config.system.UserId);
    // When the filter cannot be built, its error text is shown and the list is left unchanged.
    if (!built.statement) {
        m_dialogs.showErrorBox(built.error);
        return false;
    }
    const QString previous = m_editor.value(Row::Name);
    if (!SQLAbfrage(*built.statement))
        return false;
    // The filter is kept only after its list was read; save runs it again when a renamed record is
    // no longer listed.
    m_filter = filter;
    m_trashView = false;
    moveToNameOrFirst(previous);
    return true;
}

bool DriverDatabase::DBSuche(const QString& typeCode)
{
    // Lists the records of one exact type code, ordered by name, with the code bound as a value;
    // the filter and the saving prompt are left alone.
    SqlStatement s(QStringLiteral("SELECT * FROM speaker WHERE kat="));
    s.addValue(typeCode).add(QStringLiteral(" order by bez"));
    if (!SQLAbfrage(s))
        return false;
    m_trashView = false;
    moveToNameOrFirst(QString());
    return true;
}

int DriverDatabase::readMoreOfList(int rows)
{
    if (!m_read)
        return 0;
    const std::size_t before = m_list.size();
    // Adds up to rows entries and drops the reader once the rows end; returns how many were added,
    // or 0 when there is no reader.
    if (!m_read->read(rows, [this](DriverListEntry&& e) { m_list.push_back(std::move(e)); }))
        m_read.reset();
    return static_cast<int>(m_list.size() - before);
}

void DriverDatabase::moveToNameOrFirst(const QString& name)
{
    const auto isName = [&name](const DriverListEntry& e) { return e.name == name; };
    bool listed = !name.isEmpty() && std::any_of(m_list.begin(), m_list.end(), isName);
    // A name not yet read: the list is read on as far as the name, or to its end.
    while (!name.isEmpty() && !listed && m_read) {
        const std::size_t from = m_list.size();
        // Pages of at least one entry are read, so a page size of 0 still makes progress; only the
        // new entries are searched.
        readMoreOfList(std::max(m_firstPage, 1));
        listed = std::any_of(m_list.begin() + std::ptrdiff_t(from), m_list.end(), isName);
    }
    // A name that is found is moved to by name; otherwise the first listed record is shown by its
    // ID, and an empty list leaves the editor as it is.
    if (listed)
        GeheZumDatensatz(QStringLiteral("BEZ"), name, true, false);
    else if (!m_list.empty())
        GeheZumDatensatz(QStringLiteral("ID"), QString::number(m_list.front().id), true, false);
}

std::optional<DriverRow> DriverDatabase::findRecord(const QString& field, const QVariant& value) const
{
    // The field text is put into the statement rather than bound, so it is accepted only when it
    // names a column of the table, in any case.
    if (!m_open || !columnNames().contains(field, Qt::CaseInsensitive))
        return std::nullopt;
    QSqlQuery query(m_db.database());
    query.setForwardOnly(true);
    // When several records match, the one with the lowest ID is taken.
    query.prepare(QStringLiteral("SELECT * FROM speaker WHERE ") + field +
                  QStringLiteral(" = ? ORDER BY ID LIMIT 1"));
    query.bindValue(0, value);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return DriverRow(query.record());
}

bool DriverDatabase::GeheZumDatensatz(const QString& field, const QString& value, bool show, bool report)
{
    // An empty value or "?" counts as no selection and is ignored without a message.
    if (value.isEmpty() || value == QLatin1String("?") || !m_open)
        return false;
    const std::optional<DriverRow> row = findRecord(field, value);
    if (!row) {
        if (report)
            m_dialogs.showErrorBox(GetText(texts::DriverNotFound) + QStringLiteral(" <") + value +
                                   QLatin1Char('>'));
        return false;
    }
    if (show)
        showRecord(*row);
    // The shared selected driver is filled even when show is false.
    fillSelectedDriver(*row, m_selected);
    // A shape below 0 asks the user to set the shape, after the record has already been selected.
    if (m_selected.Wandler.Form < 0)
        m_dialogs.showErrorBox(GetText(texts::DriverSetShape) + row->text(QStringLiteral("BEZ")));
    return true;
}

void DriverDatabase::showRecord(const DriverRow& row)
{
    // The type codes are handed to the editor before its rows are filled.
    m_editor.setTypeCodes(m_typeCodes);
    m_editor.fillFromRecord(row);
    m_note = row.text(QStringLiteral("Bemerkung"));
    m_editorId = row.id();
    m_editorUserId = row.text(QStringLiteral("UserID"));
}

QString DriverDatabase::listLabel() const
{
    // The ellipsis marks a list with unread rows, so 200 entries read out of more give "Driver:
    // 200 …".
    return GetText(texts::DbDriverCount) + QStringLiteral(": ") + QString::number(m_list.size()) +
           (m_read ? QStringLiteral(" \u2026") : QString());
}

void DriverDatabase::sortList(int column)
{
    finishList();
    // m_sort.click gives the direction for the clicked column; its second argument is true for
    // columns from 3 on.
    const bool ascending = m_sort.click(column, column >= 3);
    sortDriverList(m_list, column, ascending);
}

void DriverDatabase::selectEntry(const QString& name)
{
    // The picked name is remembered before offerSaving runs; save compares the editor's name with
    // it.
    m_lastSelectedName = name;
    offerSaving();
    GeheZumDatensatz(QStringLiteral("BEZ"), name, true, false);
}

void DriverDatabase::keyTyped(QChar key)
{
    const ushort c = key.unicode();
    // Only ASCII letters and digits mark a change: typing "7" does, typing "," or a backspace does
    // not.
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        m_changed = true;
}

void DriverDatabase::offerSaving()
{
    // A shared record is never asked about, and the flag is cleared whatever the answer, so Abort
    // discards the edits.
    if (m_changed && !isSharedRecord()) {
        const auto answer =
            m_dialogs.message(UserDialogs::Kind::Confirmation, GetText(texts::DriverNotSaved),
                              UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::Abort);
        if (answer == UserDialogs::Button::Yes)
            save();
    }
    m_changed = false;
}

void DriverDatabase::flash(bool ok)
{
    // The flash callback is optional; without one, nothing happens.
    if (m_flash)
        m_flash(ok);
}

bool DriverDatabase::save()
{
    if (isSharedRecord()) {
        m_dialogs.showErrorBox(GetText(texts::DriverSharedNotSaved));
        return false;
    }
    if (m_editorId == 0) {
        m_dialogs.warning(GetText(texts::DriverSelectFirst), UserDialogs::Button::Cancel);
        return false;
    }
    const QString type = m_editor.value(Row::Type).trimmed().toUpper();
    // The type must be a known driver family; otherwise the error and the list of allowed types
    // are shown.
    if (!isKnownDriverFamily(type)) {
        m_dialogs.showErrorBox(GetText(texts::DriverTypeNotAllowed));
        m_dialogs.information(driverTypeHelpText());
        return false;
    }
    // Types starting with RA must have a round frame.
    if (type.startsWith(QLatin1String("RA")) && m_editor.shape() != DriverShape::Round) {
        m_dialogs.showErrorBox(GetText(texts::DriverRadiatorRound));
        return false;
    }
    // A failed input check is flashed as a failure and stops the save.
    if (!ChassisInputCheck(m_editor, true, m_dialogs)) {
        flash(false);
        return false;
    }
    flash(true);
    const QString name = m_editor.value(Row::Name);
    // A name is a record's identity in searches and in the synchronisation: it must be unique in
    // the whole table, not only among the listed records.
    {
        QSqlQuery query(m_db.database());
        query.prepare(QStringLiteral("SELECT COUNT(*) FROM speaker WHERE BEZ = ? AND ID <> ?"));
        query.bindValue(0, name);
        query.bindValue(1, m_editorId);
        // The count excludes the record itself, so saving under an unchanged name passes; a count
        // query that fails also lets the save go on.
        if (query.exec() && query.next() && query.value(0).toInt() > 0) {
            m_dialogs.showErrorBox(GetText(texts::DriverDuplicateName));
            return false;
        }
    }
    // A renamed record is first deleted remotely under its old name; when that fails, nothing is
    // written locally.
    if (!m_lastSelectedName.isEmpty() && name != m_lastSelectedName && m_remote &&
        !m_remote->deleteDrivers({m_lastSelectedName}))
        return false;
    if (!DBUpdateRecord())
        return false;
    rebuildTrees();
    m_changed = false;
    m_lastSelectedName = name;
    const bool listed =
        std::any_of(m_list.begin(), m_list.end(), [&](const DriverListEntry& e) { return e.name == name; });
    // A renamed record may not be in the current list, so the filter or the all view is run again.
    if (!listed) {
        if (m_filter.anyTicked())
            runFilter(m_filter);
        else
            runAllView(false);
    } else {
        // The list shows the saved values.
        for (DriverListEntry& e : m_list) {
            if (e.id == m_editorId) {
                e.name = name;
                e.type = m_editor.value(Row::Type).toUpper();
                e.manufacturer = m_editor.value(Row::Manufacturer).toUpper();
                // The numbers go through storedNumber, so the list shows the rounded stored value,
                // and the mark is cleared because the update wrote MEMSICKE NULL.
                e.vas = storedNumber(m_editor.value(Row::Vas)).value_or(0);
                e.qts = storedNumber(m_editor.value(Row::Qts)).value_or(0);
                e.price = storedNumber(m_editor.value(Row::Price)).value_or(0);
                e.mark.clear();
            }
        }
    }
    // Reloads the record by ID, so the editor and the selected driver show what was stored.
    GeheZumDatensatz(QStringLiteral("ID"), QString::number(m_editorId), true, false);
    return true;
}

bool DriverDatabase::bindEditor(QSqlQuery& query, bool insert)
{
    // Every number is checked before anything is written: a value that is no number is reported
    // and nothing is stored.
    QVariantMap values;
    for (const EditorColumn& c : editorColumns) {
        const QString text = m_editor.value(c.row);
        switch (c.kind) {
        case EditorColumn::Text:
            values.insert(QLatin1String(c.column), text);
            break;
        case EditorColumn::Upper:
            values.insert(QLatin1String(c.column), text.toUpper());
            break;
        case EditorColumn::Number: {
            const std::optional<double> v = storedNumber(text);
            if (!v) {
                m_dialogs.showErrorBox(GetText(texts::ValueFaulty) + QStringLiteral(": ") +
                                       m_editor.key(c.row) + QStringLiteral(" <") + text + QLatin1Char('>'));
                return false;
            }
            values.insert(QLatin1String(c.column), *v);
            break;
        }
        }
    }
    for (const char* column : dimensionColumns) {
        const int row = m_editor.dimensionRowOf(QLatin1String(column));
        // dimensionRowOf gives 0 for a dimension the current shape does not use, and that column
        // is stored as NULL.
        if (row == 0) {
            values.insert(QLatin1String(column), QVariant());
            continue;
        }
        const std::optional<double> v = storedNumber(m_editor.value(row));
        if (!v) {
            m_dialogs.showErrorBox(GetText(texts::ValueFaulty) + QStringLiteral(": ") + m_editor.key(row) +
                                   QStringLiteral(" <") + m_editor.value(row) + QLatin1Char('>'));
            return false;
        }
        values.insert(QLatin1String(column), *v);
    }
    values.insert(QStringLiteral("Bemerkung"), m_note);
    values.insert(QStringLiteral("Stand"), standText());
    // An insert records the owner in the :USerID placeholder; an update clears the deletion mark
    // and names the record by ID.
    if (insert) {
        values.insert(QStringLiteral("USerID"), m_config.system.UserId);
    } else {
        values.insert(QStringLiteral("MEMSICKE"), QVariant());
        values.insert(QStringLiteral("ID"), m_editorId);
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QVariant v = it.value();
        // An invalid QVariant becomes a null QString, so every bind carries a type.
        if (!v.isValid())
            v = QVariant(QMetaType::fromType<QString>());
        query.bindValue(QLatin1Char(':') + it.key(), v);
    }
    return true;
}

bool DriverDatabase::DBUpdateRecord()
{
    // Nothing is written while the list's statement is still open: it reads the table whole.
    finishList();
    QSqlQuery query(m_db.database());
    const QString sql = QStringLiteral(
        "UPDATE SPEAKER SET  `FIRMA` = :FIRMA ,  `KAT` = :KAT ,  `ArtikelNr1` = :ArtikelNr1 ,  `Preis1` = "
        ":Preis1 ,  "
        "`PDF` = :PDF ,  `WWW` = :WWW ,  `KORBFORM` = :KORBFORM , `einbautief` = :einbautief ,  `aussenmm` = "
        ":aussenmm , `aussenmm2` = :aussenmm2 , `einbaumm` = :einbaumm , `Messdatei` = :Messdatei , `fms` = "
        ":fms , "
        "`qms` = :qms , `qes` = :qes ,  `qts` = :qts ,  `Vas` = :Vas , `Nref` = :Nref , `EBP` = :EBP , `Sd` "
        "= :Sd , "
        "`Bl` = :Bl , `Cms` = :Cms , `MMS` = :MMS , `RMS` = :RMS , `SPL` = :SPL , `Imp` = :Imp ,  `Re` = :Re "
        ", "
        "`Zres` = :Zres , `LE` = :LE , `BELSINUS` = :BELSINUS , `BELMUSIK` = :BELMUSIK , `Spalthoehe` = "
        ":Spalthoehe , `XMS` = :XMS , `SCHWINGHOE` = :SCHWINGHOE , `SCHWINGMM` = :SCHWINGMM , `MEMSICKE` = "
        ":MEMSICKE , `Bemerkung` = :Bemerkung ,  `Stand` = :Stand ,  `BEZ` = :BEZ  where (`ID` = :ID) ;");
    // A failed prepare returns false without a message; a faulty number was already reported by
    // bindEditor.
    if (!query.prepare(sql) || !bindEditor(query, false))
        return false;
    if (!query.exec()) {
        m_dialogs.showErrorBox(sqlErrorText(SqlStatement(sql)) + QStringLiteral("\r\n") +
                               query.lastError().text());
        return false;
    }
    return true;
}

bool DriverDatabase::DBInsertRecord()
{
    finishList();
    QSqlQuery query(m_db.database());
    const QString sql = QStringLiteral(
        "INSERT INTO SPEAKER  ( `BEZ` , `FIRMA` ,  `KAT` ,  `ArtikelNr1` ,  `Preis1` ,  `PDF`  ,  `WWW` ,  "
        "`KORBFORM` , `einbautief` ,  `aussenmm`  , `aussenmm2` , `einbaumm` , `Messdatei` , `fms` , `qms`  "
        ", "
        "`qes`  ,  `qts`  ,  `Vas`  , `Nref` , `EBP`  , `Sd`  , `Bl`  , `Cms`  , `MMS` , `RMS`  , `SPL`  , "
        "`Imp` "
        ",  `Re`  , `Zres`  , `LE`  , `BELSINUS` , `BELMUSIK` , `Spalthoehe`  , `XMS` , `SCHWINGHOE` , "
        "`SCHWINGMM` ,  `Stand` , `UserID` , `Bemerkung` )   VALUES (  :BEZ ,  :FIRMA ,   :KAT ,   "
        ":ArtikelNr1 "
        ",   :Preis1 ,   :PDF ,   :WWW ,   :KORBFORM ,  :einbautief ,   :aussenmm ,  :aussenmm2 ,  :einbaumm "
        ",  "
        ":Messdatei ,   :fms ,  :qms ,  :qes ,   :qts ,    :Vas ,  :Nref ,  :EBP ,  :Sd ,  :Bl ,  :Cms ,  "
        ":MMS ,  "
        ":RMS ,  :SPL , :Imp ,   :Re ,  :Zres ,  :LE ,  :BELSINUS ,  :BELMUSIK ,  :Spalthoehe ,  :XMS ,  "
        ":SCHWINGHOE ,  :SCHWINGMM ,  :Stand ,  :USerID ,   :Bemerkung   );");
    // m_lastWriteError tells callers the outcome: unset when there was no error or bindEditor
    // reported one, the driver's text when a prepare failure went unreported, and empty after a
    // reported exec failure.
    m_lastWriteError.reset();
    if (!query.prepare(sql)) {
        // A locked, read-only or damaged database already refuses the statement.
        m_lastWriteError = query.lastError().text();
        return false;
    }
    if (!bindEditor(query, true))
        return false;
    if (!query.exec()) {
        m_dialogs.showErrorBox(sqlErrorText(SqlStatement(sql)) + QStringLiteral("\r\n") +
                               query.lastError().text());
        m_lastWriteError = QString(); // reported
        return false;
    }
    // The new record's ID and owner now belong to the editor, so later saves update this record.
    m_editorId = query.lastInsertId().toLongLong();
    m_editorUserId = m_config.system.UserId;
    rebuildTrees();
    return true;
}

bool DriverDatabase::newRecord()
{
    if (!m_open)
        return false;
    offerSaving();
    m_editor.clear();
    m_editor.ValueEditorSetValueIndex(Row::Name, QStringLiteral("New ") + dateTimeText());
    m_editor.ValueEditorSetValueIndex(Row::Manufacturer, QStringLiteral("New"));
    m_editor.ValueEditorSetValueIndex(Row::Type, QStringLiteral("New"));
    m_note = GetText(texts::DriverNewNote);
    // The record is inserted before anything is listed, and the view then returns to it by its
    // name.
    if (!DBInsertRecord())
        return false;
    m_lastSelectedName = m_editor.value(Row::Name);
    ZeigeAlleundPapierkorb(false);
    return true;
}

bool DriverDatabase::copyRecord()
{
    if (!m_open || m_editorId == 0)
        return false;
    // The editor's current values are inserted as a new record under the extended name; the
    // original record keeps its stored values.
    m_editor.ValueEditorSetValueIndex(Row::Name,
                                      m_editor.value(Row::Name) + QStringLiteral(" COPY ") + dateTimeText());
    if (!DBInsertRecord())
        return false;
    // Clearing the flag keeps ZeigeAlleundPapierkorb from asking to save the copy again.
    m_changed = false;
    m_lastSelectedName = m_editor.value(Row::Name);
    ZeigeAlleundPapierkorb(false);
    return true;
}

QStringList DriverDatabase::deleteRecords(const QStringList& names)
{
    if (names.isEmpty()) {
        m_dialogs.showErrorBox(GetText(texts::DriverSelectToDelete));
        return {};
    }
    if (!m_dialogs.askYesNo(GetText(texts::DriverAskDelete) + QStringLiteral(" <") +
                            QString::number(names.size()) + QStringLiteral(" Chassis >")))
        return {};
    finishList();
    QStringList handled;
    QSqlDatabase db = m_db.database();
    // Names are looked up in the current list; a name that is not listed is skipped without a
    // message.
    for (const QString& name : names) {
        const auto entry = std::find_if(m_list.begin(), m_list.end(),
                                        [&](const DriverListEntry& e) { return e.name == name; });
        if (entry == m_list.end())
            continue;
        if (entry->isShared()) {
            m_dialogs.showErrorBox(GetText(texts::DriverSharedNotDeleted) + name);
            continue;
        }
        QSqlQuery query(db);
        // A record already in the trash is removed for good; any other record is only marked DEL.
        if (entry->mark == QLatin1String("DEL")) {
            query.prepare(QStringLiteral("DELETE FROM speaker WHERE ID = ?"));
            query.bindValue(0, entry->id);
        } else {
            query.prepare(QStringLiteral("UPDATE speaker SET MEMSICKE = ? WHERE ID = ?"));
            query.bindValue(0, QStringLiteral("DEL"));
            query.bindValue(1, entry->id);
        }
        if (!query.exec()) {
            m_dialogs.showErrorBox(GetText(texts::DriverNotDeletedLocal) + name);
            continue;
        }
        handled.append(name);
    }
    if (handled.isEmpty())
        return handled;
    // Only the records handled here leave the remote database: a shared record that was skipped
    // must not be deleted there on the user's behalf.
    if (m_remote && !m_remote->deleteDrivers(handled))
        return handled;
    // The view is refreshed and the deletion reported only when the remote deletion succeeded or
    // there is no remote link.
    m_changed = false;
    m_filter = DriverFilter();
    runAllView(false);
    rebuildTrees();
    moveToNameOrFirst(QString());
    QString list;
    for (const QString& name : handled)
        list += name + QLatin1Char(',');
    m_dialogs.information(GetText(texts::DriversDeleted) + list);
    return handled;
}

bool DriverDatabase::unDelete(const QStringList& names)
{
    if (names.isEmpty()) {
        m_dialogs.showErrorBox(GetText(texts::DriverSelectToUndelete));
        return false;
    }
    finishList();
    QSqlDatabase db = m_db.database();
    for (const QString& name : names) {
        // Only listed entries marked DEL are set back to NULL; one name can match several listed
        // entries.
        for (const DriverListEntry& e : m_list) {
            if (e.name != name || e.mark != QLatin1String("DEL"))
                continue;
            QSqlQuery query(db);
            query.prepare(QStringLiteral("UPDATE speaker SET MEMSICKE = NULL WHERE ID = ?"));
            query.bindValue(0, e.id);
            query.exec();
        }
    }
    ZeigeAlleundPapierkorb(false);
    return true;
}

bool DriverDatabase::check()
{
    // Checks the editor as save does, but with false as the second argument, and flashes the
    // result without writing.
    const bool ok = ChassisInputCheck(m_editor, false, m_dialogs);
    flash(ok);
    return ok;
}

bool DriverDatabase::openWeb(const UrlOpener& open)
{
    const QString address = m_editor.value(Row::Web).trimmed();
    if (address.isEmpty()) {
        m_dialogs.warning(GetText(texts::DriverNoLink));
        return false;
    }
    // QUrl::fromUserInput turns a text without a scheme into a web address.
    return open(QUrl::fromUserInput(address));
}

bool DriverDatabase::openPdf(const UrlOpener& open)
{
    const QString folder = m_config.datenbank.PdfPfad;
    QString name = m_editor.value(Row::Pdf).trimmed();
    if (name.isEmpty()) {
        const std::optional<QString> chosen =
            m_dialogs.openFileName(QStringLiteral("Select a loudspeaker PDF datasheet"), folder,
                                   QStringLiteral("PDF|*.pdf|Alle|*.*"));
        // With no PDF named, the chosen file only fills the row and nothing opens; the next call
        // opens it.
        if (chosen)
            m_editor.ValueEditorSetValueIndex(Row::Pdf, *chosen);
        return false;
    }
    // A bare name lives in the PDF folder.
    const QString file = QFileInfo(name).fileName() == name ? QDir(folder).filePath(name) : name;
    if (!QFileInfo(file).isFile()) {
        m_dialogs.showErrorBox(GetText(texts::DriverPdfNotFound) + name);
        return false;
    }
    return open(QUrl::fromLocalFile(file));
}

void DriverDatabase::rebuildTrees()
{
    m_manufacturers.clear();
    m_typeCodes.clear();
    // On a closed database, both lists stay empty.
    if (!m_open)
        return;
    QSqlDatabase db = m_db.database();
    auto distinct = [&db](const char* column) {
        std::set<QString> values;
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (query.exec(QStringLiteral("SELECT DISTINCT ") + QLatin1String(column) +
                       QStringLiteral(" FROM speaker"))) {
            while (query.next()) {
                const QString v = query.value(0).toString().trimmed();
                // Blank values are grouped under "Other"; the set removes duplicates that match
                // exactly.
                values.insert(v.isEmpty() ? QStringLiteral("Other") : v);
            }
        }
        QStringList list(values.begin(), values.end());
        // The set orders case-sensitively, so the list is sorted again ignoring case; "abc" and
        // "ABC" stay as two entries.
        std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        return list;
    };
    m_manufacturers = distinct("FIRMA");
    m_typeCodes = distinct("KAT");
    m_editor.setTypeCodes(m_typeCodes);
}

bool DriverDatabase::ebpGaugeVisible() const
{
    // The EBP gauge is shown only for type codes starting with W.
    return m_editor.value(Row::Type).trimmed().toUpper().startsWith(QLatin1Char('W'));
}

int DriverDatabase::ebpGaugeValue() const
{
    const double ebp = parseNumberText(m_editor.value(Row::Ebp).trimmed()).value_or(0);
    // A stored EBP wins; otherwise fs/Qes is rounded, so fs 40 and Qes 0.5 give 80, and a Qes of 0
    // or no number gives 0.
    if (ebp != 0)
        return static_cast<int>(std::lround(ebp));
    const double qes = parseNumberText(m_editor.value(Row::Qes).trimmed()).value_or(0);
    const double fs = parseNumberText(m_editor.value(Row::Fs).trimmed()).value_or(0);
    return qes > 0 ? static_cast<int>(std::lround(fs / qes)) : 0;
}

QStringList DriverDatabase::columnNames() const
{
    return m_open ? m_columns : QStringList();
}

bool DriverDatabase::hasDriver(const QString& name, bool includeTrash)
{
    if (!m_open)
        return false;
    QSqlQuery query(m_db.database());
    // COALESCE counts a NULL mark as not deleted, which a plain "<>" would not.
    query.prepare(includeTrash ? QStringLiteral("SELECT COUNT(*) FROM speaker WHERE BEZ = ?")
                               : QStringLiteral("SELECT COUNT(*) FROM speaker WHERE BEZ = ? AND "
                                                "COALESCE(MEMSICKE, '') <> 'DEL'"));
    query.bindValue(0, name);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

bool DriverDatabase::insertDriver(const ImportedDriver& d)
{
    if (!m_open)
        return false;
    if (d.startsFromEmptyEditor)
        m_editor.clear();
    // Only the fields the import provides are written, so the others keep what the editor already
    // held unless it was cleared first.
    auto put = [this](int row, const std::optional<QString>& text) {
        if (text)
            m_editor.ValueEditorSetValueIndex(row, *text);
    };
    put(Row::Shape, d.KORBFORM);
    put(Row::Type, d.KAT);
    put(Row::Name, d.BEZ);
    put(Row::Manufacturer, d.FIRMA);
    put(Row::Price, d.Preis1);
    put(Row::ArticleNo, d.ArtikelNr1);
    put(Row::Web, d.WWW);
    put(Row::Pdf, d.PDF);
    put(Row::Spl, d.SPL);
    put(Row::Fs, d.fms);
    put(Row::Vas, d.Vas);
    put(Row::Qts, d.qts);
    put(Row::Qms, d.qms);
    put(Row::Qes, d.qes);
    put(Row::Rms, d.RMS);
    put(Row::Cms, d.Cms);
    put(Row::Mms, d.MMS);
    put(Row::Bl, d.Bl);
    put(Row::Nref, d.Nref);
    put(Row::Ebp, d.EBP);
    put(Row::Sd, d.Sd);
    put(Row::Z, d.Imp);
    put(Row::Zres, d.Zres);
    put(Row::Re, d.Re);
    put(Row::Le, d.LE);
    put(Row::MaxPower, d.BELSINUS);
    put(Row::RmsPower, d.BELMUSIK);
    put(Row::GapHeight, d.Spalthoehe);
    put(Row::Xlin, d.XMS);
    put(Row::Xmax, d.SCHWINGHOE);
    put(Row::Depth, d.einbautief);
    const std::pair<const char*, const std::optional<QString>*> dimensions[] = {{"aussenmm", &d.aussenmm},
                                                                                {"aussenmm2", &d.aussenmm2},
                                                                                {"einbaumm", &d.einbaumm},
                                                                                {"schwingmm", &d.schwingmm}};
    for (const auto& [column, text] : dimensions) {
        // A dimension goes into its row only when the current shape has a row for it.
        if (const int row = m_editor.dimensionRowOf(QLatin1String(column)))
            put(row, *text);
    }
    if (d.Bemerkung)
        m_note = *d.Bemerkung;
    if (!DBInsertRecord())
        return false;
    m_lastSelectedName = m_editor.value(Row::Name);
    return true;
}

std::optional<QString> DriverDatabase::driverPrice(const QString& name) const
{
    const std::optional<DriverRow> row = findRecord(QStringLiteral("BEZ"), name);
    if (!row)
        return std::nullopt;
    const QVariant price = row->value(QStringLiteral("Preis1"));
    // A missing record gives nullopt, and a NULL price gives an empty text.
    return price.isNull() ? QString() : price.toString();
}

QString DriverDatabase::selectedDriverName() const
{
    // Empty while no record is in the editor.
    return m_editorId == 0 ? QString() : m_editor.value(Row::Name);
}

bool DriverDatabase::writeDriverField(const QString& column, const QString& valueText)
{
    if (!m_open || m_editorId == 0)
        return false;
    // The column must be one of the measured columns, compared case-insensitively; the statement
    // then uses the listed spelling, not the caller's text.
    const auto known = std::find_if(
        std::begin(writableMeasuredColumns), std::end(writableMeasuredColumns),
        [&](const char* c) { return column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0; });
    if (known == std::end(writableMeasuredColumns))
        return false;
    const std::optional<double> number = parseNumberText(valueText.trimmed());
    finishList();
    QSqlQuery query(m_db.database());
    query.prepare(QStringLiteral("UPDATE speaker SET ") + QLatin1String(*known) +
                  QStringLiteral(" = ?, Stand = ? WHERE ID = ?"));
    // A number is stored as a number, and any other text as given.
    query.bindValue(0, number ? QVariant(*number) : QVariant(valueText));
    query.bindValue(1, standText());
    query.bindValue(2, m_editorId);
    if (!query.exec())
        return false;
    // Reloads the record so the editor shows the written value.
    GeheZumDatensatz(QStringLiteral("ID"), QString::number(m_editorId), true, false);
    return true;
}
