// Hostile input on the command line: files that are no files, numbers far outside any physical
// range, documents that were not read whole, databases that refuse writes, control characters.

#include "shell/win1252_codec.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray crlf(std::initializer_list<const char*> lines)
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return encodeWindows1252(text);
}

class CliHostileInput : public ::testing::Test {
protected:
    CliResult run(QStringList arguments)
    {
        arguments.prepend(QStringLiteral("en"));
        arguments.prepend(QStringLiteral("--lang"));
        return runCorvanaCli(arguments,
                             {QStringLiteral("CORVANA_CONFIG_DIR=") + folder.file("config"),
                              QStringLiteral("CORVANA_DOCUMENTS_DIR=") + folder.file("documents")});
    }
    QString fifo()
    {
        const QString path = folder.file("pipe");
        QDir().mkpath(folder.path());
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
        return path;
    }
    QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    TestFolder folder;
};

// Every reader refuses a device, a FIFO and a folder at once with the same message, instead of
// reading without end or waiting for a writer that never comes.
TEST_F(CliHostileInput, ReadersRefuseWhatIsNoRegularFile)
{
    // Named with a driver file's extension too, as the driver import picks its reader by it.
    const QString pipe = folder.file("pipe.sdrv");
    QDir().mkpath(folder.file("folder.spk"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = folder.file("zero.wdr");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
    const QString dir = folder.file("folder.spk");
    const QStringList names = {QStringLiteral("/dev/zero"), link, pipe, dir};
    const QList<QStringList> commands = {
        {"xover", "show"},
        {"xover", "simulate"},
        {"enclosure", "show"},
        {"project", "show"},
        {"eq", "fit"},
        {"eq", "show"},
        {"curve", "convert"},
        {"db", "articles", "import"},
        {"db", "drivers", "import"},
    };
    for (const QStringList& command : commands) {
        for (const QString& name : names) {
            QStringList arguments = command;
            if (command[1] == QLatin1String("drivers") && name == QLatin1String("/dev/zero"))
                continue; // no driver file's extension
            arguments << name;
            const CliResult r = run(arguments);
            const QString what = command.join(' ') + QLatin1Char(' ') + name;
            EXPECT_EQ(r.status, 1) << qPrintable(what) << qPrintable(r.err);
            if (command.first() == QLatin1String("eq") && command[1] == QLatin1String("show"))
                continue; // eq show has its one message for any setup it cannot open
            EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(name) +
                                       " is not a regular file (a folder, device or pipe) and is not read."))
                << qPrintable(what) << ": " << qPrintable(r.err);
        }
    }
}

// A project names a device as its crossover and enclosure file: the cost calculation reports it
// and ends.
TEST_F(CliHostileInput, DocumentsNamingDevicesAreRefused)
{
    const QString pipe = fifo();
    const QString project =
        folder.write("p.pr", crlf({"[LSP1]", "Treiber=W 170", "FW-Datei=/dev/zero", "[Gehaeuse]",
                                   QString("Datei=" + pipe).toUtf8().constData()}));
    const CliResult r = run({"project", "cost", project});
    EXPECT_EQ(r.status, 1) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("/dev/zero is not a regular file")) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains(pipe + " is not a regular file")) << qPrintable(r.err);
}

// Curve values far outside any physical range are refused when the file is read; the fit ends
// on every curve that is read.
TEST_F(CliHostileInput, CurveRangesAndTheFitEnds)
{
    struct Case {
        const char* name;
        QByteArray text;
        int status;
        const char* message; // nullptr: no refusal
    } cases[] = {
        {"levels-1e30.frd", "100 1e30\n200 3e29\n400 1e30\n", 1,
         "the value 1e+30 lies outside -1e+06 to 1e+06"},
        {"levels-2e7.frd", "100 2e7\n200 2e7\n400 2.0000001e7\n", 1, "the value 2e+07 lies outside"},
        {"frequency-3e9.frd", "100 80\n1000 81\n3000000000 82\n", 1,
         "the frequency 3e+09 Hz lies outside 0 to 1e+07 Hz"},
        {"levels-1e6.frd", "100 999999\n200 999998\n400 999999\n800 1000000\n1600 999997\n", -1, nullptr},
        {"highest-frequency.frd", "10 80\n100 95\n1000 70\n9999999 82\n10000000 90\n", -1, nullptr},
    };
    for (const Case& c : cases) {
        const CliResult r = run({"eq", "fit", folder.write(c.name, c.text)});
        if (c.status >= 0)
            EXPECT_EQ(r.status, c.status) << c.name;
        if (c.message)
            EXPECT_TRUE(r.err.contains(c.message)) << c.name << ": " << qPrintable(r.err);
        else
            EXPECT_FALSE(r.err.contains("lies outside")) << c.name << ": " << qPrintable(r.err);
    }
}

// Adding levels as pressures never overflows into "null".
TEST_F(CliHostileInput, AddDbOfHighLevelsStaysANumber)
{
    const QString a = folder.write("a.frd", "100 999000\n1000 999000\n");
    const QString b = folder.write("b.frd", "100 999000\n1000 998000\n");
    const CliResult r = run({"curve", "math", "add-db", a, b});
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    EXPECT_FALSE(r.out.contains("null")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.startsWith("f_hz,db\n100,999006")) << qPrintable(r.out);
}

