/*
 * Drives the article database window over a fresh copy of the shipped database and checks each
 * user action against what a second, independent SQLite connection reads back from the same file.
 * SetUp sets the user to U77, copies the database, opens the window on the copy and only then
 * opens the reader, so every test starts from the shipped records. Tests act through the window's
 * accessors for the list, the value grid, the view choice and the count label. They answer and
 * inspect message boxes through the scripted dialogs. Deleted records are recognised in the file
 * by MATERIAL = 'DEL'.
 */
#include "db/ui/article_database_screenshot.h"
#include "db/ui/article_database_window.h"
#include "db/ui/article_list_view.h"
#include "db/ui/article_value_grid.h"
#include "shell/app_config.h"
#include "shell/shipped_data.h"

#include "shell_fixture.h"
#include "sqlite_file_reader.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <QPainter>
#include <memory>

namespace {

using Kind = ScriptedDialogs::RecordKind;
using Row = ArticleValueEditor::Row;

// Reads the database file through its own connection, independent of the window.
class FileReader : public SqliteFileReader {
public:
    explicit FileReader(const QString& file) : SqliteFileReader(file, QStringLiteral("article-window-test-reader")) {}
    // Builds "SELECT COUNT(*) FROM parts WHERE " plus the clause. Callers pass "1" to count every
    // row, or a clause with one placeholder filled from bound, e.g. count("Type = ?", "C"). With
    // no bound value the query runs without parameters.
    int count(const QString& where, const QVariant& bound = QVariant()) const
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM parts WHERE ") + where, bound).toInt();
    }
};

class ArticleDatabaseWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config = defaultConfig(env.context());
        // Copies and imports are later expected to carry this id in their UserId column.
        config.system.UserId = QStringLiteral("U77");
        file = env.folder.file(QStringLiteral("bauteil_db.db"));
        // An empty result from the copy counts as failure, and the fatal assertion ends SetUp
        // before a window is built over a missing file.
        ASSERT_FALSE(copyShippedDatabase(QString::fromLatin1(kShippedArticleDatabase), file).isEmpty());
        // The config names the same file before the window is constructed, so the window and the
        // reader work on one file.
        config.bauteilDB.Datei = file;
        window = std::make_unique<ArticleDatabaseWindow>(config, dialogs);
        ASSERT_TRUE(window->SetDataBaseFile(file));
        // The reader is opened after the window has loaded the file. Every later check therefore
        // reads what has reached the file rather than what the window holds.
        reader = std::make_unique<FileReader>(file);
    }

    ArticleListView& list() { return *window->listView(); }
    ArticleValueGrid& grid() { return *window->valueGrid(); }

    // In the grouped view only a leaf with a parent matches, so a group header whose text equals
    // the code is not returned. In the List and Table views the first item with that text matches.
    // The helper returns nullptr when nothing matches, and tests use that to check that an article
    // has left the list.
    QTreeWidgetItem* itemOf(const QString& orderId)
    {
        for (QTreeWidgetItemIterator it(&list()); *it; ++it) {
            if ((*it)->text(0) == orderId && (*it)->childCount() == 0 && (*it)->parent())
                return *it;
            if ((*it)->text(0) == orderId && list().mode() != ArticleListView::Mode::Grouped)
                return *it;
        }
        return nullptr;
    }
    // A click on the entry, as the user makes it.
    void click(const QString& orderId)
    {
        // A fatal assertion inside a void helper returns only from the helper, so the calling test
        // carries on past a failed lookup.
        QTreeWidgetItem* item = itemOf(orderId);
        ASSERT_NE(item, nullptr) << orderId.toStdString();
        // ClearAndSelect together with Rows drops any earlier selection, so the window sees
        // exactly one chosen article.
        list().setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // A new own article, chosen in the list; returns its order code.
    QString ownArticle()
    {
        // The returned code is the window's last selected order id, which relies on newArticle
        // choosing the new record.
        window->newArticle();
        return window->database().lastSelectedOrderId();
    }
    // Picks the row with the lowest ID of that type, read from the file, so every run chooses the
    // same article. The result is an empty string when no row has that type.
    QString firstOfType(const QString& type)
    {
        return reader
            ->value(QStringLiteral("SELECT OrderId FROM parts WHERE Type = ? ORDER BY ID LIMIT 1"), type)
            .toString();
    }

    // Members are constructed in declaration order, so this runs first and a test application
    // exists before env, the dialogs or any widget is created.
    struct Application {
        Application() { ensureTestApplication(); }
    } application;
    ShellEnvironment env;
    AppConfig config;
    ScriptedDialogs dialogs;
    QString file;
    std::unique_ptr<ArticleDatabaseWindow> window;
    std::unique_ptr<FileReader> reader;
};

