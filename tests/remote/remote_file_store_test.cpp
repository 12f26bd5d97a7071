// The remote file store: list with groups, upload, download, delete and the guards.
#include "catalogue_fixture.h"

#include "remote/remote_file_store.h"

namespace {

// Adds helpers for building a store on the test server and looking up uploaded rows.
class FileStore : public CatalogueTest {
protected:
    RemoteFileStore store()
    {
        // Builds the store from the fixture's config and dialogs and the shared test server's
        // values.
        return RemoteFileStore(config, RemoteTestServer::instance().values(), dialogs);
    }
    int storedId(const QString& path)
    {
        const auto rows = tables->rows("SELECT ID FROM files WHERE FILENAME = ?", {path});
        // Zero when no row has that FILENAME, which the tests read as not stored.
        return rows.isEmpty() ? 0 : rows.first().first().toInt();
    }
};

// Files that come back byte for byte (CR LF lines, the last one ended too).
struct RoundTrip {
    const char* name;
    QByteArray bytes;
    // Expected DATEN text: each line is stored with a leading CR instead of a trailing CR LF, with
    // no line ending at the end.
    const char* stored;
};

void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.name;
}

class FileRoundTrip : public FileStore, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(FileRoundTrip, UploadAndDownloadKeepEveryByte)
{
    const RoundTrip c = GetParam();
    // The FILENAME column holds this full path, which storedId looks up.
    const QString path = folder.write(QString::fromLatin1(c.name), c.bytes);
    RemoteFileStore files = store();
    ASSERT_TRUE(files.uploadFile(path)) << dialogs.texts().join('|').toStdString();
    const int id = storedId(path);
    ASSERT_GT(id, 0);
    const auto row = tables->rows("SELECT DATEN, TYP, NOTE, UserId FROM files WHERE ID = ?", {id}).value(0);
    EXPECT_EQ(row.value(0).toString(), QString::fromUtf8(c.stored));
    // TYP is the extension from the last dot, dot included: "a.fwd" gives ".fwd".
    EXPECT_EQ(row.value(1).toString(),
              QString::fromLatin1(c.name).mid(QString::fromLatin1(c.name).lastIndexOf('.')));
    EXPECT_EQ(row.value(2).toString(), "");
    EXPECT_EQ(row.value(3).toString(), "U1");

