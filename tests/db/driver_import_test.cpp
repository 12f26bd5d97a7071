/*
 * Tests the driver import. It covers a stream cipher and its key derivation, and importDriverFile,
 * which turns an enciphered fixed-size ".spk" record, a ".sdrv" text or a ".wdr" key=value text
 * into one ImportedDriver. It also covers the batch importDriverFiles, which passes each parsed
 * driver to a DriverImportTarget. Each test writes files into a TestFolder and runs the import
 * with ScriptedDialogs, which record every message with its kind so the test can compare them.
 * Text formats convert numbers by locale, so those tests fix the locale with a LocaleScope.
 * MemoryTarget keeps drivers in containers so batch tests can check what was inserted and which
 * trash flag was asked for.
 */
#include "db/driver_import.h"

#include "shell/scripted_dialogs.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using Kind = ScriptedDialogs::RecordKind;

// A driver store in memory, as the driver database behaves towards the import: names of active
// and trashed drivers, and inserts that fail for chosen names.
class MemoryTarget : public DriverImportTarget {
public:
    // Active names count as present every time; trashed names count only when includeTrash is set.
    // The flag of the latest call is kept so a test can tell which lookup the import used.
    bool hasDriver(const QString& name, bool includeTrash) override
    {
        lastIncludeTrash = includeTrash;
        return drivers.count(name) > 0 || (includeTrash && trash.count(name) > 0);
    }
    bool insertDriver(const ImportedDriver& driver) override
    {
        // A name listed in failing makes the insert report failure and store nothing, which lets a
        // test drive the import's handling of a failed write.
        if (failing.count(driver.name()) > 0)
            return false;
        // emplace leaves an existing entry with the same name untouched, so a repeated insert
        // never overwrites the first driver.
        drivers.emplace(driver.name(), driver);
        return true;
    }
    // Keyed by ImportedDriver::name(); its size counts successful inserts.
    std::map<QString, ImportedDriver> drivers;
    std::set<QString> trash;
    std::set<QString> failing;
    // Stays false when hasDriver is never called, and also after lookups that exclude the trash.
    bool lastIncludeTrash = false;
};

// Turns hex text into raw bytes so cipher vectors can be written readably.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Published RC4 test vectors (the key-plaintext-ciphertext triples used throughout the
// literature) and the first keystream bytes of RFC 6229 for the 40-bit key 0102030405.
TEST(DriverImport, Rc4MatchesPublishedVectors)
{
    struct Case {
        QByteArray key, plain, cipher;
    };
    // The last case enciphers 16 zero bytes, so its expected cipher is the keystream itself: the
    // cipher XORs the keystream into the input.
    const Case cases[] = {
        {"Key", "Plaintext", hex("BBF316E8D940AF0AD3")},
        {"Wiki", "pedia", hex("1021BF0420")},
        {"Secret", "Attack at dawn", hex("459448701A190F4FA514250A38D4")},
        {hex("0102030405"), QByteArray(16, '\0'), hex("b2396305f03dc027ccc3524a0a1118a8")},
    };
    for (const Case& c : cases) {
        // Hex is compared so a failure prints both byte runs readably, tagged with the key.
        EXPECT_EQ(rc4(c.key, c.plain).toHex(), c.cipher.toHex()) << c.key.toHex().constData();
        EXPECT_EQ(rc4(c.key, c.cipher), c.plain); // the same operation deciphers
    }
}

TEST(DriverImport, SpkKeyUsesHalfTheUtf16Storage)
{
    // The default suffix is Latin-1, so in UTF-16 storage each character is a low byte followed by
    // a zero byte.
    const QByteArray key = spkKeyBytes(QString::fromLatin1(spkKeyDefaultSuffix));
    ASSERT_EQ(key.size(), 41); // 25 + 16 characters
    // "C\0o\0r\0..." up to the 41st byte: the first 21 characters of the fixed part.
    EXPECT_EQ(key.left(6), QByteArray("C\0o\0r\0", 6));
    // Every odd index holds the high byte of a UTF-16 unit, which is zero for these characters.
    for (int i = 1; i < key.size(); i += 2)
        EXPECT_EQ(key[i], '\0') << i;
    EXPECT_EQ(key.at(40), 'e'); // the 21st character of "CorvanaDriverExchangeKey1"
    // A one-character suffix gives 25 + 1 = 26 bytes, that is 13 characters of the fixed part. The
    // suffix only decides how many bytes are taken.
    EXPECT_EQ(spkKeyBytes(QStringLiteral("x")).size(), 26);
    // 41 bytes hold 20.5 characters: a suffix of 16 characters never reaches the key, only its
    // length does. The files of the previous generation depend on exactly this.
    EXPECT_EQ(spkKeyBytes(QStringLiteral("Another-Source16")), key);
}