TEST_F(ArticleDatabaseWindowTest, ListFillsInTypeGroupsWithCountLabel)
{
    // A WHERE clause of "1" counts all rows, so for N rows the label must read "Article: N".
    const int total = reader->count(QStringLiteral("1"));
    EXPECT_EQ(window->countLabel()->text(), QStringLiteral("Article: ") + QString::number(total));
    const QStringList headers = {"Order code", "Description", "Manufacturer", "Value"};
    // Expected column widths in pixels, in the same order as the headers.
    const int widths[] = {200, 200, 200, 100};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(list().headerItem()->text(c), headers[c]);
        EXPECT_EQ(list().columnWidth(c), widths[c]);
    }
    // The groups in their order, each with the articles of its type.
    const QStringList groups = {"C - capacitor", "CE- capacitor", "L - air inductor",
                                "LK - inductor", "R - Resistor",  "W - Enclosure parts"};
    const QStringList types = {"C", "CE", "L", "LK", "R", "W"};
    // The grouped view has one top-level item per type, in the order C, CE, L, LK, R, W. Each
    // group's child count must equal the file's row count for that type.
    ASSERT_EQ(list().topLevelItemCount(), 6);
    for (int g = 0; g < 6; ++g) {
        const QTreeWidgetItem* group = list().topLevelItem(g);
        EXPECT_EQ(group->text(0), groups[g]);
        EXPECT_EQ(group->childCount(), reader->count(QStringLiteral("Type = ?"), types[g])) << g;
        // Checking child(0) assumes that every group holds at least one article.
        EXPECT_FALSE(group->child(0)->icon(0).isNull());
    }
    // A shared article shows the second form of its type's icon.
    const QImage sharedIcon = list().topLevelItem(0)->child(0)->icon(0).pixmap(32).toImage();

    // A new article ("#New part-...") opens the group New in front.
    const QString own = ownArticle();
    // The new record adds a seventh group, New, at index 0. It holds the new article, which is
    // selected, and the count label rises by one.
    ASSERT_EQ(list().topLevelItemCount(), 7);
    EXPECT_EQ(list().topLevelItem(0)->text(0), QStringLiteral("New"));
    EXPECT_EQ(list().topLevelItem(0)->child(0)->text(0), own);
    EXPECT_EQ(list().selectedOrderIds(), QStringList{own});
    EXPECT_EQ(window->countLabel()->text(), QStringLiteral("Article: ") + QString::number(total + 1));
    // Own capacitor and shared capacitor icons differ only by the shared form.
    window->valueGrid()->enterValue(Row::OrderId, QStringLiteral("OWN-C"));
    // After the save the test expects the article under the capacitor group, so a new record's
    // type stays C unless changed.
    window->saveArticle();
    QTreeWidgetItem* ownItem = itemOf(QStringLiteral("OWN-C"));
    ASSERT_NE(ownItem, nullptr);
    EXPECT_EQ(ownItem->parent()->text(0), groups[0]);
    // The icons are compared as images because QImage equality compares pixels.
    EXPECT_NE(ownItem->icon(0).pixmap(32).toImage(), sharedIcon);

    // "List" and "Table" show plain rows.
    window->viewChoice()->setCurrentIndex(1);
    // Indexes 1 and 2 flatten the list into one top-level item per record, so the count is total +
    // 1 including the new article. Only the Table rows carry no icon.
    EXPECT_EQ(list().topLevelItemCount(), total + 1);
    window->viewChoice()->setCurrentIndex(2);
    EXPECT_EQ(list().topLevelItemCount(), total + 1);
    EXPECT_TRUE(list().topLevelItem(0)->icon(0).isNull());
}

