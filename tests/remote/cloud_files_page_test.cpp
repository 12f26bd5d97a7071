// The "Cloud Files" page of the project window, driven by clicks against the test server.
#include "remote_test_server.h"

#include "project/project_document.h"
#include "project/ui/cloud_files_page.h"
#include "shell/busy_cursor.h"
#include "shell/scripted_dialogs.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

using Kind = ScriptedDialogs::RecordKind;

// The text every cloud button is expected to show when cloud sync is switched off in the setup.
const QString disabled = QStringLiteral("Cloud service disabled in setup.");

// Remembers whether the busy cursor showed while a file dialog was open.
class CursorWatchingDialogs : public ScriptedDialogs {
public:
    std::optional<QString> openFileName(const QString& caption, const QString& directory,
                                        const QString& filter) override
    {
        // The test expects false here each time: the page must clear its busy cursor before it
        // asks for a file.
        busyAtDialog << isBusy();
        return ScriptedDialogs::openFileName(caption, directory, filter);
    }
    std::optional<QString> saveFileName(const QString& caption, const QString& directory,
                                        const QString& filter) override
    {
        busyAtDialog << isBusy();
        return ScriptedDialogs::saveFileName(caption, directory, filter);
    }
    QList<bool> busyAtDialog;
};

class CloudPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page is a widget, so the tests need a QApplication instead of a plain
        // QCoreApplication.
        ASSERT_TRUE(qobject_cast<QApplication*>(QCoreApplication::instance()));
        tables = std::make_unique<RemoteTables>();
        ASSERT_TRUE(tables->ok()) << tables->error().toStdString();
        ASSERT_TRUE(tables->exec(QStringLiteral("DELETE FROM files"))) << tables->error().toStdString();
        config.system.CloudSync = 1;
        config.system.UserId = QStringLiteral("U1");
        config.InternetAvailable = true;
        // The project, crossover and enclosure paths all point at the test folder.
        config.projekt.Pfad = folder.path();
        config.fwEditor.Pfad = folder.path();
        config.gehaeuse.Pfad = folder.path();
    }

    // The page as the project window shows it.
    void openPage()
    {
        page = std::make_unique<CloudFilesPage>(config, RemoteTestServer::instance().values(), dialogs);
        page->resize(700, 500);
        page->show();
        // Lets the page show itself and finish its initial listing before the test looks at it.
        QApplication::processEvents();
    }

    void click(const char* button)
    {
        // Buttons are found by object name. A missing one fails the test, and the ASSERT returns
        // from this helper.
        auto* b = page->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        // Processes events so that work queued by the click has finished before the next check.
        QApplication::processEvents();
    }

    void clickEntry(const QString& caption)
    {
        if (page->tableMode()) {
            QTreeWidget* view = page->tableView();
            // In the table, entries are children of group items, so a recursive search is needed.
            // Exactly one match is required, and the click lands in the middle of the item as a
            // user's would.
            const QList<QTreeWidgetItem*> found =
                view->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1) << caption.toStdString();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualItemRect(found.first()).center());
        } else {
            QListWidget* view = page->iconView();
            const QList<QListWidgetItem*> found = view->findItems(caption, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << caption.toStdString();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualItemRect(found.first()).center());
        }
    }

    // The table as the user reads it: group captions, and under each "name | type" per entry.
    QStringList tableLines() const
    {
        QStringList lines;
        const QTreeWidget* view = page->tableView();
        for (int g = 0; g < view->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = view->topLevelItem(g);
            lines << group->text(0);
            for (int e = 0; e < group->childCount(); ++e)
                lines << QStringLiteral("  ") + group->child(e)->text(0) + QStringLiteral(" | ") +
                             group->child(e)->text(2);
        }
        return lines;
    }

    // The icon view: group captions and entry captions in their order.
    QStringList iconLines() const
    {
        QStringList lines;
        const QListWidget* view = page->iconView();
        for (int row = 0; row < view->count(); ++row) {
            const QListWidgetItem* item = view->item(row);
            // Group captions are not selectable, so only entries get the two-space indent. This
            // separates headings from files in the compared lists.
            lines << ((item->flags() & Qt::ItemIsSelectable) ? QStringLiteral("  ") : QString()) +
                         item->text();
        }
        return lines;
    }

    int storedId(const QString& path) const
    {
        const auto rows = tables->rows(QStringLiteral("SELECT ID FROM files WHERE FILENAME = ?"), {path});
        // Server IDs are positive, so 0 means that no file with this path is stored.
        return rows.isEmpty() ? 0 : rows.first().first().toInt();
    }

    void storeRemote(const QString& fileName, const QString& typ)
    {
        // Inserts directly, bypassing the page, with a fixed Stand and user U1. The FILENAME is
        // the full path as given.
        ASSERT_TRUE(
            tables->exec(QStringLiteral("INSERT INTO files (DATEN, TYP, NOTE, Stand, UserId, FILENAME) "
                                        "VALUES (?, ?, '', '01.02.2026 10:00:00', 'U1', ?)"),
                         {QStringLiteral("\rx"), typ, fileName}))
            << tables->error().toStdString();
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const auto& r : dialogs.records()) {
            // File dialogs and progress records are left out, so only texts shown to the user as
            // messages remain.
            if (r.kind != Kind::FileChoice && r.kind != Kind::Progress)
                texts << r.text;
        }
        return texts;
    }
    int fileDialogs() const
    {
        return static_cast<int>(std::count_if(dialogs.records().begin(), dialogs.records().end(),
                                              [](const auto& r) { return r.kind == Kind::FileChoice; }));
    }

    TestFolder folder;
    AppConfig config;
    CursorWatchingDialogs dialogs;
    std::unique_ptr<RemoteTables> tables;
    std::unique_ptr<CloudFilesPage> page;
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array. The test therefore asserts the crossover file is
    // non-empty before comparing downloads with it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(CloudPage, UploadListDownloadAndDeleteByClicks)
{
    // Spaces, umlauts, quotes and a semicolon in the names and notes check that upload and
    // download keep names and bytes intact.
    const QString crossover = folder.write(QStringLiteral("Weiche Tieftöner.fwd"),
                                           fileBytes(sourcePath("data/samples/crossover/"
                                                                "woofer_lr2_lowpass_2500hz_zobel.fwd")));
    ProjectDocument project;
    project.ways[1].LSPBezeichnung = QStringLiteral("Tieftöner 8\"");
    project.ways[1].FWDatei = crossover;
    project.notes = QStringList({QStringLiteral("Straße; 'quoted'"), QString()});
    ScriptedDialogs writing;
    const QString projectFile = folder.file(QStringLiteral("Box Größe.pr"));
    ASSERT_TRUE(writeProject(projectFile, project, writing)) << writing.texts().join('|').toStdString();
    ASSERT_FALSE(fileBytes(crossover).isEmpty());

    openPage();
    EXPECT_TRUE(page->entries().empty());
    for (const QString& path : {crossover, projectFile}) {
        // Each upload click opens one file dialog, which takes the queued path as its answer.
        dialogs.queueInput(path);
        click("btnCloudUpload");
    }
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(fileDialogs(), 2);
    const int crossoverId = storedId(crossover);
    const int projectId = storedId(projectFile);
    ASSERT_GT(crossoverId, 0);
    ASSERT_GT(projectId, 0);

    EXPECT_FALSE(page->tableMode());
    EXPECT_EQ(page->iconView()->viewMode(), QListView::IconMode);
    // Project comes before X-Over, and entries show only their file name, not the full path that
    // is stored.
    EXPECT_EQ(iconLines(), QStringList({"Project", "  Box Größe.pr", "X-Over", "  Weiche Tieftöner.fwd"}));
    const QListWidget* icons = page->iconView();
    const QImage projectPicture = icons->item(1)->icon().pixmap(32).toImage();
    const QImage crossoverPicture = icons->item(3)->icon().pixmap(32).toImage();
    EXPECT_FALSE(projectPicture.isNull());
    // Project and crossover files get different icons.
    EXPECT_NE(projectPicture, crossoverPicture);

    click("btnCloudTable");
    ASSERT_TRUE(page->tableMode());
    EXPECT_TRUE(page->tableView()->isVisible());
    EXPECT_FALSE(page->iconView()->isVisible());
    EXPECT_EQ(tableLines(),
              QStringList({"Project", "  Box Größe.pr | .pr", "X-Over", "  Weiche Tieftöner.fwd | .fwd"}));
    const QHeaderView* header = page->tableView()->header();
    EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), "Upload Date");
    // The name and date columns are 200 pixels wide and the type column 50.
    EXPECT_EQ(page->tableView()->columnWidth(0), 200);
    EXPECT_EQ(page->tableView()->columnWidth(1), 200);
    EXPECT_EQ(page->tableView()->columnWidth(2), 50);
    EXPECT_FALSE(page->tableView()->topLevelItem(0)->child(0)->text(1).isEmpty()); // the upload time

    // Selected in the table, the entry stays selected in the icons; the download writes the
    // file as it was uploaded and ends the selection.
    clickEntry(QStringLiteral("Weiche Tieftöner.fwd"));
    EXPECT_EQ(page->selectedId(), crossoverId);
    click("btnCloudTable");
    ASSERT_FALSE(page->tableMode());
    ASSERT_EQ(icons->selectedItems().size(), 1);
    EXPECT_EQ(icons->selectedItems().first()->text(), "Weiche Tieftöner.fwd");
    const QString crossoverBack = folder.file(QStringLiteral("zurück.fwd"));
    dialogs.queueInput(crossoverBack);
    click("btnCloudDownload");
    EXPECT_EQ(fileBytes(crossoverBack), fileBytes(crossover));
    // A finished download clears the selection in both views.
    EXPECT_EQ(page->selectedId(), 0);
    EXPECT_TRUE(icons->selectedItems().isEmpty());

    clickEntry(QStringLiteral("Box Größe.pr"));
    EXPECT_EQ(page->selectedId(), projectId);
    const QString projectBack = folder.file(QStringLiteral("Projekt zurück.pr"));
    dialogs.queueInput(projectBack);
    click("btnCloudDownload");
    EXPECT_EQ(fileBytes(projectBack), fileBytes(projectFile));

    // Without a selection nothing happens.
    const int dialogsBefore = fileDialogs();
    click("btnCloudDownload");
    click("btnCloudDelete");
    EXPECT_EQ(fileDialogs(), dialogsBefore);
    EXPECT_EQ(tables->rows(QStringLiteral("SELECT ID FROM files")).size(), 2);

    clickEntry(QStringLiteral("Box Größe.pr"));
    click("btnCloudDelete");
    const auto left = tables->rows(QStringLiteral("SELECT ID FROM files"));
    // Only the selected project file is removed, and the crossover row survives.
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().first().toInt(), crossoverId);
    EXPECT_EQ(iconLines(), QStringList({"X-Over", "  Weiche Tieftöner.fwd"}));
    EXPECT_EQ(page->selectedId(), 0);

    EXPECT_EQ(messages(), QStringList());
    // Four file dialogs ran, two for uploads and two for downloads.
    EXPECT_EQ(dialogs.busyAtDialog, QList<bool>(4, false)); // the file dialogs show the normal cursor
    EXPECT_FALSE(isBusy());
}

