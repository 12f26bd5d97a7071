/*
 * Checks the crossover file reader and writer end to end in a temporary folder. fileText builds
 * Windows-1252, CR LF input, the CrossoverFileTest fixture reads it into its own document while
 * ScriptedDialogs records every message, and savedBytes turns a document back into writer output
 * so whole documents can be compared as bytes. The tests cover round trips in English and German
 * locales, the exact section and key layout, refused headers that leave the document untouched,
 * and rounding and defaults of the main numbers. They also cover cell rules that end a row, driver
 * model texts, and failed writes that keep the previous file.
 */
#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "shell/scripted_dialogs.h"
#include "shell/win1252_codec.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace PartKind;
using Record = ScriptedDialogs::Record;

// Joins lines with CR LF and encodes them as Windows-1252, as a Windows installation writes.
QByteArray fileText(std::initializer_list<const char*> lines)
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    // Each character becomes a single byte, so µ ends up as the one byte the layout test looks
    // for.
    return encodeWindows1252(text);
}

// Requires exactly one recorded dialog: an error with the given text and only the given button.
// The ASSERT ends just this helper, so the caller goes on checking after a failure.
void expectMessage(const ScriptedDialogs& dialogs, const QString& text, UserDialogs::Button button)
{
    // On failure, every recorded text is printed joined by bars, which shows the messages that
    // came up unexpectedly.
    ASSERT_EQ(dialogs.records().size(), 1u) << qPrintable(dialogs.texts().join(" | "));
    const Record& r = dialogs.records()[0];
    EXPECT_EQ(r.kind, ScriptedDialogs::RecordKind::Error);
    EXPECT_EQ(r.text, text);
    EXPECT_EQ(r.buttons, UserDialogs::Buttons(button));
}

// Counts occupied cells. at() takes the column first, and both columns and rows count from 1 up to
// FWArray::columns and FWArray::rows.
int partCount(const FWDocument& document)
{
    int count = 0;
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column)
            count += document.grid.at(column, row).isEmpty() ? 0 : 1;
    }
    return count;
}

// A document in which every field differs from its default.
FWDocument fullDocument()
{
    FWDocument d;
    // Non-ASCII letters in the name and a comma decimal in the price check that texts pass through
    // Windows-1252 and both locales unchanged.
    d.basis = TFWBasis{.fo = 3150.0f,
                       .fu = 315.0f,
                       .Zo = 6.4f,
                       .Zu = 7.85f,
                       .db = -3.5f,
                       .Lsp_Name = QStringLiteral("Füllhorn W18µ"),
                       .Preis = QStringLiteral("23,40"),
                       .Polung = 1,
                       .Filterart = 3,
                       .Filtertyp = 4,
                       .FilterOrdnungdB = 18};
    // Kept equal to Filtertyp; the round trip checks both.
    d.filterTypeByte = 4;
    d.simu.R = QStringLiteral("7,5");
    // Re uses a dot while the other texts use commas, because these texts are stored as typed
    // whatever the locale.
    d.simu.Re = QStringLiteral("5.9");
    d.simu.Qms = QStringLiteral("3,25");
    d.simu.Zres = QStringLiteral("41");
    d.simu.fres = QStringLiteral("52,5");
    d.simu.SPL = QStringLiteral("-2,5");
    d.simu.model = DriverModel::Parametric;
    // Three table rows of frequency and impedance text, again mixing commas and dots.
    d.simu.impedanceTable = {{{QStringLiteral("400"), QStringLiteral("1,97")},
                              {QStringLiteral("9000"), QStringLiteral("12.5")},
                              {QStringLiteral("19000"), QStringLiteral("22")}}};
    // The note holds ';', '=', 'Ø', '½' and 'µ', all of which must come back intact from a single
    // Info line.
    d.grid.at(1, 1) = TFWBauteil{.kind = AirCoreInductor,
                                 .number = 8,
                                 .value = 0.33f,
                                 .value2 = 1250.0f,
                                 .unit = QStringLiteral("mH"),
                                 .orientation = 3,
                                 .note = QStringLiteral("Luftspule Ø1,4 mm; R=0,21 Ohm; Größe ½ µ"),
                                 .networkPosition = 9};
    d.grid.at(7, 3) = TFWBauteil{.kind = ElectrolyticCapacitor,
                                 .number = 2,
                                 .value = 47.0f,
                                 .value2 = 1.0f,
                                 .unit = QStringLiteral("µF"),
                                 .orientation = 1,
                                 .note = QStringLiteral("C=47 µF bipolar"),
                                 .networkPosition = 8};
    // Edge values: kind 99, number and network position 255, a negative value, a value2 that needs
    // both its decimals, and a unit of ten characters, the length the reader keeps.
    d.grid.at(13, 6) = TFWBauteil{.kind = 99,
                                  .number = 255,
                                  .value = -12.75f,
                                  .value2 = 123456.78f,
                                  .unit = QStringLiteral("abcdefghij"),
                                  .orientation = 2,
                                  .networkPosition = 255};
    return d;
}

