/*
 * Exercises the driver database against a real table that is created for each test. SetUp writes
 * the schema and six rows to a temporary folder and opens a DriverDatabase with scripted dialogs,
 * a selected-driver structure that it fills and a recorder of remote deletions. It then shows the
 * all view with an empty dialog record. The tests drive the database through filters, search,
 * selection, editor values, save, copy, delete and undelete, new records and checks, and read the
 * table back with SQL counts. Free functions for user-id conditions, filter statements, list
 * grouping and sorting, the printed sheet and measured-parameter messages are checked alongside.
 */
#include "database_fixture.h"

#include "db/driver_database.h"
#include "db/driver_filter.h"
#include "db/driver_list.h"
#include "db/driver_sheet.h"
#include "db/driver_value_editor.h"
#include "db/user_id_slots.h"
#include "links/dde_item_handler.h"

#include <QTextStream>

namespace {

using Row = DriverValueEditor::Row;

// UserID '0' marks the shared record, U1 the current user's own records, U4 a friend's record
// shown in the all view and U9 a record the all view leaves out; MEMSICKE 'DEL' puts a record in
// the trash and 'SYNC' is a mark that saving clears.
const char* const driverRows = R"sql(
INSERT INTO speaker (BEZ, FIRMA, KAT, Preis1, KORBFORM, einbautief, aussenmm, einbaumm, fms, qms, qes, qts, Vas, EBP, Sd, MMS, SPL, Imp, Re, LE, BELMUSIK, XMS, SCHWINGHOE, UserID, MEMSICKE) VALUES
 ('Shared W200', 'MAKER', 'WOOFER200', 89, 'ROUND', 90, 205, 185, 32, 4, 0.4, 0.36, 40, 80, 214, 28, 88, '8', 6.1, 0.9, 80, 0, 6.5, '0', NULL),
 ('Own W170', 'MAKER', 'WOOFER170', 59, 'ROUND', 75, 170, 146, 40, 3, 0.5, 0.43, 20, 80, 133, 18, 87, '8', 5.8, 0.7, 60, 4.5, 7, 'U1', NULL),
 ('Own T25', 'MAKER', 'TWEETER25', 35, 'ROUND', 30, 104, 75, 750, 1.1, 1.2, 0.57, 0, 0, 0, 0.3, 90, '4', 4.7, 0.05, 50, 0.3, 0, 'U1', 'SYNC'),
 ('Friend M100', 'OTHER MAKER', 'MIDRANGE100', 45, 'ROUND', 50, 100, 93, 80, 3, 0.6, 0.5, 3, 133, 50, 5, 88, '8', 6, 0.3, 40, 2, 3, 'U4', NULL),
 ('Stranger', 'MAKER', 'WOOFER300', 10, 'ROUND', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, '8', 1, 1, 1, 1, 1, 'U9', NULL),
 ('Old W', '', 'WOOFER130', 20, 'ROUND', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, '8', 1, 1, 1, 1, 1, 'U1', 'DEL');
)sql";

class DriverDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configuration points the database file into the test folder, which must exist before
        // the rows file is written.
        config = databaseTestConfig(folder);
        ASSERT_TRUE(QDir().mkpath(folder.path()));
        const QString rows = folder.write(QStringLiteral("rows.sql"), QByteArray(driverRows) + "\n");
        // The schema goes in first and the rows second, into the configured file, before the
        // database object opens it.
        runSqlFiles(config.datenbank.Datei, {sourcePath(QStringLiteral("data/db/speaker_schema.sql")), rows});
        db = std::make_unique<DriverDatabase>(config, dialogs, selected);
        // Remote deletions go to the recorder, so tests can see which names would be removed
        // remotely.
        db->setRemoteDeletions(&remote);
        ASSERT_TRUE(db->SetDataBaseFile());
        // Passing false selects the all view rather than the trash.
        db->ZeigeAlleundPapierkorb(false);
        // Opening may show dialogs, and clearing them leaves each test only its own.
        dialogs.clear();
    }

    QStringList listedNames() const
    {
        QStringList names;
        for (const DriverListEntry& e : db->list())
            names << e.name;
        return names;
    }
    // Counts rows on the file directly, past the object under test; the values bind to ?
    // placeholders in the condition.
    int count(const QString& where, const QVariantList& values = {}) const
    {
        return sqlValue(config.datenbank.Datei, QStringLiteral("SELECT COUNT(*) FROM speaker WHERE ") + where,
                        values)
            .toInt();
    }
    void select(const QString& name)
    {
        // The assertion below reports any selection that did not reach the editor.
        db->selectEntry(name);
        ASSERT_EQ(db->editor().value(Row::Name), name);
    }

    TestFolder folder;
    AppConfig config;
    ScriptedDialogs dialogs;
    LSPtyp selected;
    RecordingRemoteDeletions remote;
    std::unique_ptr<DriverDatabase> db;
};

