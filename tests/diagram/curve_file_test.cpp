/*
 * Tests of the curve file reader and writer and of moving curves between files and channels.
 * parseCurveText turns raw bytes into a CurveData of x, y and optional phase vectors, or fills a
 * CurveParseError with a line and a reason. readCurveFile and writeCurveFile add file access and
 * report each failure as one dialog message prefixed by the path. importCurveIntoChannel and
 * exportChannel connect a file with a numbered channel of a DiagramModel. A refused import must
 * leave the channel, the current channel and the phase output as they were.
 */
#include "diagram/curve_file.h"
#include "diagram/diagram_model.h"
#include "shell/language_texts.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// rule only labels failure output; x, y and phase must match the parsed result exactly.
struct ReaderCase {
    const char* rule;
    QByteArray bytes;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> phase; // empty: the file has no phase column
};

// Each QChar is written as two bytes, low byte first, so '2' (0x0032) becomes 32 00.
QByteArray utf16WithBom(const QString& text)
{
    // The byte-order mark of little-endian UTF-16.
    QByteArray bytes("\xFF\xFE");
    for (QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

// Lines that do not parse are skipped as a header only before the first data point; kBadInput
// shows the same kind of text after data is an error. Commas act as decimal commas with semicolons
// or runs of blanks, and as separators in "20,1,2".
std::vector<ReaderCase> readerCases()
{
    return {
        {"comment lines of every kind",
         "* a\n# b\n; c\n' d\n\" e\n20 1 2\n30 3 4\n",
         {20, 30},
         {1, 3},
         {2, 4}},
        {"a long header of a measurement program",
         "Measurement: Woofer 1 m\r\nSmoothing: 1/48 octave\r\nStart Frequency: 2.000 Hz\r\n"
         "Freq(Hz) SPL(dB) Phase(degrees)\r\n20.000 85.1 -10.5\r\n20.5 85.2 -10.25\r\n",
         {20, 20.5},
         {85.1, 85.2},
         {-10.5, -10.25}},
        {"blank lines anywhere", "\n   \n20 1 2\n\n\t\n30 3 4\n\n\n", {20, 30}, {1, 3}, {2, 4}},
        {"tabs", "20\t1\t2\n30\t3\t4\n", {20, 30}, {1, 3}, {2, 4}},
        {"commas", "20,1,2\n30,3,4\n", {20, 30}, {1, 3}, {2, 4}},
        {"commas with blanks", "20, 1, 2\n30 ,3 ,4\n", {20, 30}, {1, 3}, {2, 4}},
        {"semicolons with decimal commas", "20;1,5;-2,25\n30;3,5;4\n", {20, 30}, {1.5, 3.5}, {-2.25, 4}},
        {"decimal commas between blanks",
         "20,5  85,25  -12,5\n1000,5\t90\t0\n",
         {20.5, 1000.5},
         {85.25, 90},
         {-12.5, 0}},
        {"no phase column", "20 85\n30 86\n", {20, 30}, {85, 86}, {}},
        {"a phase on some lines only counts for none", "20 85 1\n30 86\n", {20, 30}, {85, 86}, {}},
        {"extra columns", "20 85 -10 99 note\n30 86 -11 98 note\n", {20, 30}, {85, 86}, {-10, -11}},
        {"carriage returns alone", "* x\r20 1 2\r30 3 4\r", {20, 30}, {1, 3}, {2, 4}},
        {"exponents", "2.0E+01 8.5e1\n3e1 86\n", {20, 30}, {85, 86}, {}},
        {"0 Hz first", "0 -50\n10 80\n", {0, 10}, {-50, 80}, {}},
        {"UTF-8 byte-order mark",
         "\xEF\xBB\xBF"
         "20 1\n30 2\n",
         {20, 30},
         {1, 2},
         {}},
        {"UTF-16 with byte-order mark",
         utf16WithBom("* Kopf\r\n20\t1\t2\r\n30\t3\t4\r\n"),
         {20, 30},
         {1, 3},
         {2, 4}},
    };
}

TEST(CurveFileReader, RealFilesRead)
{
    // Each case runs under an English and a German locale, so the result must not depend on the
    // locale's decimal separator.
    for (const QLocale& locale : {LocaleScope::english(), LocaleScope::german()}) {
        LocaleScope scope(locale);
        for (const ReaderCase& c : readerCases()) {
            CurveParseError error;
            // error's line and reason appear only in the failure message.
            const std::optional<CurveData> curve = parseCurveText(c.bytes, &error);
            ASSERT_TRUE(curve.has_value())
                << c.rule << ": line " << error.line << " " << error.reason.toStdString();
            EXPECT_EQ(curve->x, c.x) << c.rule;
            EXPECT_EQ(curve->y, c.y) << c.rule;
            EXPECT_EQ(curve->phase, c.phase) << c.rule;
        }
    }
}

struct BadCase {
    const char* bytes;
    int line;
    const char* reason;
};

// clang-format off
const BadCase kBadInput[] = {
    //  file                          line  reason
    {"20 85\n10 80\n",               2,    "the frequency 10 Hz is not above the frequency before it (20 Hz)"},
    {"* h\n20 85\n20 80\n",          3,    "the frequency 20 Hz is not above the frequency before it (20 Hz)"},
    {"20 85\n30 86\nabc def\n",      3,    "expected a frequency and a value, found \"abc def\""},
    {"20 85\n30\n",                  2,    "expected a frequency and a value, found \"30\""},
    {"20 85\n30 8x5\n",              2,    "expected a frequency and a value, found \"30 8x5\""},
    {"Header\n-5 80\n",              2,    "negative frequency -5 Hz"},
    {"20 1e40\n",                    1,    "the number 1e+40 is out of range"},
    {"",                             0,    "no frequency points found"},
    {"* only comments\nand a header\n", 0, "no frequency points found"},
};
// clang-format on

TEST(CurveFileReader, BadInputNamesFileAndLine)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    for (const BadCase& c : kBadInput) {
        CurveParseError error;
        EXPECT_FALSE(parseCurveText(c.bytes, &error).has_value()) << c.bytes;
        EXPECT_EQ(error.line, c.line) << c.bytes;
        EXPECT_EQ(error.reason, c.reason) << c.bytes;
    }
    // The file name holds a space and a non-ASCII letter. The message is the native path, then ",
    // line N: " and the reason.
    const QString path = folder.write("Tief Töner.frd", "20 85\n10 80\n");
    dialogs.clear();
    EXPECT_FALSE(readCurveFile(path, dialogs).has_value());
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::ErrorBox);
    EXPECT_EQ(dialogs.records()[0].text,
              QDir::toNativeSeparators(path) +
                  ", line 2: the frequency 10 Hz is not above the frequency before it (20 Hz)");

    const QString empty = folder.write("leer.frd", "");
    dialogs.clear();
    EXPECT_FALSE(readCurveFile(empty, dialogs).has_value());
    // With no line to blame, only ": " and the reason follow the path.
    EXPECT_EQ(dialogs.texts(), QStringList({empty + ": no frequency points found"}));

    dialogs.clear();
    // For a missing file the message starts with "Cannot read <path>: "; the system's reason after
    // it is not checked.
    EXPECT_FALSE(readCurveFile(folder.file("fehlt.frd"), dialogs).has_value());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Cannot read " + folder.file("fehlt.frd") + ": "));
}