// Compares every stored cell field exactly. Values written with two decimals, such as 0.33 or
// 123456.78, read back as the same float, so equality is expected rather than a tolerance.
void expectSameCell(const TFWBauteil& a, const TFWBauteil& b, int column, int row)
{
    // Labels every failure below with the cell's column and row.
    SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.value, b.value);
    EXPECT_EQ(a.value2, b.value2);
    EXPECT_EQ(a.unit, b.unit);
    EXPECT_EQ(a.orientation, b.orientation);
    EXPECT_EQ(a.note, b.note);
    EXPECT_EQ(a.networkPosition, b.networkPosition);
}

// Each test gets a fresh temporary folder, an empty document and a dialog recorder. read() loads
// into that document, so tests inspect both the document and the messages afterwards.
class CrossoverFileTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) { return folder.write(name, bytes); }
    FWReadResult read(const QString& path) { return readCrossoverFile(path, document, dialogs); }
    // The bytes the writer produces for a document, to compare whole documents.
    QByteArray savedBytes(const FWDocument& d)
    {
        // A separate recorder keeps snapshot writes out of the fixture's dialogs, which tests
        // expect to hold only the reader's messages.
        ScriptedDialogs quiet;
        // Every snapshot uses the same file name, so each call overwrites the previous one.
        const QString path = folder.file(QStringLiteral("snapshot.fwd"));
        EXPECT_TRUE(writeCrossoverFile(path, d, quiet));
        return folder.read(QStringLiteral("snapshot.fwd"));
    }

    TestFolder folder;
    FWDocument document;
    ScriptedDialogs dialogs;
};

// The parameter picks the locale: true for German, false for English.
class CrossoverRoundTrip : public CrossoverFileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CrossoverRoundTrip, EveryStoredFieldComesBack)
{
    // The locale holds until the end of the test, for both writing and reading.
    LocaleScope locale(GetParam() ? LocaleScope::german() : LocaleScope::english());
    const FWDocument original = fullDocument();
    // A space and an ä in the file name check that such paths can be written and read.
    const QString path = folder.file(QStringLiteral("Weiche ä.fwd"));
    ASSERT_TRUE(writeCrossoverFile(path, original, dialogs));

    ASSERT_EQ(read(path), FWReadResult::Read);
    EXPECT_TRUE(dialogs.records().empty());
    const TFWBasis& b = document.basis;
    // fo and fu are whole hertz and come back exactly; the impedances and the level come back only
    // to float precision.
    EXPECT_EQ(b.fo, 3150.0f);
    EXPECT_EQ(b.fu, 315.0f);
    EXPECT_FLOAT_EQ(b.Zo, 6.4f);
    EXPECT_FLOAT_EQ(b.Zu, 7.85f);
    EXPECT_FLOAT_EQ(b.db, -3.5f);
    EXPECT_EQ(b.Lsp_Name, original.basis.Lsp_Name);
    EXPECT_EQ(b.Preis, "23,40");
    EXPECT_EQ(b.Polung, 1);
    EXPECT_EQ(b.Filterart, 3);
    EXPECT_EQ(b.Filtertyp, 4);
    EXPECT_EQ(b.FilterOrdnungdB, 18);
    EXPECT_EQ(document.filterTypeByte, 4);

    const DriverModelSettings& s = document.simu;
    EXPECT_EQ(s.R, "7,5");
    EXPECT_EQ(s.Re, "5.9");
    EXPECT_EQ(s.Qms, "3,25");
    EXPECT_EQ(s.Zres, "41");
    EXPECT_EQ(s.fres, "52,5");
    EXPECT_EQ(s.SPL, "-2,5");
    EXPECT_EQ(s.model, DriverModel::Parametric);
    for (int r = 0; r < DriverModelSettings::tableRows; ++r) {
        EXPECT_EQ(s.impedanceTable[r].frequency, original.simu.impedanceTable[r].frequency) << r;
        EXPECT_EQ(s.impedanceTable[r].impedance, original.simu.impedanceTable[r].impedance) << r;
    }

