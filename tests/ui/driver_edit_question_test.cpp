// An edit in the driver database's value editor is never left without a word: a new fs typed into
// the grid, then another driver clicked in the list, asks first; each answer is checked against
// the database file and the record the window shows.
#include "db/ui/driver_database_window.h"
#include "db/ui/driver_list_view.h"
#include "db/ui/driver_value_grid.h"
#include "shell/app_config.h"
#include "shell/shipped_data.h"

#include "driver_window_fixture.h"
#include "shell_fixture.h"
#include "sqlite_file_reader.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

using Button = UserDialogs::Button;
using Row = DriverValueEditor::Row;

const QString mi130 = QStringLiteral("Example MI130 aluminium cone");
const QString mi170 = QStringLiteral("Example MI170 paper cone");
const QString savePrompt = QStringLiteral("Driver data not saved! Do you want to save it now?");
const QString sharedPrompt =
    QStringLiteral("This cloud driver can not be changed. Save your changes as your own copy of the driver?");

// Reads the database file through its own connection, independent of the window.
class FileReader : public SqliteFileReader {
public:
    explicit FileReader(const QString& file) : SqliteFileReader(file, QStringLiteral("edit-question-reader")) {}
    double fs(const QString& name) const
    {
        return value(QStringLiteral("SELECT fms FROM speaker WHERE BEZ = ?"), name).toDouble();
    }
    int records() const { return value(QStringLiteral("SELECT COUNT(*) FROM speaker")).toInt(); }
    double copyFs(const QString& name) const
    {
        return value(QStringLiteral("SELECT fms FROM speaker WHERE BEZ LIKE ?"), QString(name + QStringLiteral(" COPY %")))
            .toDouble();
    }
};