// The 36 field texts of a ".spk" file, in field order.
QStringList spkFields(const QString& name, const QString& type, const QString& shape)
{
    // Field indices count from 0: name at 0, type at 2, shape at 8, four dimensions at 9 to 12,
    // numbers at 13 to 34, and the last dimension at 35, 36 texts in all.
    QStringList f;
    f << name << QStringLiteral("Müller Audio") << type << QStringLiteral("A-17") << QStringLiteral("49,90")
      << QStringLiteral("Note text") << QStringLiteral("w.pdf") << QStringLiteral("www.m.de") << shape
      << QStringLiteral("170") << QStringLiteral("120") << QStringLiteral("142") << QStringLiteral("75");
    // Each value carries its own index, so a field mapped to the wrong column shows up as a wrong
    // number.
    for (int k = 13; k <= 34; ++k)
        f << QStringLiteral("%1,5").arg(k); // value k,5 in field k: each lands in its own column
    // Field 35 holds the dimension that only the two-rectangle shape keeps as schwingmm.
    f << QStringLiteral("99");
    return f;
}

QString writeSpk(const TestFolder& folder, const QString& fileName, const QStringList& fields,
                 const QString& marker = QStringLiteral("Veltro"))
{
    // Builds the file the way the import expects it: the plain record with its marker, enciphered
    // with the key of the current suffix. Another marker gives a file that deciphers but fails the
    // marker check.
    return folder.write(fileName, rc4(spkKeyBytes(spkKeySuffix()), spkPlainRecord(fields, marker)));
}

TEST(DriverImport, SpkFieldsGoToTheirColumns)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    const QString path = writeSpk(folder, "a.spk", spkFields("WG 17", "wo170", "rectangle-rectangle"));
    const std::optional<ImportedDriver> d = importDriverFile(path, DriverImportFormat::Spk, dialogs);
    ASSERT_TRUE(d);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_FALSE(d->startsFromEmptyEditor);
    EXPECT_EQ(d->BEZ, "WG 17");
    // Text fields come back upper-cased, and the umlaut becomes UE.
    EXPECT_EQ(d->FIRMA, "MUELLER AUDIO");
    EXPECT_EQ(d->KAT, "WO170");
    EXPECT_EQ(d->ArtikelNr1, "A-17");
    EXPECT_EQ(d->Preis1, "49,90");
    // Note, PDF and web fields keep their case.
    EXPECT_EQ(d->Bemerkung, "Note text");
    EXPECT_EQ(d->PDF, "w.pdf");
    EXPECT_EQ(d->WWW, "www.m.de");
    EXPECT_EQ(d->KORBFORM, "RECTANGLE-RECTANGLE");
    EXPECT_EQ(d->aussenmm, "170");
    EXPECT_EQ(d->aussenmm2, "120");
    EXPECT_EQ(d->einbaumm, "142");
    EXPECT_EQ(d->schwingmm, "99");
    // einbautief comes from field 12, just before the numeric block.
    EXPECT_EQ(d->einbautief, "75");
    // Pointers to members pair each field index with its optional column, so one loop checks all
    // 22 numeric columns.
    const std::pair<int, std::optional<QString> ImportedDriver::*> numbers[] = {
        {13, &ImportedDriver::fms},        {14, &ImportedDriver::qms},        {15, &ImportedDriver::qes},
        {16, &ImportedDriver::qts},        {17, &ImportedDriver::Vas},        {18, &ImportedDriver::Nref},
        {19, &ImportedDriver::EBP},        {20, &ImportedDriver::Sd},         {21, &ImportedDriver::Bl},
        {22, &ImportedDriver::Cms},        {23, &ImportedDriver::MMS},        {24, &ImportedDriver::RMS},
        {25, &ImportedDriver::SPL},        {26, &ImportedDriver::Imp},        {27, &ImportedDriver::Re},
        {28, &ImportedDriver::Zres},       {29, &ImportedDriver::LE},         {30, &ImportedDriver::BELSINUS},
        {31, &ImportedDriver::BELMUSIK},   {32, &ImportedDriver::Spalthoehe}, {33, &ImportedDriver::XMS},
        {34, &ImportedDriver::SCHWINGHOE},
    };
    for (const auto& [field, column] : numbers)
        EXPECT_EQ((*d).*column, QStringLiteral("%1,5").arg(field)) << field;
}

