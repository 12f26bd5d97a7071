/*
 * Drives SettingsDialog through its widget accessors while ScriptedDialogs answers every file
 * picker, input box and question and records each shown dialog in order, so record counts and
 * texts show exactly which prompts appeared. Each test starts from a default configuration with
 * planted user id slots, private copies of the shipped databases, and real driver and article
 * database windows that the dialog reaches through SetupLinks. Results are checked both in the
 * dialog's fields and in the AppConfig it edits. The key suffix is process-wide state set through
 * the link's callback and put back to the default after every test.
 */
#include "db/driver_import.h"
#include "db/ui/article_database_window.h"
#include "db/ui/driver_database_window.h"
#include "shell/app_config.h"
#include "shell/ui/settings_dialog.h"

#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "shell/shipped_data.h"

namespace {

using Kind = ScriptedDialogs::RecordKind;

// Members are constructed in declaration order, so config, dialogs and the two database windows
// exist before SetUp fills config and builds the dialog that links to them.
class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureTestApplication();
        config = defaultConfig(env.context());
        config.system.UserId = "001A2B3C4D5E";
        // Slot 1 gets a value that opening must overwrite: activate writes UserId into Spkey[1]
        // and "0" into Spkey[0], as the first test checks.
        config.system.Spkey[1] = "stale";
        // A slot with a bar carries a key suffix after it; the bare slot below has none, which the
        // suffix test relies on.
        config.system.Spkey[2] = "Anna|A1B2C3";
        config.system.Spkey[3] = "BARE42";
        config.datenbank.Datei = shippedCopy("documents/Corvana/database/lsp_db.db", "lsp_db.db");
        config.bauteilDB.Datei = shippedCopy("documents/Corvana/database/bauteil_db.db", "bauteil_db.db");
        config.ProgramDir = env.context().programDir;
        dialog = std::make_unique<SettingsDialog>(config, dialogs, links());
        // activate fills every field from config, so a test that changes config or the locale
        // calls it again before reading fields.
        dialog->activate();
    }
    // Without this the suffix chosen by one test would leak into the next, since the setter
    // changes global state.
    void TearDown() override { setSpkKeySuffix(QString::fromLatin1(spkKeyDefaultSuffix)); }

    // A copy of a shipped database under the test folder.
    QString shippedCopy(const QString& name, const QString& shipped)
    {
        return copyShippedDatabase(shipped, env.folder.file(name));
    }

    SetupLinks links()
    {
        SetupLinks l;
        l.driverDatabase = &drivers;
        l.articleDatabase = &articles;
        l.standardKeySuffix = QString::fromLatin1(spkKeyDefaultSuffix);
        // The callback always reports success, so these tests never see the dialog refuse a
        // suffix.
        l.setKeySuffix = [](const QString& suffix) {
            setSpkKeySuffix(suffix);
            return true;
        };
        return l;
    }

    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is raised by hand to run the dialog's handler as a real pick would.
    void chooseUserId(int index)
    {
        dialog->userIdList()->setCurrentIndex(index);
        Q_EMIT dialog->userIdList()->activated(index);
    }

    struct Application {
        Application() { ensureTestApplication(); }
    } application; // before the windows below
    ShellEnvironment env;
    AppConfig config;
    ScriptedDialogs dialogs;
    LSPtyp selected;
    DriverDatabaseWindow drivers{config, dialogs, selected};
    ArticleDatabaseWindow articles{config, dialogs};
    std::unique_ptr<SettingsDialog> dialog;
};

TEST_F(SettingsDialogTest, OpeningFillsEveryField)
{
    EXPECT_EQ(config.system.Spkey[0], "0");
    EXPECT_EQ(config.system.Spkey[1], "001A2B3C4D5E");
    QComboBox* list = dialog->userIdList();
    // The list shows Spkey[1] to Spkey[9], so item i is slot i + 1: item 0 is the rewritten
    // UserId, items 1 and 2 the planted slots.
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(list->itemText(0), "001A2B3C4D5E");
    EXPECT_EQ(list->itemText(1), "Anna|A1B2C3");
    EXPECT_EQ(list->itemText(2), "BARE42");
    EXPECT_EQ(list->currentIndex(), 0);
    // The clear button is hidden while the first item is current, because that entry cannot be
    // cleared.
    EXPECT_TRUE(dialog->clearButton()->isHidden());
    EXPECT_EQ(dialog->directoryField(SetupDirectory::Crossover)->text(), config.fwEditor.Pfad);
    EXPECT_EQ(dialog->directoryField(SetupDirectory::Project)->text(), config.projekt.Pfad);
    EXPECT_EQ(dialog->databaseField(SetupDatabase::Driver)->text(), config.datenbank.Datei);
    EXPECT_EQ(dialog->databaseField(SetupDatabase::Article)->text(), config.bauteilDB.Datei);
    EXPECT_TRUE(dialog->measurementField()->isReadOnly());
    EXPECT_EQ(dialog->currencyField()->text(), "EUR");
    EXPECT_TRUE(dialog->cloudBox()->isChecked());
    // Opening on item 0 leaves the standard suffix in place.
    EXPECT_EQ(spkKeySuffix(), QString::fromLatin1(spkKeyDefaultSuffix));
}

