/*
 * Stores the crossover document as an INI file: a Simu section for the driver model, a Main
 * section for the design figures, and one section named "column,row" for each non-empty cell.
 * Writing builds the whole IniFile in memory and hands its bytes to writeFileAtomically in one
 * call. Reading loads the file with the Windows-1252 encoding, checks Build before touching the
 * document, then replaces the driver model, the Main figures and every cell in that order,
 * rebuilds the number masks from the cells read and fills the impedance table defaults. A cell
 * that cannot be read is reported once; the rest of its row is emptied.
 */
#include "crossover/fw_file.h"

#include "crossover/fw_document.h"
#include "shell/atomic_file.h"
#include "shell/ini_file.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <cmath>

namespace {

const QString kSimu = QStringLiteral("Simu");
const QString kMain = QStringLiteral("Main");

QString cellSection(int column, int row)
{
    // Column 3, row 2 gives the section "3,2".
    return QString::number(column) + QLatin1Char(',') + QString::number(row);
}

QString tableKey(const char* column, int row)
{
    // tableKey("x", 2) gives "x2"; the table uses x1..x3 for frequencies and y1..y3 for
    // impedances.
    return QLatin1String(column) + QString::number(row);
}

QString fixed(float value, int precision, int decimals)
{
    return formatFixed(static_cast<double>(value), precision, decimals);
}

void writeSimu(IniFile& ini, const DriverModelSettings& simu)
{
    ini.writeString(kSimu, QStringLiteral("R"), simu.R);
    ini.writeString(kSimu, QStringLiteral("Re"), simu.Re);
    ini.writeString(kSimu, QStringLiteral("Qms"), simu.Qms);
    ini.writeString(kSimu, QStringLiteral("Zres"), simu.Zres);
    ini.writeString(kSimu, QStringLiteral("fres"), simu.fres);
    // Typ keeps the two items every reader of the format knows; the measured model is named by
    // its own key, and a reader without it simulates with the resistor.
    const bool measured = simu.model == DriverModel::Measured;
    ini.writeInteger(kSimu, QStringLiteral("Typ"), measured ? 0 : static_cast<int>(simu.model));
    ini.writeString(kSimu, QStringLiteral("SPL"), simu.SPL);
    // The measured model's keys only when they hold more than their defaults, so that a file
    // without them is written as before.
    if (measured)
        ini.writeInteger(kSimu, QStringLiteral("Measured"), 1);
    if (!simu.frdFile.isEmpty())
        ini.writeString(kSimu, QStringLiteral("FRD"), simu.frdFile);
    if (!simu.zmaFile.isEmpty())
        ini.writeString(kSimu, QStringLiteral("ZMA"), simu.zmaFile);
    if (simu.minimumPhase)
        ini.writeInteger(kSimu, QStringLiteral("MinPhase"), 1);
    if (simu.levelDb != QLatin1String("0"))
        ini.writeString(kSimu, QStringLiteral("Level"), simu.levelDb);
    if (simu.offsetMm != QLatin1String("0"))
        ini.writeString(kSimu, QStringLiteral("Offset"), simu.offsetMm);
    // All three rows are written even when their text is empty; readSimu then keeps the current
    // text and fillImpedanceTableDefaults refills the empty cells.
    for (int r = 1; r <= DriverModelSettings::tableRows; ++r) {
        const ImpedancePoint& point = simu.impedanceTable[r - 1];
        ini.writeString(kSimu, tableKey("x", r), point.frequency);
        ini.writeString(kSimu, tableKey("y", r), point.impedance);
    }
}

void writeMain(IniFile& ini, const FWDocument& document)
{
    const TFWBasis& basis = document.basis;
    // readCrossoverFile refuses any file whose Build is lower than this value.
    ini.writeInteger(kMain, QStringLiteral("Build"), crossoverFileBuild);
    ini.writeString(kMain, QStringLiteral("System"), QStringLiteral("Quorvel"));
    ini.writeInteger(kMain, QStringLiteral("FW-Typ"), document.filterTypeByte);
    ini.writeString(kMain, QStringLiteral("fo"), fixed(basis.fo, 7, 1));
    ini.writeString(kMain, QStringLiteral("fu"), fixed(basis.fu, 7, 1));
    ini.writeString(kMain, QStringLiteral("Zo"), fixed(basis.Zo, 7, 1));
    // The key Z holds Zu with two decimals; the other figures are written with one. readMain
    // rounds fo and fu to 0 decimals, Zo and Z to 2 and dB to 3.
    ini.writeString(kMain, QStringLiteral("Z"), fixed(basis.Zu, 7, 2));
    ini.writeString(kMain, QStringLiteral("dB"), fixed(basis.db, 7, 1));
    ini.writeString(kMain, QStringLiteral("LSP-Bezeichnung"), basis.Lsp_Name);
    ini.writeString(kMain, QStringLiteral("Preis"), basis.Preis);
    ini.writeInteger(kMain, QStringLiteral("Polung"), basis.Polung);
    ini.writeInteger(kMain, QStringLiteral("Filterart"), basis.Filterart);
    ini.writeInteger(kMain, QStringLiteral("FilterOrd"), basis.FilterOrdnungdB);
}

void writeCell(IniFile& ini, const QString& section, const TFWBauteil& cell)
{
    ini.writeInteger(section, QStringLiteral("Bauteil"), cell.kind);
    ini.writeInteger(section, QStringLiteral("Ausrichtung"), cell.orientation);
    ini.writeInteger(section, QStringLiteral("Index"), cell.number);
    ini.writeString(section, QStringLiteral("Wert"), fixed(cell.value, 10, 2));
    ini.writeString(section, QStringLiteral("Wert2"), fixed(cell.value2, 10, 2));
    ini.writeString(section, QStringLiteral("Einheit"), cell.unit);
    ini.writeString(section, QStringLiteral("Info"), cell.note);
    // G carries the network position that the calculator writes with each value.
    ini.writeInteger(section, QStringLiteral("G"), cell.networkPosition);
}

IniFile crossoverIni(const FWDocument& document)
{
    IniFile ini;
    writeSimu(ini, document.simu);
    writeMain(ini, document);
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column) {
            const TFWBauteil& cell = document.grid.at(column, row);
            // Empty cells get no section; when reading, a missing section yields kind 0 through
            // readCellByte, that is an empty cell.
            if (!cell.isEmpty())
                writeCell(ini, cellSection(column, row), cell);
        }
    }
    return ini;
}