    // The download asks for a target path, and the queued input answers it.
    dialogs.queueInput(folder.file("back"));
    ASSERT_TRUE(files.CloudFileDownload(QString::number(id)));
    EXPECT_EQ(folder.read("back"), c.bytes);
    // Allows either no dialog or a single one showing the id.
    EXPECT_TRUE(dialogs.texts().isEmpty() || dialogs.texts() == QStringList({QString::number(id)}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileRoundTrip,
    ::testing::Values(RoundTrip{"a.fwd", "[Basis]\r\nfo=2000\r\n\r\n\r\n[Bauteil]\r\nx=1\r\n",
                                "\r[Basis]\rfo=2000\r\r\r[Bauteil]\rx=1"},
                      RoundTrip{"b.geh", "\r\n\r\n", "\r\r"},
                      RoundTrip{"c.pr", "\r\nfirst line after an empty one\r\n",
                                "\r\rfirst line after an empty one"},
                      RoundTrip{"d.fwd", "Geh\xe4use \x80 9,50\r\n", "\rGehäuse € 9,50"}));

TEST_F(FileStore, SizeLimitAndEmptyFiles)
{
    RemoteFileStore files = store();
    // 4998 + 2 = 5000 bytes are accepted, and one byte more is refused.
    QByteArray exact(4998, 'x');
    exact += "\r\n";
    EXPECT_TRUE(files.uploadFile(folder.write("exact.fwd", exact)));
    EXPECT_FALSE(files.uploadFile(folder.write("larger.fwd", exact + "y")));
    EXPECT_FALSE(files.uploadFile(folder.write("empty.fwd", QByteArray())));
    EXPECT_FALSE(files.uploadFile(folder.file("missing.fwd")));
    // Too large and empty files both give "Upload file invalid!", while a missing file gives
    // "Upload error".
    EXPECT_EQ(dialogs.texts(), QStringList({"Upload file invalid!", "Upload file invalid!", "Upload error"}));
    // Only the 5000-byte file was stored.
    EXPECT_EQ(tables->rows("SELECT COUNT(*) FROM files").value(0).value(0).toInt(), 1);
}

TEST_F(FileStore, ListShowsListedUsersInGroups)
{
    // Slot 2 lists FRIEND. "0" is shared, and STRANGER's file stays hidden.
    config.system.Spkey[2] = QStringLiteral("FRIEND");
    const QVariantList common = {"\rx", "", "12.12.2026 10:00:00"};
    struct Row {
        const char* typ;
        const char* user;
        const char* file;
    };
    // Paths use both Windows and Unix separators. The caption keeps only the file name.
    for (const Row& r : {Row{".pr", "U1", "C:\\Users\\me\\Projekte\\Box.pr"},
                         Row{".geh", "FRIEND", "/home/f/box.geh"}, Row{".FWD", "0", "weiche.FWD"},
                         Row{".txt", "U1", "notes.txt"}, Row{".pr", "STRANGER", "hidden.pr"}})
        ASSERT_TRUE(tables->exec(
            "INSERT INTO files (DATEN, NOTE, Stand, TYP, UserId, FILENAME) VALUES (?, ?, ?, ?, ?, ?)",
            common + QVariantList{r.typ, r.user, r.file}));
    RemoteFileStore files = store();
    const auto entries = files.CloudFilesViewAll();
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 4u);
    QStringList seen;
    for (const CloudFileEntry& e : *entries)
        seen << e.caption + " " + cloudFileGroupCaption(e.group) + " " + e.stand;
    // TYP selects the group caption in any letter case seen here, and an unknown type shows "?".
    EXPECT_EQ(seen,
              QStringList({"Box.pr Project 12.12.2026 10:00:00", "box.geh Enclosure 12.12.2026 10:00:00",
                           "weiche.FWD X-Over 12.12.2026 10:00:00", "notes.txt ? 12.12.2026 10:00:00"}));
}

TEST_F(FileStore, FiftyListedFilesRefuseTheUploadBeforeTheDialog)
{
    RemoteFileStore files = store();
    // Fifty listed files refuse the upload before any file dialog is shown.
    EXPECT_FALSE(files.spCloudFileUploadClick(50));
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Limit cloud files reached. Upload not possible. Delete files first."}));
    dialogs.clear();
    // With 49 files the dialog is reached, and the queued path is uploaded.
    dialogs.queueInput(folder.write("x.pr", "[Projekt]\r\n"));
    EXPECT_TRUE(files.spCloudFileUploadClick(49));
}

TEST_F(FileStore, DownloadOfVanishedRecordAndDeleteByNumberAlone)
{
    ASSERT_TRUE(tables->exec("INSERT INTO files (DATEN, TYP, NOTE, Stand, UserId, FILENAME) VALUES "
                             "('\rx', '.pr', '', 's', 'STRANGER', 'a.pr')"));
    const int id = tables->rows("SELECT ID FROM files").value(0).value(0).toInt();
    RemoteFileStore files = store();
    // Deletion by number alone removes even a STRANGER's file.
    EXPECT_TRUE(files.CloudFileDelete(QString::number(id)));
    EXPECT_TRUE(tables->rows("SELECT ID FROM files").isEmpty());
    EXPECT_FALSE(files.CloudFileDownload(QString::number(id)));
    EXPECT_EQ(dialogs.texts(), QStringList({"File not found for download!"}));
    dialogs.clear();
    // "0" means no selection, so both calls return false silently.
    EXPECT_FALSE(files.CloudFileDownload("0")); // no selection: nothing happens
    EXPECT_FALSE(files.CloudFileDelete("0"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(FileStore, GuardsOfTheSetupAndTheConnection)
{
    const QString path = folder.write("x.pr", "[Projekt]\r\n");
    config.system.CloudSync = 0;
    RemoteFileStore files = store();
    // With the setup switch off, each of these four calls shows the same message once.
    EXPECT_FALSE(files.uploadAllowed(0));
    EXPECT_FALSE(files.CloudFileDownload("1"));
    EXPECT_FALSE(files.CloudFileDelete("1"));
    EXPECT_FALSE(files.CloudFilesViewAll().has_value());
    EXPECT_EQ(dialogs.texts(), QStringList(4, "Cloud service disabled in setup."));

    dialogs.clear();
    config.system.CloudSync = 1;
    config.InternetAvailable = false;
    // With the internet flag off, upload and listing fail silently and store nothing.
    EXPECT_FALSE(files.uploadFile(path));
    EXPECT_FALSE(files.CloudFilesViewAll().has_value());
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(tables->rows("SELECT ID FROM files").isEmpty());

    config.InternetAvailable = true;
    RemoteConnectionValues wrong = RemoteTestServer::instance().values();
    wrong.password = QStringLiteral("wrong");
    // A wrong password gives a specific message for each call.
    RemoteFileStore broken(config, wrong, dialogs);
    EXPECT_FALSE(broken.CloudFilesViewAll().has_value());
    EXPECT_FALSE(broken.uploadFile(path));
    EXPECT_FALSE(broken.CloudFileDelete("3"));
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Can not read cloud files!", "Upload error", "Can not delete file in cloud!"}));
}

} // namespace
