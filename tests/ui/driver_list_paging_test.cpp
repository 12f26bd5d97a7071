// The driver list read in parts: a database of a few thousand drivers, a small first page and
// small slices, so that the window shows the first rows at once and the rest arrives from the
// event loop. Header clicks, queries and moves to a record during the read, driven through the
// widgets.
#include "db/ui/driver_database_window.h"
#include "db/ui/driver_list_model.h"
#include "db/ui/driver_list_view.h"
#include "project/project_types.h"
#include "shell/app_config.h"

#include "shell_fixture.h"
#include "test_support.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

using Row = DriverValueEditor::Row;

constexpr int driverCount = 2000;
constexpr int firstPage = 40;
constexpr int slice = 300;

// Drivers "Driver 0000" ... in name order: woofers, mid-ranges and tweeters throughout, coaxials
// from 1500 on, air motion transformers from 1800 on and new records (a group shown above all
// others) from 1900 on, so that groups appear during the read. Every 5th record is shared.
QString typeOf(int i)
{
    if (i >= 1900)
        return QStringLiteral("NEW");
    if (i >= 1800)
        return QStringLiteral("AIRMOTION");
    if (i >= 1500)
        return QStringLiteral("COAXIAL165");
    static const char* families[] = {"WOOFER200", "MIDRANGE100", "TWEETER25"};
    return QString::fromLatin1(families[i % 3]);
}

QString nameOf(int i)
{
    return QStringLiteral("Driver %1").arg(i, 4, 10, QLatin1Char('0'));
}