TEST_F(ArticleDatabaseWindowTest, HeaderClicksSortValueAsNumbersOthersAsTextEachClickReversing)
{
    // Switching to the List view makes every top-level item an article, so the column lambda reads
    // articles rather than groups.
    window->viewChoice()->setCurrentIndex(1);
    auto column = [&](int c) {
        QStringList cells;
        for (int i = 0; i < list().topLevelItemCount(); ++i)
            cells << list().topLevelItem(i)->text(c);
        return cells;
    };
    // Cells are parsed with the default locale, the same one the window uses to format values.
    auto number = [](const QString& text) { return QLocale().toDouble(text); };
    // Value: first click large to small, then reversed.
    for (bool descending : {true, false}) {
        // The header signal is emitted directly. The first click on Value must sort from large to
        // small and the second must reverse it. ASSERT stops at the first out-of-order pair and
        // reports its index.
        list().header()->sectionClicked(3);
        const QStringList values = column(3);
        for (int i = 1; i < values.size(); ++i) {
            if (descending)
                ASSERT_GE(number(values[i - 1]), number(values[i])) << i;
            else
                ASSERT_LE(number(values[i - 1]), number(values[i])) << i;
        }
    }
    // Order code: text, A to Z first, then Z to A; the numeric order would differ ("R5W-10" < "R5W-2").
    list().header()->sectionClicked(0);
    const QStringList codes = column(0);
    // The text order is checked case-insensitively, pair by pair.
    for (int i = 1; i < codes.size(); ++i)
        ASSERT_LE(QString::compare(codes[i - 1], codes[i], Qt::CaseInsensitive), 0) << i;
    list().header()->sectionClicked(0);
    // A second click reverses the order, so the last code of the ascending order must come first.
    EXPECT_EQ(column(0).front(), codes.back());
}

TEST_F(ArticleDatabaseWindowTest, ChoosingAnArticleFillsTheEditorLabelledByType)
{
    // row7 and row8 are the expected labels of grid rows 7 and 8. valueColumn is the parts column
    // that row 7 shows, and an empty row8 means that row has no label.
    struct Case {
        QString type, row7, row8, valueColumn;
    };
    // L and LK show their inductance in row 7 and R_W in row 8. R and W show R_W in row 7, and C
    // and CE show C.
    const Case cases[] = {
        {"L", "L (mH)*", "R (Ohm)*", "L"}, {"LK", "L (mH)*", "R (Ohm)*", "L"},
        {"R", "R (Ohm)*", "", "R_W"},      {"C", "C (uF)*", "", "C"},
        {"CE", "C (uF)*", "", "C"},        {"W", "Thick (cm)*", "", "R_W"},
    };
    for (const Case& c : cases) {
        const QString code = firstOfType(c.type);
        click(code);
        EXPECT_EQ(window->database().lastSelectedOrderId(), code);
        EXPECT_EQ(grid().labelText(1), QStringLiteral("Type*"));
        EXPECT_EQ(grid().labelText(2), QStringLiteral("OrderId*"));
        // The price label ends with the currency from the config.
        EXPECT_EQ(grid().labelText(4), QStringLiteral("Price* ") + config.system.Waehrung);
        EXPECT_EQ(grid().labelText(7), c.row7) << c.type.toStdString();
        EXPECT_EQ(grid().labelText(8), c.row8) << c.type.toStdString();
        EXPECT_EQ(grid().valueText(1), c.type);
        EXPECT_EQ(grid().valueText(2), code);
        const double stored = reader
                                  ->value(QStringLiteral("SELECT ") + c.valueColumn +
                                              QStringLiteral(" FROM parts WHERE OrderId = ?"),
                                          code)
                                  .toDouble();
        // Both sides are compared as numbers, so the grid's locale formatting does not matter,
        // only the value.
        EXPECT_DOUBLE_EQ(QLocale().toDouble(grid().valueText(7)), stored) << c.type.toStdString();
        // Types with an empty row 8 have no second value to check against R_W.
        if (c.row8.isEmpty())
            continue;
        const double rw =
            reader->value(QStringLiteral("SELECT R_W FROM parts WHERE OrderId = ?"), code).toDouble();
        EXPECT_DOUBLE_EQ(QLocale().toDouble(grid().valueText(8)), rw);
    }
    // Choosing another type relabels rows 7 and 8 at once.
    click(firstOfType(QStringLiteral("R")));
    // Changing the type relabels rows 7 and 8 at once and writes the new type into the editor.
    // After switching from R to L, row 8 is expected without the star it has for a stored
    // inductor.
    grid().typeChoice()->setCurrentText(QStringLiteral("L"));
    EXPECT_EQ(grid().labelText(7), QStringLiteral("L (mH)*"));
    EXPECT_EQ(grid().labelText(8), QStringLiteral("R (Ohm)"));
    EXPECT_EQ(window->database().editor().value(Row::Type), QStringLiteral("L"));
    grid().typeChoice()->setCurrentText(QStringLiteral("W"));
    EXPECT_EQ(grid().labelText(7), QStringLiteral("Thick (cm)*"));
    EXPECT_EQ(grid().labelText(8), QString());
}

