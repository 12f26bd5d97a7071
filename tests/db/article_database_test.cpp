/*
 * Tests ArticleDatabase on a SQLite parts file built for each test from the schema and five seeded
 * rows. The rows are U1's own parts, a shared part with UserId '0', a part marked DEL (the trash),
 * and a W material row of user U9. Each test works through the list, the value editor, save,
 * delete and undelete, new and copy, raw SQL queries and article-file import. It then reads the
 * file directly through count(). A RecordingRemoteDeletions stands in for the remote database,
 * records which codes would be deleted there and can be made unreachable.
 */
#include "database_fixture.h"

#include "crossover/realizer.h"
#include "db/article_database.h"

namespace {

using Row = ArticleValueEditor::Row;

// MATERIAL marks state: 'SYNC' for a part known remotely, 'DEL' for the trash, NULL otherwise.
const char* const articleRows = R"sql(
INSERT INTO parts (OrderId, Type, Note, Price, Vendor, www, R_W, L, C, UserId, MATERIAL) VALUES
 ('SH-C10', 'C', 'Shared film cap 10 uF', 2.1, 'MAKER', '', 0, 0, 10, '0', NULL),
 ('MY-L1', 'L', 'Air coil 1 mH', 6.5, 'MAKER', '', 0.35, 1, 0, 'U1', NULL),
 ('MY-R4', 'R', 'Resistor 4.7 Ohm', 0.6, 'MAKER', '', 4.7, 0, 0, 'U1', 'SYNC'),
 ('MY-OLD', 'R', 'Old resistor', 0.5, 'MAKER', '', 1, 0, 0, 'U1', 'DEL'),
 ('THEIRS', 'W', 'MDF 19 mm', 12, 'MAKER', '', 1.9, 0, 0, 'U9', NULL);
)sql";

class ArticleDatabaseTest : public ::testing::Test {
protected:
    // The schema and rows go into the parts file before ArticleDatabase opens it. The remote
    // recorder is attached before SetDataBaseFile, so every later deletion reaches it.
    void SetUp() override
    {
        config = databaseTestConfig(folder);
        ASSERT_TRUE(QDir().mkpath(folder.path()));
        const QString rows = folder.write(QStringLiteral("rows.sql"), QByteArray(articleRows) + "\n");
        runSqlFiles(config.bauteilDB.Datei, {sourcePath(QStringLiteral("data/db/parts_schema.sql")), rows});
        db = std::make_unique<ArticleDatabase>(config, dialogs);
        db->setRemoteDeletions(&remote);
        ASSERT_TRUE(db->SetDataBaseFile());
    }
    QStringList listed() const
    {
        QStringList codes;
        for (const ArticleListEntry& e : db->list())
            codes << e.orderId;
        return codes;
    }
    // Values bind by position; a where of "1" counts every row.
    int count(const QString& where, const QVariantList& values = {}) const
    {
        return sqlValue(config.bauteilDB.Datei, QStringLiteral("SELECT COUNT(*) FROM parts WHERE ") + where,
                        values)
            .toInt();
    }

    TestFolder folder;
    AppConfig config;
    ScriptedDialogs dialogs;
    RecordingRemoteDeletions remote;
    std::unique_ptr<ArticleDatabase> db;
};

TEST_F(ArticleDatabaseTest, ViewsFollowTheUserFilterAndTheTrash)
{
    // The default view shows U1's parts and the shared part, but neither the trashed row nor U9's
    // row; ZeigeAlleArtikel(true) switches to the trash alone.
    EXPECT_EQ(listed(), (QStringList{"SH-C10", "MY-L1", "MY-R4"}));
    EXPECT_EQ(db->listLabel(), QStringLiteral("Article: 3"));
    db->ZeigeAlleArtikel(true);
    EXPECT_EQ(listed(), QStringList{"MY-OLD"});
    EXPECT_EQ(articleGroupName(articleGroupOf(QStringLiteral("CE"), QStringLiteral("X"))),
              QStringLiteral("CE- capacitor"));
    EXPECT_EQ(articleGroupOf(QStringLiteral("R"), QStringLiteral("#draft")), 0);
}