void buildDatabase(const QString& file)
{
    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QFile schema(sourcePath(QStringLiteral("data/db/speaker_schema.sql")));
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        for (const QString& statement : QString::fromUtf8(schema.readAll()).split(QStringLiteral(";\n"))) {
            if (!statement.trimmed().isEmpty())
                ASSERT_TRUE(QSqlQuery(db).exec(statement));
        }
        db.transaction();
        QSqlQuery insert(db);
        ASSERT_TRUE(insert.prepare(QStringLiteral(
            "INSERT INTO speaker (BEZ, FIRMA, KAT, Preis1, KORBFORM, fms, qes, qts, Vas, UserID) "
            "VALUES (?, 'MAKER', ?, ?, 'ROUND', 40, 0.4, 0.38, ?, ?)")));
        for (int i = 0; i < driverCount; ++i) {
            insert.bindValue(0, nameOf(i));
            insert.bindValue(1, typeOf(i));
            insert.bindValue(2, 10.0 + i % 50);
            insert.bindValue(3, double((i * 37) % 1000) / 10.0);
            insert.bindValue(4, i % 5 == 0 ? QStringLiteral("0") : QStringLiteral("U1"));
            ASSERT_TRUE(insert.exec());
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

class DriverListPagingTest : public ::testing::Test, protected WindowTestEnvironment {
protected:
    void SetUp() override
    {
        config.system.UserId = QStringLiteral("U1");
        config.datenbank.Datei = env.folder.file(QStringLiteral("lsp_db.db"));
        buildDatabase(config.datenbank.Datei);
        if (HasFatalFailure())
            return;
        window = std::make_unique<DriverDatabaseWindow>(config, dialogs, selected);
        window->setListPaging(firstPage, slice);
        window->resize(1180, 720);
        window->show();
        ASSERT_TRUE(window->SetDataBaseFile(config.datenbank.Datei));
    }

    DriverListView* list() const { return window->listView(); }
    QAbstractItemModel& rows() const { return *list()->model(); }
    QString label() const { return window->countLabel()->text(); }
    QString editorName() const { return window->database().editor().value(Row::Name); }
    // Lets the event loop run until the list has been read; returns whether it was.
    bool readToEnd()
    {
        for (int turn = 0; turn < 10 * driverCount && window->database().listPending(); ++turn)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return !window->database().listPending();
    }
    void trigger(const char* name) { window->action(QString::fromLatin1(name))->trigger(); }
    // The names in the order the view shows them, group by group.
    QStringList shownNames() const
    {
        QStringList names;
        auto collect = [&](const QModelIndex& parent) {
            for (int r = 0; r < rows().rowCount(parent); ++r) {
                const QVariant name = rows().index(r, 0, parent).data(DriverListModel::nameRole);
                if (name.isValid())
                    names << name.toString();
            }
        };
        collect(QModelIndex());
        for (int g = 0; g < rows().rowCount(); ++g)
            collect(rows().index(g, 0));
        return names;
    }
    void clickHeader(int column)
    {
        QHeaderView* header = list()->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    LSPtyp selected;
    std::unique_ptr<DriverDatabaseWindow> window;
};

// Each view mode: the first page is listed and painted before anything else is read, the rest
// follows from the event loop into the same rows (and groups), and the count follows.
TEST_F(DriverListPagingTest, FirstPageShowsAtOnceAndTheRestFollows)
{
    const QString total = QStringLiteral("Driver: %1").arg(driverCount);
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        window->viewChoice()->setCurrentIndex(mode);
        trigger("All");
        ASSERT_TRUE(window->database().listPending());
        EXPECT_EQ(window->database().list().size(), std::size_t(firstPage));
        EXPECT_EQ(label(), QStringLiteral("Driver: %1 \u2026").arg(firstPage));
        EXPECT_EQ(editorName(), nameOf(0));
        const QImage painted = list()->grab().toImage();
        EXPECT_FALSE(painted.isNull());
        const QModelIndex first = list()->indexOf(nameOf(0));
        ASSERT_TRUE(first.isValid());
        EXPECT_TRUE(list()->viewport()->rect().intersects(list()->visualRect(first)));
        EXPECT_EQ(list()->currentIndex().siblingAtColumn(0), first);
        EXPECT_EQ(shownNames().size(), firstPage);
        if (mode == 0) // only the families of the first rows so far
            EXPECT_EQ(list()->groupCaptions(), (QStringList{"Woofer", "Mid-range", "Tweeter"}));

        // A row chosen in the first page stays chosen while the rest comes in.
        const QModelIndex third = list()->indexOf(nameOf(2));
        list()->selectionModel()->select(third, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

        ASSERT_TRUE(readToEnd());
        EXPECT_EQ(label(), total);
        EXPECT_EQ(list()->selectedNames(), QStringList{nameOf(2)});
        EXPECT_EQ(list()->currentIndex().siblingAtColumn(0), list()->indexOf(nameOf(0)));
        QStringList names = shownNames();
        EXPECT_EQ(names.size(), driverCount);
        if (mode == 0) {
            // The groups that appeared during the read are in their places, open, with all rows.
            EXPECT_EQ(list()->groupCaptions(),
                      (QStringList{"New", "Woofer", "Mid-range", "Tweeter", "AIRMOTION", "COAXIAL"}));
            const std::vector<int> sizes = {100, 500, 500, 500, 100, 300};
            for (int g = 0; g < 6; ++g) {
                EXPECT_EQ(rows().rowCount(rows().index(g, 0)), sizes[g]) << g;
                EXPECT_TRUE(list()->isExpanded(rows().index(g, 0))) << g;
                EXPECT_TRUE(list()->isFirstColumnSpanned(g, QModelIndex())) << g;
            }
            EXPECT_EQ(rows().index(0, 0, rows().index(0, 0)).data(DriverListModel::nameRole).toString(),
                      nameOf(1900));
            names.sort();
        }
        for (int i = 0; i < driverCount; ++i)
            ASSERT_EQ(names[i], nameOf(i)) << i;
    }
}

// A header click while the list is still read sorts the whole list, not the part read so far.
TEST_F(DriverListPagingTest, HeaderClickDuringTheReadSortsTheWholeList)
{
    window->viewChoice()->setCurrentIndex(1);
    trigger("All");
    ASSERT_TRUE(window->database().listPending());
    clickHeader(3); // Vas, a number: descending first
    EXPECT_FALSE(window->database().listPending());
    EXPECT_EQ(label(), QStringLiteral("Driver: %1").arg(driverCount));
    ASSERT_EQ(rows().rowCount(), driverCount);
    EXPECT_DOUBLE_EQ(rows().index(0, 3).data().toString().toDouble(), 99.9);
    for (int r = 1; r < driverCount; ++r)
        ASSERT_GE(rows().index(r - 1, 3).data().toString().toDouble(), rows().index(r, 3).data().toString().toDouble())
            << r;
    EXPECT_TRUE(readToEnd());
    EXPECT_EQ(rows().rowCount(), driverCount);
}

// A query run while the list is still read replaces it: nothing of the old read is appended
// afterwards, and the new list is itself read in parts.
TEST_F(DriverListPagingTest, QueryDuringTheReadReplacesTheList)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        window->viewChoice()->setCurrentIndex(mode);
        trigger("All");
        ASSERT_TRUE(window->database().listPending());
        QCoreApplication::processEvents(); // one slice of the All view
        window->sqlLine()->clear();
        QTest::keyClicks(window->sqlLine(), "SELECT * FROM speaker WHERE kat LIKE '%COA%' order by bez");
        trigger("&SQL");
        EXPECT_EQ(editorName(), nameOf(1500));
        ASSERT_TRUE(readToEnd());
        EXPECT_EQ(label(), "Driver: 300");
        const QStringList names = shownNames();
        ASSERT_EQ(names.size(), 300);
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(names[i], nameOf(1500 + i)) << i;
        if (mode == 0)
            EXPECT_EQ(list()->groupCaptions(), QStringList{"COAXIAL"});
    }
    // Only Passive: no radiators here; the list is empty at once.
    trigger("All");
    trigger("Only Passive");
    EXPECT_FALSE(window->database().listPending());
    EXPECT_EQ(label(), "Driver: 0");
    ASSERT_TRUE(readToEnd());
    EXPECT_TRUE(shownNames().isEmpty());
}

// The All view keeps the record the editor shows even when it lies beyond the first page: the
// list is read as far as that name before it is shown, with the name current.
TEST_F(DriverListPagingTest, AllKeepsARecordBeyondTheFirstPage)
{
    window->viewChoice()->setCurrentIndex(1);
    ASSERT_TRUE(readToEnd());
    const QModelIndex far = list()->indexOf(nameOf(1234));
    ASSERT_TRUE(far.isValid());
    list()->scrollTo(far);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, list()->visualRect(far).center());
    ASSERT_EQ(editorName(), nameOf(1234));

    trigger("All");
    EXPECT_EQ(editorName(), nameOf(1234));
    EXPECT_TRUE(window->database().listPending());
    EXPECT_GT(window->database().list().size(), std::size_t(1234));
    EXPECT_LT(window->database().list().size(), std::size_t(driverCount));
    EXPECT_EQ(list()->currentIndex().siblingAtColumn(0), list()->indexOf(nameOf(1234)));
    ASSERT_TRUE(readToEnd());
    EXPECT_EQ(list()->currentIndex().siblingAtColumn(0), list()->indexOf(nameOf(1234)));
    EXPECT_EQ(rows().rowCount(), driverCount);
}