// Which dimension columns each shape fills, and the defaults of empty type and shape fields.
TEST(DriverImport, SpkShapesAndDefaults)
{
    struct Case {
        const char* type;
        const char* shape;
        const char* kat;
        const char* korbform;
        bool height;      // field 10 as outer height
        bool innerHeight; // field 35 as inner height
    };
    // An empty type becomes NEW and an empty shape ROUND, and lower-case input is upper-cased. A
    // round shape drops field 10, any other shape keeps it, and only the two-rectangle shape also
    // keeps field 35.
    const Case cases[] = {
        {"", "", "NEW", "ROUND", false, false},
        {"tw", "round", "TW", "ROUND", false, false},
        {"WO", "RECTANGLE", "WO", "RECTANGLE", true, false},
        {"WO", "other", "WO", "OTHER", true, false},
        {"WO", "RECTANGLE-RECTANGLE", "WO", "RECTANGLE-RECTANGLE", true, true},
    };
    TestFolder folder;
    // Every case overwrites the same s.spk and gets fresh dialogs, so no record carries over.
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        const QString path = writeSpk(folder, "s.spk", spkFields("X", c.type, c.shape));
        const std::optional<ImportedDriver> d = importDriverFile(path, DriverImportFormat::Spk, dialogs);
        ASSERT_TRUE(d) << c.shape;
        EXPECT_EQ(d->KAT, c.kat);
        EXPECT_EQ(d->KORBFORM, c.korbform);
        EXPECT_EQ(d->aussenmm, "170");
        EXPECT_EQ(d->einbaumm, "142");
        // A dropped dimension is an absent optional, not an empty text.
        EXPECT_EQ(d->aussenmm2.has_value(), c.height) << c.shape;
        EXPECT_EQ(d->schwingmm.has_value(), c.innerHeight) << c.shape;
    }
}

TEST(DriverImport, SpkFailures)
{
    TestFolder folder;
    const QString fields = QStringLiteral("Bad One");
    // good is a valid enciphered record named "Bad One"; the cases below cut it or pad it to reach
    // the size limits.
    const QByteArray good = rc4(spkKeyBytes(spkKeySuffix()), spkPlainRecord(spkFields(fields, "", "")));
    struct Case {
        const char* file;
        QByteArray bytes; // empty: the file is not written
        Kind kind;
        QString message; // empty: no message
    };
    // A missing file and a record one byte short give plain Error records with the path. A file of
    // spkMaxFileSize bytes is refused with no record at all. A bad marker gives an ErrorBox that
    // still names the driver, so the name is read from the deciphered record before the marker is
    // judged.
    const Case cases[] = {
        {"missing.spk", {}, Kind::Error, "File not exists:" + folder.file("missing.spk")},
        {"short.spk", good.left(spkRecordSize - 1), Kind::Error,
         "Can not read the file: " + folder.file("short.spk")},
        {"large.spk", good + QByteArray(spkMaxFileSize - spkRecordSize, ' '), Kind::ErrorBox, QString()},
        {"marker.spk", rc4(spkKeyBytes(spkKeySuffix()), spkPlainRecord(spkFields(fields, "", ""), "Veltr0")),
         Kind::ErrorBox, "Import: File content invalid: Bad One"},
        {"otherkey.spk", rc4("another source", spkPlainRecord(spkFields(fields, "", ""))), Kind::ErrorBox,
         QString()},
    };
    for (const Case& c : cases) {
        // An empty byte run leaves the file unwritten, which is how the missing-file case arises.
        if (!c.bytes.isEmpty())
            folder.write(c.file, c.bytes);
        ScriptedDialogs dialogs;
        EXPECT_FALSE(importDriverFile(folder.file(c.file), DriverImportFormat::Spk, dialogs)) << c.file;
        // A name deciphered with the wrong key is unpredictable, so only the message prefix is
        // checked.
        if (QByteArray(c.file) == "otherkey.spk") {
            // Deciphered with the wrong key the marker is noise: refused as invalid content.
            ASSERT_EQ(dialogs.records().size(), 1u);
            EXPECT_TRUE(dialogs.records()[0].text.startsWith("Import: File content invalid: "));
            continue;
        }
        // For the oversized file the listed kind is not checked, because no record may appear.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.records().empty()) << c.file;
            continue;
        }
        ASSERT_EQ(dialogs.records().size(), 1u) << c.file;
        EXPECT_EQ(dialogs.records()[0].kind, c.kind) << c.file;
        EXPECT_EQ(dialogs.records()[0].text, c.message);
    }
    // A file of exactly 9999 bytes is still read.
    ScriptedDialogs dialogs;
    // One byte shorter than the refused oversized file, which shows the limit is exclusive and
    // padding after the record is accepted.
    const QString path = folder.write("9999.spk", good + QByteArray(spkMaxFileSize - 1 - spkRecordSize, ' '));
    EXPECT_TRUE(importDriverFile(path, DriverImportFormat::Spk, dialogs));
}

