/*
 * Holds the settings dialog's logic over a shared AppConfig, using UserDialogs for every prompt
 * and SetupLinks for effects outside the configuration. activate() comes first: it seeds Spkey
 * slots 0 and 1 and builds the user-ID list that selectImportSource, addUserId and clearUserId
 * index, where list item n mirrors Spkey[n + 1]. Folder, database and program choices are written
 * to the configuration as soon as a picker returns an acceptable path. accept() parses both
 * thresholds before storing anything, then passes the cloud state and a refresh to the linked
 * database windows.
 */
#include "shell/setup_rules.h"

#include "shell/app_config.h"
#include "shell/language_texts.h"
#include "shell/number_text.h"
#include "shell/path_helpers.h"
#include "shell/shell_window_texts.h"
#include "shell/user_dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kDatabaseFilter = QStringLiteral("Database (*.db);;Program (*.exe);;All (*)");
const QString kProgramFilter = QStringLiteral("Program (*.exe);;Database (*.db);;All (*)");

// Comparison key for two spellings of one file: the name is made absolute against the current
// directory and cleaned, so "db/../lsp_db.db" and "lsp_db.db" give the same key; an empty name
// returns an empty key without touching QFileInfo.
QString sameFileKey(const QString& file)
{
    if (file.isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(file).absoluteFilePath());
}

