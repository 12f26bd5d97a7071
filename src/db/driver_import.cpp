/*
 * Turns driver files of three formats into ImportedDriver records and stores them through a
 * DriverImportTarget. importDriverFiles calls importDriverFile for each path; that function picks
 * parseSpk, parseSpeakerSim or parseWinIsd by format, then strips control characters from every
 * text the parser set. The .spk parser deciphers one fixed-size record with rc4, under a key built
 * from a fixed part and a process-wide suffix that setSpkKeySuffix can change. spkPlainRecord
 * builds the plain layout that parser reads. The text formats are collected into ThieleSmallTexts
 * by key matching and turned into a record by fillFromTexts.
 */
#include "db/driver_import.h"

#include "db/db_import_texts.h"
#include "db/driver_records.h"
#include "shell/input_file.h"
#include "shell/input_texts.h"
#include "shell/number_text.h"
#include "shell/text_helpers.h"
#include "shell/user_dialogs.h"
#include "shell/win1252_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <array>
#include <utility>

namespace {

QString& keySuffixStore()
{
    // Function-local state shared by spkKeySuffix and setSpkKeySuffix. It starts at
    // spkKeyDefaultSuffix, and parseSpk reads it for each file, so a new suffix applies to every
    // later .spk import.
    static QString suffix = QString::fromLatin1(spkKeyDefaultSuffix);
    return suffix;
}

// Numbers the parsers produce: fixed-point, 8 significant digits, 3 decimals, user's locale.
QString numberText(double value)
{
    return formatFixed(value, 8, 3, QLocale());
}

// US conventions only; group separators are refused so that "1,500" never reads as 1500.
std::optional<double> usNumber(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    // "2.75" gives 2.75, while an empty or non-numeric text gives nullopt.
    const double value = c.toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// ----- .spk -----

QString shortString(const QByteArray& record, int offset, int maxLength)
{
    // The first byte at offset holds the text length, capped at maxLength. A length byte of 200
    // read with maxLength 100 yields the 100 bytes after it, decoded as Windows-1252.
    const int length = std::min(static_cast<int>(static_cast<unsigned char>(record[offset])), maxLength);
    return decodeWindows1252(QByteArrayView(record.constData() + offset + 1, length));
}

std::optional<ImportedDriver> parseSpk(const QString& path, UserDialogs& dialogs)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        dialogs.error(QStringLiteral("File not exists:") + path);
        return std::nullopt;
    }
    if (info.size() >= spkMaxFileSize)
        return std::nullopt; // not one of ours: skipped without a word, as always
    // Only a non-regular file is reported here. Any other read failure leaves fewer than
    // spkRecordSize bytes and is reported just below.
    const InputFileRead read = readInputFile(path, spkMaxFileSize - 1);
    if (read.status == InputFileRead::Status::NotRegular) {
        dialogs.error(read.error);
        return std::nullopt;
    }
    const QByteArray cipher = read.bytes.left(spkRecordSize);
    if (cipher.size() != spkRecordSize) {
        dialogs.error(QStringLiteral("Can not read the file: ") + path);
        return std::nullopt;
    }
    // RC4 is its own inverse, so the same call that enciphers a record deciphers it here, under
    // the key built from the current suffix.
    const QByteArray record = rc4(spkKeyBytes(spkKeySuffix()), cipher);
    // Field k starts at k*spkFieldSize with one length byte, so it holds at most spkFieldSize-1
    // bytes of text.
    auto field = [&](int k) { return shortString(record, spkFieldSize * k, spkFieldSize - 1); };

    // A wrong suffix or a foreign file gives a record without the marker. The message then shows
    // field 0 of that deciphered record.
    if (shortString(record, spkMarkerOffset, 100) != QLatin1String(spkMarker)) {
        dialogs.showErrorBox(QStringLiteral("Import: File content invalid: ") + field(0));
        return std::nullopt;
    }