TEST(UserIdCondition, ListsTheFilledSlotsInOrder)
{
    UserIdSlots slots;
    slots.ids[0] = QStringLiteral("0");
    slots.ids[1] = QStringLiteral("A1");
    slots.ids[4] = QStringLiteral("B4");
    const SqlStatement condition = userIdCondition(slots);
    // Empty slots 2 and 3 are skipped; display() shows the values inline for reading, while text()
    // holds placeholders and values() the bound values in the same order.
    EXPECT_EQ(condition.display(), QStringLiteral(" WHERE userid IN (\"0\" ,\"A1\" ,\"B4\" )"));
    EXPECT_EQ(condition.text(), QStringLiteral(" WHERE userid IN (? ,? ,? )"));
    EXPECT_EQ(condition.values(), (QVariantList{"0", "A1", "B4"}));
    // The article filter lists the same ids as equality terms joined by OR.
    EXPECT_EQ(articleUserFilter(slots).display(),
              QStringLiteral(" ( USerID = '0' )  OR  ( USerID = 'A1' )  OR  ( USerID = 'B4' ) "));
}

TEST(DriverFilterStatement, ConditionsAndMessages)
{
    struct Case {
        const char* what;
        DriverFilter filter;
        const char* display; // or the message
    };
    DriverFilter yoursAndType;
    yoursAndType.yours = true;
    yoursAndType.typeActive = true;
    yoursAndType.type = QStringLiteral("WOOFER300");
    // Copied from yoursAndType: with family left at its default WOOFER300 becomes LIKE "%WOO%",
    // while family false gives an exact match.
    DriverFilter exactType = yoursAndType;
    exactType.yours = false;
    exactType.family = false;
    DriverFilter include;
    include.parameterActive = true;
    include.field = QStringLiteral("Bemerkung");
    include.condition = DriverFilter::Condition::Include;
    include.x = QStringLiteral("paper");
    DriverFilter range = include;
    range.field = QStringLiteral("fms");
    range.condition = DriverFilter::Condition::Range;
    // A decimal comma, which shows as 20.5 in the condition.
    range.x = QStringLiteral("20,5");
    range.y = QStringLiteral("40");
    DriverFilter manufacturer;
    manufacturer.manufacturerActive = true;
    manufacturer.manufacturer = QStringLiteral("Müller \"quoted\"");
    DriverFilter noManufacturer = manufacturer;
    // "?" counts as no manufacturer.
    noManufacturer.manufacturer = QStringLiteral("?");
    DriverFilter noType;
    noType.typeActive = true;
    DriverFilter noField;
    noField.parameterActive = true;
    // Every built statement starts by excluding trashed records.
    const QString prefix =
        QStringLiteral("SELECT * FROM speaker WHERE  ((MEMSICKE<>\"DEL\") or (MEMSICKE is NULL))  and ");
    const Case cases[] = {
        {"yours and family", yoursAndType, "(userid=\"U1\")  and  (kat LIKE \"%WOO%\") order by bez"},
        {"exact type", exactType, " (kat=\"WOOFER300\") order by bez"},
        {"include has no order", include, " Bemerkung LIKE \"%PAPER%\""},
        {"strict range, unquoted", range, " (fms>20.5) and (fms<40) order by bez"},
        {"manufacturer folded", manufacturer, "(firma=\"MUELLER \"QUOTED\"\")  order by bez"},
        {"no manufacturer", noManufacturer, "Filter: Manufacturer missing"},
        {"no type", noType, "Filter: Missing driver \"type\". Select a type from the list."},
        {"no field", noField, "Parameter Filter: Database field not selected!"},
        {"nothing ticked", DriverFilter(), "Missing search criterias!"},
    };
    for (const Case& c : cases) {
        const DriverFilterStatement built = buildDriverFilter(c.filter, QStringLiteral("U1"));
        if (built.statement) {
            EXPECT_EQ(built.statement->display(), prefix + QString::fromUtf8(c.display)) << c.what;
            // The type value must appear only in the bound values, never in the SQL text.
            EXPECT_FALSE(built.statement->text().contains(QLatin1String("WOO")))
                << c.what; // values are bound
        } else {
            EXPECT_EQ(built.error, QString::fromUtf8(c.display)) << c.what;
        }
    }
}

