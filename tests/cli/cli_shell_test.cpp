/*
 * Checks the program's general commands (number, text, config dump, provision) and that wrong
 * usage exits with status 2. The fixture's run appends --config-dir and --documents-dir pointing
 * into the test folder, while the number test calls runCorvanaCli directly without them. Together
 * the tests cover locale-dependent number output, message lookup in English and German, reading an
 * ini file, and setting up the documents folders.
 */
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

class CliShellTest : public ::testing::Test {
protected:
    // The directory options go after the command and its arguments, so the program must accept
    // options in any position.
    CliResult run(QStringList args, const QStringList& env = {})
    {
        args << "--config-dir" << folder.file("config") << "--documents-dir" << folder.file("docs");
        return runCorvanaCli(args, env);
    }
    TestFolder folder;
};

TEST_F(CliShellTest, NumberNormalisesInTheUsersLocale)
{
    struct Case {
        const char* lang;
        const char* text;
        const char* decimals;
        const char* out;
    } cases[] = {
        {"en_US.UTF-8", "0,707", "3", "0.707\n"},
        {"de_DE.UTF-8", "0.707", "3", "0,707\n"},
        {"en_US.UTF-8", "-4,5", "1", "-4.5\n"},
        {"en_US.UTF-8", "zwei", "2", "ERROR\n"},
    };
    for (const Case& c : cases) {
        // CORVANA_LANG=en fixes the message language while LC_ALL alone picks the decimal mark,
        // for example "0,707" under en_US prints "0.707".
        const CliResult r = runCorvanaCli({"number", c.text, c.decimals},
                                          {QStringLiteral("LC_ALL=") + c.lang, "CORVANA_LANG=en"});
        EXPECT_EQ(r.status, 0) << c.text;
        EXPECT_EQ(r.out, c.out) << c.text;
        EXPECT_EQ(r.err, "") << c.text;
    }
}

TEST_F(CliShellTest, TextInBothLanguages)
{
    EXPECT_EQ(run({"text", "303"}).out, "Quit program?\n");
    EXPECT_EQ(run({"--lang", "de", "text", "303"}).out, "Programm beenden?\n");
    EXPECT_EQ(run({"text", "303", "--lang", "de"}).out, "Programm beenden?\n"); // options anywhere
    // An unknown text id is a runtime failure, status 1, not a usage error.
    const CliResult unknown = run({"text", "99999"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "error: No text with id 99999\n");
}

TEST_F(CliShellTest, ConfigDumpReadsLikeTheDesktopProgram)
{
    // The database entry is a bare file name. The dump shows it resolved into the documents
    // folder: "lsp_db.db" becomes "<docs>/Corvana/database/lsp_db.db".
    folder.write("config/Corvana2.ini",
                 "[System]\nUserId=CAFE00112233\nSpkey1=CAFE00112233\n[Datenbank]\nDatei=lsp_db.db\n");
    const CliResult r = run({"config", "dump"});
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.first().startsWith("/path="));
    EXPECT_TRUE(lines.contains("System/UserId=CAFE00112233"));
    EXPECT_TRUE(lines.contains("Datenbank/Datei=" + folder.file("docs") + "/Corvana/database/lsp_db.db"));
    // The ini file holds no EQ section, so this last line shows that the dump also lists keys that
    // are not in the file.
    EXPECT_EQ(lines.last(), "EQ/DCX2496 In2=8");
}

TEST_F(CliShellTest, WrongUsageExitsWithTwo)
{
    struct Case {
        QStringList args;
        const char* err;
    } cases[] = {
        {{"number", "1"}, "error: usage: corvana-cli number TEXT DECIMALS\n"},
        {{"number", "1", "x"}, "error: decimals must be a whole number from 0 to 20: x\n"},
        {{"text", "303", "--bogus"}, nullptr},
        {{"frobnicate"}, nullptr},
        {{"--lang", "fr", "text", "303"}, "error: --lang takes en or de\n"},
    };
    // A case with a null message only checks the "error: " prefix, for messages the test does not
    // pin down.
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << qPrintable(c.args.join(' '));
        if (c.err)
            EXPECT_EQ(r.err, c.err);
        else
            EXPECT_TRUE(r.err.startsWith("error: ")) << qPrintable(r.err);
    }
}

TEST_F(CliShellTest, ProvisionSetsUpTheDocumentsFolder)
{
    const CliResult r = run({"provision"});
    EXPECT_EQ(r.status, 0) << qPrintable(r.err);
    for (const char* sub : {"project", "enclosure", "crossover", "PDF files", "database"})
        EXPECT_TRUE(QFileInfo(folder.file("docs/Corvana/") + sub).isDir()) << sub;
    // A second run copies nothing again.
    EXPECT_EQ(run({"provision"}).out, "");
}

} // namespace