// Reading.

// A number the normaliser reads, rounded to `decimals`, that also fits a single float.
std::optional<float> readFloat(const QString& text, int decimals)
{
    const auto value = readNumber(text, decimals);
    // Finiteness is checked after narrowing, so a double beyond float range (1e300, say) becomes
    // infinity and is rejected.
    if (!value || !std::isfinite(static_cast<float>(*value)))
        return std::nullopt;
    return static_cast<float>(*value);
}

// Byte fields of Main take their default when the number does not fit a byte.
quint8 readMainByte(const IniFile& ini, const QString& key)
{
    const int value = ini.readInteger(kMain, key, 0);
    // A missing key reads as 0; values such as 300 or -1 also give 0.
    return value >= 0 && value <= 255 ? static_cast<quint8>(value) : 0;
}

float readMainFloat(const IniFile& ini, const QString& key, int decimals)
{
    // A missing or unreadable figure becomes 0.
    return readFloat(ini.readString(kMain, key, QStringLiteral("0")), decimals).value_or(0.0f);
}

void replaceIfGiven(const IniFile& ini, const QString& key, QString& field)
{
    const QString text = ini.readString(kSimu, key, QString());
    // A missing or empty key keeps the field's current text, which is the default or the previous
    // document's value.
    if (!text.isEmpty())
        field = text;
}