TEST_F(DriverDatabaseTest, AllViewShowsOwnSharedAndFriendsRecordsWithoutTrash)
{
    // Sorted by name; Stranger (U9) and the trashed Old W are absent.
    EXPECT_EQ(listedNames(), (QStringList{"Friend M100", "Own T25", "Own W170", "Shared W200"}));
    EXPECT_EQ(db->listLabel(), QStringLiteral("Driver: 4"));
    db->ZeigeAlleundPapierkorb(true);
    // The trash view holds only the DEL record, while the manufacturer and type lists still come
    // from every row.
    EXPECT_EQ(listedNames(), QStringList{"Old W"});
    // The trees hold the whole table, trash included; an empty manufacturer is "Other".
    EXPECT_EQ(db->manufacturers(), (QStringList{"MAKER", "Other", "OTHER MAKER"}));
    EXPECT_TRUE(db->typeCodes().contains(QStringLiteral("WOOFER130")));
}

TEST_F(DriverDatabaseTest, FamilyFilterAndTypeSearch)
{
    DriverFilter filter;
    filter.typeActive = true;
    filter.type = QStringLiteral("WOOFER300");
    ASSERT_TRUE(db->runFilter(filter));
    // Every visible or not, active record whose type contains WOO; the trash stays out.
    EXPECT_EQ(listedNames(), (QStringList{"Own W170", "Shared W200", "Stranger"}));
    // A search by type code finds the trashed record, which the filter above leaves out.
    ASSERT_TRUE(db->DBSuche(QStringLiteral("WOOFER130")));
    EXPECT_EQ(listedNames(), QStringList{"Old W"});
}

TEST_F(DriverDatabaseTest, MovingToARecordFillsTheSelectedDriver)
{
    ASSERT_TRUE(db->GeheZumDatensatz(QStringLiteral("BEZ"), QStringLiteral("Shared W200"), true, true));
    EXPECT_EQ(selected.LSPBezeichnung, QStringLiteral("Shared W200"));
    EXPECT_FLOAT_EQ(selected.THS.Xmax, 6.5F); // XMS is 0: SCHWINGHOE
    EXPECT_FLOAT_EQ(selected.THS.Vas, 40.0F);
    // Dimensions come back as text; B holds aussenmm.
    EXPECT_EQ(selected.Wandler.B, QStringLiteral("205"));
    EXPECT_EQ(selected.Wandler.D, QStringLiteral("0")); // NULL dimension
    // Shape ROUND maps to form 0.
    EXPECT_EQ(selected.Wandler.Form, 0);
    // UserID '0' makes the record shared.
    EXPECT_TRUE(db->isSharedRecord());
    ASSERT_TRUE(db->GeheZumDatensatz(QStringLiteral("BEZ"), QStringLiteral("Own W170"), true, true));
    EXPECT_FLOAT_EQ(selected.THS.Xmax, 4.5F);
    // The EBP gauge shows the stored EBP 80 of the selected record.
    EXPECT_TRUE(db->ebpGaugeVisible());
    EXPECT_EQ(db->ebpGaugeValue(), 80);

    // "?" is refused without a dialog, as the single recorded text below shows.
    EXPECT_FALSE(db->GeheZumDatensatz(QStringLiteral("BEZ"), QStringLiteral("?"), true, true));
    // The quote-and-comment text is looked up as a literal name and is simply not found.
    EXPECT_FALSE(db->GeheZumDatensatz(QStringLiteral("BEZ"), QStringLiteral("x\" OR 1=1 --"), true, true));
    EXPECT_EQ(dialogs.texts(), QStringList{"Database: No driver found: <x\" OR 1=1 -->"});
    // Failed moves keep the previous record in the editor.
    EXPECT_EQ(db->editor().value(Row::Name), QStringLiteral("Own W170"));
}