TEST(CurveFileReader, GermanMessages)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    // Loading DE.txt turns messages German until unload. Unload comes before the check, so later
    // tests see English again.
    ASSERT_TRUE(languageTexts().load(sourcePath("data/DE.txt"), true, dialogs));
    const QString path = folder.write("a.frd", "20 85\n10 80\n");
    const QString bad = folder.write("b.zma", "20 85\nohm\n");
    readCurveFile(path, dialogs);
    readCurveFile(bad, dialogs);
    languageTexts().unload();
    EXPECT_EQ(dialogs.texts(),
              QStringList({path + ", Zeile 2: die Frequenz 10 Hz liegt nicht über der vorigen (20 Hz)",
                           bad + ", Zeile 2: Frequenz und Wert erwartet, gefunden: \"ohm\""}));
}

// Each extension is written and read back, with and without phase, and curveFileKindOf picks the
// kind from the path. All values are exact in binary (0.125, 179.75), so exact comparison holds
// after the round trip.
TEST(CurveFileWriter, RoundTripsOfEveryKind)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    CurveData curve;
    curve.x = {20, 20.5, 1000, 19999.5};
    curve.y = {85.25, -3.5, 90, 0.125};
    curve.phase = {-180, 45.5, 0, 179.75};
    CurveData noPhase = curve;
    noPhase.phase.clear();
    for (const char* name : {"kurve.frd", "kurve.zma", "kurve.csv", "kurve.txt"}) {
        for (const CurveData& c : {curve, noPhase}) {
            const QString path = folder.file(name);
            ASSERT_TRUE(writeCurveFile(path, c, curveFileKindOf(path), dialogs, "Woofer\nleft")) << name;
            const std::optional<CurveData> back = readCurveFile(path, dialogs);
            ASSERT_TRUE(back.has_value()) << name;
            EXPECT_EQ(back->x, c.x) << name;
            EXPECT_EQ(back->y, c.y) << name;
            EXPECT_EQ(back->phase, c.phase) << name;
        }
    }
    // None of these writes or reads showed a message.
    EXPECT_TRUE(dialogs.records().empty());
    CurveData two;
    two.x = {20, 20000};
    two.y = {85.25, -3.5};
    two.phase = {-180, 45.5};
    // The two-line title becomes one comment line, with the newline turned into a space. Then come
    // a tab-separated header, CRLF line ends and numbers without trailing zeros (20, not 20.000).
    writeCurveFile(folder.file("a.frd"), two, CurveFileKind::Frd, dialogs, "Woofer\nleft");
    EXPECT_EQ(folder.read("a.frd").toStdString(),
              "* Woofer left\r\n* Freq(Hz)\tSPL(dB)\tPhase(deg)\r\n20\t85.25\t-180\r\n20000\t-3.5\t45.5\r\n");
    two.phase.clear();
    // With no title, the Zma file starts at the column header; an empty phase drops the phase
    // column.
    writeCurveFile(folder.file("a.zma"), two, CurveFileKind::Zma, dialogs);
    EXPECT_EQ(folder.read("a.zma").toStdString(), "* Freq(Hz)\tZ(Ohm)\r\n20\t85.25\r\n20000\t-3.5\r\n");
    two.phase = {0.1, 1e-7};
    // Csv skips the title, puts the unit name in the header, and writes 1e-7 as 0.0000001, without
    // an exponent.
    writeCurveFile(folder.file("a.csv"), two, CurveFileKind::Csv, dialogs, "ignored", "ohm");
    EXPECT_EQ(folder.read("a.csv").toStdString(),
              "f_hz,ohm,phase_deg\r\n20,85.25,0.1\r\n20000,-3.5,0.0000001\r\n");
}