TEST_F(CloudPage, OpeningListsInGroupOrderAndAnEmptyResultKeepsTheList)
{
    storeRemote(QStringLiteral("C:\\Boxen\\Gehäuse.geh"), QStringLiteral(".geh"));
    storeRemote(QStringLiteral("/home/me/notes.txt"), QStringLiteral(".txt"));
    storeRemote(QStringLiteral("/home/me/Box.PR"), QStringLiteral(".PR"));
    openPage();
    // "?" collects unknown types and is listed first, before Project and Enclosure. ".PR" counts
    // as a project despite its case, and the Windows path shows only its last part.
    const QStringList listed = {"?", "  notes.txt", "Project", "  Box.PR", "Enclosure", "  Gehäuse.geh"};
    EXPECT_EQ(iconLines(), listed);

    clickEntry(QStringLiteral("Box.PR"));
    ASSERT_GT(page->selectedId(), 0);
    // After the remote rows are deleted, Refresh gets an empty result. The page keeps its former
    // list and selection and shows no message.
    ASSERT_TRUE(tables->exec(QStringLiteral("DELETE FROM files")));
    click("btnCloudRefresh");
    EXPECT_EQ(iconLines(), listed);
    EXPECT_GT(page->selectedId(), 0);
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(CloudPage, FiftyListedFilesRefuseTheUploadBeforeItsDialog)
{
    // Fifty listed files reach the upload limit.
    for (int i = 0; i < 50; ++i)
        storeRemote(QStringLiteral("f%1.fwd").arg(i), QStringLiteral(".fwd"));
    openPage();
    ASSERT_EQ(page->entries().size(), 50u);
    dialogs.queueInput(folder.write(QStringLiteral("x.fwd"), "[Simu]\r\n"));
    click("btnCloudUpload");
    EXPECT_EQ(messages(),
              QStringList({"Limit cloud files reached. Upload not possible. Delete files first."}));
    // The refusal comes before any file dialog, so the queued path is never used.
    EXPECT_EQ(fileDialogs(), 0);
}

// Opening the page stays silent when the service is off or out of reach; the buttons show the
// setup's refusal (or, only without internet, nothing).
struct Guard {
    // The case's name, used for the gtest parameter name and printout.
    const char* name;
    int cloudSync;
    bool internet;
    // Whether every button should answer with the setup's refusal text.
    bool disabledMessage;
};

// Prints only the case name in gtest output instead of the struct's raw bytes.
void PrintTo(const Guard& c, std::ostream* os)
{
    *os << c.name;
}

class CloudPageGuard : public CloudPage, public ::testing::WithParamInterface<Guard> {};

TEST_P(CloudPageGuard, ButtonsAndOpening)
{
    const Guard c = GetParam();
    storeRemote(QStringLiteral("a.pr"), QStringLiteral(".pr"));
    config.system.CloudSync = c.cloudSync;
    config.InternetAvailable = c.internet;
    openPage();
    // Opening the page shows nothing in any case, and the listing is skipped, so entries stay
    // empty.
    EXPECT_TRUE(dialogs.records().empty());

    dialogs.queueInput(folder.write(QStringLiteral("x.pr"), "[Projekt]\r\n"));
    for (const char* button : {"btnCloudUpload", "btnCloudDownload", "btnCloudDelete", "btnCloudRefresh"})
        click(button);
    // One refusal per button when sync is off, and silence when only the internet is missing.
    // Either way no file dialog opens and the stored row stays.
    EXPECT_EQ(messages(), c.disabledMessage ? QStringList(4, disabled) : QStringList());
    EXPECT_EQ(fileDialogs(), 0);
    EXPECT_TRUE(page->entries().empty());
    EXPECT_EQ(tables->rows(QStringLiteral("SELECT ID FROM files")).size(), 1);

    // Switching between icons and table does not depend on the service.
    click("btnCloudTable"); // the view still changes
    EXPECT_TRUE(page->tableMode());
}

// Each case's name becomes the test name, so names must consist of letters, digits and
// underscores, as these do.
INSTANTIATE_TEST_SUITE_P(Setup, CloudPageGuard,
                         ::testing::Values(Guard{"CloudSyncOff", 0, true, true},
                                           Guard{"CloudSyncOffOffline", 0, false, true},
                                           Guard{"Offline", 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