TEST_F(DriverDatabaseTest, MarksFollowTheTypeAndLabelsTheShape)
{
    DriverValueEditor& e = db->editor();
    struct Case {
        const char* type;
        int row;
        const char* mark;
    };
    // "*" marks a mandatory field, "**" a further class that check() does not test, and empty
    // means not required; the same row can change mark with the type, as Vas does for woofer and
    // tweeter.
    const Case cases[] = {
        {"WOOFER300", Row::Vas, "*"}, {"TWEETER25", Row::Vas, ""},   {"DOME50", Row::Qts, ""},
        {"RADIATOR200", Row::Re, ""}, {"RADIATOR200", Row::Ebp, ""}, {"RADIATOR200", Row::Qms, "*"},
        {"AIRMOTION", Row::Mms, ""},  {"AIRMOTION", Row::Re, "*"},   {"WOOFER300", Row::Zres, "**"}};
    for (const Case& c : cases) {
        e.ValueEditorSetValueIndex(Row::Type, QString::fromLatin1(c.type));
        EXPECT_EQ(e.mark(c.row), QString::fromLatin1(c.mark)) << c.type << " row " << c.row;
    }
    // Keys 37 to 40 are the dimension labels, which follow the shape: widths and heights for a
    // rectangle, Ø and "-" for an unused slot on a round driver.
    e.ValueEditorSetValueIndex(Row::Shape, QStringLiteral("RECTANGLE-RECTANGLE"));
    EXPECT_EQ(e.key(37), QStringLiteral("Outer Width*"));
    EXPECT_EQ(e.key(40), QStringLiteral("Inner Height*"));
    e.ValueEditorSetValueIndex(Row::Shape, QStringLiteral("ROUND"));
    EXPECT_EQ(e.key(37), QString::fromUtf8("Outer Ø *"));
    EXPECT_EQ(e.key(39), QStringLiteral("-"));
    EXPECT_EQ(e.key(Row::Price), QStringLiteral("Price* (EUR)"));
    // Index 42 and index 0 lie outside the editor's rows; each call reports by dialog, and the
    // getter returns an empty string.
    EXPECT_EQ(e.ValueEditorGetValueIndex(42, &dialogs), QString());
    e.ValueEditorSetValueIndex(0, QStringLiteral("x"), &dialogs);
    EXPECT_EQ(dialogs.texts(), (QStringList{"ValueeditorGetvalueIndex not exist! IndexNr: 42",
                                            "ValueeditorSetValueIndex not exist! Index: 0"}));
}

TEST_F(DriverDatabaseTest, SavingChecksTypeMandatoryFieldsAndVas)
{
    select(QStringLiteral("Own T25"));
    // A tweeter saves with Vas 0; the record leaves its synchronisation mark.
    EXPECT_TRUE(db->save());
    // The SYNC mark is gone after the save.
    EXPECT_EQ(count(QStringLiteral("BEZ = 'Own T25' AND MEMSICKE IS NULL")), 1);

    select(QStringLiteral("Own W170"));
    db->editor().ValueEditorSetValueIndex(Row::Vas, QStringLiteral("0"));
    db->editor().ValueEditorSetValueIndex(Row::Mms, QStringLiteral(""));
    dialogs.clear();
    // The message lists each failing field, and the table keeps the stored Vas 20 because nothing
    // was written.
    EXPECT_FALSE(db->save());
    EXPECT_EQ(dialogs.texts(), QStringList{"Check driver paramteter: Vas, Mms,"});
    EXPECT_EQ(count(QStringLiteral("BEZ = 'Own W170' AND Vas = 20")), 1);

    db->editor().ValueEditorSetValueIndex(Row::Type, QStringLiteral("OTHER"));
    dialogs.clear();
    EXPECT_FALSE(db->save());
    ASSERT_FALSE(dialogs.texts().isEmpty());
    // Type OTHER is refused; only the first message is checked.
    EXPECT_EQ(dialogs.texts().front(), QStringLiteral("Driver type not allowed!"));

    db->editor().ValueEditorSetValueIndex(Row::Type, QStringLiteral("RADIATOR200"));
    // A radiator must be round.
    db->editor().ValueEditorSetValueIndex(Row::Shape, QStringLiteral("RECTANGLE"));
    dialogs.clear();
    EXPECT_FALSE(db->save());
    EXPECT_EQ(dialogs.texts(), QStringList{"Driver shape must be \"ROUND\" for driver type \"Radiator\"!"});
}