    // Only the three cells set in fullDocument are occupied.
    EXPECT_EQ(partCount(document), 3);
    for (auto [column, row] : {std::pair{1, 1}, {7, 3}, {13, 6}})
        expectSameCell(document.grid.at(column, row), original.grid.at(column, row), column, row);
    // Each part number sets its own bit. The inductor numbered 8 gives 0b10000000 in the L mask,
    // the capacitor numbered 2 gives 0b10 in the C mask, and the kind 99 part adds to neither.
    EXPECT_EQ(document.numberMask(NumberGroup::L), 0b10000000);
    EXPECT_EQ(document.numberMask(NumberGroup::C), 0b10);
}

// Test names end in English or German instead of the parameter index.
INSTANTIATE_TEST_SUITE_P(Locales, CrossoverRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "German" : "English"; });

TEST_F(CrossoverFileTest, WritesSectionsKeysAndNumbersInTheFileLayout)
{
    // English locale, so the expected numbers use dots.
    LocaleScope locale(LocaleScope::english());
    FWDocument d;
    // 2500.04 is written with one decimal as 2500.0, and the -6.05 below as -6.1.
    d.basis.fu = 2500.04f;
    d.basis.Zo = 8.0f;
    d.basis.Zu = 8.0f;
    d.basis.db = -6.05f;
    d.basis.Filterart = 5;
    d.basis.Filtertyp = 2;
    d.basis.FilterOrdnungdB = 12;
    d.filterTypeByte = 2;
    // Only the second table row is set; the other rows are written as empty keys.
    d.simu.impedanceTable[1] = {QStringLiteral("10000"), QStringLiteral("24,19")};
    // Placed so that row order and column order would give different sequences.
    d.grid.at(13, 1) = TFWBauteil{.kind = FilmCapacitor,
                                  .number = 1,
                                  .value = 3.979f,
                                  .unit = QStringLiteral("µF"),
                                  .orientation = 1,
                                  .note = QStringLiteral("MKP 3,9 µF"),
                                  .networkPosition = 2};
    d.grid.at(1, 2) = TFWBauteil{.kind = Line, .number = 1};
    d.grid.at(2, 1) = TFWBauteil{.kind = AirCoreInductor,
                                 .number = 1,
                                 .value = 1.02f,
                                 .value2 = 350.0f,
                                 .unit = QStringLiteral("mH"),
                                 .networkPosition = 1};
    const QString path = folder.file(QStringLiteral("small.fwd"));
    ASSERT_TRUE(writeCrossoverFile(path, d, dialogs));

    // Sections come in this order: [Simu], [Main], then one section per occupied cell, ordered by
    // row and by column within a row, so [13,1] comes before [1,2]. Untouched fields show the
    // document defaults. Each key has a fixed number of decimals: one for fo, fu, Zo and dB, two
    // for Z, Wert and Wert2. Part kinds appear as codes: 11 for the air-core inductor, 12 for the
    // film capacitor, 21 for the line.
    const QByteArray expected = fileText({
        "[Simu]",
        "R=4",
        "Re=4",
        "Qms=5",
        "Zres=33",
        "fres=40",
        "Typ=0",
        "SPL=0",
        "x1=",
        "y1=",
        "x2=10000",
        "y2=24,19",
        "x3=",
        "y3=",
        "[Main]",
        "Build=200500",
        "System=Quorvel",
        "FW-Typ=2",
        "fo=0.0",
        "fu=2500.0",
        "Zo=8.0",
        "Z=8.00",
        "dB=-6.1",
        "LSP-Bezeichnung=unknown",
        "Preis=0",
        "Polung=0",
        "Filterart=5",
        "FilterOrd=12",
        "[2,1]",
        "Bauteil=11",
        "Ausrichtung=0",
        "Index=1",
        "Wert=1.02",
        "Wert2=350.00",
        "Einheit=mH",
        "Info=",
        "G=1",
        "[13,1]",
        "Bauteil=12",
        "Ausrichtung=1",
        "Index=1",
        "Wert=3.98",
        "Wert2=0.00",
        "Einheit=µF",
        "Info=MKP 3,9 µF",
        "G=2",
        "[1,2]",
        "Bauteil=21",
        "Ausrichtung=0",
        "Index=1",
        "Wert=0.00",
        "Wert2=0.00",
        "Einheit=",
        "Info=",
        "G=0",
    });
    EXPECT_EQ(folder.read(QStringLiteral("small.fwd")), expected);
    EXPECT_TRUE(expected.contains("Einheit=\xB5"
                                  "F\r\n")); // µ as the single Windows-1252 byte
}