TEST_F(ArticleDatabaseWindowTest, ClickOnTheWebRowOpensItsAddress)
{
    std::vector<QUrl> opened;
    // The opener is replaced by a recorder, so a click collects URLs instead of opening anything.
    grid().setAddressOpener([&](const QUrl& url) { opened.push_back(url); });
    ownArticle();
    // An empty web value opens nothing, and neither does a click on another row, even once an
    // address is set.
    grid().rowClicked(Row::Web); // empty address: nothing opens
    EXPECT_TRUE(opened.empty());
    grid().enterValue(Row::Web, QStringLiteral("www.example.com/part"));
    EXPECT_EQ(window->database().editor().value(Row::Web), QStringLiteral("www.example.com/part"));
    grid().rowClicked(Row::Title);
    EXPECT_TRUE(opened.empty());
    grid().rowClicked(Row::Web);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("http://www.example.com/part")));
}

TEST_F(ArticleDatabaseWindowTest, SavingWritesTheEditedRowsAndRefusesAnEmptyPrice)
{
    const QString code = ownArticle();
    // With the price cleared, the save shows a single message and the file keeps the new article's
    // price, which the test expects to be 0.1.
    grid().enterValue(Row::Price, QString());
    // The dialogs are cleared before each save, so texts() holds only that save's messages.
    dialogs.clear();
    window->saveArticle();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Missed paramater!")});
    EXPECT_DOUBLE_EQ(
        reader->value(QStringLiteral("SELECT Price FROM parts WHERE OrderId = ?"), code).toDouble(), 0.1);

    // An inductor: row 7 goes to L, row 8 to R_W.
    grid().typeChoice()->setCurrentText(QStringLiteral("L"));
    grid().enterValue(Row::OrderId, QStringLiteral("AIR-2.2"));
    grid().enterValue(Row::Price, QLocale().toString(4.25));
    grid().enterValue(Row::Value, QLocale().toString(2.2));
    grid().enterValue(Row::Resistance, QLocale().toString(0.35));
    dialogs.clear();
    window->saveArticle();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    // Saving under a new order code changes the existing record: no row keeps the old code.
    EXPECT_EQ(reader->count(QStringLiteral("OrderId = ?"), code), 0);
    EXPECT_EQ(reader->value(QStringLiteral("SELECT Type FROM parts WHERE OrderId = 'AIR-2.2'")).toString(),
              "L");
    EXPECT_DOUBLE_EQ(
        reader->value(QStringLiteral("SELECT L FROM parts WHERE OrderId = 'AIR-2.2'")).toDouble(), 2.2);
    EXPECT_DOUBLE_EQ(
        reader->value(QStringLiteral("SELECT R_W FROM parts WHERE OrderId = 'AIR-2.2'")).toDouble(), 0.35);
    EXPECT_DOUBLE_EQ(
        reader->value(QStringLiteral("SELECT Price FROM parts WHERE OrderId = 'AIR-2.2'")).toDouble(), 4.25);
    // The list shows the saved article, in its group, chosen.
    QTreeWidgetItem* item = itemOf(QStringLiteral("AIR-2.2"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent()->text(0), QStringLiteral("L - air inductor"));
    EXPECT_EQ(list().selectedOrderIds(), QStringList{QStringLiteral("AIR-2.2")});

    // A shared article is not changed.
    const QString shared = firstOfType(QStringLiteral("C"));
    click(shared);
    grid().enterValue(Row::Title, QStringLiteral("changed"));
    dialogs.clear();
    window->saveArticle();
    EXPECT_EQ(
        dialogs.texts(),
        QStringList{
            QStringLiteral("From Veltro Engineering added article can not be modified. Create a copy of: ") +
            shared});
    EXPECT_NE(reader->value(QStringLiteral("SELECT Note FROM parts WHERE OrderId = ?"), shared).toString(),
              "changed");
    EXPECT_NE(grid().valueText(Row::Title), QStringLiteral("changed"));
}

TEST_F(ArticleDatabaseWindowTest, CopyOfASharedArticleIsOwnAndADuplicateOrderCodeIsRefused)
{
    const QString shared = firstOfType(QStringLiteral("LK"));
    click(shared);
    window->copyArticle();
    const QString copy = window->database().lastSelectedOrderId();
    // A copy's code starts with "Copy_", then the source code and an underscore; whatever follows
    // is not checked. The copy carries the config's user id and the source's inductance.
    EXPECT_TRUE(copy.startsWith(QStringLiteral("Copy_") + shared + QLatin1Char('_'))) << copy.toStdString();
    EXPECT_EQ(reader->value(QStringLiteral("SELECT UserId FROM parts WHERE OrderId = ?"), copy).toString(),
              "U77");
    EXPECT_EQ(reader->value(QStringLiteral("SELECT L FROM parts WHERE OrderId = ?"), copy),
              reader->value(QStringLiteral("SELECT L FROM parts WHERE OrderId = ?"), shared));
    EXPECT_EQ(grid().valueText(Row::OrderId), copy);
    EXPECT_EQ(list().selectedOrderIds(), QStringList{copy});

    // Giving the copy the shared article's code is refused as a duplicate. The file still holds
    // exactly one row with that code, and the grid shows the copy's code again.
    grid().enterValue(Row::OrderId, shared);
    dialogs.clear();
    window->saveArticle();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Please use an other article name (duplicate name)")});
    EXPECT_EQ(reader->count(QStringLiteral("OrderId = ?"), shared), 1);
    EXPECT_EQ(grid().valueText(Row::OrderId), copy);
}

TEST_F(ArticleDatabaseWindowTest, DeletingASelectionWithASharedArticleDeletesNothing)
{
    const QString own = ownArticle();
    const QString shared = firstOfType(QStringLiteral("R"));
    // In the List view both articles are top-level items and can be selected together.
    window->viewChoice()->setCurrentIndex(1);
    itemOf(own)->setSelected(true);
    itemOf(shared)->setSelected(true);
    ASSERT_EQ(list().selectedOrderIds().size(), 2);
    const int before = reader->count(QStringLiteral("1"));
    // Confirmations are answered yes. The delete is still refused because a shared article is in
    // the selection, and nothing is removed or marked DEL: the whole selection is kept.
    dialogs.setAnswerYes(true);
    dialogs.clear();
    window->deleteSelected();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral(
                  "Cloud parts from Veltro Engineering added can not be deleted. Create a copy")});
    EXPECT_EQ(reader->count(QStringLiteral("1")), before);
    EXPECT_EQ(reader->count(QStringLiteral("MATERIAL = 'DEL'")), 0);

    // Nothing selected.
    list().clearSelection();
    dialogs.clear();
    window->deleteSelected();
    // An empty selection is answered with a message only.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Select database records to delete.")});
}