TEST_F(DriverDatabaseTest, SharedRecordIsRefusedBeforeAnyRemoteDeletion)
{
    select(QStringLiteral("Shared W200"));
    db->editor().ValueEditorSetValueIndex(Row::Name, QStringLiteral("Renamed"));
    dialogs.clear();
    // The shared record is refused before any name goes to remote deletion.
    EXPECT_FALSE(db->save());
    EXPECT_EQ(dialogs.texts(),
              QStringList{"From Veltro Engineering added cloud driver can not be saved. Create a copy."});
    EXPECT_TRUE(remote.drivers.isEmpty());
    // A copy is the user's own and can be saved.
    ASSERT_TRUE(db->copyRecord());
    EXPECT_FALSE(db->isSharedRecord());
    EXPECT_TRUE(db->editor().value(Row::Name).startsWith(QLatin1String("Renamed COPY ")));
    EXPECT_EQ(count(QStringLiteral("BEZ LIKE 'Renamed COPY %' AND UserID = 'U1'")), 1);
    EXPECT_EQ(count(QStringLiteral("BEZ = 'Shared W200'")), 1);
}

TEST_F(DriverDatabaseTest, RenameDuplicateAndQuotesAreSafe)
{
    // Quotes, a semicolon and a comment marker in name and manufacturer must end up stored as
    // plain text.
    const QString tricky = QStringLiteral("It's a \"W\"; DROP TABLE speaker; --");
    select(QStringLiteral("Own W170"));
    db->editor().ValueEditorSetValueIndex(Row::Name, tricky);
    db->editor().ValueEditorSetValueIndex(Row::Manufacturer, QStringLiteral("o'neil; \"x\""));
    ASSERT_TRUE(db->save()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    // Renaming sends the old name to remote deletions.
    EXPECT_EQ(remote.drivers, QStringList{"Own W170"}); // the old name leaves the remote database
    // The manufacturer is stored in upper case; six rows in total mean no row was lost or added.
    EXPECT_EQ(count(QStringLiteral("BEZ = ? AND FIRMA = ?"), {tricky, QStringLiteral("O'NEIL; \"X\"")}), 1);
    EXPECT_EQ(count(QStringLiteral("1")), 6);
    EXPECT_TRUE(listedNames().contains(tricky));

    DriverFilter filter;
    filter.manufacturerActive = true;
    // A lower-case filter value still finds the upper-cased manufacturer.
    filter.manufacturer = QStringLiteral("o'neil; \"x\"");
    ASSERT_TRUE(db->runFilter(filter));
    EXPECT_EQ(listedNames(), QStringList{tricky});

    // Return to the all view, which lists Own T25 again after the manufacturer filter.
    db->ZeigeAlleundPapierkorb(false);
    select(QStringLiteral("Own T25"));
    db->editor().ValueEditorSetValueIndex(Row::Name, tricky);
    dialogs.clear();
    // A name that is already in the table is refused.
    EXPECT_FALSE(db->save());
    EXPECT_EQ(dialogs.texts(), QStringList{"Please use an other driver name (duplicate name)"});

    dialogs.setAnswerYes(true);
    // Deleting an active record marks it DEL instead of removing it, so the row count stays six.
    EXPECT_EQ(db->deleteRecords({tricky}), QStringList{tricky});
    EXPECT_EQ(count(QStringLiteral("BEZ = ? AND MEMSICKE = 'DEL'"), {tricky}), 1);
    EXPECT_EQ(count(QStringLiteral("1")), 6);
}

TEST_F(DriverDatabaseTest, TrashRoundTrip)
{
    dialogs.setAnswerYes(true);
    select(QStringLiteral("Own W170"));
    // Two names are asked for and one is deleted: the shared record is skipped with its own
    // message.
    EXPECT_EQ(db->deleteRecords({QStringLiteral("Own W170"), QStringLiteral("Shared W200")}),
              QStringList{"Own W170"});
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Are you sure? Delete <2 Chassis >",
                           "Skipped: Veltro Engineering Cloud driver can not be deleted  Shared W200",
                           "Driver(s) deleted: Own W170,"}));
    EXPECT_EQ(remote.drivers, QStringList{"Own W170"}); // never the skipped shared record
    EXPECT_FALSE(listedNames().contains(QStringLiteral("Own W170")));

    db->ZeigeAlleundPapierkorb(true);
    // The trash view now lists the deleted record beside Old W.
    EXPECT_EQ(listedNames(), (QStringList{"Old W", "Own W170"}));
    ASSERT_TRUE(db->unDelete({QStringLiteral("Own W170")}));
    EXPECT_TRUE(listedNames().contains(QStringLiteral("Own W170")));

    // Saving a record shown in the trash view makes it active again.
    db->ZeigeAlleundPapierkorb(true);
    select(QStringLiteral("Old W"));
    ASSERT_TRUE(db->save());
    EXPECT_EQ(count(QStringLiteral("BEZ = 'Old W' AND MEMSICKE IS NULL")), 1);

    // Deleting from the trash removes the record.
    db->ZeigeAlleundPapierkorb(false);
    // The save above made Old W active, so this delete puts it back in the trash, and the second
    // one, from the trash view, removes the row.
    db->deleteRecords({QStringLiteral("Old W")});
    db->ZeigeAlleundPapierkorb(true);
    db->deleteRecords({QStringLiteral("Old W")});
    EXPECT_EQ(count(QStringLiteral("BEZ = 'Old W'")), 0);

    dialogs.clear();
    // Empty selections produce only a message each.
    db->deleteRecords({});
    db->unDelete({});
    EXPECT_EQ(dialogs.texts(), (QStringList{"Select a driver to delete.", "Select a driver to un-delete."}));
}