// The same driver in SpeakerSIM's several-line form (Vas in m³) and its one-line form (litres).
const char* const sdrvLines = "{\r\n"
                              "  \"name\": \"Visaton W170 S\",\r\n"
                              "  \"fs\": 37.5,\r\n"
                              "  \"vas\": 0.0354,\r\n"
                              "  \"qes\": 0.45,\r\n"
                              "  \"qms\": 3.1,\r\n"
                              "  \"qts\": 0.39,\r\n"
                              "  \"re\": 6.1,\r\n"
                              "  \"sd\": 0.0133,\r\n"
                              "  \"bl\": 7.2,\r\n"
                              "  \"le\": 0.00055,\r\n"
                              "  \"xmax\": 0.004,\r\n"
                              "  \"cms\": 0.00091,\r\n"
                              "  \"mms\": 0.0145,\r\n"
                              "  \"rms\": 1.2,\r\n"
                              "  \"n0\": 0.0042,\r\n"
                              "  \"spl_2.83V\": 88.5,\r\n"
                              "  \"pe\": 50,\r\n"
                              "  \"shape\": \"circular\"\r\n"
                              "}\r\n";
// One-line form: the name starts with a blank, Vas is already in litres and Re is lower.
const char* const sdrvOneLine =
    "{\"name\":\" Visaton W170 S\",\"fs\":37.5,\"vas\":35.4,\"qes\":0.45,\"qms\":3.1,"
    "\"qts\":0.39,\"re\":3.2,\"sd\":0.0133,\"bl\":7.2,\"le\":0.00055,\"xmax\":0.004,"
    "\"cms\":0.00091,\"mms\":0.0145,\"rms\":1.2,\"n0\":0.0042,\"spl_2.83V\":88.5,"
    "\"pe\":50,\"shape\":\"circular\"}";