TEST_F(ArticleDatabaseWindowTest, TrashViewRoundTrip)
{
    const QString own = ownArticle();
    // The total is taken after the new article exists, so it already includes it.
    const int total = reader->count(QStringLiteral("1"));
    dialogs.setAnswerYes(true);
    click(own);
    window->deleteSelected();
    // Deleting from the normal view only marks the row with MATERIAL = 'DEL'. The row stays in the
    // file but leaves the list and the count.
    EXPECT_EQ(reader->value(QStringLiteral("SELECT MATERIAL FROM parts WHERE OrderId = ?"), own).toString(),
              "DEL");
    EXPECT_EQ(itemOf(own), nullptr);
    EXPECT_EQ(window->countLabel()->text(), QStringLiteral("Article: ") + QString::number(total - 1));

    window->showTrash();
    EXPECT_TRUE(window->trashShown());
    // The trash view lists only marked rows, and the label counts what is shown, here a single
    // row.
    EXPECT_EQ(list().shownOrderIds(), QStringList{own});
    EXPECT_EQ(window->countLabel()->text(), QStringLiteral("Article: 1"));

    click(own);
    // Undeleting leaves the trash view and sets MATERIAL back to NULL, which puts the article back
    // in the list.
    window->unDeleteSelected();
    EXPECT_FALSE(window->trashShown());
    EXPECT_TRUE(reader->value(QStringLiteral("SELECT MATERIAL FROM parts WHERE OrderId = ?"), own).isNull());
    EXPECT_NE(itemOf(own), nullptr);

    // Deleting from the trash removes the record.
    click(own);
    window->deleteSelected();
    window->showTrash();
    click(own);
    // Deleting again from inside the trash view removes the row from the file, which leaves the
    // trash empty.
    window->deleteSelected();
    EXPECT_EQ(reader->count(QStringLiteral("OrderId = ?"), own), 0);
    EXPECT_TRUE(list().shownOrderIds().isEmpty());
    window->showAll();
    // The count ends one below the total because the new article is gone for good.
    EXPECT_EQ(window->countLabel()->text(), QStringLiteral("Article: ") + QString::number(total - 1));
}