TEST_F(CrossoverFileTest, SavingOverALongerFileLeavesNothingOfIt)
{
    // The old file holds a part at [5,5] that the new document does not have.
    const QString path =
        write(QStringLiteral("old.fwd"),
              fileText({"[Main]", "Build=200500", "[5,5]", "Bauteil=10", "Index=1", "Wert=8"}));
    FWDocument d;
    d.grid.at(1, 1) = TFWBauteil{.kind = Resistor, .number = 1, .value = 4.7f};
    ASSERT_TRUE(writeCrossoverFile(path, d, dialogs));
    ASSERT_EQ(read(path), FWReadResult::Read);
    // A single part means nothing of the old [5,5] section survived the save.
    EXPECT_EQ(partCount(document), 1);
    EXPECT_TRUE(document.grid.at(5, 5).isEmpty());
    // No backup or temporary file is left next to the saved one.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"old.fwd"});
}

// A file the reader must refuse, with the label used in the test name.
struct RefusedCase {
    const char* name;
    std::optional<QByteArray> bytes; // nullopt: no file at all
};

// Build=200500 is what the writer stores. 200499 is refused even with valid content after it, and
// so are a missing Build, letters in place of digits, a Build outside [Main], an empty file and no
// file at all.
const RefusedCase kRefusedCases[] = {
    {"Build200499", fileText({"[Main]", "Build=200499", "fo=1000", "[1,1]", "Bauteil=10"})},
    {"BuildMissing", fileText({"[Main]", "fo=1000", "[1,1]", "Bauteil=10"})},
    {"BuildNotANumber", fileText({"[Main]", "Build=2005OO"})},
    {"BuildInAnotherSection", fileText({"[Simu]", "Build=200500", "R=8"})},
    {"EmptyFile", QByteArray()},
    {"MissingFile", std::nullopt},
};

class CrossoverRefused : public CrossoverFileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CrossoverRefused, FormatMessageAndTheDocumentStaysAsItWas)
{
    // Starts from a full document and snapshots its writer output, so any field the refused read
    // changed would show in the bytes.
    document = fullDocument();
    const QByteArray before = savedBytes(document);
    const QString path = folder.file(QStringLiteral("refused.fwd"));
    // The MissingFile case writes nothing, so the path does not exist.
    if (GetParam().bytes)
        write(QStringLiteral("refused.fwd"), *GetParam().bytes);

    EXPECT_EQ(read(path), FWReadResult::Refused);
    // A refusal shows one error with only an Abort button.
    expectMessage(dialogs, QStringLiteral("Invalid crossover file format. File can not be opened!"),
                  UserDialogs::Button::Abort);
    EXPECT_EQ(savedBytes(document), before);
}

