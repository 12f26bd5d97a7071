/*
 * Tests the part picker against a copy of the shipped article database placed in the test folder.
 * For inductors, capacitors and resistors it lists every article of the matching type with the
 * kind's value column, and a click on a row copies the value, the resistance and the order code
 * into its fields. The expected rows are read straight from the SQLite file over a separate
 * connection, sorted by OrderId. Any other kind hides the list and narrows the window, Cancel
 * empties the chosen value, and a picker without a database lists nothing.
 */
#include "crossover/ui/part_picker_window.h"
#include "db/article_database.h"
#include "shell/app_config.h"
#include "shell/number_text.h"
#include "shell/shipped_data.h"

#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

// One article row as stored in the file: the order code and the R_W, L and C columns.
struct Article {
    QString orderId;
    double rw = 0, l = 0, c = 0;
};

class PartPickerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config = defaultConfig(env.context());
        config.system.UserId = QStringLiteral("U77");
        file = env.folder.file(QStringLiteral("bauteil_db.db"));
        // The copy returns a non-empty path on success, and the database is then opened on that
        // copy.
        ASSERT_FALSE(copyShippedDatabase(QString::fromLatin1(kShippedArticleDatabase), file).isEmpty());
        ASSERT_TRUE(database.SetDataBaseFile(file));
        picker.setArticleDatabase(&database);
    }

    // The articles of a type in order-code order, read from the file directly.
    std::vector<Article> articlesOf(const QString& type)
    {
        std::vector<Article> result;
        {
            // A named connection of its own, kept in an inner block so the handle is destroyed
            // before removeDatabase; removing a connection that is still in use makes Qt warn.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("picker-reader"));
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            // Sorted by OrderId, so that index i matches row i of the picker's list.
            q.prepare(QStringLiteral("SELECT OrderId, R_W, L, C FROM parts WHERE Type = ? ORDER BY OrderId"));
            q.addBindValue(type);
            q.exec();
            while (q.next())
                result.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(),
                                  q.value(3).toDouble()});
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("picker-reader"));
        return result;
    }
    QStringList headers() const
    {
        QStringList h;
        for (int c = 0; c < picker.articleList()->columnCount(); ++c)
            h << picker.articleList()->horizontalHeaderItem(c)->text();
        return h;
    }

    // Declared first, so the application exists before the picker widget is constructed.
    struct Application {
        Application() { ensureTestApplication(); }
    } application;
    ShellEnvironment env;
    AppConfig config;
    ScriptedDialogs dialogs;
    QString file;
    // Built on the config and dialogs declared above it.
    ArticleDatabase database{config, dialogs};
    PartPickerWindow picker;
};

TEST_F(PartPickerWindowTest, InductorListsItsArticlesAndAClickTakesValueResistanceAndOrderCode)
{
    const std::vector<Article> coils = articlesOf(QStringLiteral("L"));
    ASSERT_GT(coils.size(), 2u);
    // Kind 11 is the inductor, with orientation 1, a second value of "350" and a value of "3,76"
    // written with a decimal comma.
    picker.SetData(QStringLiteral("L1"), QStringLiteral("mH"), 11, 1, QStringLiteral("350"),
                   QStringLiteral("3,76"));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Parts: ") + QString::number(coils.size()));
    // The window is this wide while the article list is shown; without the list it is 232.
    EXPECT_EQ(picker.width(), 622);
    EXPECT_TRUE(picker.articleList()->isVisibleTo(&picker));
    EXPECT_EQ(headers(), (QStringList{"OrderId", "Type", "R_W", "L"}));
    const int widths[] = {120, 40, 50};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(picker.articleList()->columnWidth(c), widths[c]);
    ASSERT_EQ(picker.articleList()->rowCount(), static_cast<int>(coils.size()));
    EXPECT_EQ(picker.orientation(), 1);
    EXPECT_EQ(picker.valueText(), QStringLiteral("3,76"));
    EXPECT_EQ(picker.secondValueText(), QStringLiteral("350"));

    const std::size_t row = 2;
    EXPECT_EQ(picker.articleList()->item(static_cast<int>(row), 0)->text(), coils[row].orderId);
    picker.DBGrid1CellClick(static_cast<int>(row));
    // A click puts the article's L into the value and R_W times 1000, rounded, into the second
    // value: an R_W of 0.35 gives 350.
    EXPECT_DOUBLE_EQ(*parseNumberText(picker.valueText()), coils[row].l);
    EXPECT_DOUBLE_EQ(*parseNumberText(picker.secondValueText()), std::round(coils[row].rw * 1000));
    EXPECT_EQ(picker.articleText(), coils[row].orderId);
}

TEST_F(PartPickerWindowTest, CapacitorAndResistorShowTheirValueColumn)
{
    struct Case {
        int kind;
        QString type, column;
    };
    // Kinds 12 and 14 list C articles, kind 10 lists R_W, and kind 13 shows an R_W column but
    // takes its value from L.
    for (const Case& c :
         {Case{12, "C", "C"}, Case{14, "CE", "C"}, Case{10, "R", "R_W"}, Case{13, "LK", "R_W"}}) {
        const std::vector<Article> articles = articlesOf(c.type);
        ASSERT_FALSE(articles.empty());
        picker.SetData(QStringLiteral("X"), QStringLiteral("unit"), c.kind, 0, QString(),
                       QStringLiteral("1"));
        EXPECT_EQ(picker.articleList()->rowCount(), static_cast<int>(articles.size())) << c.kind;
        EXPECT_EQ(headers().at(2), c.column) << c.kind;
        picker.DBGrid1CellClick(0);
        const Article& a = articles.front();
        const double expected = c.kind == 12 || c.kind == 14 ? a.c : (c.kind == 13 ? a.l : a.rw);
        EXPECT_DOUBLE_EQ(*parseNumberText(picker.valueText()), expected) << c.kind;
        EXPECT_EQ(picker.articleText(), a.orderId);
    }
}

TEST_F(PartPickerWindowTest, OtherKindsShowOnlyTheOrientation)
{
    // Kind 20 is not an article kind. Only the orientation is kept, and the value stays empty.
    picker.SetData(QString(), QString(), 20, 3, QString(), QString());
    EXPECT_FALSE(picker.articleList()->isVisibleTo(&picker));
    EXPECT_EQ(picker.width(), 232);
    EXPECT_EQ(picker.orientation(), 3);
    EXPECT_EQ(picker.valueText(), QString());
}

TEST_F(PartPickerWindowTest, CancelClearsTheValueOkKeepsIt)
{
    picker.SetData(QStringLiteral("C1"), QStringLiteral("µF"), 12, 0, QString(), QStringLiteral("14,07"));
    picker.DBGrid1CellClick(0);
    const QString chosen = picker.valueText();
    picker.acceptChoice();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.valueText(), chosen);
    // Cancel rejects the dialog and empties the value that Ok kept.
    picker.cancelChoice();
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    EXPECT_TRUE(picker.valueText().isEmpty());
}

TEST_F(PartPickerWindowTest, WithoutArticleDatabaseTheListStaysEmpty)
{
    // No database was set, so nothing is listed and the value passed in stays unchanged.
    PartPickerWindow alone;
    alone.SetData(QStringLiteral("R1"), QStringLiteral("R"), 10, 0, QString(), QStringLiteral("4"));
    EXPECT_EQ(alone.articleList()->rowCount(), 0);
    EXPECT_EQ(alone.valueText(), QStringLiteral("4"));
}

} // namespace
