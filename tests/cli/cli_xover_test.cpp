/*
 * Tests the xover show command, which reads a crossover file and prints it as one line of JSON.
 * Input files are written as CRLF lines encoded to Windows-1252, and each run gets its own config
 * and documents folders through environment variables. The cases are: a full document printed as
 * read with its empty fields filled; two refused inputs (an old build number and a missing file)
 * that print the format message and exit with status 1; and a file with an unreadable cell whose
 * readable cells are still printed while the run fails.
 */
#include "shell/win1252_codec.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Every line, the last included, ends in CRLF, and the whole text is encoded as Windows-1252
// rather than UTF-8.
QByteArray fileText(std::initializer_list<const char*> lines)
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return encodeWindows1252(text);
}

class XoverShow : public ::testing::Test {
protected:
    // The folders are passed as environment variables, not as options, and both lie inside this
    // test's own TestFolder.
    CliResult show(const QString& path)
    {
        return runCorvanaCli(
            {QStringLiteral("xover"), QStringLiteral("show"), path},
            {QStringLiteral("CORVANA_CONFIG_DIR=") + folder.file(QStringLiteral("config")),
             QStringLiteral("CORVANA_DOCUMENTS_DIR=") + folder.file(QStringLiteral("documents"))});
    }
    TestFolder folder;
};

TEST_F(XoverShow, PrintsTheDocumentAsRead)
{
    // Reading rules shown by the expected output: "fu=2500,4" prints as 2500, while both "1,02"
    // and "3.98" are read as numbers. Preis stays the string "12,40". FW-Typ fills both Filtertyp
    // and filterTypeByte. The cell without Ausrichtung gets orientation 0, the cell without Wert2
    // gets value2 1, and G becomes position.
    const QString path =
        folder.write(QStringLiteral("Tiefpass ö.fwd"), fileText({"[Simu]",
                                                                 "R=8",
                                                                 "Re=6,2",
                                                                 "Typ=1",
                                                                 "x2=9000",
                                                                 "y2=21.5",
                                                                 "[Main]",
                                                                 "Build=200500",
                                                                 "FW-Typ=2",
                                                                 "fu=2500,4",
                                                                 "Zo=8",
                                                                 "Z=8",
                                                                 "dB=-3",
                                                                 "LSP-Bezeichnung=Wöofer \"8\"",
                                                                 "Preis=12,40",
                                                                 "Polung=1",
                                                                 "Filterart=5",
                                                                 "FilterOrd=12",
                                                                 "[4,3]",
                                                                 "Bauteil=12",
                                                                 "Ausrichtung=1",
                                                                 "Index=1",
                                                                 "Wert=3.98",
                                                                 "Einheit=µF",
                                                                 "Info=MKP \"3,9\" µF",
                                                                 "G=2",
                                                                 "[2,1]",
                                                                 "Bauteil=11",
                                                                 "Index=1",
                                                                 "Wert=1,02",
                                                                 "Wert2=350",
                                                                 "Einheit=mH",
                                                                 "Info=Luftspule 1,0 mm",
                                                                 "G=1"}));
    const CliResult result = show(path);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The table's empty cells are filled as the editor fills them; row 1 is Re / 3.
    EXPECT_EQ(
        result.out,
        "{\"basis\":{\"fo\":0,\"fu\":2500,\"Zo\":8,\"Zu\":8,\"db\":-3,\"Lsp_Name\":\"Wöofer \\\"8\\\"\","
        "\"Preis\":\"12,40\",\"Polung\":1,\"Filterart\":5,\"Filtertyp\":2,\"FilterOrdnungdB\":12},"
        "\"filterTypeByte\":2,"
        "\"simu\":{\"R\":\"8\",\"Re\":\"6,2\",\"Qms\":\"5\",\"Zres\":\"33\",\"fres\":\"40\","
        "\"Typ\":1,\"SPL\":\"0\","
        "\"table\":[[\"500\",\"2.07\"],[\"9000\",\"21.5\"],[\"20000\",\"20\"]]},"
        "\"cells\":["
        "{\"col\":2,\"row\":1,\"kind\":11,\"number\":1,\"value\":1.02,\"value2\":350,\"unit\":\"mH\","
        "\"orientation\":0,\"note\":\"Luftspule 1,0 mm\",\"position\":1},"
        "{\"col\":4,\"row\":3,\"kind\":12,\"number\":1,\"value\":3.98,\"value2\":1,\"unit\":\"µF\","
        "\"orientation\":1,\"note\":\"MKP \\\"3,9\\\" µF\",\"position\":2}]}\n");
}

// A case is either a file body to write or nullptr, in which case the path is only named and never
// created.
struct RefusedCase {
    const char* name;
    const char* content; // nullptr: no file
};

// Build 200499 is one below the 200500 that every readable file here uses.
const RefusedCase kRefusedCases[] = {
    {"OldBuild", "[Main]\r\nBuild=200499\r\n[1,1]\r\nBauteil=10\r\n"},
    {"NoFile", nullptr},
};

class XoverShowRefused : public XoverShow, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(XoverShowRefused, ExitsWithTheFormatMessage)
{
    const QString path = GetParam().content ? folder.write(QStringLiteral("alt.fwd"), GetParam().content)
                                            : folder.file(QStringLiteral("alt.fwd"));
    const CliResult result = show(path);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "error: Invalid crossover file format. File can not be opened!\n");
}

INSTANTIATE_TEST_SUITE_P(Files, XoverShowRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The readable part is still shown, but the run fails because an error was reported.
TEST_F(XoverShow, AnUnreadableCellIsReportedAndFails)
{
    const QString path =
        folder.write(QStringLiteral("broken.fwd"),
                     fileText({"[Main]", "Build=200500", "[4,2]", "Bauteil=300", "[1,3]", "Bauteil=21"}));
    const CliResult result = show(path);
    EXPECT_EQ(result.status, 1);
    // The message names the unread cell by its column/row, 4/2, and the cell that was read still
    // appears in the output.
    EXPECT_EQ(result.err, "error: FW-Edit: Crossover file issue at position 4/2\n");
    EXPECT_TRUE(result.out.contains("\"cells\":[{\"col\":1,\"row\":3,\"kind\":21,"))
        << qPrintable(result.out);
}

} // namespace