class DriverEditQuestionTest : public DriverWindowFixture {
protected:
    void SetUp() override
    {
        openWindow();
        if (HasFatalFailure())
            return;
        window->viewChoice()->setCurrentIndex(1); // "List": one detail row per driver
        window->resize(1200, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        dialogs.clear();
    }

    void click(const QString& driver)
    {
        DriverListView* list = window->listView();
        const QModelIndex index = list->indexOf(driver);
        ASSERT_TRUE(index.isValid()) << driver.toStdString();
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

    // Clicks the fs cell and types the new value over it.
    void typeFs(const QString& text)
    {
        DriverValueGrid* grid = window->valueGrid();
        QTableWidgetItem* cell = grid->item(Row::Fs - 1, 1);
        grid->scrollToItem(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(cell).center());
        ASSERT_EQ(grid->currentRow(), Row::Fs - 1);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }

    QString shown() const { return window->database().editor().value(Row::Name); }
    QString shownFs() const { return window->valueGrid()->valueText(Row::Fs); }
    QString listed() const { return window->listView()->nameAt(window->listView()->currentIndex()); }

};

// The shipped records are cloud drivers that cannot be saved: Save keeps the edit as an own copy,
// Discard reloads the record, Cancel stays on the edited record.
TEST_F(DriverEditQuestionTest, EditedCloudDriverAsksBeforeAnotherIsShown)
{
    const struct {
        Button answer;
        QString shownAfter;
        QString fsAfter; // in the editor
        int newRecords;
    } cases[] = {
        {Button::Save, mi170, QString(), 1},
        {Button::Discard, mi170, QString(), 0},
        {Button::Cancel, mi130, QStringLiteral("47"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(dialogButtonName(c.answer).toStdString());
        window->showAll();
        click(mi130);
        ASSERT_EQ(shown(), mi130);
        const QString before = shownFs();
        double storedBefore = 0;
        int recordsBefore = 0;
        {
            FileReader file(config.datenbank.Datei);
            storedBefore = file.fs(mi130);
            recordsBefore = file.records();
        }
        typeFs(QStringLiteral("47"));
        dialogs.clear();
        dialogs.queueAnswer(c.answer);
        click(mi170);
        ASSERT_FALSE(dialogs.records().empty());
        EXPECT_EQ(dialogs.records().front().text, sharedPrompt);
        EXPECT_EQ(dialogs.records().front().buttons,
                  UserDialogs::Buttons(Button::Save) | Button::Discard | Button::Cancel);

        EXPECT_EQ(shown(), c.shownAfter);
        EXPECT_EQ(listed(), c.shownAfter);
        if (!c.fsAfter.isEmpty())
            EXPECT_EQ(shownFs(), c.fsAfter);
        EXPECT_EQ(window->database().hasChanges(), c.answer == Button::Cancel);

        FileReader file(config.datenbank.Datei);
        EXPECT_DOUBLE_EQ(file.fs(mi130), storedBefore); // a cloud driver itself never changes
        EXPECT_EQ(file.records(), recordsBefore + c.newRecords);
        if (c.answer == Button::Save)
            EXPECT_DOUBLE_EQ(file.copyFs(mi130), 47.0);

        // Back on the cloud driver: the stored fs, not the edit.
        if (c.answer == Button::Cancel) {
            dialogs.queueAnswer(Button::Discard);
            click(mi170);
            EXPECT_EQ(shown(), mi170);
        }
        click(mi130);
        EXPECT_EQ(shownFs(), before);
        EXPECT_FALSE(window->database().hasChanges());
    }
}

// An own record keeps its own question (Yes / Abort); a save that is refused keeps the record.
TEST_F(DriverEditQuestionTest, EditedOwnDriverIsSavedOrReloaded)
{
    const struct {
        const char* fs;
        Button answer;
        QString shownAfter; // empty: the own record
        double storedFs;    // 0: as before
    } cases[] = {
        {"47", Button::Yes, mi170, 47.0},
        {"48", Button::Abort, mi170, 0},
        // fs is mandatory: the save is refused and the edit stays.
        {"0", Button::Yes, QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fs);
        window->showAll();
        click(mi130);
        window->action(QStringLiteral("Copy"))->trigger();
        const QString own = shown();
        ASSERT_TRUE(own.startsWith(mi130 + QStringLiteral(" COPY "))) << own.toStdString();
        click(mi170);
        click(own);
        ASSERT_EQ(shown(), own);
        const QString before = shownFs();
        const double storedBefore = FileReader(config.datenbank.Datei).fs(own);

        typeFs(QString::fromLatin1(c.fs));
        dialogs.clear();
        dialogs.queueAnswer(c.answer);
        click(mi170);
        ASSERT_FALSE(dialogs.records().empty());
        EXPECT_EQ(dialogs.records().front().text, savePrompt);
        EXPECT_EQ(dialogs.records().front().buttons, UserDialogs::Buttons(Button::Yes) | Button::Abort);

        const QString expectedShown = c.shownAfter.isEmpty() ? own : c.shownAfter;
        EXPECT_EQ(shown(), expectedShown);
        EXPECT_EQ(listed(), expectedShown);
        EXPECT_EQ(FileReader(config.datenbank.Datei).fs(own), c.storedFs == 0 ? storedBefore : c.storedFs);
        if (c.shownAfter.isEmpty()) {
            EXPECT_EQ(shownFs(), QString::fromLatin1(c.fs));
            EXPECT_TRUE(window->database().hasChanges());
            // Giving up the edit: Abort reloads the stored record.
            dialogs.queueAnswer(Button::Abort);
            click(mi170);
            EXPECT_EQ(shown(), mi170);
        }
        click(own);
        EXPECT_EQ(shownFs(), c.storedFs == 0 ? before : QStringLiteral("47"));
    }
}

// Views and filters that move away ask too; Cancel keeps the edit where it is.
TEST_F(DriverEditQuestionTest, ViewChangesAskBeforeMovingAway)
{
    for (const char* action : {"All", "View Trash", "Only Passive", "New"}) {
        SCOPED_TRACE(action);
        window->showAll();
        click(mi130);
        typeFs(QStringLiteral("47"));
        dialogs.clear();
        dialogs.queueAnswer(Button::Cancel);
        window->action(QString::fromLatin1(action))->trigger();
        ASSERT_FALSE(dialogs.records().empty());
        EXPECT_EQ(dialogs.records().front().text, sharedPrompt);
        EXPECT_EQ(shown(), mi130);
        EXPECT_EQ(shownFs(), "47");
        EXPECT_TRUE(window->database().hasChanges());
        dialogs.queueAnswer(Button::Discard);
        window->showAll();
        EXPECT_FALSE(window->database().hasChanges());
    }
}

} // namespace