TEST(CurveFileWriter, FailureIsReported)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    // The folder "fehlt" does not exist, so the write fails with one message starting "Cannot
    // write <path>: ".
    const QString path = folder.file("fehlt/a.frd");
    EXPECT_FALSE(writeCurveFile(path, CurveData{{20}, {1}, {}}, CurveFileKind::Frd, dialogs));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Cannot write " + path + ": "));
}

TEST(CurveFileChannels, ImportAndExportWithPhase)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    auto diagram = DiagramModel::create();
    int shown = 0;
    diagram->onShow = [&shown] { ++shown; };
    tdata& source = diagram->channel(2);
    // The phase lives in a separate array handed to exportChannel.
    std::array<float, maxCurvePoints> phase{}; // as one channel of the crossover's phase store
    for (int i = 0; i < 100; ++i) {
        source.DATAx[i] = 20.0f + 10.0f * i;
        source.DATAy[i] = 80.0f + 0.1f * i;
        phase[i] = -1.5f * i;
    }
    source.DATAxCount = 100;
    source.setShortText("Mittelton");
    const QString file = folder.file("mittel.frd");
    // The channel's short text becomes the file's comment title.
    ASSERT_TRUE(exportChannel(*diagram, 2, file, dialogs, phase));
    EXPECT_TRUE(folder.read("mittel.frd").startsWith("* Mittelton\r\n"));

    std::vector<double> read;
    // Import into channel 5 copies the points and sends the phase into read. It names the channel
    // after the file's base name, shows it, makes it current and asks for one redraw.
    ASSERT_TRUE(importCurveIntoChannel(*diagram, 5, file, dialogs, &read));
    const tdata& target = diagram->channel(5);
    ASSERT_EQ(target.DATAxCount, 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(target.DATAx[i], source.DATAx[i]);
        EXPECT_EQ(target.DATAy[i], source.DATAy[i]);
        // The phase was written from floats, so it is compared after narrowing back to float.
        EXPECT_EQ(static_cast<float>(read[i]), phase[i]);
    }
    EXPECT_EQ(target.DATASHORTTXT, "mittel");
    EXPECT_TRUE(target.DATAVISIBLE);
    EXPECT_EQ(diagram->xykanal, 5);
    EXPECT_EQ(shown, 1);

    // Exporting an empty channel is refused with a message, and no file is created.
    EXPECT_FALSE(exportChannel(*diagram, 3, folder.file("leer.frd"), dialogs));
    EXPECT_EQ(dialogs.texts(), QStringList({"Channel 3 is empty, there is nothing to export."}));
    EXPECT_FALSE(QFile::exists(folder.file("leer.frd")));
}