TEST_F(ArticleDatabaseWindowTest, ArticleFileImportThroughTheWindow)
{
    const QString art = env.folder.file(QStringLiteral("parts.art"));
    {
        QFile f(art);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A header line followed by two CRLF records. The asserts tie field 2 to the order code,
        // field 4 to the price and field 7 to the type's value. The second record uses a lowercase
        // type and a comma decimal price.
        f.write("Corvana;articles\r\nC;MKP-10;Film capacitor 10uF;2.50;Acme;;10\r\nl;AIR-1;Air "
                "coil;3,10;Acme;;1.5;0.2\r\n");
    }
    const int before = reader->count(QStringLiteral("1"));
    // The queued name answers the file dialog that the import opens.
    dialogs.queueInput(art);
    dialogs.clear();
    window->importArticles();
    ASSERT_FALSE(dialogs.records().empty());
    EXPECT_EQ(dialogs.records().front().kind, Kind::FileChoice);
    EXPECT_EQ(dialogs.records().front().text, QStringLiteral("Import article"));
    // The only recorded text is the file dialog's caption, so the import showed no message box.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Import article")}); // no message
    // Exactly two rows are added, one per record line.
    EXPECT_EQ(reader->count(QStringLiteral("1")), before + 2);
    // Imported codes get an underscore and a suffix. ESCAPE makes the underscore literal, and %
    // matches any suffix.
    const QString code =
        reader->value(QStringLiteral("SELECT OrderId FROM parts WHERE OrderId LIKE 'MKP-10\\_%' ESCAPE '\\'"))
            .toString();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(reader->value(QStringLiteral("SELECT Type FROM parts WHERE OrderId = ?"), code).toString(),
              "C");
    EXPECT_DOUBLE_EQ(reader->value(QStringLiteral("SELECT C FROM parts WHERE OrderId = ?"), code).toDouble(),
                     10.0);
    EXPECT_DOUBLE_EQ(
        reader->value(QStringLiteral("SELECT Price FROM parts WHERE OrderId = ?"), code).toDouble(), 2.5);
    // Imported rows carry the config's user id.
    EXPECT_EQ(reader->value(QStringLiteral("SELECT UserId FROM parts WHERE OrderId = ?"), code).toString(),
              "U77");
    EXPECT_DOUBLE_EQ(
        reader->value(QStringLiteral("SELECT L FROM parts WHERE OrderId LIKE 'AIR-1\\_%' ESCAPE '\\'"))
            .toDouble(),
        1.5);
    EXPECT_EQ(window->countLabel()->text(), QStringLiteral("Article: ") + QString::number(before + 2));
    EXPECT_NE(itemOf(code), nullptr);

    // A file that is not an article file is refused and changes nothing; a cancelled dialog neither.
    const QString bad = env.folder.file(QStringLiteral("bad.art"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The header does not match an article file. The message names only the file name, not its
        // folder.
        f.write("Other;x\r\nC;X;y;1;;;1\r\n");
    }
    dialogs.queueInput(bad);
    dialogs.clear();
    window->importArticles();
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Import article"),
                                            QStringLiteral("Can not read article import file: bad.art")}));
    // A cancelled file dialog imports nothing, so the count is still before + 2.
    dialogs.queueCancelledInput();
    window->importArticles();
    EXPECT_EQ(reader->count(QStringLiteral("1")), before + 2);
}