// Thresholds are formatted when activate runs, so each locale scope calls it again; 3.3 becomes
// "3.30" in English and "3,30" in German.
TEST_F(SettingsDialogTest, ThresholdsShowTwoDecimalsInTheUsersLocale)
{
    {
        LocaleScope english(LocaleScope::english());
        dialog->activate();
        EXPECT_EQ(dialog->inductorField()->text(), "3.30");
        EXPECT_EQ(dialog->capacitorField()->text(), "15.00");
    }
    LocaleScope german(LocaleScope::german());
    dialog->activate();
    EXPECT_EQ(dialog->inductorField()->text(), "3,30");
}

TEST_F(SettingsDialogTest, CancelledFolderPickerChangesNothing)
{
    const QString before = config.fwEditor.Pfad;
    // A cancelled picker leaves one record, the picker itself with its title, and no message after
    // it.
    dialogs.queueCancelledInput();
    dialog->directoryButton(SetupDirectory::Crossover)->click();
    EXPECT_EQ(config.fwEditor.Pfad, before);
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].text, "Audio crossover file path");
}

TEST_F(SettingsDialogTest, ChosenFolderBecomesTheDirectoryWithASeparator)
{
    const struct {
        SetupDirectory which;
        const char* title;
        QString AppConfig::*unused;
    } cases[] = {{SetupDirectory::Crossover, "Audio crossover file path", nullptr},
                 {SetupDirectory::Enclosure, "Loudspeaker box enclosure file path", nullptr},
                 {SetupDirectory::Pdf, "PDF file path", nullptr},
                 {SetupDirectory::Project, "Project file path", nullptr}};
    // A name with a space and a non-ASCII letter checks that the chosen path reaches config
    // unchanged apart from the added separator.
    const QString folder = env.folder.file("Weichen Ä");
    QDir().mkpath(folder);
    for (const auto& c : cases) {
        // Clearing before each button makes record 0 that button's picker, whose title is
        // compared.
        dialogs.clear();
        dialogs.queueInput(folder);
        dialog->directoryButton(c.which)->click();
        EXPECT_EQ(dialogs.records().at(0).text, c.title);
        EXPECT_EQ(dialog->rules().directory(c.which), folder + "/");
        EXPECT_EQ(dialog->directoryField(c.which)->text(), folder + "/");
    }
    EXPECT_EQ(config.fwEditor.Pfad, folder + "/");
    EXPECT_EQ(config.gehaeuse.Pfad, folder + "/");
    EXPECT_EQ(config.datenbank.PdfPfad, folder + "/");
    EXPECT_EQ(config.projekt.Pfad, folder + "/");

    // A folder that does not exist changes nothing.
    dialogs.queueInput(env.folder.file("gone"));
    dialog->directoryButton(SetupDirectory::Project)->click();
    EXPECT_EQ(config.projekt.Pfad, folder + "/");
}

TEST_F(SettingsDialogTest, TheDriverDatabaseInUseIsIgnoredFromBothButtons)
{
    const QString drivers = config.datenbank.Datei;
    const QString articles = config.bauteilDB.Datei;
    // Choosing the driver database now in use is ignored from the article button as well: no error
    // and no information box follow the picker, and neither file setting changes.
    for (SetupDatabase which : {SetupDatabase::Driver, SetupDatabase::Article}) {
        dialogs.clear();
        dialogs.queueInput(drivers);
        dialog->databaseButton(which)->click();
        ASSERT_EQ(dialogs.records().size(), 1u); // only the file dialog
        EXPECT_EQ(dialogs.records()[0].text, "Select a database");
    }
    EXPECT_EQ(config.datenbank.Datei, drivers);
    EXPECT_EQ(config.bauteilDB.Datei, articles);
}

TEST_F(SettingsDialogTest, AMissingDatabaseIsReported)
{
    const QString missing = env.folder.file("none.db");
    dialogs.queueInput(missing);
    dialog->databaseButton(SetupDatabase::Article)->click();
    // Record 0 is the picker and record 1 the error box naming the missing path.
    ASSERT_EQ(dialogs.records().size(), 2u);
    EXPECT_EQ(dialogs.records()[1].kind, Kind::ErrorBox);
    EXPECT_EQ(dialogs.records()[1].text, "Database not found: " + missing);
    EXPECT_NE(config.bauteilDB.Datei, missing);
}

