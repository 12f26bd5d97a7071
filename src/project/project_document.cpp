/*
 * Saves and loads a ProjectDocument as an INI file with one section per way (LSP1 to LSP5) and
 * sections for the box-wide files, the folder, the notes and the cost table. Saving builds the
 * whole IniFile in memory with projectIni and hands its bytes to writeFileAtomically. Loading
 * first clears the document, then loads the file as Windows-1252 and fills it in order: ways,
 * box-wide files, then notes and costs. On any failure an error box goes through the UserDialogs
 * passed in.
 */
#include "project/project_document.h"

#include "shell/atomic_file.h"
#include "shell/ini_file.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <QFileInfo>

namespace {

// Shown both for a file that does not exist and for a way value that readWays rejects.
const QString kReadError = QStringLiteral("IOPROJ: Error read project file, function: \"LeseProjekt");

// Builds the way's section name, e.g. way 3 gives "LSP3".
QString waySection(int way)
{
    return QStringLiteral("LSP") + QString::number(way);
}

// Geh-Typ is written as an integer; readWays rejects any value outside 0 to 255 when the file is
// read back.
void writeWay(IniFile& ini, int way, const LSPtyp& entry)
{
    const QString s = waySection(way);
    ini.writeString(s, QStringLiteral("Treiber"), entry.LSPBezeichnung);
    ini.writeString(s, QStringLiteral("FW-Datei"), entry.FWDatei);
    ini.writeString(s, QStringLiteral("Messdatei"), entry.Dateiname);
    ini.writeString(s, QStringLiteral("Volumen"), formatFixed(entry.Gehaeuse.Volumen, 10, 1));
    ini.writeInteger(s, QStringLiteral("Geh-Typ"), entry.Gehaeuse.Typ);
    ini.writeString(s, QStringLiteral("Geh-Info"), entry.Gehaeuse.Boxdaten);
    ini.writeString(s, QStringLiteral("Lsp-Typ"), entry.Wandler.Typ);
}

IniFile projectIni(const ProjectDocument& p)
{
    IniFile ini;
    // Way 1 always; the following ways as long as they carry a name ("?" counts as one).
    writeWay(ini, 1, p.ways[1]);
    // The loop stops at the first empty name. With names "A", "" and "B", only LSP1 is written.
    // readWays skips absent sections, so such ways come back with their cleared values.
    for (int way = 2; way <= ProjectDocument::wayCount && !p.ways[way].LSPBezeichnung.isEmpty(); ++way)
        writeWay(ini, way, p.ways[way]);
    ini.writeString(QStringLiteral("Gehaeuse"), QStringLiteral("Datei"), p.enclosureFile);
    ini.writeString(QStringLiteral("Messung"), QStringLiteral("Datei"), p.measurementFile);
    ini.writeString(QStringLiteral("EQ"), QStringLiteral("Links"), p.eqLeft);
    ini.writeString(QStringLiteral("EQ"), QStringLiteral("Rechts"), p.eqRight);
    ini.writeString(QStringLiteral("Projekt"), QStringLiteral("Verzeichnis"), p.folder);

    const QString info = QStringLiteral("Info");
    // Zeile0 is written even when the notes are empty, because value(0) yields an empty string on
    // an empty list.
    ini.writeString(info, QStringLiteral("Zeile0"), p.notes.value(0));
    // value(j) is empty past the end of the list, so a shorter list ends the loop just like an
    // empty line does.
    for (int j = 1; j < ProjectDocument::maxNoteLines && !p.notes.value(j).isEmpty(); ++j)
        ini.writeString(info, QStringLiteral("Zeile") + QString::number(j), p.notes[j]);

    const QString cost = QStringLiteral("Kosten");
    // At most 255 rows are written, however long the table is.
    const int rows =
        static_cast<int>(std::min<std::size_t>(p.costTable.size(), ProjectDocument::maxWrittenCostRows));
    // One empty row behind the table ends it when the file is read.
    for (int r = 0; r <= rows; ++r) {
        // The pass with r == rows writes the empty terminating row. With 3 rows, rows 0 to 2 carry
        // data and row 3 is empty.
        const CostRow row = r < rows ? p.costTable[r] : CostRow{};
        for (int c = 0; c < 3; ++c)
            ini.writeString(cost, QStringLiteral("SP%1%2").arg(c + 1).arg(r), row[c]);
    }
    return ini;
}

// Reads the ways; false on a value the entry cannot hold.
bool readWays(const IniFile& ini, ProjectDocument& p)
{
    // A way whose section is missing is skipped and keeps the values clearValues gave it.
    for (int way = 1; way <= ProjectDocument::wayCount; ++way) {
        const QString s = waySection(way);
        if (!ini.hasSection(s))
            continue;
        LSPtyp& entry = p.ways[way];
        entry.LSPBezeichnung = ini.readString(s, QStringLiteral("Treiber"), QString());
        entry.FWDatei = ini.readString(s, QStringLiteral("FW-Datei"), QString());
        entry.Dateiname = ini.readString(s, QStringLiteral("Messdatei"), QString());
        entry.Wandler.Typ = ini.readString(s, QStringLiteral("Lsp-Typ"), QString());
        // A missing key defaults to "0". A key present but empty leaves the cleared volume of 0.
        const QString volume = ini.readString(s, QStringLiteral("Volumen"), QStringLiteral("0"));
        if (!volume.isEmpty()) {
            const auto value = readNumber(volume, 1);
            if (!value)
                return false;
            entry.Gehaeuse.Volumen = static_cast<float>(*value);
        }
        // The range is checked before narrowing to std::uint8_t, so a value such as 300 fails
        // instead of wrapping around.
        const int typ = ini.readInteger(s, QStringLiteral("Geh-Typ"), GehaeuseTyp::noEnclosure);
        if (typ < 0 || typ > 255)
            return false;
        entry.Gehaeuse.Typ = static_cast<std::uint8_t>(typ);
        entry.Gehaeuse.Boxdaten = ini.readString(s, QStringLiteral("Geh-Info"), QString());
    }
    return true;
}

void readNotesAndCost(const IniFile& ini, ProjectDocument& p)
{
    // Lines are appended, so the caller must empty the notes first; readProject does. The first
    // empty or missing ZeileN ends the list.
    for (int j = 0; j < ProjectDocument::maxNoteLines; ++j) {
        const QString line =
            ini.readString(QStringLiteral("Info"), QStringLiteral("Zeile") + QString::number(j), QString());
        if (line.isEmpty())
            break;
        p.notes << line;
    }
    p.costTable.clear();
    // A row whose first cell is empty ends the table; this matches the empty row the writer puts
    // after the last row. At most 100 rows are read.
    for (int r = 0; r < ProjectDocument::maxCostRows; ++r) {
        CostRow row;
        for (int c = 0; c < 3; ++c)
            row[c] = ini.readString(QStringLiteral("Kosten"), QStringLiteral("SP%1%2").arg(c + 1).arg(r),
                                    QString());
        if (row[0].isEmpty())
            break;
        p.costTable.push_back(row);
    }
    // An empty table, e.g. from a file without a Kosten section, becomes one empty row.
    if (p.costTable.empty())
        p.costTable.push_back(CostRow{}); // the table always has at least one row
}

} // namespace