// Coming back to the window moves the editor to the project's driver; when the list has not
// reached it yet, the list makes it current once it arrives.
TEST_F(DriverListPagingTest, ProjectDriverBeyondTheReadPartBecomesCurrentOnArrival)
{
    // The second round's All keeps the first round's driver: it reads the list as far as that.
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        window->viewChoice()->setCurrentIndex(mode);
        const QString wanted = nameOf(mode == 1 ? 1500 : 1950);
        window->setProjectDriverSource([wanted] { return wanted; });
        trigger("All");
        ASSERT_TRUE(window->database().listPending());
        window->activate();
        EXPECT_EQ(editorName(), wanted);
        EXPECT_FALSE(list()->indexOf(wanted).isValid());
        ASSERT_TRUE(readToEnd());
        ASSERT_TRUE(list()->indexOf(wanted).isValid());
        EXPECT_EQ(list()->currentIndex().siblingAtColumn(0), list()->indexOf(wanted));
    }
}

// Operations that write or need the whole list finish the read first; the window then shows
// the whole list without waiting for the event loop.
TEST_F(DriverListPagingTest, NewRecordDuringTheReadListsEverything)
{
    window->viewChoice()->setCurrentIndex(1);
    trigger("All");
    ASSERT_TRUE(window->database().listPending());
    trigger("New");
    const QString created = editorName();
    ASSERT_TRUE(created.startsWith("New ")) << created.toStdString();
    // "New ..." sorts after every "Driver ...": the list was read to its end for it.
    EXPECT_FALSE(window->database().listPending());
    EXPECT_EQ(label(), QStringLiteral("Driver: %1").arg(driverCount + 1));
    EXPECT_EQ(rows().rowCount(), driverCount + 1);
    EXPECT_EQ(list()->currentIndex().siblingAtColumn(0), list()->indexOf(created));
    window->finishListRead();
    EXPECT_EQ(rows().rowCount(), driverCount + 1);
}

} // namespace