TEST_F(ArticleDatabaseTest, InductorRowsAndSave)
{
    // Under the German locale, 0.35 shows as "0,35" and typed "1,2" is stored as 1.2.
    LocaleScope german(LocaleScope::german());
    db->selectEntry(QStringLiteral("MY-L1"));
    const ArticleValueEditor& e = db->editor();
    EXPECT_EQ(e.label(7), QStringLiteral("L (mH)*"));
    EXPECT_EQ(e.label(8), QStringLiteral("R (Ohm)*"));
    EXPECT_EQ(e.label(4), QStringLiteral("Price* EUR"));
    EXPECT_EQ(e.value(8), QStringLiteral("0,35"));
    db->editor().setValue(Row::Value, QStringLiteral("1,2"));
    db->editor().setValue(Row::Resistance, QStringLiteral("0,41"));
    ASSERT_TRUE(db->save()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("OrderId = 'MY-L1' AND L = 1.2 AND R_W = 0.41")), 1);
    // MY-L1 has no SYNC mark, so its save sends nothing to the remote side.
    EXPECT_TRUE(remote.articles.isEmpty());

    // A changed type relabels row 7 at once.
    db->editor().setValue(Row::Type, QStringLiteral("W"));
    EXPECT_EQ(e.label(7), QStringLiteral("Thick (cm)*"));
    EXPECT_EQ(e.label(8), QString());
}

// The final counts show that none of the refused saves changed the MY-R4 or SH-C10 rows.
TEST_F(ArticleDatabaseTest, SaveRefusals)
{
    struct Case {
        const char* what;
        const char* code;
        int row;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"empty price", "MY-R4", Row::Price, "", "Missed paramater!"},
        {"duplicate code", "MY-R4", Row::OrderId, "MY-L1",
         "Please use an other article name (duplicate name)"},
        {"wrong type", "MY-R4", Row::Type, "X", "Wrong article type: X"},
        {"not a number", "MY-R4", Row::Value, "abc", "Check paramater!"},
        {"shared", "SH-C10", Row::Price, "9",
         "From Veltro Engineering added article can not be modified. Create a copy of: SH-C10"},
    };
    for (const Case& c : cases) {
        db->selectEntry(QString::fromLatin1(c.code));
        db->editor().setValue(c.row, QString::fromLatin1(c.value));
        dialogs.clear();
        EXPECT_FALSE(db->save()) << c.what;
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromLatin1(c.message)}) << c.what;
    }
    EXPECT_EQ(count(QStringLiteral("OrderId = 'MY-R4' AND Price = 0.6 AND R_W = 4.7")), 1);
    EXPECT_EQ(count(QStringLiteral("OrderId = 'SH-C10' AND Price = 2.1")), 1);
}

// The quote, semicolon and comment marker must be stored as plain text; count binds the name as a
// parameter to match it exactly. The row total stays 5, so the rename replaces the row rather than
// adding one. The old SYNC code goes to the remote side, and the new row has MATERIAL NULL.
TEST_F(ArticleDatabaseTest, RenameWithQuotesDeletesTheOldCodeRemotely)
{
    const QString tricky = QStringLiteral("R'4; \"x\" --");
    db->selectEntry(QStringLiteral("MY-R4"));
    db->editor().setValue(Row::OrderId, tricky);
    ASSERT_TRUE(db->save());
    EXPECT_EQ(remote.articles, QStringList{"MY-R4"});
    EXPECT_EQ(count(QStringLiteral("OrderId = ? AND MATERIAL IS NULL"), {tricky}), 1);
    EXPECT_EQ(count(QStringLiteral("1")), 5);
}