    ImportedDriver d;
    d.BEZ = field(0);
    d.FIRMA = FoldUmlautsUpper(field(1));
    const QString type = FoldUmlautsUpper(field(2));
    d.KAT = type.isEmpty() ? QStringLiteral("NEW") : type;
    d.ArtikelNr1 = field(3);
    d.Preis1 = field(4);
    d.Bemerkung = field(5);
    d.PDF = field(6);
    d.WWW = field(7);
    const QString shape = FoldUmlautsUpper(field(8));
    d.KORBFORM = shape.isEmpty() ? QStringLiteral("ROUND") : shape;
    const auto form = static_cast<DriverShape>(shapeIndexFromWord(*d.KORBFORM));
    d.aussenmm = field(9);
    // Field 11 is read before 10. Field 10, the second outer dimension, is taken only for the
    // three non-round shapes, and field 35 only for RectangleRectangle; otherwise they stay unset.
    d.einbaumm = field(11);
    if (form == DriverShape::Rectangle || form == DriverShape::Other ||
        form == DriverShape::RectangleRectangle)
        d.aussenmm2 = field(10);
    if (form == DriverShape::RectangleRectangle)
        d.schwingmm = field(35);
    d.einbautief = field(12);
    d.fms = field(13);
    d.qms = field(14);
    d.qes = field(15);
    d.qts = field(16);
    d.Vas = field(17);
    d.Nref = field(18);
    d.EBP = field(19);
    d.Sd = field(20);
    d.Bl = field(21);
    d.Cms = field(22);
    d.MMS = field(23);
    d.RMS = field(24);
    d.SPL = field(25);
    d.Imp = field(26);
    d.Re = field(27);
    d.Zres = field(28);
    d.LE = field(29);
    d.BELSINUS = field(30);
    d.BELMUSIK = field(31);
    d.Spalthoehe = field(32);
    d.XMS = field(33);
    d.SCHWINGHOE = field(34);
    return d;
}

// ----- SpeakerSIM and WinISD -----

