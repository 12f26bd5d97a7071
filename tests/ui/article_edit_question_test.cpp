// An edit in the article database's value editor is never left without a word: a new title typed
// into the grid, then another article clicked in the list, asks first; each answer is checked
// against the database file and the record the window shows.
#include "db/ui/article_database_window.h"
#include "db/ui/article_list_view.h"
#include "db/ui/article_value_grid.h"
#include "shell/app_config.h"
#include "shell/shipped_data.h"

#include "shell_fixture.h"
#include "sqlite_file_reader.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

using Button = UserDialogs::Button;
using Row = ArticleValueEditor::Row;

// These must match the first dialog record exactly. The first is asked for an own article, the
// second for a shared one.
const QString ownPrompt = QStringLiteral("The article has been changed. Save the changes?");
const QString sharedPrompt = QStringLiteral(
    "This cloud article can not be changed. Save your changes as your own copy of the article?");
const QString typed = QStringLiteral("Typed title");

class FileReader : public SqliteFileReader {
public:
    explicit FileReader(const QString& file) : SqliteFileReader(file, QStringLiteral("article-edit-reader"))
    {
    }
    QString title(const QString& orderId) const
    {
        // The grid's Title row is stored in the Note column, so a typed title is read back from
        // there.
        return value(QStringLiteral("SELECT Note FROM parts WHERE OrderId = ?"), orderId).toString();
    }
    int records() const { return value(QStringLiteral("SELECT COUNT(*) FROM parts")).toInt(); }
    int withTitle(const QString& title) const
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM parts WHERE Note = ?"), title).toInt();
    }
};

class ArticleEditQuestionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config = defaultConfig(env.context());
        config.system.UserId = QStringLiteral("U77");
        file = env.folder.file(QStringLiteral("bauteil_db.db"));
        ASSERT_FALSE(copyShippedDatabase(QString::fromLatin1(kShippedArticleDatabase), file).isEmpty());
        {
            // The first two capacitors become the user's own articles; the third stays shared.
            const FileReader reader(file);
            // Takes the first three capacitors in OrderId order at offsets 0, 1 and 2.
            for (int i = 0; i < 3; ++i) {
                codes << reader
                             .value(
                                 QStringLiteral("SELECT OrderId FROM parts WHERE Type = 'C' ORDER BY OrderId "
                                                "LIMIT 1 OFFSET ") +
                                 QString::number(i))
                             .toString();
            }
        }
        {
            // A separate named connection rewrites ownership before the window opens the file. The
            // first two codes get the config's user id and the third gets '0'.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("article-edit-owner"));
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            query.prepare(QStringLiteral("UPDATE parts SET UserId = 'U77' WHERE OrderId IN (?, ?)"));
            query.addBindValue(codes[0]);
            query.addBindValue(codes[1]);
            ASSERT_TRUE(query.exec());
            query.prepare(QStringLiteral("UPDATE parts SET UserId = '0' WHERE OrderId = ?"));
            query.addBindValue(codes[2]);
            ASSERT_TRUE(query.exec());
            db.close();
        }
        // The connection is removed only after the block ends and db is destroyed, so no handle is
        // still using it.
        QSqlDatabase::removeDatabase(QStringLiteral("article-edit-owner"));
        config.bauteilDB.Datei = file;
        window = std::make_unique<ArticleDatabaseWindow>(config, dialogs);
        ASSERT_TRUE(window->SetDataBaseFile(file));
        // In the List view, click() finds the article item itself rather than a group header.
        window->viewChoice()->setCurrentIndex(1); // "List": one detail row per article
        window->resize(1000, 800);
        // Real mouse and key events need an exposed, active window. typeInto also reads the editor
        // through the application's focus widget.
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        dialogs.clear();
    }

    void click(const QString& orderId)
    {
        ArticleListView* list = window->listView();
        QTreeWidgetItem* found = nullptr;
        // The search stops at the first item whose first column matches.
        for (QTreeWidgetItemIterator it(list); *it && !found; ++it) {
            if ((*it)->text(0) == orderId)
                found = *it;
        }
        ASSERT_TRUE(found) << orderId.toStdString();
        // Scrolling first gives the item an on-screen rectangle, so the click lands on it and runs
        // the window's check like a user's click.
        list->scrollToItem(found);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found).center());
    }

    // Clicks a value cell and types the text over it.
    void typeInto(int row, const QString& text)
    {
        ArticleValueGrid* grid = window->valueGrid();
        QTableWidgetItem* cell = grid->item(row - 1, 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(cell).center());
        ASSERT_EQ(grid->currentRow(), row - 1);
        // F2 opens the cell editor. It must be the focused QLineEdit, and selectAll makes the
        // typed text replace the old value.
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }

    // The order code the editor holds, as opposed to listed(), which reads the list's current
    // item.
    QString shown() const { return window->database().editor().value(Row::OrderId); }
    QString shownInGrid(int row) const { return window->valueGrid()->item(row - 1, 1)->text(); }
    QString listed() const
    {
        QTreeWidgetItem* current = window->listView()->currentItem();
        return current ? current->text(0) : QString();
    }

    struct Application {
        Application() { ensureTestApplication(); }
    } application;
    ShellEnvironment env;
    AppConfig config;
    ScriptedDialogs dialogs;
    QString file;
    QStringList codes; // own, own, shared
    std::unique_ptr<ArticleDatabaseWindow> window;
};

