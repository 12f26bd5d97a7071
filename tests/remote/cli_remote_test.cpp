// corvana-cli sync and cloud against the test server.
#include "catalogue_fixture.h"

#include <QDir>

namespace {

// Runs the CLI as a separate process whose configuration file is written into the test folder and
// names the same local catalogues and remote tables as the fixture.
class CliRemote : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        const RemoteConnectionValues v = RemoteTestServer::instance().values();
        // The text gets the two local catalogue files and the test server's connection values. The
        // port is an integer and needs its own arg() call, so the placeholders are filled as %1 to
        // %3, then %4, then %5 to %7.
        ini = QStringLiteral("[System]\r\nUserId=U1\r\n[Datenbank]\r\nDatei=%1\r\n[BauteilDB]\r\nDatei=%2\r\n"
                             "[Remote]\r\nServer=%3\r\nPort=%4\r\nDatabase=%5\r\nUser=%6\r\nPassword=%7\r\n")
                  .arg(localFile(SyncCatalogue::Drivers), localFile(SyncCatalogue::Articles), v.server)
                  .arg(v.port)
                  .arg(v.database, v.user, v.password);
        folder.write("config/Corvana2.ini", ini.toUtf8());
        QDir().mkpath(folder.file("documents"));
    }
    CliResult cli(const QStringList& arguments)
    {
        // The two environment variables send the CLI to the test's config and documents folders
        // instead of the user's.
        return runCorvanaCli(arguments, {"CORVANA_CONFIG_DIR=" + folder.file("config"),
                                         "CORVANA_DOCUMENTS_DIR=" + folder.file("documents")});
    }
    QString ini;
};

TEST_F(CliRemote, SyncDriversAndArticles)
{
    // The driver exists only locally, so one record is examined and uploaded. The article exists
    // only remotely, under another user, and is downloaded.
    addLocal(SyncCatalogue::Drivers, {{"Woofer", "2026-12-01T10:00:00"}});
    addRemote(SyncCatalogue::Articles, {{"C-1", "2026-12-01T10:00:00", "0"}});
    const CliResult drivers = cli({"sync", "drivers"});
    EXPECT_EQ(drivers.status, 0) << drivers.err.toStdString();
    EXPECT_EQ(drivers.err, "");
    EXPECT_EQ(drivers.out, "{\"outcome\":\"done\",\"downloaded\":0,\"replacedLocal\":0,\"replacedRemote\":0,"
                           "\"uploaded\":1,\"trashed\":0,\"examined\":1}\n");
    const CliResult articles = cli({"sync", "articles"});
    EXPECT_EQ(articles.status, 0) << articles.err.toStdString();
    EXPECT_EQ(local(SyncCatalogue::Articles).keys(), QStringList({"C-1"}));
    // An unknown catalogue name is a usage error and exits with status 2, unlike the status 1 used
    // for runtime errors.
    EXPECT_EQ(cli({"sync", "parts"}).status, 2);
}

TEST_F(CliRemote, CloudUploadListDownloadDelete)
{
    // A blank line inside the file checks that the download returns the uploaded bytes unchanged.
    const QByteArray bytes = "[Projekt]\r\n\r\nWege=2\r\n";
    const QString path = folder.write("Box.pr", bytes);
    const CliResult upload = cli({"cloud", "upload", path});
    ASSERT_EQ(upload.status, 0) << upload.err.toStdString();
    // SetUp emptied the files table, so the upload's row is the only one.
    const int id = tables->rows("SELECT ID FROM files").value(0).value(0).toInt();
    const CliResult list = cli({"cloud", "list"});
    EXPECT_EQ(list.status, 0);
    // The listing gives the full path as FILENAME and the extension as TYP. Only the start and the
    // end of the text are compared, because the stored Stand differs on each run.
    EXPECT_TRUE(list.out.startsWith(
        QStringLiteral("[{\"ID\":%1,\"FILENAME\":\"%2\",\"TYP\":\".pr\",\"Stand\":\"").arg(id).arg(path)))
        << list.out.toStdString();
    EXPECT_TRUE(list.out.endsWith("\"UserId\":\"U1\"}]\n")) << list.out.toStdString();

    EXPECT_EQ(cli({"cloud", "download", QString::number(id), folder.file("copy.pr")}).status, 0);
    EXPECT_EQ(folder.read("copy.pr"), bytes);
    EXPECT_EQ(cli({"cloud", "delete", QString::number(id)}).status, 0);
    const CliResult gone = cli({"cloud", "download", QString::number(id), folder.file("again.pr")});
    EXPECT_EQ(gone.status, 1);
    EXPECT_EQ(gone.err, "error: File not found for download!\n");
    // A non-numeric ID is rejected as a usage error with status 2.
    EXPECT_EQ(cli({"cloud", "delete", "x"}).status, 2);
}

TEST_F(CliRemote, WithoutRemoteSectionOrServer)
{
    // A configuration without a Remote section makes the command fail with status 1.
    folder.write("config/Corvana2.ini", "[System]\r\nUserId=U1\r\n");
    const CliResult none = cli({"cloud", "list"});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.startsWith("error: no remote database configured")) << none.err.toStdString();

    const QString port = QStringLiteral("Port=%1").arg(RemoteTestServer::instance().values().port);
    // Replacing the port with 1 leaves the server unreachable. The sync then reports a lost
    // internet connection instead of a database error.
    folder.write("config/Corvana2.ini", QString(ini).replace(port, "Port=1").toUtf8());
    const CliResult unreachable = cli({"sync", "drivers"});
    EXPECT_EQ(unreachable.status, 1);
    EXPECT_EQ(unreachable.err,
              "error: Internet connection disconnected! Sync with cloud disabled. Re-enable it in "
              "Setup after solving internet connection issues \n");
}

} // namespace