TEST_F(ArticleDatabaseTest, DeleteTrashAndShared)
{
    dialogs.setAnswerYes(true);
    // One shared part in the selection refuses the whole deletion: MY-L1 is not trashed, and DEL
    // still marks only MY-OLD.
    EXPECT_FALSE(db->deleteRecords({QStringLiteral("MY-L1"), QStringLiteral("SH-C10")}));
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Cloud parts from Veltro Engineering added can not be deleted. Create a copy"});
    EXPECT_EQ(count(QStringLiteral("MATERIAL = 'DEL'")), 1);

    dialogs.clear();
    ASSERT_TRUE(db->deleteRecords({QStringLiteral("MY-L1")}));
    EXPECT_EQ(dialogs.texts(), QStringList{"Are you sure? Delete records: 1"});
    EXPECT_EQ(remote.articles, QStringList{"MY-L1"});
    EXPECT_EQ(listed(), (QStringList{"SH-C10", "MY-R4"}));
    db->ZeigeAlleArtikel(true);
    ASSERT_TRUE(db->unDelete({QStringLiteral("MY-L1")}));
    EXPECT_TRUE(listed().contains(QStringLiteral("MY-L1")));
    db->ZeigeAlleArtikel(true);
    // Deleting from the trash view removes the row from the file instead of marking it.
    ASSERT_TRUE(db->deleteRecords({QStringLiteral("MY-OLD")}));
    EXPECT_EQ(count(QStringLiteral("OrderId = 'MY-OLD'")), 0);

    // A remote database that cannot be reached stops the deletion before any local change.
    db->ZeigeAlleArtikel(false);
    // The recorder still logs the call, but its false answer keeps MY-R4 untouched with its SYNC
    // mark.
    remote.reachable = false;
    EXPECT_FALSE(db->deleteRecords({QStringLiteral("MY-R4")}));
    EXPECT_EQ(count(QStringLiteral("OrderId = 'MY-R4' AND MATERIAL = 'SYNC'")), 1);
}

// A new record starts as type C under a "#New part-" code. A copy of the shared part gets a
// "Copy_SH-C10_" code and becomes U1's own.
TEST_F(ArticleDatabaseTest, NewCopyAndLocalInsert)
{
    ASSERT_TRUE(db->newRecord());
    EXPECT_TRUE(db->editor().value(Row::OrderId).startsWith(QLatin1String("#New part-")));
    EXPECT_EQ(db->editor().value(Row::Type), QStringLiteral("C"));
    db->selectEntry(QStringLiteral("SH-C10"));
    ASSERT_TRUE(db->copyRecord());
    EXPECT_TRUE(db->editor().value(Row::OrderId).startsWith(QLatin1String("Copy_SH-C10_")));
    EXPECT_EQ(count(QStringLiteral("OrderId LIKE 'Copy_SH-C10_%' AND UserId = 'U1' AND C = 10")), 1);
    ASSERT_TRUE(db->DBNewRecordOnlyLocal(QStringLiteral("R"), QStringLiteral("R-8.2"), 0.7, 0, 0, 8.2,
                                         QStringLiteral("V"), QString(), QStringLiteral("Resistor 8.2")));
    EXPECT_EQ(db->editor().value(Row::OrderId), QStringLiteral("R-8.2"));
    // The three R rows are MY-R4, the trashed MY-OLD and the new R-8.2, so this raw query ignores
    // the trash filter.
    EXPECT_TRUE(db->SQLBauteilAbfrage(QStringLiteral("SELECT * FROM parts WHERE Type = 'R'")));
    EXPECT_EQ(db->pickerResult().size(), 3U);
    dialogs.clear();
    EXPECT_FALSE(db->SQLBauteilAbfrage(QStringLiteral("SELEC nonsense")));
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Article database not found or SQL command error!\r\nSQL: SELEC nonsense"});
    // A failed query keeps the previous picker result.
    EXPECT_EQ(db->pickerResult().size(), 3U);
}