// A user ID is one line of text; anything with control characters would not survive the
// configuration file.
bool isUsableUserId(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

SetupRules::SetupRules(AppConfig& config, UserDialogs& dialogs, SetupLinks links)
    : m_config(config), m_dialogs(dialogs), m_links(std::move(links))
{
}

SetupFields SetupRules::activate()
{
    // Slot 0 is reset to "0" and slot 1 overwritten with the own UserId on every activation,
    // whatever the configuration held, before the list is copied from the slots.
    m_config.system.Spkey[0] = QStringLiteral("0");
    m_config.system.Spkey[1] = m_config.system.UserId;
    m_userIds.clear();
    // Nine items from slots 1..9, so list item n is slot n + 1; selecting item 0 right after
    // installs the standard key suffix through the link.
    for (int slot = 1; slot <= 9; ++slot)
        m_userIds << m_config.system.Spkey[slot];
    selectImportSource(0);

    SetupFields fields;
    fields.cloudSync = m_config.system.CloudSync > 0;
    fields.inductorThreshold = formatFixed(m_config.fwEditor.LSchwelle, 8, 2);
    fields.capacitorThreshold = formatFixed(m_config.fwEditor.CSchwelle, 8, 2);
    fields.currency = m_config.system.Waehrung;
    return fields;
}

// The method is const yet hands out a writable reference, because m_config is a reference member
// and constness does not reach the referred object. Project, and any value outside the four
// enumerators, ends at the project path.
QString& SetupRules::directoryValue(SetupDirectory which) const
{
    switch (which) {
    case SetupDirectory::Crossover:
        return m_config.fwEditor.Pfad;
    case SetupDirectory::Enclosure:
        return m_config.gehaeuse.Pfad;
    case SetupDirectory::Pdf:
        return m_config.datenbank.PdfPfad;
    case SetupDirectory::Project:
        break;
    }
    return m_config.projekt.Pfad;
}

QString& SetupRules::databaseValue(SetupDatabase which) const
{
    return which == SetupDatabase::Driver ? m_config.datenbank.Datei : m_config.bauteilDB.Datei;
}

QString SetupRules::directory(SetupDirectory which) const
{
    return directoryValue(which);
}

QString SetupRules::databaseFile(SetupDatabase which) const
{
    return databaseValue(which);
}

QString SetupRules::measurementProgram() const
{
    return m_config.system.MessSoftware;
}

void SetupRules::chooseDirectory(SetupDirectory which)
{
    // Indexed by the enumerator's integer value, so this order must follow the declaration of
    // SetupDirectory: Crossover, Enclosure, Pdf, Project.
    static const TextDef titles[] = {texts::CrossoverFolderTitle, texts::EnclosureFolderTitle,
                                     texts::PdfFolderTitle, texts::ProjectFolderTitle};
    QString& value = directoryValue(which);
    // QDir of an empty string names the current directory and would pass exists(), hence the
    // separate emptiness test; a path that no longer exists opens the picker without a start
    // folder.
    const QString start = QDir(value).exists() && !value.isEmpty() ? value : QString();
    const auto chosen = m_dialogs.folderName(GetText(titles[static_cast<int>(which)]), start);
    if (!chosen || chosen->isEmpty() || !QDir(*chosen).exists())
        return;
    value = IncludeTrailingBackslash(QDir::fromNativeSeparators(*chosen));
}

bool SetupRules::isCurrentDriverDatabase(const QString& file) const
{
    return sameFileKey(file) == sameFileKey(m_config.datenbank.Datei);
}

// The name a "not found" message shows: a bare or relative name is taken in the program
// directory, a full path stands as it is.
QString SetupRules::notFoundName(const QString& file) const
{
    if (QFileInfo(file).isAbsolute())
        return file;
    return IncludeTrailingBackslash(m_config.ProgramDir) + file;
}

void SetupRules::chooseDatabase(SetupDatabase which)
{
    const auto chosen =
        m_dialogs.openFileName(GetText(texts::SelectDatabase), m_config.projekt.Pfad, kDatabaseFilter);
    // Picking the file that already is the driver database, for either entry, returns silently;
    // sameFileKey makes a different spelling of that file count as the same.
    if (!chosen || chosen->isEmpty() || isCurrentDriverDatabase(*chosen))
        return;
    if (!QFileInfo(*chosen).isFile()) {
        m_dialogs.showErrorBox(GetText(texts::DatabaseNotFound) + notFoundName(*chosen));
        return;
    }
    // The configuration is written before the window is told; when no window is linked or it
    // refuses the file, the new name stays stored but no confirmation appears.
    databaseValue(which) = *chosen;
    DatabaseWindowLink* window =
        which == SetupDatabase::Driver ? m_links.driverDatabase : m_links.articleDatabase;
    if (which == SetupDatabase::Driver) {
        m_config.databaseDir = directoryPart(*chosen);
        m_config.driverDatabasePresent = true;
    } else {
        m_config.articleDatabasePresent = true;
    }
    if (window && window->SetDataBaseFile(*chosen))
        m_dialogs.information(GetText(texts::DatabaseChanged) + *chosen);
}

void SetupRules::chooseMeasurementProgram()
{
    const QString current = m_config.system.MessSoftware;
    const QString start =
        !current.isEmpty() && QFileInfo(current).isFile() ? directoryPart(current) : m_config.projekt.Pfad;
    const auto chosen =
        m_dialogs.openFileName(GetText(texts::SelectMeasurementSoftware), start, kProgramFilter);
    if (!chosen || chosen->isEmpty() || isCurrentDriverDatabase(*chosen))
        return;
    if (!QFileInfo(*chosen).isFile()) {
        m_dialogs.showErrorBox(GetText(texts::DatabaseNotFound) + notFoundName(*chosen));
        return;
    }
    m_config.system.MessSoftware = *chosen;
}

QString SetupRules::keySuffixOf(const QString& item)
{
    // Example: "abc|xyz|q" gives "xyz"; "abc|" and "abc" both give an empty text.
    if (!item.contains(QLatin1Char('|')))
        return QString();
    return item.section(QLatin1Char('|'), 1, 1);
}

void SetupRules::selectImportSource(int index)
{
    if (index < 0 || index >= m_userIds.size())
        return;
    m_importSource = index;
    m_keySuffix = index == 0 ? m_links.standardKeySuffix : keySuffixOf(m_userIds.at(index));
    // A link without a callback is skipped silently; only a callback returning false shows the
    // error box, and m_keySuffix keeps the new value either way.
    if (m_links.setKeySuffix && !m_links.setKeySuffix(m_keySuffix))
        m_dialogs.showErrorBox(GetText(texts::ErrorSetUserId));
}

void SetupRules::addUserId()
{
    const int n = m_importSource;
    // Item 0 mirrors slot 1, which activate() overwrites with the own ID each time, so it cannot
    // be edited here.
    if (n <= 0) {
        m_dialogs.showErrorBox(GetText(texts::FirstUserIdFixed));
        return;
    }
    const auto answer = m_dialogs.inputBox(GetText(texts::InputUserIdCaption) + QStringLiteral(" (") +
                                               QString::number(n) + QLatin1Char(')'),
                                           QStringLiteral("UserID"), m_userIds.at(n));
    if (!answer)
        return;
    if (!isUsableUserId(*answer)) {
        m_dialogs.showErrorBox(GetText(texts::ErrorUserIdTryAgain));
        return;
    }
    m_userIds[n] = *answer;
    m_config.system.Spkey[n + 1] = *answer;
    // Reselecting the same item derives the key suffix again from the edited text and hands it to
    // the cipher link.
    selectImportSource(n);
}

void SetupRules::clearUserId()
{
    const int n = m_importSource;
    if (n <= 0)
        return;
    if (!m_dialogs.askYesNo(QStringLiteral("Clear selected UserID?")))
        return;
    m_userIds[n].clear();
    m_config.system.Spkey[n + 1].clear();
}

bool SetupRules::accept(const SetupFields& fields)
{
    // Both thresholds are read before either changes, so a refused one changes nothing.
    const auto c = readNumber(fields.capacitorThreshold, 2);
    if (!c) {
        m_dialogs.showErrorBox(QLatin1Char('\'') + fields.capacitorThreshold +
                               QStringLiteral("' is not a valid floating point value"));
        return false;
    }
    const auto l = readNumber(fields.inductorThreshold, 2);
    if (!l) {
        m_dialogs.showErrorBox(QLatin1Char('\'') + fields.inductorThreshold +
                               QStringLiteral("' is not a valid floating point value"));
        return false;
    }
    m_config.fwEditor.CSchwelle = static_cast<float>(*c);
    m_config.fwEditor.LSchwelle = static_cast<float>(*l);
    m_config.system.CloudSync = fields.cloudSync ? 1 : 0;
    // Both windows receive the same cloud state; null links are skipped, so accepting works with
    // neither window open.
    for (DatabaseWindowLink* window : {m_links.driverDatabase, m_links.articleDatabase}) {
        if (window)
            window->setCloudSyncEnabled(m_config.system.CloudSync > 0);
    }
    m_config.system.Waehrung = fields.currency;
    for (DatabaseWindowLink* window : {m_links.articleDatabase, m_links.driverDatabase}) {
        if (window)
            window->showAll();
    }
    return true;
}