void readSimu(const IniFile& ini, DriverModelSettings& simu)
{
    replaceIfGiven(ini, QStringLiteral("R"), simu.R);
    replaceIfGiven(ini, QStringLiteral("Re"), simu.Re);
    replaceIfGiven(ini, QStringLiteral("Qms"), simu.Qms);
    replaceIfGiven(ini, QStringLiteral("Zres"), simu.Zres);
    replaceIfGiven(ini, QStringLiteral("fres"), simu.fres);
    // The choice has two items; any other text leaves the model as it was.
    const auto typ = parseProfileInteger(ini.readString(kSimu, QStringLiteral("Typ"), QStringLiteral("0")));
    // Typ 2 or non-integer text leaves the model unchanged. The Measured key is read afterwards,
    // so it overrides Typ.
    if (typ == 0 || typ == 1)
        simu.model = static_cast<DriverModel>(*typ);
    // Unlike the five fields above, these keys are replaced outright, falling back to their
    // defaults when missing.
    simu.SPL = ini.readString(kSimu, QStringLiteral("SPL"), QStringLiteral("0"));
    if (parseProfileInteger(ini.readString(kSimu, QStringLiteral("Measured"), QStringLiteral("0"))) == 1)
        simu.model = DriverModel::Measured;
    simu.frdFile = ini.readString(kSimu, QStringLiteral("FRD"), QString());
    simu.zmaFile = ini.readString(kSimu, QStringLiteral("ZMA"), QString());
    simu.minimumPhase =
        parseProfileInteger(ini.readString(kSimu, QStringLiteral("MinPhase"), QStringLiteral("0"))) == 1;
    simu.levelDb = ini.readString(kSimu, QStringLiteral("Level"), QStringLiteral("0"));
    simu.offsetMm = ini.readString(kSimu, QStringLiteral("Offset"), QStringLiteral("0"));
    for (int r = 1; r <= DriverModelSettings::tableRows; ++r) {
        replaceIfGiven(ini, tableKey("x", r), simu.impedanceTable[r - 1].frequency);
        replaceIfGiven(ini, tableKey("y", r), simu.impedanceTable[r - 1].impedance);
    }
}

void readMain(const IniFile& ini, FWDocument& document)
{
    TFWBasis& basis = document.basis;
    document.filterTypeByte = readMainByte(ini, QStringLiteral("FW-Typ"));
    // The same key is read twice: as a byte clamped to 0 when out of range, and as a plain integer
    // that defaults to -1 when missing.
    basis.Filtertyp = ini.readInteger(kMain, QStringLiteral("FW-Typ"), -1);
    basis.fo = readMainFloat(ini, QStringLiteral("fo"), 0);
    basis.fu = readMainFloat(ini, QStringLiteral("fu"), 0);
    basis.Zo = readMainFloat(ini, QStringLiteral("Zo"), 2);
    basis.Zu = readMainFloat(ini, QStringLiteral("Z"), 2);
    basis.db = readMainFloat(ini, QStringLiteral("dB"), 3);
    // A missing name gives an empty string, not the struct's default "unknown".
    basis.Lsp_Name = ini.readString(kMain, QStringLiteral("LSP-Bezeichnung"), QString());
    basis.Preis = ini.readString(kMain, QStringLiteral("Preis"), QStringLiteral("0"));
    basis.Polung = readMainByte(ini, QStringLiteral("Polung"));
    basis.Filterart = ini.readInteger(kMain, QStringLiteral("Filterart"), -1);
    basis.FilterOrdnungdB = ini.readInteger(kMain, QStringLiteral("FilterOrd"), -1);
}

// Missing or non-integer text gives 0, as the profile functions do; a number outside 0..255
// cannot be held by the byte field and makes the cell unreadable.
std::optional<quint8> readCellByte(const IniFile& ini, const QString& section, const QString& key)
{
    const auto text = ini.value(section, key);
    const auto value = text ? parseProfileInteger(*text) : std::nullopt;
    // No key, or text that is not an integer, counts as 0 and does not reject the cell.
    if (!value)
        return 0;
    // For example, "256" or "-1" gives nullopt, which makes readCell reject the whole cell.
    if (*value < 0 || *value > 255)
        return std::nullopt;
    return static_cast<quint8>(*value);
}

// An empty cell that keeps the drawing position, which belongs to the editor's drawing.
TFWBauteil emptyCellLike(const TFWBauteil& cell)
{
    // The x and y defaults of 15 are replaced by the drawing position the cell already had.
    TFWBauteil empty;
    empty.x = cell.x;
    empty.y = cell.y;
    return empty;
}