// Another existing file is taken at once: config, the linked window's open file and the field all
// change, and an information box follows the picker.
TEST_F(SettingsDialogTest, AnotherDatabaseIsOpenedAtOnce)
{
    const QString other = shippedCopy("other drivers.db", "lsp_db.db");
    dialogs.queueInput(other);
    dialog->databaseButton(SetupDatabase::Driver)->click();
    EXPECT_EQ(config.datenbank.Datei, other);
    EXPECT_EQ(drivers.databaseFile(), other);
    EXPECT_EQ(dialog->databaseField(SetupDatabase::Driver)->text(), other);
    ASSERT_EQ(dialogs.records().size(), 2u);
    EXPECT_EQ(dialogs.records()[1].kind, Kind::Information);
    EXPECT_EQ(dialogs.records()[1].text,
              "Database successful changed. Restart the program! New database: " + other);

    const QString parts = shippedCopy("parts.db", "bauteil_db.db");
    dialogs.queueInput(parts);
    dialog->databaseButton(SetupDatabase::Article)->click();
    EXPECT_EQ(config.bauteilDB.Datei, parts);
    EXPECT_EQ(articles.databaseFile(), parts);
}

TEST_F(SettingsDialogTest, MeasurementProgram)
{
    // The file only has to exist; its two bytes of content are not checked here.
    const QString program = env.folder.write("Akustra.exe", "MZ");
    dialogs.queueInput(program);
    dialog->measurementButton()->click();
    EXPECT_EQ(dialogs.records().at(0).text, "Select measurement software (e.g. Akustra)");
    EXPECT_EQ(config.system.MessSoftware, program);
    EXPECT_EQ(dialog->measurementField()->text(), program);
    // Choosing a program also sets the measurement data folder to the documents folder plus
    // "Corvana/".
    EXPECT_EQ(config.projekt.Messdaten, env.context().documentsDir + "Corvana/");

    dialogs.clear();
    dialogs.queueInput(env.folder.file("missing.exe"));
    dialog->measurementButton()->click();
    // A missing program is refused with the same "Database not found" text; after clear, record 1
    // is that error because record 0 is its picker.
    EXPECT_EQ(dialogs.records().at(1).text, "Database not found: " + env.folder.file("missing.exe"));
    EXPECT_EQ(config.system.MessSoftware, program);
}

// Either decimal mark is read in either locale, and "2,555" is stored rounded to two decimals as
// 2.56; the empty record list shows no case raised an error.
TEST_F(SettingsDialogTest, ThresholdsAcceptEitherDecimalMark)
{
    const struct {
        bool german;
        const char* l;
        const char* c;
        float expectedL, expectedC;
    } cases[] = {
        {false, "4,7", "22.5", 4.7f, 22.5f},
        {true, "4.7", "22,5", 4.7f, 22.5f},
        {true, "2,555", "10", 2.56f, 10.0f},
    };
    for (const auto& c : cases) {
        LocaleScope locale(c.german ? LocaleScope::german() : LocaleScope::english());
        dialog->inductorField()->setText(c.l);
        dialog->capacitorField()->setText(c.c);
        dialog->okButton()->click();
        EXPECT_FLOAT_EQ(config.fwEditor.LSchwelle, c.expectedL) << c.l;
        EXPECT_FLOAT_EQ(config.fwEditor.CSchwelle, c.expectedC) << c.c;
    }
    EXPECT_TRUE(dialogs.records().empty());
}

// One invalid threshold blocks all of Ok: the dialog stays open with one message, and even the
// valid currency and cloud switch are not written; 3.3, 15, EUR and 1 are the defaults.
TEST_F(SettingsDialogTest, AThresholdThatIsNoNumberKeepsTheDialogOpenAndChangesNothing)
{
    dialog->show();
    dialog->inductorField()->setText("4,7");
    dialog->capacitorField()->setText("viel");
    dialog->currencyField()->setText("CHF");
    dialog->cloudBox()->setChecked(false);
    dialog->okButton()->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialogs.texts(), QStringList({"'viel' is not a valid floating point value"}));
    EXPECT_FLOAT_EQ(config.fwEditor.LSchwelle, 3.3f);
    EXPECT_FLOAT_EQ(config.fwEditor.CSchwelle, 15.0f);
    EXPECT_EQ(config.system.Waehrung, "EUR");
    EXPECT_EQ(config.system.CloudSync, 1);
    dialog->hide();
}