// The lines of a text file (UTF-8, else Windows-1252); nullopt when it cannot be read.
std::optional<QStringList> readTextLines(const QString& path, UserDialogs& dialogs)
{
    const InputFileRead read = readInputFile(path, inputLimits::driverText);
    if (!read.ok()) {
        if (!read.error.isEmpty())
            dialogs.error(read.error);
        return std::nullopt;
    }
    const QByteArray& bytes = read.bytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Bytes that are not valid UTF-8 are decoded again as Windows-1252. A leading BOM is then
    // dropped in either case.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = decodeWindows1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\r\nb\r\n" gives ["a", "b"]. An empty file gives an empty list, which both callers report
    // as invalid content.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line opens no further line
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// The values both formats fill, as texts; a value the file does not give stays empty.
struct ThieleSmallTexts {
    QString name, manufacturer, shape, web;
    QString fs, vas, qes, qms, qts, re, sd, bl, le, xmax, cms, mms, rms, nref, spl, pe, ebp;
    // Numeric Re, kept beside its text so that fillFromTexts can choose the nominal impedance.
    double reValue = 0;
};

ImportedDriver fillFromTexts(const ThieleSmallTexts& t, bool winIsd)
{
    ImportedDriver d;
    d.startsFromEmptyEditor = true;
    d.KORBFORM = QStringLiteral("ROUND");
    d.BEZ = t.name;
    d.FIRMA = FoldUmlautsUpper(t.manufacturer);
    d.KAT = QStringLiteral("NEW");
    d.Bemerkung = winIsd ? QStringLiteral("Import WinISD") : QStringLiteral("Import SpeakerSIM");
    d.fms = t.fs;
    d.qms = t.qms;
    d.qes = t.qes;
    d.qts = t.qts;
    d.Vas = t.vas;
    d.Nref = t.nref;
    // EBP and the web address are taken only from WinISD files.
    if (winIsd)
        d.EBP = t.ebp;
    d.Sd = t.sd;
    d.Bl = t.bl;
    d.Cms = t.cms;
    d.MMS = t.mms;
    d.RMS = t.rms;
    d.SPL = t.spl;
    // Re 6.2 gives "8" and Re 3.4 gives "4". A file without Re leaves 0, which gives "4".
    d.Imp = t.reValue > 5 ? QStringLiteral("8") : QStringLiteral("4");
    d.Re = t.re;
    d.LE = t.le;
    d.BELMUSIK = t.pe;
    d.XMS = t.xmax;
    if (winIsd)
        d.WWW = t.web;
    return d;
}

struct NumberKey {
    const char* key;
    // Pointer to the ThieleSmallTexts member that the converted number is written to.
    QString ThieleSmallTexts::*target;
    double factor; // 0: the Vas factor of the file
};

std::optional<ImportedDriver> parseSpeakerSim(const QString& path, UserDialogs& dialogs)
{
    std::optional<QStringList> read = readTextLines(path, dialogs);
    if (!read || read->isEmpty()) {
        dialogs.showErrorBox(QStringLiteral("Import SpeakerSIM: File content invalid: ") + path);
        return std::nullopt;
    }
    QStringList lines = *read;
    double vasFactor = 1000; // several lines: Vas in m³
    if (lines.size() == 1) {
        // A single line holds all pairs, so it is split at commas into one pseudo-line per
        // "key:value" pair.
        lines = lines.first().toUpper().split(QLatin1Char(','));
        vasFactor = 1; // the one-line form already gives litres
    }

    static const NumberKey numberKeys[] = {
        {"\"FS\"", &ThieleSmallTexts::fs, 1},      {"VAS", &ThieleSmallTexts::vas, 0},
        {"QES", &ThieleSmallTexts::qes, 1},        {"QMS", &ThieleSmallTexts::qms, 1},
        {"QTS", &ThieleSmallTexts::qts, 1},        {"\"RE\"", &ThieleSmallTexts::re, 1},
        {"\"SD\"", &ThieleSmallTexts::sd, 10000},  {"\"BL\"", &ThieleSmallTexts::bl, 1},
        {"\"LE\"", &ThieleSmallTexts::le, 1000},   {"XMAX", &ThieleSmallTexts::xmax, 1000},
        {"\"CMS\"", &ThieleSmallTexts::cms, 1000}, {"\"MMS\"", &ThieleSmallTexts::mms, 1000},
        {"\"RMS", &ThieleSmallTexts::rms, 1},      {"\"N0\"", &ThieleSmallTexts::nref, 100},
        {"SPL_2", &ThieleSmallTexts::spl, 1},      {"\"PE\"", &ThieleSmallTexts::pe, 1},
    };

    ThieleSmallTexts t;
    for (const QString& raw : std::as_const(lines)) {
        const QString line = raw.toUpper();
        const QStringList parts = line.split(QLatin1Char(':'));
        if (parts.size() < 2)
            continue;
        QString value = parts[1];
        // Only the text between the first and second ':' is used, with commas removed, so a
        // trailing "," of the multi-line form does not spoil the number.
        value.remove(QLatin1Char(','));
        if (line.contains(QLatin1String("NAME"))) {
            t.name = value;
            t.name.remove(QLatin1Char('"'));
        }
        if (line.contains(QLatin1String("SHAPE"))) {
            t.shape = value;
            t.shape.remove(QLatin1Char('"'));
            t.shape.remove(QLatin1Char(' '));
            if (t.shape == QLatin1String("CIRCULAR"))
                t.shape = QStringLiteral("ROUND");
        }
        // Every key is tested as a substring of every line, so one line can fill more than one
        // member, and a later line overwrites an earlier one.
        for (const NumberKey& key : numberKeys) {
            if (!line.contains(QLatin1String(key.key)))
                continue;
            QString digits = value;
            digits.remove(QLatin1Char(' '));
            const double factor = key.factor == 0 ? vasFactor : key.factor;
            // An unreadable number is stored as 0, not left empty. SD 0.0132 gives 0.0132 × 10000
            // = 132.
            const double number = usNumber(digits).value_or(0) * factor;
            t.*key.target = numberText(number);
            if (key.target == &ThieleSmallTexts::re)
                t.reValue = number;
        }
    }

    // "Brand Model words": the brand is the first word, or the second when the first is shorter
    // than two characters (a name written after a blank); model words are joined without blanks.
    const QStringList words = t.name.split(QLatin1Char(' '));
    // " X12 Pro" splits into ["", "X12", "Pro"], so the manufacturer is "X12" and the name "Pro".
    // A two-word name keeps its full text.
    t.manufacturer = words.size() > 1 && words[0].size() < 2 ? words[1] : words[0];
    if (words.size() > 2)
        t.name = words.mid(2).join(QString());
    return fillFromTexts(t, false);
}

std::optional<ImportedDriver> parseWinIsd(const QString& path, UserDialogs& dialogs)
{
    const std::optional<QStringList> lines = readTextLines(path, dialogs);
    if (!lines || lines->isEmpty()) {
        dialogs.showErrorBox(QStringLiteral("Import WinISD: File content invalid: ") + path);
        return std::nullopt;
    }

    enum class Match { Contains, StartsWith };
    struct Key {
        const char* key;
        Match match;
        QString ThieleSmallTexts::*target;
        double factor; // 0: a text, taken unchanged
    };
    // "LE=" is taken only at the start of a line, so a longer key ending in those letters does not
    // fill Le.
    static const Key keys[] = {
        {"BRAND", Match::Contains, &ThieleSmallTexts::manufacturer, 0},
        {"MODEL", Match::Contains, &ThieleSmallTexts::name, 0},
        {"FS=", Match::Contains, &ThieleSmallTexts::fs, 1},
        {"VAS=", Match::Contains, &ThieleSmallTexts::vas, 1000},
        {"QES", Match::Contains, &ThieleSmallTexts::qes, 1},
        {"QMS", Match::Contains, &ThieleSmallTexts::qms, 1},
        {"QTS", Match::Contains, &ThieleSmallTexts::qts, 1},
        {"RE=", Match::Contains, &ThieleSmallTexts::re, 1},
        {"SD=", Match::Contains, &ThieleSmallTexts::sd, 10000},
        {"BL=", Match::Contains, &ThieleSmallTexts::bl, 1},
        {"LE=", Match::StartsWith, &ThieleSmallTexts::le, 1000},
        {"XMAX", Match::Contains, &ThieleSmallTexts::xmax, 1000},
        {"CMS=", Match::Contains, &ThieleSmallTexts::cms, 1000},
        {"MMS=", Match::Contains, &ThieleSmallTexts::mms, 1000},
        {"RMS=", Match::Contains, &ThieleSmallTexts::rms, 1},
        {"NO=", Match::Contains, &ThieleSmallTexts::nref, 100},
        {"SPL=", Match::Contains, &ThieleSmallTexts::spl, 1},
        {"PE=", Match::Contains, &ThieleSmallTexts::pe, 1},
        {"EBP=", Match::Contains, &ThieleSmallTexts::ebp, 1},
    };

    ThieleSmallTexts t;
    for (const QString& raw : *lines) {
        const QString line = raw.toUpper();
        const QStringList parts = line.split(QLatin1Char('='));
        if (parts.size() < 2)
            continue;
        for (const Key& key : keys) {
            const QLatin1String word(key.key);
            if (key.match == Match::StartsWith ? !line.startsWith(word) : !line.contains(word))
                continue;
            if (key.factor == 0) {
                // Text keys take the value of the uppercased line, so brand and model arrive in
                // uppercase, cut at the next '='.
                t.*key.target = parts[1];
                continue;
            }
            // WinISD writes a decimal point; a file saved through a German system may carry a
            // decimal comma instead, which must not turn into 0 or into a thousands group.
            const QString text = parts[1].trimmed();
            std::optional<double> number = usNumber(text);
            // "3,5" fails as a US number and has one comma and no point, so it reads as 3.5.
            // "1,234.5" stays unreadable and becomes 0.
            if (!number && text.count(QLatin1Char(',')) == 1 && !text.contains(QLatin1Char('.')))
                number = usNumber(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
            const double value = number.value_or(0) * key.factor;
            t.*key.target = numberText(value);
            if (key.target == &ThieleSmallTexts::re)
                t.reValue = value;
        }
        if (line.contains(QLatin1String("COMMENT="))) {
            // The web address keeps its letters as written.
            const QString web = raw.split(QLatin1Char('=')).value(1);
            t.web =
                web.contains(QLatin1String("www."), Qt::CaseInsensitive) ? web : QStringLiteral("www.") + web;
        }
    }
    return fillFromTexts(t, true);
}

QString fillErrorText(DriverImportFormat format)
{
    switch (format) {
    case DriverImportFormat::SpeakerSim:
        return QStringLiteral("Error: Import driver data from SpeakerSIM file. Invalid file data.");
    case DriverImportFormat::WinIsd:
        return QStringLiteral("Error: Import driver data from WinISD file. Invalid file data.");
    case DriverImportFormat::Spk:
        break;
    }
    return QStringLiteral("Error: Import driver data from file. Invalid file data.");
}

} // namespace

QByteArray rc4(const QByteArray& key, const QByteArray& data)
{
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    // With an empty key the scheduling is skipped, and the stream comes from the identity
    // permutation.
    if (!key.isEmpty()) {
        unsigned j = 0;
        for (int i = 0; i < 256; ++i) {
            j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xFF;
            std::swap(s[i], s[j]);
        }
    }
    QByteArray out(data.size(), Qt::Uninitialized);
    unsigned i = 0;
    unsigned j = 0;
    // Each byte is XORed with the next keystream byte, so the output has the same length as the
    // input.
    for (qsizetype n = 0; n < data.size(); ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        const unsigned char k = s[(s[i] + s[j]) & 0xFF];
        out[n] = static_cast<char>(static_cast<unsigned char>(data[n]) ^ k);
    }
    return out;
}

QByteArray spkKeyBytes(const QString& suffix)
{
    const QString key = QString::fromLatin1(spkKeyFixedPart) + suffix;
    QByteArray bytes;
    bytes.reserve(key.size() * 2);
    for (QChar c : key) {
        // Each character contributes its low byte, then its high byte. For the key "AB" this gives
        // 'A',0,'B',0, and the cut below keeps 'A',0.
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    // Only as many bytes as the key has characters: the files of the previous generation were
    // enciphered that way, so the second half of the storage never took part.
    return bytes.left(key.size());
}

QString spkKeySuffix()
{
    return keySuffixStore();
}

void setSpkKeySuffix(const QString& suffix)
{
    keySuffixStore() = suffix;
}

QByteArray spkPlainRecord(const QStringList& fields, const QString& marker)
{
    // Builds the plain layout parseSpk reads: zero-filled, each text stored as a length byte plus
    // Windows-1252 bytes, truncated to the slot. Enciphering it with rc4 under spkKeyBytes gives
    // file contents parseSpk accepts.
    QByteArray record(spkRecordSize, '\0');
    auto put = [&](int offset, const QString& text, int maxLength) {
        const QByteArray bytes = encodeWindows1252(text).left(maxLength);
        record[offset] = static_cast<char>(bytes.size());
        for (int i = 0; i < bytes.size(); ++i)
            record[offset + 1 + i] = bytes[i];
    };
    // Fields beyond spkFieldCount are ignored.
    for (int k = 0; k < std::min<int>(fields.size(), spkFieldCount); ++k)
        put(spkFieldSize * k, fields[k], spkFieldSize - 1);
    put(spkMarkerOffset, marker, 100);
    return record;
}

QString driverImportCaption(DriverImportFormat format)
{
    const QString caption = GetText(texts::ImportDriverCaption);
    switch (format) {
    case DriverImportFormat::SpeakerSim:
        return caption + QStringLiteral(" SpeakerSIM");
    case DriverImportFormat::WinIsd:
        return caption + QStringLiteral(" WinISD");
    case DriverImportFormat::Spk:
        break;
    }
    return caption;
}

QString driverImportFilter(DriverImportFormat format)
{
    switch (format) {
    case DriverImportFormat::SpeakerSim:
        // Each filter has the form "label (*.ext)|*.ext".
        return QStringLiteral("SpeakerSIM (*.sdrv)|*.sdrv");
    case DriverImportFormat::WinIsd:
        return QStringLiteral("WinISD (*.wdr)|*.wdr");
    case DriverImportFormat::Spk:
        break;
    }
    return QStringLiteral(" Driver / Chassis (*.spk)|*.spk");
}

std::optional<ImportedDriver> importDriverFile(const QString& path, DriverImportFormat format,
                                               UserDialogs& dialogs)
{
    std::optional<ImportedDriver> driver;
    switch (format) {
    case DriverImportFormat::SpeakerSim:
        driver = parseSpeakerSim(path, dialogs);
        break;
    case DriverImportFormat::WinIsd:
        driver = parseWinIsd(path, dialogs);
        break;
    case DriverImportFormat::Spk:
        driver = parseSpk(path, dialogs);
        break;
    }
    // Control characters in a name would be stored and reach the terminal and the printouts:
    // they are dropped from every text of the file.
    if (driver) {
        using Field = std::optional<QString> ImportedDriver::*;
        static constexpr Field fields[] = {
            &ImportedDriver::KAT,        &ImportedDriver::BEZ,        &ImportedDriver::FIRMA,
            &ImportedDriver::Preis1,     &ImportedDriver::ArtikelNr1, &ImportedDriver::WWW,
            &ImportedDriver::PDF,        &ImportedDriver::Bemerkung,  &ImportedDriver::SPL,
            &ImportedDriver::fms,        &ImportedDriver::Vas,        &ImportedDriver::qts,
            &ImportedDriver::qms,        &ImportedDriver::qes,        &ImportedDriver::RMS,
            &ImportedDriver::Cms,        &ImportedDriver::MMS,        &ImportedDriver::Bl,
            &ImportedDriver::Nref,       &ImportedDriver::EBP,        &ImportedDriver::Sd,
            &ImportedDriver::Imp,        &ImportedDriver::Zres,       &ImportedDriver::Re,
            &ImportedDriver::LE,         &ImportedDriver::BELSINUS,   &ImportedDriver::BELMUSIK,
            &ImportedDriver::Spalthoehe, &ImportedDriver::XMS,        &ImportedDriver::SCHWINGHOE,
            &ImportedDriver::einbautief, &ImportedDriver::KORBFORM,   &ImportedDriver::aussenmm,
            &ImportedDriver::aussenmm2,  &ImportedDriver::einbaumm,   &ImportedDriver::schwingmm};
        // Only texts the parser actually set are cleaned; unset members stay nullopt.
        for (const Field field : fields) {
            std::optional<QString>& text = (*driver).*field;
            if (text)
                text = withoutControlCharacters(*text);
        }
    }
    return driver;
}

QString importDriverFiles(const QStringList& paths, DriverImportFormat format, UserDialogs& dialogs,
                          DriverImportTarget& target)
{
    const bool speakerSim = format == DriverImportFormat::SpeakerSim;
    QString lastName;
    for (const QString& path : paths) {
        // Lets the dialogs process pending events before each file.
        dialogs.processEvents();
        const std::optional<ImportedDriver> driver = importDriverFile(path, format, dialogs);
        if (!driver)
            continue;
        const QString name = driver->name();
        // A record without a name cannot be stored; it is reported like any failed insert.
        if (!name.isEmpty() && target.hasDriver(name, speakerSim)) {
            dialogs.showErrorBox(
                (speakerSim ? QStringLiteral("Driver is ignored because already present incl. trash bin: ")
                            : QStringLiteral("Driver is ignored because already present: ")) +
                name);
            continue;
        }
        if (name.isEmpty() || !target.insertDriver(*driver)) {
            // A database that refused the record says why; the file itself was fine then.
            const std::optional<QString> databaseError =
                name.isEmpty() ? std::nullopt : target.lastWriteError();
            if (!databaseError)
                dialogs.showErrorBox(fillErrorText(format));
            else if (!databaseError->isEmpty())
                dialogs.showErrorBox(GetText(texts::InputDatabaseWriteFailed).arg(*databaseError));
            continue;
        }
        lastName = name;
    }
    // A summary appears only for the text formats, even when every file failed.
    if (format != DriverImportFormat::Spk)
        dialogs.information(GetText(texts::ImportCompleteDriver));
    // The name of the last record inserted, or empty when none was.
    return lastName;
}
