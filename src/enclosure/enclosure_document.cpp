/*
 * Reads and writes the enclosure drawing as an INI file. The file has a Header section and
 * sections named "1", "2" and so on, one per object slot. ReadEnclosureFile checks that the file
 * exists and that its build is new enough, then parses values through readHeader and readSlot.
 * These use readFloat and readRanged, which turn an unparseable or out-of-range value into
 * nullopt, so one bad key makes the whole read Faulty. WriteEnclosureFile writes the same keys and
 * hands the bytes to an atomic writer. DateiOpen adds input checks and error boxes, and the
 * document methods allocate and clear slots through emptySlot.
 */
#include "enclosure/enclosure_document.h"

#include "enclosure/enclosure_document_texts.h"
#include "shell/atomic_file.h"
#include "shell/ini_file.h"
#include "shell/input_file.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <QFileInfo>

#include <cmath>

namespace {

const QString kHeader = QStringLiteral("Header");

// Formats every number written to the file; sizes use 2 decimals and positions use 4.
QString fixed(float value, int decimals)
{
    return formatFixed(value, 15, decimals);
}

// A number of the file rounded to `decimals`; nullopt when it does not parse.
std::optional<float> readFloat(const IniFile& ini, const QString& section, const QString& key,
                               const char* fallback, int decimals)
{
    // The float cast happens before the finiteness check, so a value that parses as a double but
    // overflows float (for example 1e39) becomes infinite and is rejected, the same as a NaN or
    // infinity text.
    const auto value = readNumber(ini.readString(section, key, QString::fromLatin1(fallback)), decimals);
    if (!value || !std::isfinite(static_cast<float>(*value)))
        return std::nullopt;
    return static_cast<float>(*value);
}

// An integer key within 0..max; a text that is no integer gives the default, as the profile
// functions do, a value out of range is a read failure.
std::optional<int> readRanged(const IniFile& ini, const QString& section, const QString& key, int fallback,
                              int max)
{
    // Negative values fail as well as values above max; for example, a Faktor of 70000 is above
    // 65535 and makes the header Faulty.
    const int value = ini.readInteger(section, key, fallback);
    if (value < 0 || value > max)
        return std::nullopt;
    return value;
}

bool readHeader(const IniFile& ini, EnclosureDocument& d)
{
    // Box sizes are read rounded to whole centimetres and the thickness to 1 decimal, although
    // they are written with 2 decimals; a stored 40.60 comes back rounded to whole centimetres.
    const auto height = readFloat(ini, kHeader, QStringLiteral("Höhe"), "10", 0);
    const auto width = readFloat(ini, kHeader, QStringLiteral("Breite"), "10", 0);
    const auto depth = readFloat(ini, kHeader, QStringLiteral("Tiefe"), "10", 0);
    const auto panel = readFloat(ini, kHeader, QStringLiteral("Holz"), "1", 1);
    const auto scale = readRanged(ini, kHeader, QStringLiteral("Faktor"), 3, 65535);
    // Each size that reads is stored before the all-or-nothing check below, so a Faulty header
    // still leaves the readable sizes in the document, while scale, material and cost are set only
    // when everything reads.
    if (height)
        d.BoxHeight = *height;
    if (width)
        d.BoxWidth = *width;
    if (depth)
        d.BoxDepth = *depth;
    if (panel)
        d.BoxPanelThickness = *panel;
    if (!height || !width || !depth || !panel || !scale)
        return false;
    d.DrawScale = static_cast<std::uint16_t>(*scale);
    d.BoxMaterial = ini.readString(kHeader, QStringLiteral("Holztyp"), QString());
    d.BoxCost = ini.readString(kHeader, QStringLiteral("Holzpreis"), QStringLiteral("0"));
    return true;
}

// Parses every key before touching g, so a slot that fails keeps its previous contents; g is reset
// first, so activ and any other field not in the file start from their defaults.
bool readSlot(const IniFile& ini, const QString& section, Grafiktyp& g)
{
    const auto x = readFloat(ini, section, QStringLiteral("X"), "0", 1);
    const auto y = readFloat(ini, section, QStringLiteral("Y"), "0", 1);
    // Any type up to 255 is accepted here; enclosureObjectName gives an empty name for types it
    // does not know.
    const auto typ = readRanged(ini, section, QStringLiteral("Typ"), 0, 255);
    std::array<std::optional<float>, 5> dims;
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        dims[i] = readFloat(ini, section, QString::fromLatin1(names[i]), "0", 2);
    const auto front = readRanged(ini, section, QStringLiteral("Front"), 0, 255);
    if (!x || !y || !typ || !front)
        return false;
    for (const auto& dim : dims) {
        if (!dim)
            return false;
    }
    g = Grafiktyp{};
    g.xp = *x;
    g.yp = *y;
    g.Typ = static_cast<std::uint8_t>(*typ);
    g.A = *dims[0];
    g.B = *dims[1];
    g.C = *dims[2];
    g.D = *dims[3];
    g.E = *dims[4];
    g.DBTag = ini.readString(section, QStringLiteral("Holztyp"), QString());
    g.byGehSeite = static_cast<std::uint8_t>(*front);
    return true;
}

// Clears only the type, material, selection and panel; position and dimensions stay, and
// WriteEnclosureFile still writes them for empty slots below ElementCount.
void emptySlot(Grafiktyp& g)
{
    g.Typ = EnclosureObjectType::Empty;
    g.DBTag.clear();
    g.activ = false;
    g.byGehSeite = 0;
}

} // namespace