TEST(CurveFileChannels, RefusedImportChangesNothing)
{
    TestFolder folder;
    ScriptedDialogs dialogs;
    auto diagram = DiagramModel::create();
    int shown = 0;
    diagram->onShow = [&shown] { ++shown; };
    tdata& c = diagram->channel(4);
    c.DATAx[0] = 100;
    c.DATAx[1] = 200;
    c.DATAy[0] = 1;
    c.DATAy[1] = 2;
    c.DATAxCount = 2;
    c.setShortText("alt");
    // A copy of the channel, to prove the refused imports wrote nothing.
    const tdata before = c;

    QByteArray big;
    // Lines with x 1 to 32769, one more than a channel holds.
    for (int i = 1; i <= maxCurvePoints + 1; ++i)
        big += QByteArray::number(i) + " 80\n";
    const QString tooMany = folder.write("gross.frd", big);
    const QString damaged = folder.write("kaputt.frd", "20 80\n30 81\n25 82\n");
    std::vector<double> phase = {1, 2, 3};
    EXPECT_FALSE(importCurveIntoChannel(*diagram, 4, tooMany, dialogs, &phase));
    EXPECT_FALSE(importCurveIntoChannel(*diagram, 4, damaged, dialogs, &phase));
    EXPECT_EQ(dialogs.texts(),
              QStringList(
                  {tooMany + " holds 32769 points; a channel holds at most 32768.",
                   damaged + ", line 3: the frequency 25 Hz is not above the frequency before it (30 Hz)"}));
    // After both refusals, the points, count, name, current channel, phase vector and redraw count
    // are all as before.
    EXPECT_EQ(c.DATAxCount, 2u);
    EXPECT_EQ(c.DATAx[0], before.DATAx[0]);
    EXPECT_EQ(c.DATAy[1], before.DATAy[1]);
    EXPECT_EQ(c.DATAx[2], before.DATAx[2]);
    EXPECT_EQ(c.DATASHORTTXT, "alt");
    EXPECT_EQ(diagram->xykanal, 1);
    EXPECT_EQ(phase, std::vector<double>({1, 2, 3}));
    EXPECT_EQ(shown, 0);

    // A channel's worth exactly fits.
    big.chop(big.size() - big.lastIndexOf('\n', big.size() - 2) - 1);
    ASSERT_TRUE(importCurveIntoChannel(*diagram, 4, folder.write("voll.frd", big), dialogs));
    EXPECT_EQ(c.DATAxCount, static_cast<std::uint32_t>(maxCurvePoints));
    // No phase pointer is passed, so phase still holds {1, 2, 3}.
    EXPECT_FALSE(phase.empty());
}

} // namespace