TEST(DriverImport, SpeakerSimBothForms)
{
    struct Case {
        const char* content;
        const char* imp;
        const char* re;
    };
    // Imp is derived from Re: 6.1 gives 8 and 3.2 gives 4, and WinIsdLineRules shows that 5 or
    // below gives 4.
    const Case cases[] = {{sdrvLines, "8", "6.100"}, {sdrvOneLine, "4", "3.200"}};
    TestFolder folder;
    // Under the English locale, converted numbers use a decimal point and three decimals.
    LocaleScope english(LocaleScope::english());
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        const std::optional<ImportedDriver> d =
            importDriverFile(folder.write("d.sdrv", c.content), DriverImportFormat::SpeakerSim, dialogs);
        ASSERT_TRUE(d);
        EXPECT_TRUE(dialogs.texts().isEmpty());
        // Unlike .spk, the text formats flag that the editor is emptied before the values are
        // filled in.
        EXPECT_TRUE(d->startsFromEmptyEditor);
        // A name after a blank: brand from the second word, the model words joined.
        EXPECT_EQ(d->FIRMA, "VISATON");
        EXPECT_EQ(d->BEZ, "W170S");
        EXPECT_EQ(d->KAT, "NEW");
        EXPECT_EQ(d->Bemerkung, "Import SpeakerSIM");
        EXPECT_EQ(d->KORBFORM, "ROUND");
        EXPECT_EQ(d->fms, "37.500");
        EXPECT_EQ(d->Vas, "35.400"); // m³ × 1000 on several lines, litres on one
        EXPECT_EQ(d->qes, "0.450");
        EXPECT_EQ(d->qms, "3.100");
        EXPECT_EQ(d->qts, "0.390");
        EXPECT_EQ(d->Re, c.re);
        EXPECT_EQ(d->Imp, c.imp);
        // Sd in m² is scaled by 10000: 0.0133 gives 133.000.
        EXPECT_EQ(d->Sd, "133.000");
        EXPECT_EQ(d->Bl, "7.200");
        // le, xmax, cms and mms are scaled by 1000; for example 0.00055 gives 0.550 and 0.0145
        // gives 14.500.
        EXPECT_EQ(d->LE, "0.550");
        EXPECT_EQ(d->XMS, "4.000");
        EXPECT_EQ(d->Cms, "0.910");
        EXPECT_EQ(d->MMS, "14.500");
        EXPECT_EQ(d->RMS, "1.200");
        // n0 is scaled by 100: 0.0042 gives 0.420.
        EXPECT_EQ(d->Nref, "0.420");
        EXPECT_EQ(d->SPL, "88.500");
        // The pe value lands in BELMUSIK.
        EXPECT_EQ(d->BELMUSIK, "50.000");
        EXPECT_FALSE(d->EBP); // WinISD only
        EXPECT_FALSE(d->WWW);
    }
}

TEST(DriverImport, SpeakerSimNamesAndBadNumbers)
{
    struct Case {
        const char* nameLine;
        const char* firma;
        const char* bez;
    };
    // Brand and model come out differently depending on how many blank-separated words the line
    // holds, counting the blank after the colon in the first case. The expectations fix each
    // split.
    const Case cases[] = {
        {"\"name\": \"Seas\",", "SEAS", " SEAS"}, // one word after the blank: kept as it stands
        {"\"name\":\"Seas L16\",", "SEAS", "SEAS L16"},
        {"\"name\":\"A Seas L16 RN\",", "SEAS", "L16RN"},
        {"\"name\":\"Seas L16 RN X\",", "SEAS", "RNX"}, // the driver name from the third word on
    };
    TestFolder folder;
    LocaleScope english(LocaleScope::english());
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        // Each file has only the name line and an fs line whose value is not a number.
        const QByteArray text = QByteArray(c.nameLine) + "\n\"fs\": forty\n";
        const std::optional<ImportedDriver> d =
            importDriverFile(folder.write("n.sdrv", text), DriverImportFormat::SpeakerSim, dialogs);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->FIRMA, c.firma) << c.nameLine;
        EXPECT_EQ(d->BEZ, c.bez) << c.nameLine;
        EXPECT_EQ(d->fms, "0.000"); // a number that does not convert gives 0
        EXPECT_EQ(d->Vas, "");      // not in the file: the emptied editor's row stays empty
    }
}

// One key=value pair per line, values in SI units with a decimal point.
const char* const wdrText = "[Driver]\r\n"
                            "Brand=Visaton\r\n"
                            "Model=W 170 S\r\n"
                            "fs=37.5\r\n"
                            "Vas=0.0354\r\n"
                            "Qes=0.45\r\n"
                            "Qms=3.1\r\n"
                            "Qts=0.39\r\n"
                            "Re=6.1\r\n"
                            "Sd=0.0133\r\n"
                            "BL=7.2\r\n"
                            "Le=0.00055\r\n"
                            "Xmax=0.004\r\n"
                            "Cms=0.00091\r\n"
                            "Mms=0.0145\r\n"
                            "Rms=1.2\r\n"
                            "no=0.0042\r\n"
                            "SPL=88.5\r\n"
                            "Pe=50\r\n"
                            "EBP=83.3\r\n"
                            "Comment=Visaton.de/W170S\r\n";