// The cell of the file, or nullopt when one of its numbers cannot be read.
std::optional<TFWBauteil> readCell(const IniFile& ini, int column, int row, const TFWBauteil& current)
{
    const QString section = cellSection(column, row);
    const auto kind = readCellByte(ini, section, QStringLiteral("Bauteil"));
    const auto orientation = readCellByte(ini, section, QStringLiteral("Ausrichtung"));
    const auto number = readCellByte(ini, section, QStringLiteral("Index"));
    const auto position = readCellByte(ini, section, QStringLiteral("G"));
    // Missing Wert reads as 0 and missing Wert2 as 1, each rounded to 4 decimals.
    const auto value = readFloat(ini.readString(section, QStringLiteral("Wert"), QStringLiteral("0")), 4);
    const auto value2 = readFloat(ini.readString(section, QStringLiteral("Wert2"), QStringLiteral("1")), 4);
    // One unreadable field rejects the whole cell, so no partly read cell reaches the grid.
    if (!kind || !orientation || !number || !position || !value || !value2)
        return std::nullopt;
    // Starting from an empty cell also clears label and marking; the label is rebuilt when the
    // cell is drawn.
    TFWBauteil cell = emptyCellLike(current);
    cell.kind = *kind;
    cell.orientation = *orientation;
    cell.number = *number;
    cell.networkPosition = *position;
    cell.value = *value;
    cell.value2 = *value2;
    // Over-long texts are cut to the limits the cell allows.
    cell.unit = ini.readString(section, QStringLiteral("Einheit"), QString()).left(TFWBauteil::maxUnitLength);
    cell.note = ini.readString(section, QStringLiteral("Info"), QString()).left(TFWBauteil::maxNoteLength);
    return cell;
}

// Reads every cell row by row; returns false when a cell had to be reported.
bool readCells(const IniFile& ini, FWArray& grid, UserDialogs& dialogs)
{
    bool allRead = true;
    for (int row = 1; row <= FWArray::rows; ++row) {
        // Reset for each row, so one broken row does not stop the rows below it from being read.
        bool rowBroken = false;
        for (int column = 1; column <= FWArray::columns; ++column) {
            TFWBauteil& cell = grid.at(column, row);
            // If cell 4/2 fails, one error names position 4/2, cells 5..13 of row 2 are emptied
            // without further messages, and row 3 is read normally.
            const auto read = rowBroken ? std::nullopt : readCell(ini, column, row, cell);
            if (!read && !rowBroken) {
                dialogs.error(QStringLiteral("FW-Edit: Crossover file issue at position ") +
                                  QString::number(column) + QLatin1Char('/') + QString::number(row),
                              UserDialogs::Button::Abort);
                rowBroken = true;
                allRead = false;
            }
            // The rest of a broken row is left empty rather than holding parts of the document
            // that was open before.
            cell = read ? *read : emptyCellLike(cell);
        }
    }
    return allRead;
}

} // namespace

bool writeCrossoverFile(const QString& fileName, const FWDocument& document, UserDialogs& dialogs)
{
    // result.ok decides success; replaceFailed selects which of the two messages is shown.
    const AtomicWriteResult result = writeFileAtomically(fileName, crossoverIni(document).toBytes());
    if (result.ok)
        return true;
    if (result.replaceFailed)
        dialogs.error(QStringLiteral("Can not delete crossover file!") + fileName);
    else
        dialogs.error(QStringLiteral("Fehler beim Schreiben der FW-Datei!\n") + fileName);
    return false;
}

FWReadResult readCrossoverFile(const QString& fileName, FWDocument& document, UserDialogs& dialogs)
{
    // The whole file is parsed before anything changes, so a refused file leaves the document
    // as it was. A missing file reads as one without Build.
    QString error;
    const IniFile ini = IniFile::load(fileName, IniFile::Encoding::Windows1252, nullptr, &error);
    if (!error.isEmpty()) {
        dialogs.error(error, UserDialogs::Button::Abort);
        return FWReadResult::Refused;
    }
    // A missing Build key reads as 0; since this check comes before any read function, a refused
    // file changes nothing.
    if (ini.readInteger(kMain, QStringLiteral("Build"), 0) < crossoverFileBuild) {
        dialogs.error(QStringLiteral("Invalid crossover file format. File can not be opened!"),
                      UserDialogs::Button::Abort);
        return FWReadResult::Refused;
    }
    // Order matters: fillImpedanceTableDefaults runs after readSimu so that the Re just read gives
    // row 1's default, and the masks are rebuilt only after every cell has been replaced.
    readSimu(ini, document.simu);
    readMain(ini, document);
    const bool allRead = readCells(ini, document.grid, dialogs);
    document.rebuildNumberMasks();
    document.simu.fillImpedanceTableDefaults();
    // With cell issues the document has still been replaced; only the failed rows differ from the
    // file.
    return allRead ? FWReadResult::Read : FWReadResult::ReadWithCellIssues;
}