TEST_F(DriverDatabaseTest, NewRecordAndChangeFlag)
{
    // The new record is inserted into the table at once, owned by U1, with type NEW and a round
    // shape.
    ASSERT_TRUE(db->newRecord());
    const QString name = db->editor().value(Row::Name);
    EXPECT_TRUE(name.startsWith(QLatin1String("New ")));
    EXPECT_TRUE(listedNames().contains(name));
    EXPECT_EQ(db->note(), QStringLiteral("New driver: Enter the paramater which are tagged with *"));
    EXPECT_EQ(db->editor().value(Row::Shape), QStringLiteral("ROUND"));
    EXPECT_EQ(count(QStringLiteral("BEZ = ? AND UserID = 'U1' AND KAT = 'NEW'"), {name}), 1);

    // A point alone does not count as a change, but a digit does.
    db->keyTyped(QLatin1Char('.'));
    EXPECT_FALSE(db->hasChanges());
    db->keyTyped(QLatin1Char('7'));
    EXPECT_TRUE(db->hasChanges());
    dialogs.clear();
    db->ZeigeAlleundPapierkorb(false); // asks, answered Abort: nothing saved, flag cleared
    EXPECT_EQ(dialogs.texts(), QStringList{"Driver data not saved! Do you want to save it now?"});
    EXPECT_FALSE(db->hasChanges());
}

TEST_F(DriverDatabaseTest, CheckActionListsMissingFieldsInOrder)
{
    select(QStringLiteral("Own W170"));
    DriverValueEditor& e = db->editor();
    // Zero Outer Ø, Price and Sd are listed in editor order; Xlin is not.
    e.ValueEditorSetValueIndex(Row::Dim1, QStringLiteral("0"));
    e.ValueEditorSetValueIndex(Row::Price, QStringLiteral("0"));
    e.ValueEditorSetValueIndex(Row::Sd, QStringLiteral("0"));
    e.ValueEditorSetValueIndex(Row::Xlin, QStringLiteral("0")); // "**" is not tested
    std::vector<bool> flashes;
    // Records each flash; a failed check gives one false flash.
    db->setFlashHandler([&](bool ok) { flashes.push_back(ok); });
    dialogs.clear();
    EXPECT_FALSE(db->check());
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(
                                   "Can not save, missed driver paramteter: Driver Outer Ø, Price, Sd, ")});
    EXPECT_EQ(flashes, std::vector<bool>{false});
    e.ValueEditorSetValueIndex(Row::Shape, QStringLiteral("OVAL"));
    // With an oval shape the message begins with the shape error and Price follows.
    EXPECT_TRUE(missingDriverParameters(e).startsWith(QLatin1String("Shape error, Price, ")));
}