QString enclosureObjectName(std::uint8_t typ)
{
    switch (typ) {
    case 0:
        return QStringLiteral("n/a");
    case 3:
        return QStringLiteral("Tweeter round");
    case 4:
        return QStringLiteral("Cone round");
    case 5:
        return QStringLiteral("Tweeter square");
    case 6:
        return QStringLiteral("Tweeter square2");
    case 10:
        return QStringLiteral("Cutout rectangle");
    case 11:
        return QStringLiteral("Cutout round");
    case 12:
        return QStringLiteral("Vol. limiter");
    case 13:
        return QStringLiteral("Midrange vol.");
    case 14:
        return QStringLiteral("Bass reflex port");
    default:
        return QString();
    }
}

// D and E stay 0 except for the square tweeters; for a volume limiter A is its board thickness, as
// chooseObjectMaterial sets A from the material's thickness.
Grafiktyp defaultEnclosureObject(std::uint8_t typ)
{
    Grafiktyp g;
    g.Typ = typ;
    switch (typ) {
    case 3:
        g.A = 7;
        g.B = 9;
        g.C = 3;
        break;
    case 5:
    case 6:
        g.A = 6;
        g.B = 12;
        g.C = 4;
        g.D = 8;
        break;
    case 12:
        g.A = 2.2f;
        g.B = 21;
        g.C = 5;
        break;
    default:
        g.A = 15;
        g.B = 21;
        g.C = 5;
        break;
    }
    return g;
}

// Only the file name, cost and slots change; box sizes, material, scale, ElementCount and
// CurrentElement keep their values.
void EnclosureDocument::clearForNew()
{
    EnclosureFileName.clear();
    BoxCost = QStringLiteral("0");
    for (Grafiktyp& g : Elements)
        emptySlot(g);
}

// Example: with slots 1 to 3 used and slot 4 empty, this returns 4 and raises ElementCount from 3
// to 4; with all 50 slots used, it returns 50, and the new object replaces that slot's object.
int EnclosureDocument::takeNewObjectSlot()
{
    int found = slotCount;
    for (int i = 1; i <= slotCount; ++i) {
        if (slot(i).Typ == EnclosureObjectType::Empty) {
            found = i;
            break;
        }
    }
    CurrentElement = static_cast<std::uint8_t>(found);
    if (ElementCount < found)
        ElementCount = static_cast<std::uint8_t>(found);
    return found;
}

// CurrentElement must be 1..50, because slot() uses std::array::at, which throws std::out_of_range
// otherwise.
void EnclosureDocument::deleteCurrentObject()
{
    Grafiktyp& g = slot(CurrentElement);
    emptySlot(g);
    g.xp = 1;
    EnclosureModified = true;
}