TEST_F(ArticleDatabaseWindowTest, WindowRulesCaptionHelpAndClosing)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("TBauteildb"));
    EXPECT_EQ(window->minimumSize(), QSize(420, 480));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Article database"));
    // With true, the title gains the suffix " (Sync Cloud)".
    window->renewCaption(true);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Article database (Sync Cloud)"));
    EXPECT_EQ(window->viewChoice()->count(), 3);

    dialogs.clear();
    window->showTypesHelp();
    // The types help appears as exactly one information box.
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, Kind::Information);
    EXPECT_EQ(
        dialogs.records()[0].text,
        QStringLiteral("Allowed article types\r\nL  : Inductance (air)\r\nLK : Inductance ferrite core or "
                       "similar\r\nC  : Capacitor\r\nCE : Capacitor electrolytic\r\nR  : Resistor\r\nW  : "
                       "Enclosure material e.g. chipboard"));

    window->show();
    window->close();
    // Closing is expected to minimise the window rather than hide it.
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(ArticleDatabaseWindowTest, MissingFileLeavesAnEmptyWindowThatDoesNothing)
{
    // This window gets a file that does not exist and is not the fixture's window.
    ArticleDatabaseWindow empty(config, dialogs);
    dialogs.clear();
    EXPECT_FALSE(empty.SetDataBaseFile(env.folder.file(QStringLiteral("none.db"))));
    // The message is followed directly by the full path, with no separator between them.
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Article database file not found! Check database file in setup.") +
                          env.folder.file(QStringLiteral("none.db"))});
    EXPECT_EQ(empty.countLabel()->text(), QStringLiteral("Article: 0"));
    dialogs.clear();
    empty.newArticle();
    empty.saveArticle();
    empty.deleteSelected();
    empty.importArticles();
    // Without a database none of these actions records any dialog, not even the import's file
    // choice.
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(ArticleDatabaseWindowTest, ScreenshotIsWritten)
{
    const QString png = env.folder.file(QStringLiteral("articles.png"));
    takeArticleDatabaseScreenshot(*window, png);
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The written image must be at least the window's minimum size of 420 by 480.
    EXPECT_GE(image.width(), 420);
    EXPECT_GE(image.height(), 480);
}

} // namespace