TEST(DriverImport, WinIsdValuesInGermanLocale)
{
    TestFolder folder;
    // Under the German locale, converted numbers are written with a decimal comma and still three
    // decimals; Imp stays a whole number.
    LocaleScope german(LocaleScope::german());
    ScriptedDialogs dialogs;
    const std::optional<ImportedDriver> d =
        importDriverFile(folder.write("d.wdr", wdrText), DriverImportFormat::WinIsd, dialogs);
    ASSERT_TRUE(d);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(d->FIRMA, "VISATON");
    // Unlike .sdrv, the model keeps its blanks.
    EXPECT_EQ(d->BEZ, "W 170 S");
    EXPECT_EQ(d->Bemerkung, "Import WinISD");
    EXPECT_EQ(d->fms, "37,500");
    EXPECT_EQ(d->Vas, "35,400");
    EXPECT_EQ(d->Sd, "133,000");
    EXPECT_EQ(d->LE, "0,550");
    EXPECT_EQ(d->XMS, "4,000");
    EXPECT_EQ(d->Re, "6,100");
    // Re 6.1 is above 5, so Imp is 8.
    EXPECT_EQ(d->Imp, "8");
    EXPECT_EQ(d->Cms, "0,910");
    EXPECT_EQ(d->MMS, "14,500");
    EXPECT_EQ(d->Nref, "0,420");
    EXPECT_EQ(d->EBP, "83,300");
    EXPECT_EQ(d->BELMUSIK, "50,000");
    EXPECT_EQ(d->WWW, "www.Visaton.de/W170S"); // as written, not upper-cased
}

TEST(DriverImport, WinIsdLineRules)
{
    struct Case {
        const char* line;
        std::optional<QString> ImportedDriver::*column;
        const char* expected;
    };
    // The Imp boundary sits at 5: 5 gives 4 and 5.01 gives 8. A comma reads as a decimal mark
    // under any locale, so 1,500 m³ becomes 1500 litres, and text that does not parse gives 0.
    const Case cases[] = {
        {"Re=3.2", &ImportedDriver::Imp, "4"},
        {"Re=5", &ImportedDriver::Imp, "4"},
        {"Re=5.01", &ImportedDriver::Imp, "8"},
        {"Vas=0,0354", &ImportedDriver::Vas, "35.400"},  // decimal comma of a German system
        {"Vas=1,500", &ImportedDriver::Vas, "1500.000"}, // a comma is a decimal mark, never a group
        {"Vas=abc", &ImportedDriver::Vas, "0.000"},
        {"FLE=0.001", &ImportedDriver::LE, ""}, // LE= counts only at the start of the line
        {"Comment=www.example.com", &ImportedDriver::WWW, "www.example.com"},
        {"Model", &ImportedDriver::BEZ, ""}, // no "=": no value
    };
    TestFolder folder;
    LocaleScope english(LocaleScope::english());
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        // Each case is a one-line file with no line end.
        const std::optional<ImportedDriver> d =
            importDriverFile(folder.write("l.wdr", c.line), DriverImportFormat::WinIsd, dialogs);
        ASSERT_TRUE(d);
        // An expected "" means the column holds an empty text, not an absent optional.
        EXPECT_EQ((*d).*c.column, c.expected) << c.line;
    }
}

TEST(DriverImport, UnreadableTextFiles)
{
    TestFolder folder;
    const std::pair<DriverImportFormat, QString> cases[] = {
        {DriverImportFormat::SpeakerSim, "Import SpeakerSIM: File content invalid: "},
        {DriverImportFormat::WinIsd, "Import WinISD: File content invalid: "},
    };
    for (const auto& [format, message] : cases) {
        // A missing file and an empty file are handled alike: one ErrorBox with the format's
        // prefix and the path.
        for (const QString& path : {folder.file("missing"), folder.write("empty", "")}) {
            ScriptedDialogs dialogs;
            EXPECT_FALSE(importDriverFile(path, format, dialogs));
            ASSERT_EQ(dialogs.records().size(), 1u);
            EXPECT_EQ(dialogs.records()[0].kind, Kind::ErrorBox);
            EXPECT_EQ(dialogs.records()[0].text, message + path);
        }
    }
}