// A crossover with a cell that could not be read is no circuit to simulate; and its file is never
// written over with what remains.
TEST_F(CliHostileInput, CrossoverNotReadWholeIsNeitherSimulatedNorOverwritten)
{
    const QByteArray broken =
        crlf({"[Main]", "Build=200500", "[4,2]", "Bauteil=300", "[1,3]", "Bauteil=21", "Wert=1"});
    const QString file = folder.write("broken.fwd", broken);
    struct Case {
        QStringList arguments;
    } cases[] = {
        {{"xover", "simulate", file}},
        {{"xover", "sum", file}},
        {{"xover", "realize", file, "--out", file}},
        {{"xover", "realize", file, "--out",
          QDir(folder.path()).relativeFilePath(file) == "broken.fwd" ? folder.path() + "/./broken.fwd"
                                                                     : file}},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.arguments);
        const QString what = c.arguments.join(' ');
        EXPECT_EQ(r.status, 1) << qPrintable(what);
        EXPECT_EQ(r.out, "") << qPrintable(what);
        EXPECT_TRUE(r.err.contains("error: FW-Edit: Crossover file issue at position 4/2"))
            << qPrintable(r.err);
        EXPECT_EQ(bytesOf(file), broken) << qPrintable(what);
    }
    EXPECT_TRUE(
        run({"xover", "simulate", file}).err.contains(file + " was not read whole; nothing is simulated."));
    EXPECT_TRUE(run({"xover", "realize", file, "--out", file})
                    .err.contains(file + " was not read whole and is not overwritten"));
}

// A database that refuses the write (here: locked by another program) is reported with its own
// message, the import fails, and nothing of the file is stored.
TEST_F(CliHostileInput, RefusedDatabaseWritesAreReported)
{
    ASSERT_EQ(run({"db", "articles", "list"}).status, 0); // provisions the databases
    const QString articles = folder.file("documents/Corvana/database/bauteil_db.db");
    const QString drivers = folder.file("documents/Corvana/database/lsp_db.db");
    ASSERT_TRUE(QFileInfo(articles).isFile());
    struct Case {
        QString database;
        QStringList arguments;
    } cases[] = {
        {articles,
         {"db", "articles", "import", folder.write("a.art", "Corvana\nC;MKP-10;Cap;2.50;Maker;;10\n")}},
        {drivers,
         {"db", "drivers", "import", folder.write("d.wdr", "[Driver]\r\nBrand=Maker\r\nModel=W 1\r\n")}},
    };
    for (const Case& c : cases) {
        const QString connection = QStringLiteral("lock");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(c.database);
            ASSERT_TRUE(db.open());
            QSqlQuery lock(db);
            // Another program writing: reading goes on, every write waits and then fails.
            ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
            const CliResult r = run(c.arguments);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
            EXPECT_EQ(r.status, 1) << qPrintable(r.err);
            EXPECT_TRUE(r.err.contains("database is locked")) << qPrintable(r.err);
            EXPECT_FALSE(r.err.contains("Invalid file data")) << qPrintable(r.err);
        }
        QSqlDatabase::removeDatabase(connection);
    }
    const CliResult list = run({"db", "articles", "list"});
    EXPECT_FALSE(list.out.contains("MKP-10_")) << "nothing stored";
}

// Reading commands leave the configuration alone: no file is created, none is completed.
TEST_F(CliHostileInput, ConfigDumpNeverWritesTheConfiguration)
{
    EXPECT_EQ(run({"config", "dump"}).status, 0);
    EXPECT_FALSE(QFileInfo::exists(folder.file("config/Corvana2.ini")));
    const QByteArray own = "; my notes\r\n[System]\r\nUserId=\"CAFE00112233\"\r\n[Mine]\r\nx = 1\r\n";
    const QString file = folder.write("config/Corvana2.ini", own);
    const CliResult r = run({"config", "dump"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.contains("System/UserId=CAFE00112233\n")) << qPrintable(r.out);
    EXPECT_EQ(bytesOf(file), own);
    // A configuration that is no regular file is reported, and the command fails.
    QFile::remove(file);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file));
    const CliResult device = run({"config", "dump"});
    EXPECT_EQ(device.status, 1);
    EXPECT_TRUE(device.err.contains("is not a regular file")) << qPrintable(device.err);
}

// Control characters from files never reach the terminal raw: imported names lose them, and
// every printed line shows them escaped.
TEST_F(CliHostileInput, ControlCharactersNeverReachTheTerminal)
{
    const QString wdr =
        folder.write("evil.wdr", "[Driver]\r\nBrand=Evil\r\nModel=W1\x1b]2;title\x07\x1b[2J\r\nfs=40\r\n");
    CliResult r = run({"db", "drivers", "import", wdr});
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    r = run({"db", "drivers", "list"});
    bool found = false;
    for (const QJsonValue& v : QJsonDocument::fromJson(r.out.toUtf8()).array()) {
        const QString name = v.toObject().value("BEZ").toString();
        if (name.startsWith("W1")) {
            found = true;
            EXPECT_EQ(name, "W1]2;TITLE[2J"); // upper case as every imported name
        }
    }
    EXPECT_TRUE(found);

    // A message naming a file with control characters shows them escaped.
    r = run({"curve", "convert", folder.path() + "/a\x1b[31mred" + QChar(0x9b) + "x.frd"});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.err.contains(QChar(0x1b))) << qPrintable(r.err);
    EXPECT_FALSE(r.err.contains(QChar(0x9b))) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("/a\\x1b[31mred\\u009bx.frd")) << qPrintable(r.err);
    r = run({"text", "303"});
    EXPECT_EQ(r.out, "Quit program?\n"); // tab and line feed stay as they are
}

} // namespace