// The first field of the header must read Corvana. Each line holds type, code, note, price,
// vendor, www, value and an optional resistance; price may use a comma. Stored codes get a "_"
// suffix, hence the LIKE patterns, and no "#New part-" row is left behind.
TEST_F(ArticleDatabaseTest, ImportFile)
{
    QByteArray content = "Corvana;articles\r\nC;MKP-10;Film cap 10 uF;2.50;Maker;;10\r\nL;AIR-2;Coil 2 "
                         "mH;7,20;Maker;;2;0,6\r\n";
    const QString file = folder.write(QStringLiteral("a.art"), content);
    EXPECT_EQ(db->importArticleFile(file), 2);
    EXPECT_EQ(count(QStringLiteral("OrderId LIKE 'MKP-10\\_%' ESCAPE '\\' AND Type = 'C' AND Price = 2.5 AND "
                                   "C = 10 AND UserId = 'U1'")),
              1);
    EXPECT_EQ(count(QStringLiteral("OrderId LIKE 'AIR-2\\_%' ESCAPE '\\' AND L = 2 AND R_W = 0.6")), 1);
    EXPECT_EQ(count(QStringLiteral("OrderId LIKE '#New part-%'")), 0);

    struct Case {
        const char* what;
        QByteArray content;
        int stored;
        const char* message;
    };
    // The last case stores B1 and then stops at B2, whose price is empty, with B2 named in the
    // message.
    const Case cases[] = {
        {"not ours", "Other;x\nC;A;t;1;m;;1\n", 0, "Can not read article import file: b.art"},
        {"empty code", "Corvana\nC;;t;1;m;;1\n", 0, "Import article file: Format issue B"},
        {"ten fields", "Corvana\nC;A;t;1;m;;1;2;3;4\n", 0, "Import article file: Format issue B"},
        {"bad line keeps the earlier ones", "Corvana\nR;B1;t;1;m;;1\nR;B2;t;;m;;1\n", 1,
         "Missed paramater! <B2>"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        EXPECT_EQ(db->importArticleFile(folder.write(QStringLiteral("b.art"), c.content)), c.stored)
            << c.what;
        EXPECT_TRUE(dialogs.texts().contains(QString::fromLatin1(c.message)))
            << c.what << ": " << dialogs.texts().join('|').toStdString();
    }
}

TEST_F(ArticleDatabaseTest, ImportStopsAfter500Articles)
{
    QByteArray content = "Corvana\n";
    // 600 lines, R0..R599: only R0..R499 are stored.
    for (int i = 0; i < 600; ++i)
        content += "R;R" + QByteArray::number(i) + ";Resistor;0.5;Maker;;" + QByteArray::number(i + 1) + "\n";
    EXPECT_EQ(db->importArticleFile(folder.write(QStringLiteral("big.art"), content)), 500);
    EXPECT_EQ(count(QStringLiteral("OrderId LIKE 'R499\\_%' ESCAPE '\\'")), 1);
    EXPECT_EQ(count(QStringLiteral("OrderId LIKE 'R500\\_%' ESCAPE '\\'")), 0);
}

// The progress reports one step before each article; a cancel takes the whole file back, so the
// table is as before and a second run imports it once.
TEST_F(ArticleDatabaseTest, CancelledImportLeavesTheTableAsItWas)
{
    QByteArray content = "Corvana\n";
    for (int i = 0; i < 40; ++i)
        content += "R;C" + QByteArray::number(i) + ";Resistor;0.5;Maker;;" + QByteArray::number(i + 1) + "\n";
    const QString file = folder.write(QStringLiteral("cancel.art"), content);
    const int before = count(QStringLiteral("1"));
    std::vector<std::pair<int, int>> reports;
    EXPECT_EQ(db->importArticleFile(file,
                                    [&reports](int done, int total) {
                                        reports.emplace_back(done, total);
                                        return done < 25;
                                    }),
              0);
    // The callback returns false at done = 25, giving reports 0..25, 26 in all, each with total
    // 40.
    ASSERT_EQ(reports.size(), 26U);
    EXPECT_EQ(reports.front(), std::make_pair(0, 40));
    EXPECT_EQ(reports.back(), std::make_pair(25, 40));
    EXPECT_EQ(count(QStringLiteral("1")), before);
    EXPECT_EQ(count(QStringLiteral("OrderId LIKE 'C0\\_%' ESCAPE '\\'")), 0);

    EXPECT_EQ(db->importArticleFile(file, [](int, int) { return true; }), 40);
    EXPECT_EQ(count(QStringLiteral("1")), before + 40);
    EXPECT_EQ(count(QStringLiteral("OrderId LIKE 'C24\\_%' ESCAPE '\\'")), 1);
}

TEST_F(ArticleDatabaseTest, ServesTheRealizerAndTheEnclosureEditor)
{
    // Only MY-L1 is of type L; materials() lists U9's W row, whose R_W holds the thickness 1.9 and
    // Price the 12.
    const auto coils = db->articles(QStringLiteral("L"));
    ASSERT_TRUE(coils);
    ASSERT_EQ(coils->size(), 1U);
    EXPECT_EQ(coils->front().orderId, QStringLiteral("MY-L1"));
    EXPECT_EQ(db->materials(), QStringList{"THEIRS"});
    const auto mdf = db->material(QStringLiteral("THEIRS"));
    ASSERT_TRUE(mdf);
    EXPECT_DOUBLE_EQ(*mdf->thickness, 1.9);
    EXPECT_DOUBLE_EQ(*mdf->price, 12.0);
}

} // namespace