// Each answer to the question, for an own article and for a shared one.
TEST_F(ArticleEditQuestionTest, EditedArticleAsksBeforeAnotherIsShown)
{
    const struct {
        int edited; // index into codes
        Button answer;
        bool stays;  // the edited article is still shown, with the edit
        bool stored; // the edit is in the file (for a shared article: as a new own copy)
        // Rows added to the file by this answer; only saving a shared article adds one, its own
        // copy.
        int newRecords;
    } cases[] = {
        {0, Button::Save, false, true, 0},     {0, Button::Discard, false, false, 0},
        {0, Button::Cancel, true, false, 0},   {2, Button::Save, false, true, 1},
        {2, Button::Discard, false, false, 0}, {2, Button::Cancel, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(codes[c.edited].toStdString() + " " + dialogButtonName(c.answer).toStdString());
        window->showAll();
        click(codes[c.edited]);
        ASSERT_EQ(shown(), codes[c.edited]);
        const FileReader before(file);
        const QString storedTitle = before.title(codes[c.edited]);
        const int records = before.records();

        typeInto(Row::Title, typed);
        dialogs.queueAnswer(c.answer);
        // Clicks another article: codes[1] when editing codes[0] or codes[2], codes[0] when
        // editing codes[1].
        click(codes[1 - (c.edited == 1)]);
        // Exactly one record, the question itself, with Save, Discard and Cancel.
        ASSERT_EQ(dialogs.records().size(), 1u);
        EXPECT_EQ(dialogs.records().front().text, c.edited == 2 ? sharedPrompt : ownPrompt);
        EXPECT_EQ(dialogs.records().front().buttons,
                  UserDialogs::Buttons(Button::Save) | Button::Discard | Button::Cancel);

        const FileReader after(file);
        EXPECT_EQ(after.records(), records + c.newRecords);
        if (c.stays) {
            EXPECT_EQ(shown(), codes[c.edited]);
            EXPECT_EQ(listed(), codes[c.edited]);
            EXPECT_EQ(shownInGrid(Row::Title), typed);
        } else {
            EXPECT_NE(shown(), codes[c.edited]);
            EXPECT_EQ(listed(), shown());
        }
        // Saving an own article writes the title into its row. Saving a shared one leaves that row
        // unchanged and puts the title on the new copy, so withTitle counts one in both cases.
        const bool ownStored = c.stored && c.edited != 2;
        EXPECT_EQ(after.title(codes[c.edited]), ownStored ? typed : storedTitle);
        EXPECT_EQ(after.withTitle(typed), c.stored ? 1 : 0);

        // Back to a clean state for the next case: the edit (if stays) is discarded.
        dialogs.clear();
        // A kept edit would trigger the question when showAll runs, so Discard is queued first.
        if (c.stays) {
            dialogs.queueAnswer(Button::Discard);
            window->showAll();
        }
        // Every row titled with the typed text gets the case's stored title back. That is the own
        // row, or the copy, which stays in the file; records() is read afresh in each case.
        if (c.stored) {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("article-edit-reset"));
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            query.prepare(QStringLiteral("UPDATE parts SET Note = ? WHERE Note = ?"));
            query.addBindValue(storedTitle);
            query.addBindValue(typed);
            ASSERT_TRUE(query.exec());
            db.close();
            QSqlDatabase::removeDatabase(QStringLiteral("article-edit-reset"));
        }
        dialogs.clear();
    }
}

// A save that is refused (an order code another article has) keeps the record with the edit.
TEST_F(ArticleEditQuestionTest, RefusedSaveKeepsTheEdit)
{
    click(codes[0]);
    // Typing the second own article's code into the first one makes the save collide.
    typeInto(Row::OrderId, codes[1]);
    dialogs.queueAnswer(Button::Save);
    click(codes[2]);
    // The question comes first, then the duplicate message. The window keeps the edited record
    // with its changes.
    ASSERT_GE(dialogs.records().size(), 2u);
    EXPECT_EQ(dialogs.records().front().text, ownPrompt);
    EXPECT_EQ(dialogs.records()[1].text, QStringLiteral("Please use an other article name (duplicate name)"));
    EXPECT_EQ(shownInGrid(Row::OrderId), codes[1]);
    EXPECT_TRUE(window->database().hasChanges());
    EXPECT_EQ(FileReader(file).title(codes[0]).isEmpty(), false);
}

// Without an edit nothing is asked.
TEST_F(ArticleEditQuestionTest, UneditedArticleIsLeftWithoutAQuestion)
{
    click(codes[0]);
    click(codes[1]);
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_EQ(shown(), codes[1]);
}

} // namespace