// Ok hides the dialog, writes currency and cloud switch into config and passes the switch to both
// linked database windows.
TEST_F(SettingsDialogTest, OkTakesCloudSwitchAndCurrency)
{
    dialog->show();
    dialog->cloudBox()->setChecked(false);
    dialog->currencyField()->setText("CHF");
    dialog->okButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(config.system.CloudSync, 0);
    EXPECT_EQ(config.system.Waehrung, "CHF");
    EXPECT_FALSE(drivers.cloudSyncEnabled());
    EXPECT_FALSE(articles.cloudSyncEnabled());
}

// Closing by the frame writes nothing, and showing the dialog again brings back the stored values
// in place of the dropped edits.
TEST_F(SettingsDialogTest, ClosingByTheFrameDropsThePendingEdits)
{
    dialog->show();
    dialog->currencyField()->setText("USD");
    dialog->inductorField()->setText("9");
    dialog->cloudBox()->setChecked(false);
    dialog->close();
    EXPECT_EQ(config.system.Waehrung, "EUR");
    EXPECT_FLOAT_EQ(config.fwEditor.LSchwelle, 3.3f);
    EXPECT_EQ(config.system.CloudSync, 1);
    dialog->show();
    EXPECT_EQ(dialog->currencyField()->text(), "EUR");
    EXPECT_TRUE(dialog->cloudBox()->isChecked());
    dialog->hide();
}

TEST_F(SettingsDialogTest, TheFirstUserIdCanBeNeitherEditedNorCleared)
{
    // With item 0 current, the edit button shows an error box instead of an input box.
    dialog->addUserIdButton()->click();
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Can not edit the first UserID! Select an other item from the list."}));
    EXPECT_EQ(dialogs.records()[0].kind, Kind::ErrorBox);
    dialogs.clear();
    // Even with Yes ready as the answer, clearing the first item asks nothing and keeps slot 1.
    dialogs.setAnswerYes(true);
    dialog->rules().clearUserId();
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_EQ(config.system.Spkey[1], "001A2B3C4D5E");
}

TEST_F(SettingsDialogTest, ChoosingAnImportSourceSetsTheKeySuffix)
{
    const struct {
        int index;
        QString suffix;
    } cases[] = {{1, "A1B2C3"}, {2, ""}, {0, QString::fromLatin1(spkKeyDefaultSuffix)}};
    for (const auto& c : cases) {
        chooseUserId(c.index);
        EXPECT_EQ(spkKeySuffix(), c.suffix) << c.index;
        EXPECT_EQ(dialog->rules().importSource(), c.index);
        EXPECT_EQ(dialog->clearButton()->isHidden(), c.index == 0);
    }
}

TEST_F(SettingsDialogTest, AddUserIdReplacesTheChosenItem)
{
    chooseUserId(3);
    dialogs.queueInput("Bernd|B777");
    dialog->addUserIdButton()->click();
    ASSERT_EQ(dialogs.records().size(), 1u);
    // The prompt names the chosen index 3, while the entry is stored in slot 4 and its text after
    // the bar becomes the suffix.
    EXPECT_EQ(dialogs.records()[0].text, "Input an other Corvana UserID (3): UserID");
    EXPECT_EQ(config.system.Spkey[4], "Bernd|B777");
    EXPECT_EQ(dialog->userIdList()->itemText(3), "Bernd|B777");
    EXPECT_EQ(dialog->userIdList()->currentIndex(), 3);
    EXPECT_EQ(spkKeySuffix(), "B777");

    // Cancel keeps the item; a line break is refused.
    dialogs.queueCancelledInput();
    dialog->addUserIdButton()->click();
    // An entry with a line break is refused with an error and slot 4 keeps its value, as it does
    // after the cancelled input above.
    dialogs.queueInput("two\nlines");
    dialog->addUserIdButton()->click();
    EXPECT_EQ(dialogs.texts().last(), "Error UserID. Try it again.");
    EXPECT_EQ(config.system.Spkey[4], "Bernd|B777");
}

TEST_F(SettingsDialogTest, ClearAsksAndEmptiesTheSlot)
{
    chooseUserId(2);
    // No keeps slot 3; the later Yes empties both the slot and list item 2, and each click asks
    // the same question.
    dialogs.queueAnswer(UserDialogs::Button::No);
    dialog->clearButton()->click();
    EXPECT_EQ(config.system.Spkey[3], "BARE42");
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    dialog->clearButton()->click();
    EXPECT_EQ(dialogs.texts(), QStringList({"Clear selected UserID?", "Clear selected UserID?"}));
    EXPECT_EQ(config.system.Spkey[3], "");
    EXPECT_EQ(dialog->userIdList()->itemText(2), "");
}

} // namespace