TEST(DriverImport, ImportOfSeveralFiles)
{
    TestFolder folder;
    const QString one = folder.write("one.sdrv", sdrvLines);
    const QString broken = folder.file("gone.sdrv");
    // Numbers but no name line.
    const QString noName = folder.write("noname.sdrv", "\"fs\": 30\n\"qts\": 0.4\n");
    MemoryTarget target;
    ScriptedDialogs dialogs;
    // The same file twice: the second is skipped; a broken file in between changes nothing.
    const QString last =
        importDriverFiles({one, broken, noName, one}, DriverImportFormat::SpeakerSim, dialogs, target);
    EXPECT_EQ(last, "W170S");
    ASSERT_EQ(target.drivers.size(), 1u);
    // The .sdrv batch asks hasDriver with the trash included.
    EXPECT_TRUE(target.lastIncludeTrash);
    // The texts are compared in order; the last one is the information box that closes this batch.
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Import SpeakerSIM: File content invalid: " + broken,
                           "Error: Import driver data from SpeakerSIM file. Invalid file data.",
                           "Driver is ignored because already present incl. trash bin: W170S",
                           "Complete import: Set driver type from list. And add mandatory missed parameter "
                           "manually, tagged with \"*\". Save driver"}));

    // A name in the trash counts as present for SpeakerSIM, not for the other formats.
    MemoryTarget trashed;
    // The trash holds the .wdr name, blanks included.
    trashed.trash.insert("W 170 S");
    ScriptedDialogs wdrDialogs;
    const QString wdr = folder.write("d.wdr", wdrText);
    // The .wdr lookup excludes the trash, so the trashed name does not block the insert.
    EXPECT_EQ(importDriverFiles({wdr}, DriverImportFormat::WinIsd, wdrDialogs, trashed), "W 170 S");
    EXPECT_FALSE(trashed.lastIncludeTrash);
    EXPECT_EQ(trashed.drivers.size(), 1u);
    ScriptedDialogs again;
    // The second run finds the active driver, inserts nothing and returns empty; its message has
    // no trash wording.
    EXPECT_EQ(importDriverFiles({wdr}, DriverImportFormat::WinIsd, again, trashed), "");
    EXPECT_EQ(again.texts().value(0), "Driver is ignored because already present: W 170 S");
}

TEST(DriverImport, SpkImportReportsFailedInserts)
{
    TestFolder folder;
    const QString a = writeSpk(folder, "a.spk", spkFields("A1", "WO", ""));
    const QString b = writeSpk(folder, "b.spk", spkFields("B1", "WO", ""));
    const QString bad = writeSpk(folder, "c.spk", spkFields("C1", "WO", ""), "nope");
    MemoryTarget target;
    // B1's insert fails, so the store keeps only A1.
    target.failing.insert("B1");
    ScriptedDialogs dialogs;
    // a is inserted, bad fails the marker check, b fails to insert and the repeated a is skipped,
    // so the result stays A1.
    EXPECT_EQ(importDriverFiles({a, bad, b, a}, DriverImportFormat::Spk, dialogs, target), "A1");
    EXPECT_EQ(target.drivers.size(), 1u);
    // .spk lookups exclude the trash as well.
    EXPECT_FALSE(target.lastIncludeTrash);
    // No closing information box for ".spk" files.
    EXPECT_EQ(dialogs.texts(), QStringList({"Import: File content invalid: C1",
                                            "Error: Import driver data from file. Invalid file data.",
                                            "Driver is ignored because already present: A1"}));
}

TEST(DriverImport, DialogCaptionsAndFilters)
{
    EXPECT_EQ(driverImportCaption(DriverImportFormat::Spk), "Import driver");
    EXPECT_EQ(driverImportCaption(DriverImportFormat::SpeakerSim), "Import driver SpeakerSIM");
    EXPECT_EQ(driverImportCaption(DriverImportFormat::WinIsd), "Import driver WinISD");
    // Filters are "description|pattern" pairs; the .spk description begins with a blank.
    EXPECT_EQ(driverImportFilter(DriverImportFormat::Spk), " Driver / Chassis (*.spk)|*.spk");
    EXPECT_EQ(driverImportFilter(DriverImportFormat::SpeakerSim), "SpeakerSIM (*.sdrv)|*.sdrv");
    EXPECT_EQ(driverImportFilter(DriverImportFormat::WinIsd), "WinISD (*.wdr)|*.wdr");
}

} // namespace