TEST(DriverList, GroupsIconsAndSorting)
{
    struct Case {
        const char* type;
        const char* name;
        bool shared;
        DriverGroup group;
        DriverIcon icon;
        bool sharedForm;
    };
    // Shared form only for the shared woofer; type New gives the Question icon; a name starting
    // with "#" gives group New with the Radiator icon although the type is a woofer.
    const Case cases[] = {
        {"WOOFER300", "a", false, DriverGroup::Woofer, DriverIcon::Woofer, false},
        {"WOOFER300", "a", true, DriverGroup::Woofer, DriverIcon::Woofer, true},
        {"COAXIAL200", "a", false, DriverGroup::Coaxial, DriverIcon::Woofer, false},
        {"AIRMOTION", "a", false, DriverGroup::AirMotion, DriverIcon::AirMotion, false},
        {"RADIATOR200", "a", false, DriverGroup::Radiator, DriverIcon::Radiator, false},
        {"New", "a", true, DriverGroup::New, DriverIcon::Question, false},
        {"MIDTWEETER", "a", false, DriverGroup::Tweeter, DriverIcon::Tweeter, false},
        {"DOMEMT50", "a", false, DriverGroup::Other, DriverIcon::Other, false},
        {"WOOFER300", "#draft", true, DriverGroup::New, DriverIcon::Radiator, false},
    };
    for (const Case& c : cases) {
        const DriverGroupIcon g =
            driverGroupOf(QString::fromLatin1(c.type), QString::fromLatin1(c.name), c.shared);
        EXPECT_EQ(g.group, c.group) << c.type;
        EXPECT_EQ(g.icon, c.icon) << c.type;
        EXPECT_EQ(g.sharedForm, c.sharedForm) << c.type;
    }
    // The whole list at once gives each entry what the rule gives it, though a type repeats with
    // other names and share states (the list runs the rule once per type, share state and "#").
    std::vector<DriverListEntry> listed;
    // Two rounds repeat each type with the same name and share state, so the batch meets
    // duplicates.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            DriverListEntry e;
            e.type = QString::fromLatin1(c.type);
            e.name = QString::fromLatin1(c.name);
            // Shared cases get UserID "0", the others U1.
            e.userId = c.shared ? QStringLiteral("0") : QStringLiteral("U1");
            listed.push_back(e);
        }
    }
    const std::vector<DriverGroupIcon> grouped = driverGroupsOf(listed);
    ASSERT_EQ(grouped.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const DriverGroupIcon one = driverGroupOf(listed[i].type, listed[i].name, listed[i].isShared());
        EXPECT_EQ(grouped[i].group, one.group) << i;
        EXPECT_EQ(grouped[i].icon, one.icon) << i;
        EXPECT_EQ(grouped[i].sharedForm, one.sharedForm) << i;
    }

    std::vector<DriverListEntry> entries(4);
    entries[0].name = QStringLiteral("b");
    // Vas holds either text or a number; text sorts as 0 in the numeric column.
    entries[0].vas = QStringLiteral("x");
    entries[1].name = QStringLiteral("A");
    entries[1].vas = 2.5;
    entries[2].name = QStringLiteral("c");
    entries[2].vas = 10.0;
    entries[3].name = QStringLiteral("d");
    entries[3].vas = QStringLiteral("y");
    ListSortState state;
    auto names = [&] {
        QString s;
        for (const auto& e : entries)
            s += e.name;
        return s;
    };
    // The first click on column 0 sorts ascending and ignores case: A before b.
    sortDriverList(entries, 0, state.click(0, false));
    EXPECT_EQ(names(), QStringLiteral("Abcd"));
    // A second click on the same column reverses the order.
    sortDriverList(entries, 0, state.click(0, false));
    EXPECT_EQ(names(), QStringLiteral("dcbA"));
    sortDriverList(entries, 3, state.click(3, true)); // numbers: descending first; non-numbers count 0
    // c 10 and A 2.5 come first; d and b are both 0 and keep their previous order, d before b, so
    // ties are stable.
    EXPECT_EQ(names(), QStringLiteral("cAdb"));
    // The second click sorts ascending, and the ties again keep their previous order.
    sortDriverList(entries, 3, state.click(3, true));
    EXPECT_EQ(names(), QStringLiteral("dbAc"));
}

} // namespace