INSTANTIATE_TEST_SUITE_P(Files, CrossoverRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One main key, the text written for it, the TFWBasis field it sets (chosen by pointer to member)
// and the value expected.
struct MainNumberCase {
    const char* key;
    const char* text;
    float TFWBasis::*field;
    float expected;
};

// clang-format off
const MainNumberCase kMainNumberCases[] = {
    {"fo", "250.7",    &TFWBasis::fo, 251.0f},   // whole hertz
    {"fu", "250,4",    &TFWBasis::fu, 250.0f},
    {"fu", "2500,0",   &TFWBasis::fu, 2500.0f},
    {"Zo", "6.456",    &TFWBasis::Zo, 6.46f},    // 2 decimals
    {"Z",  "7,999",    &TFWBasis::Zu, 8.0f},
    {"dB", "-3.14159", &TFWBasis::db, -3.142f},  // 3 decimals
    {"fo", "abc",      &TFWBasis::fo, 0.0f},     // unreadable: 0
    {"Z",  "",         &TFWBasis::Zu, 0.0f},
    {"dB", "1e60",     &TFWBasis::db, 0.0f},     // beyond a single float
};
// clang-format on

TEST_F(CrossoverFileTest, MainNumbersAreRoundedToTheirDecimals)
{
    LocaleScope locale(LocaleScope::english());
    for (const MainNumberCase& c : kMainNumberCases) {
        // Every field is reset to 99, so a case expecting 0 proves that the reader set 0 and did
        // not just leave the field alone.
        document.basis = TFWBasis{.fo = 99.0f, .fu = 99.0f, .Zo = 99.0f, .Zu = 99.0f, .db = 99.0f};
        // Each file holds only Build and the one key, and every case overwrites the same file.
        const QString path =
            write(QStringLiteral("main.fwd"),
                  fileText({"[Main]", "Build=200500", (std::string(c.key) + "=" + c.text).c_str()}));
        ASSERT_EQ(read(path), FWReadResult::Read);
        EXPECT_FLOAT_EQ(document.basis.*c.field, c.expected) << c.key << "=" << c.text;
    }
    // Neither rounding nor an unreadable number produces a message.
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(CrossoverFileTest, MissingMainKeysTakeTheirDefaults)
{
    // Starts from a full document, so each default below must replace a stored value.
    document = fullDocument();
    ASSERT_EQ(read(write(QStringLiteral("bare.fwd"), fileText({"[Main]", "Build=200500", "Polung=256"}))),
              FWReadResult::Read);
    const TFWBasis& b = document.basis;
    // Missing keys give 0 for the type byte, -1 for Filtertyp, Filterart and FilterOrdnungdB, and
    // "0" for Preis.
    EXPECT_EQ(document.filterTypeByte, 0);
    EXPECT_EQ(b.Filtertyp, -1);
    EXPECT_EQ(b.fo, 0.0f);
    EXPECT_EQ(b.fu, 0.0f);
    EXPECT_EQ(b.Zo, 0.0f);
    EXPECT_EQ(b.Zu, 0.0f);
    EXPECT_EQ(b.db, 0.0f);
    EXPECT_EQ(b.Lsp_Name, "");
    EXPECT_EQ(b.Preis, "0");
    EXPECT_EQ(b.Polung, 0); // 256 does not fit the byte
    EXPECT_EQ(b.Filterart, -1);
    EXPECT_EQ(b.FilterOrdnungdB, -1);
    // The file has no cell sections, so all previous parts are cleared.
    EXPECT_EQ(partCount(document), 0);
}

TEST_F(CrossoverFileTest, OneCellSectionGivesExactlyOnePartBottomRight)
{
    document = fullDocument(); // parts elsewhere must go
    // Wert uses a comma in the fixture's default locale; Wert2 and G are missing.
    const QString path =
        write(QStringLiteral("one.fwd"),
              fileText({"[Main]", "Build=200500", "[13,6]", "Bauteil=10", "Index=2", "Wert=4,7"}));
    ASSERT_EQ(read(path), FWReadResult::Read);
    EXPECT_EQ(partCount(document), 1);
    const TFWBauteil& cell = document.grid.at(13, 6);
    EXPECT_EQ(cell.kind, Resistor);
    EXPECT_EQ(cell.number, 2);
    EXPECT_FLOAT_EQ(cell.value, 4.7f);
    EXPECT_EQ(cell.value2, 1.0f); // Wert2 defaults to 1
    // A missing G gives network position 0.
    EXPECT_EQ(cell.networkPosition, 0);
    // Index 2 sets bit 2 of the R mask only, and the inductor numbered 8 from the earlier document
    // no longer counts.
    EXPECT_EQ(document.numberMask(NumberGroup::R), 0b10);
    EXPECT_EQ(document.numberMask(NumberGroup::L), 0);
}

TEST_F(CrossoverFileTest, AValueBelowTheWrittenDecimalsComesBackAsZero)
{
    LocaleScope locale(LocaleScope::english());
    FWDocument d;
    // 0.0047 written with two decimals becomes 0.00, so both values are lost on the way through
    // the file.
    d.grid.at(3, 2) = TFWBauteil{.kind = FilmCapacitor, .number = 1, .value = 0.0047f, .value2 = 0.0047f};
    const QString path = folder.file(QStringLiteral("small value.fwd"));
    ASSERT_TRUE(writeCrossoverFile(path, d, dialogs));
    EXPECT_TRUE(folder.read(QStringLiteral("small value.fwd")).contains("\r\nWert=0.00\r\nWert2=0.00\r\n"));
    ASSERT_EQ(read(path), FWReadResult::Read);
    EXPECT_EQ(document.grid.at(3, 2).value, 0.0f);
    EXPECT_EQ(document.grid.at(3, 2).value2, 0.0f);
}

// The pair is (write in German, read in German).
class CrossoverLocales : public CrossoverFileTest,
                         public ::testing::WithParamInterface<std::pair<bool, bool>> {};

TEST_P(CrossoverLocales, AFileWrittenInOneLocaleReadsTheSameInTheOther)
{
    const auto [writeGerman, readGerman] = GetParam();
    const QString path = folder.file(QStringLiteral("locale.fwd"));
    {
        // This block ends the writer's locale before the reader's locale starts.
        LocaleScope locale(writeGerman ? LocaleScope::german() : LocaleScope::english());
        FWDocument d;
        d.basis.fo = 2500.0f;
        d.basis.Zu = 5.65f;
        d.grid.at(1, 1) = TFWBauteil{.kind = AirCoreInductor, .number = 1, .value = 0.33f, .value2 = 180.5f};
        ASSERT_TRUE(writeCrossoverFile(path, d, dialogs));
    }
    const QByteArray bytes = folder.read(QStringLiteral("locale.fwd"));
    // The German writer uses a decimal comma and the English writer a dot; the reader accepts
    // either.
    EXPECT_TRUE(bytes.contains(writeGerman ? "fo=2500,0\r\n" : "fo=2500.0\r\n"));
    EXPECT_TRUE(bytes.contains(writeGerman ? "Wert=0,33\r\n" : "Wert=0.33\r\n"));

    LocaleScope locale(readGerman ? LocaleScope::german() : LocaleScope::english());
    ASSERT_EQ(read(path), FWReadResult::Read);
    EXPECT_EQ(document.basis.fo, 2500.0f);
    EXPECT_FLOAT_EQ(document.basis.Zu, 5.65f);
    EXPECT_FLOAT_EQ(document.grid.at(1, 1).value, 0.33f);
    EXPECT_FLOAT_EQ(document.grid.at(1, 1).value2, 180.5f);
}

// Only the two mixed pairs run; same-locale pairs are covered by the round trip test.
INSTANTIATE_TEST_SUITE_P(WriteRead, CrossoverLocales,
                         ::testing::Values(std::pair{true, false}, std::pair{false, true}),
                         [](const auto& info) {
                             return std::string(info.param.first ? "German" : "English") + "To" +
                                    (info.param.second ? "German" : "English");
                         });

// One line for cell [4,2], and whether it must be reported as a cell issue.
struct CellRuleCase {
    const char* line; // one line of the cell section [4,2], after Bauteil=10
    bool reported;
};

// clang-format off
const CellRuleCase kCellRuleCases[] = {
    {"Bauteil=300",     true},
    {"Ausrichtung=-1",  true},
    {"Index=256",       true},
    {"G=1000",          true},
    {"Wert=abc",        true},
    {"Wert=",           true},   // present but empty: nothing to normalise
    {"Wert2=4,7 mH",    true},
    {"Wert=1e60",       true},   // beyond a single float
    {"Index=zwei",      false},  // no integer: 0, as the profile functions read it
    {"G=0x0A",          false},
    {"Wert=0,33",       false},
};
// clang-format on

TEST_F(CrossoverFileTest, CellRules)
{
    // Reported lines give a value outside the range the reader accepts, text where a number
    // belongs, or an empty value. The unreported lines read without any message.
    for (const CellRuleCase& c : kCellRuleCases) {
        // Clears the messages of the previous case, so expectMessage sees only this one.
        dialogs.clear();
        // Bauteil comes first in the section, so the first occurrence of the key wins.
        const QString path = write(QStringLiteral("rule.fwd"),
                                   fileText({"[Main]", "Build=200500", "[4,2]", c.line, "Bauteil=10"}));
        const FWReadResult result = read(path);
        // A reported cell gives one Abort error naming its column and row, and the cell stays
        // empty.
        if (c.reported) {
            EXPECT_EQ(result, FWReadResult::ReadWithCellIssues) << c.line;
            expectMessage(dialogs, QStringLiteral("FW-Edit: Crossover file issue at position 4/2"),
                          UserDialogs::Button::Abort);
            EXPECT_TRUE(document.grid.at(4, 2).isEmpty()) << c.line;
        } else {
            EXPECT_EQ(result, FWReadResult::Read) << c.line;
            EXPECT_TRUE(dialogs.records().empty()) << c.line;
        }
    }
}

TEST_F(CrossoverFileTest, AnUnreadableCellEndsItsRowOnly)
{
    // Starts from a full document, so stale parts can be told apart from parts read now.
    document = fullDocument();
    document.grid.at(8, 2) = TFWBauteil{.kind = Resistor, .number = 3, .value = 2.2f}; // from before
    // Row 2 holds a good line at column 2, a bad kind at column 4 and a good resistor at column 6;
    // row 3 holds a film capacitor at column 9.
    const QString path = write(QStringLiteral("broken row.fwd"),
                               fileText({"[Main]", "Build=200500", "[2,2]", "Bauteil=21", "[4,2]",
                                         "Bauteil=300", "Wert=3,3", "[6,2]", "Bauteil=10", "Index=1",
                                         "Wert=6,8", "[9,3]", "Bauteil=12", "Index=1", "Wert=10"}));
    // The bad cell ends the reading of row 2 only. The cell before it is kept, the cells after it
    // are skipped, and row 3 is read as usual.
    EXPECT_EQ(read(path), FWReadResult::ReadWithCellIssues);
    expectMessage(dialogs, QStringLiteral("FW-Edit: Crossover file issue at position 4/2"),
                  UserDialogs::Button::Abort);
    EXPECT_EQ(document.grid.at(2, 2).kind, Line);
    EXPECT_TRUE(document.grid.at(4, 2).isEmpty());
    // The bad cell's Wert=3,3 is not kept either.
    EXPECT_EQ(document.grid.at(4, 2).value, 0.0f);
    EXPECT_TRUE(document.grid.at(6, 2).isEmpty()); // skipped although its section is fine
    EXPECT_TRUE(document.grid.at(8, 2).isEmpty()); // nothing of the previous document is left
    EXPECT_EQ(document.grid.at(9, 3).kind, FilmCapacitor);
    // Only [2,2] and [9,3] are occupied.
    EXPECT_EQ(partCount(document), 2);
    // The skipped resistor at [6,2] sets no bit in the R mask.
    EXPECT_EQ(document.numberMask(NumberGroup::R), 0);
}

TEST_F(CrossoverFileTest, UnitAndNoteAreCutToTheirLengths)
{
    // A note longer than 80 characters, with non-ASCII letters in it.
    const std::string note =
        "Folienkondensator MKP 4,7 µF / 250 V, Toleranz 2 %, Rastermaß 27,5 mm, Länge 31,5 mm, axial";
    const QString path =
        write(QStringLiteral("long.fwd"), fileText({"[Main]", "Build=200500", "[1,1]", "Bauteil=12",
                                                    "Einheit=Mikrofarad!", ("Info=" + note).c_str()}));
    ASSERT_EQ(read(path), FWReadResult::Read);
    // The unit keeps its first ten characters and the note its first 80.
    EXPECT_EQ(document.grid.at(1, 1).unit, "Mikrofarad");
    EXPECT_EQ(document.grid.at(1, 1).note, QString::fromStdString(note).left(80));
    EXPECT_EQ(document.grid.at(1, 1).note.size(), 80);
}

// One Typ line in [Simu], the model before reading, and the model expected after.
struct TypCase {
    const char* line; // nullptr: no Typ key
    DriverModel before;
    DriverModel after;
};

// clang-format off
const TypCase kTypCases[] = {
    {"Typ=1",   DriverModel::Resistive,  DriverModel::Parametric},
    {"Typ=0",   DriverModel::Parametric, DriverModel::Resistive},
    {nullptr,   DriverModel::Parametric, DriverModel::Resistive},  // missing reads as "0"
    {"Typ=Z",   DriverModel::Parametric, DriverModel::Parametric}, // no integer: ignored
    {"Typ=",    DriverModel::Parametric, DriverModel::Parametric},
    {"Typ=2",   DriverModel::Parametric, DriverModel::Parametric}, // no such item: ignored
};
// clang-format on

TEST_F(CrossoverFileTest, ModelChoice)
{
    for (const TypCase& c : kTypCases) {
        // The model is set before each case, so an ignored Typ shows up as no change.
        document.simu.model = c.before;
        // Without a Typ line, the [Simu] section is still present, just empty.
        const QByteArray bytes = c.line ? fileText({"[Simu]", c.line, "[Main]", "Build=200500"})
                                        : fileText({"[Simu]", "[Main]", "Build=200500"});
        const QString path = write(QStringLiteral("typ.fwd"), bytes);
        ASSERT_EQ(read(path), FWReadResult::Read);
        EXPECT_EQ(document.simu.model, c.after) << (c.line ? c.line : "no Typ");
    }
}

TEST_F(CrossoverFileTest, DriverModelTextsReplaceOnlyWhereTheFileHasThem)
{
    // German locale, so the fill-in values below come with a decimal comma.
    LocaleScope locale(LocaleScope::german());
    // Values that the file must either replace or leave alone.
    document.simu.R = QStringLiteral("8");
    document.simu.Qms = QStringLiteral("3,3");
    document.simu.SPL = QStringLiteral("90");
    document.simu.impedanceTable[1] = {QStringLiteral("12000"), QStringLiteral("15")};
    // R and y2 are present but empty, Re is written with a dot, and Qms and SPL are absent.
    const QString path =
        write(QStringLiteral("simu.fwd"),
              fileText({"[Simu]", "R=", "Re=6.3", "Zres=45", "x2=10500", "y2=", "[Main]", "Build=200500"}));
    ASSERT_EQ(read(path), FWReadResult::Read);
    const DriverModelSettings& s = document.simu;
    EXPECT_EQ(s.R, "8");     // empty in the file
    EXPECT_EQ(s.Re, "6.3");  // kept as typed
    EXPECT_EQ(s.Qms, "3,3"); // missing in the file
    EXPECT_EQ(s.Zres, "45");
    // fres is not in the file, so it keeps the fresh document's value.
    EXPECT_EQ(s.fres, "40");
    EXPECT_EQ(s.SPL, "0"); // SPL always takes the file's value, "0" when missing
    EXPECT_EQ(s.impedanceTable[1].frequency, "10500");
    EXPECT_EQ(s.impedanceTable[1].impedance, "15");
    // Empty cells are filled after reading, row 1 from the Re just read.
    EXPECT_EQ(s.impedanceTable[0].frequency, "500");
    // Two decimals and a German comma.
    EXPECT_EQ(s.impedanceTable[0].impedance, "2,10");
    // Row 3 was empty and is filled with 20000 and 20.
    EXPECT_EQ(s.impedanceTable[2].frequency, "20000");
    EXPECT_EQ(s.impedanceTable[2].impedance, "20");
}

// Writing into a path whose parent is a regular file fails for every user, root included.
TEST_F(CrossoverFileTest, AFailedWriteIsReported)
{
    // A regular file, so the path below has a file where its folder should be.
    write(QStringLiteral("plain file"), "x");
    const QString path = folder.file(QStringLiteral("plain file/crossover.fwd"));
    EXPECT_FALSE(writeCrossoverFile(path, fullDocument(), dialogs));
    // A write failure shows one error with the full path on its second line and only an OK button.
    expectMessage(dialogs, QStringLiteral("Fehler beim Schreiben der FW-Datei!\n") + path,
                  UserDialogs::Button::Ok);
}

// A file size limit makes the write itself fail, which no privilege bypasses.
class FileSizeLimit {
public:
    // Lowers the process's soft file size limit to the given number of bytes until this object is
    // destroyed.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // Going past RLIMIT_FSIZE normally raises SIGXFSZ, whose default action ends the process.
        // Ignoring the signal makes the write return an error instead.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Only the soft limit changes and the hard limit stays, so the destructor can raise the
        // soft limit back.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Restores the limit before the signal handling, the reverse of the set-up order.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

TEST_F(CrossoverFileTest, AFailedWriteLeavesThePreviousFileIntact)
{
    // The old file is written before the limit takes effect.
    const QByteArray old = fileText({"[Main]", "Build=200500", "[1,1]", "Bauteil=10", "Wert=8"});
    const QString path = write(QStringLiteral("keep.fwd"), old);
    bool written = true;
    {
        // 64 bytes is far less than the writer output of a full document. The block lifts the
        // limit again before anything is read back.
        FileSizeLimit limit(64);
        written = writeCrossoverFile(path, fullDocument(), dialogs);
    }
    EXPECT_FALSE(written);
    expectMessage(dialogs, QStringLiteral("Fehler beim Schreiben der FW-Datei!\n") + path,
                  UserDialogs::Button::Ok);
    // The earlier file is unchanged byte for byte after the failed save.
    EXPECT_EQ(folder.read(QStringLiteral("keep.fwd")), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"keep.fwd"}); // no temporary left
}

// The shipped samples are what the writer produces, and read without a message.
TEST_F(CrossoverFileTest, ShippedSamplesAreWriterOutput)
{
    // Samples are compared with writer output in the English locale, so they must use decimal
    // dots.
    LocaleScope locale(LocaleScope::english());
    const QDir samples(sourcePath(QStringLiteral("data/samples/crossover")));
    const QStringList names =
        samples.entryList({QStringLiteral("*.fwd"), QStringLiteral("*.fwv")}, QDir::Files);
    // At least two samples are required, so the loop cannot pass by finding none.
    ASSERT_GE(names.size(), 2);
    for (const QString& name : names) {
        FWDocument sample;
        EXPECT_EQ(readCrossoverFile(samples.filePath(name), sample, dialogs), FWReadResult::Read)
            << qPrintable(name);
        // A positive fu shows that the sample was not left at its defaults.
        EXPECT_GT(sample.basis.fu, 0.0f) << qPrintable(name);
        QFile file(samples.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Writing the sample again must reproduce its file byte for byte.
        EXPECT_EQ(savedBytes(sample), file.readAll()) << qPrintable(name);
    }
    EXPECT_TRUE(dialogs.records().empty());
}

} // namespace