// Only the ways and the four file names are reset here. Notes and cost table are left to the
// caller; readProject and newProject clear the notes themselves.
void ProjectDocument::clearValues()
{
    for (int way = 1; way <= wayCount; ++way) {
        LSPtyp& entry = ways[way];
        entry.LSPBezeichnung.clear();
        entry.Gehaeuse.Typ = GehaeuseTyp::noEnclosure;
        entry.FWDatei.clear();
        entry.Dateiname.clear();
        entry.Gehaeuse.Volumen = 0;
        entry.Wandler.Typ.clear();
    }
    enclosureFile.clear();
    measurementFile.clear();
    eqLeft.clear();
    eqRight.clear();
}

bool writeProject(const QString& fileName, const ProjectDocument& project, UserDialogs& dialogs)
{
    // The file text is built completely before anything is written, so a failure leaves nothing
    // half-done on the way to writeFileAtomically.
    const AtomicWriteResult result = writeFileAtomically(fileName, projectIni(project).toBytes());
    if (!result.ok)
        dialogs.showErrorBox(QStringLiteral("Project file can not be written: ") + fileName +
                             QLatin1Char('\n') + result.error);
    return result.ok;
}

bool readProject(const QString& fileName, ProjectDocument& project, UserDialogs& dialogs)
{
    // Clearing first means a key the file lacks ends up empty rather than keeping the previous
    // project's value.
    project.clearValues();
    project.notes.clear();
    bool existed = false;
    QString error;
    const IniFile ini = IniFile::load(fileName, IniFile::Encoding::Windows1252, &existed, &error);
    // A non-empty error text from load means the file could not be read at all; the loader's own
    // message is shown.
    if (!error.isEmpty()) {
        dialogs.showErrorBox(error);
        return false;
    }
    // existed is false for a missing file. A rejected way value aborts the load after the ways
    // read so far have been stored.
    if (!existed || !readWays(ini, project)) {
        dialogs.showErrorBox(kReadError);
        return false;
    }
    project.enclosureFile = ini.readString(QStringLiteral("Gehaeuse"), QStringLiteral("Datei"), QString());
    project.measurementFile = ini.readString(QStringLiteral("Messung"), QStringLiteral("Datei"), QString());
    project.eqLeft = ini.readString(QStringLiteral("EQ"), QStringLiteral("Links"), QString());
    project.eqRight = ini.readString(QStringLiteral("EQ"), QStringLiteral("Rechts"), QString());
    project.folder = ini.readString(QStringLiteral("Projekt"), QStringLiteral("Verzeichnis"), QString());
    readNotesAndCost(ini, project);
    // The file name and the cleared change mark are set only after every part was read.
    project.fileName = fileName;
    project.changed = false;
    return true;
}

bool looksLikeProjectFile(const QString& fileName)
{
    // This only checks that the LSP1 section is present; no value in it is checked.
    return IniFile::load(fileName).hasSection(QStringLiteral("LSP1"));
}