namespace {

TEST_F(DriverDatabaseTest, PrintedSheetAndLinks)
{
    select(QStringLiteral("Own W170"));
    // Note text with CRLF becomes separate lines after a Note heading; with the first option true
    // a price line in EUR is printed, and with false it is dropped, as checked below.
    std::vector<DriverSheetLine> sheet =
        driverSheet(db->editor(), QStringLiteral("line 1\r\nline 2"), {true, "EUR"});
    QStringList texts;
    for (const DriverSheetLine& line : sheet)
        texts << line.text;
    EXPECT_EQ(texts.front(), QStringLiteral("Driver: Own W170"));
    // A missing peak power prints as "-".
    EXPECT_TRUE(texts.contains(QStringLiteral("Rated power: 60 W   Peak power: - W")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Impendance: 8 Ohm")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Outer Ø: 170 mm")));
    EXPECT_TRUE(texts.contains(QStringLiteral("VAS  : 20 Liter")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Price: 59 EUR")));
    EXPECT_EQ(texts.mid(texts.size() - 3), (QStringList{"Note", "line 1", "line 2"}));
    sheet = driverSheet(db->editor(), QString(), {false, "EUR"});
    EXPECT_TRUE(
        std::none_of(sheet.begin(), sheet.end(), [](const auto& l) { return l.text.startsWith("Price"); }));

    QList<QUrl> opened;
    // The opener stub records each URL and reports success, so no browser starts.
    auto open = [&](const QUrl& url) {
        opened << url;
        return true;
    };
    dialogs.clear();
    // No web link is stored yet, so the call is refused with a message.
    EXPECT_FALSE(db->openWeb(open));
    db->editor().ValueEditorSetValueIndex(DriverValueEditor::Web, QStringLiteral("example.org/w170"));
    EXPECT_TRUE(db->openWeb(open));
    db->editor().ValueEditorSetValueIndex(DriverValueEditor::Pdf, QStringLiteral("w170.pdf"));
    // A PDF path that does not exist is refused with a message and never reaches the opener.
    EXPECT_FALSE(db->openPdf(open));
    EXPECT_EQ(dialogs.texts(), (QStringList{"No Link stored to driver", "PDF file not found: w170.pdf"}));
    // Only the web link reached the opener, carrying the host from the stored text.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().host(), QStringLiteral("example.org"));
}

} // namespace

namespace {

// The measurement program's parameter messages land in the selected record of the real table.
TEST_F(DriverDatabaseTest, MeasuredParametersGoIntoTheSelectedRecord)
{
    // Under the German locale, the message's decimal comma is stored as 21.5 in the table and
    // shown as 21,5 in the editor.
    LocaleScope german(LocaleScope::german());
    select(QStringLiteral("Own W170"));
    // Yes answers any confirmation the handler raises.
    dialogs.setAnswerYes(true);
    DdeItemHandler handler(dialogs, db.get());
    // Each item is a parameter name followed by its value; both are classed as driver parameters
    // and written to the selected record.
    EXPECT_EQ(handler.handle(QStringLiteral("VAS21,5")), DdeItemKind::DriverParameter);
    EXPECT_EQ(handler.handle(QStringLiteral("FMC55.2")), DdeItemKind::DriverParameter);
    EXPECT_EQ(count(QStringLiteral("BEZ = 'Own W170' AND Vas = 21.5 AND fmc = 55.2")), 1);
    EXPECT_EQ(db->editor().value(Row::Vas), QStringLiteral("21,5"));
    EXPECT_EQ(db->selectedDriverName(), QStringLiteral("Own W170"));
    // A field name that is no column is refused.
    EXPECT_FALSE(db->writeDriverField(QStringLiteral("BEZ; DROP TABLE speaker"), QStringLiteral("1")));
}

} // namespace