bool WriteEnclosureFile(const QString& fileName, const EnclosureDocument& d, QString* error)
{
    IniFile ini;
    ini.writeInteger(kHeader, QStringLiteral("Build"), EnclosureDocument::fileBuild);
    ini.writeString(kHeader, QStringLiteral("Höhe"), fixed(d.BoxHeight, 2));
    ini.writeString(kHeader, QStringLiteral("Breite"), fixed(d.BoxWidth, 2));
    ini.writeString(kHeader, QStringLiteral("Tiefe"), fixed(d.BoxDepth, 2));
    ini.writeString(kHeader, QStringLiteral("Holz"), fixed(d.BoxPanelThickness, 2));
    ini.writeString(kHeader, QStringLiteral("Holztyp"), d.BoxMaterial);
    ini.writeString(kHeader, QStringLiteral("Holzpreis"), d.BoxCost);
    ini.writeInteger(kHeader, QStringLiteral("Faktor"), d.DrawScale);
    // Both bounds are needed because ElementCount is a byte that could exceed 50; sections are
    // numbered from 1 without gaps, so the reader, which stops at the first missing section, sees
    // them all.
    for (int i = 1; i <= d.ElementCount && i <= EnclosureDocument::slotCount; ++i) {
        const Grafiktyp& g = d.slot(i);
        const QString s = QString::number(i);
        ini.writeString(s, QStringLiteral("X"), fixed(g.xp, 4));
        ini.writeString(s, QStringLiteral("Y"), fixed(g.yp, 4));
        ini.writeInteger(s, QStringLiteral("Typ"), g.Typ);
        ini.writeString(s, QStringLiteral("A"), fixed(g.A, 2));
        ini.writeString(s, QStringLiteral("B"), fixed(g.B, 2));
        ini.writeString(s, QStringLiteral("C"), fixed(g.C, 2));
        ini.writeString(s, QStringLiteral("D"), fixed(g.D, 2));
        ini.writeString(s, QStringLiteral("E"), fixed(g.E, 2));
        ini.writeString(s, QStringLiteral("Holztyp"), g.DBTag);
        ini.writeInteger(s, QStringLiteral("Front"), g.byGehSeite);
    }
    // The whole INI is built in memory first, so a failed write leaves any earlier file intact.
    const AtomicWriteResult result = writeFileAtomically(fileName, ini.toBytes());
    if (error)
        *error = result.error;
    return result.ok;
}

EnclosureReadResult ReadEnclosureFile(const QString& fileName, EnclosureDocument& document)
{
    bool existed = false;
    // A directory or other non-file path is reported as Missing, the same as a file that does not
    // exist.
    const IniFile ini = IniFile::load(fileName, IniFile::Encoding::Windows1252, &existed);
    if (!existed || !QFileInfo(fileName).isFile())
        return EnclosureReadResult::Missing;
    const int build = ini.readInteger(kHeader, QStringLiteral("Build"), 0);
    // A file without a Build key reads as 0 and counts as old; this check comes before readHeader,
    // so the document stays untouched.
    if (build <= 22999)
        return EnclosureReadResult::OldVersion;
    if (!readHeader(ini, document))
        return EnclosureReadResult::Faulty;
    int count = 0;
    // The first missing section ends the list, so sections after a gap are never read.
    for (int i = 1; i <= EnclosureDocument::slotCount; ++i) {
        const QString section = QString::number(i);
        if (!ini.hasSection(section))
            break;
        if (!readSlot(ini, section, document.slot(i)))
            return EnclosureReadResult::Faulty;
        count = i;
        // Updated per slot so that a Faulty return leaves ElementCount covering the slots read so
        // far.
        document.ElementCount = static_cast<std::uint8_t>(count);
    }
    document.ElementCount = static_cast<std::uint8_t>(count);
    // Empties the slots above the file's last one, so objects of the previously loaded document do
    // not survive.
    for (int i = count + 1; i <= EnclosureDocument::slotCount; ++i)
        emptySlot(document.slot(i));
    return EnclosureReadResult::Ok;
}

bool DateiOpen(const QString& fileName, EnclosureDocument& document, UserDialogs& dialogs)
{
    // A folder, device or pipe (or a file far too large) gets its own message instead of "missing".
    if (const QString problem = inputFileProblem(fileName, inputLimits::iniDocument); !problem.isEmpty()) {
        dialogs.showErrorBox(problem);
        return false;
    }
    // The file name is taken only on success; each failure shows exactly one message and returns
    // false.
    switch (ReadEnclosureFile(fileName, document)) {
    case EnclosureReadResult::Ok:
        document.EnclosureFileName = fileName;
        return true;
    case EnclosureReadResult::Missing:
        dialogs.showErrorBox(GetText(texts::EnclosureFileMissing));
        break;
    case EnclosureReadResult::OldVersion:
        dialogs.showErrorBox(GetText(texts::EnclosureFileOld));
        break;
    case EnclosureReadResult::Faulty:
        dialogs.showErrorBox(GetText(texts::EnclosureFileFaulty));
        break;
    }
    return false;
}
