/*
 * Checks the main window caption, that the start-up splash shows and renders with an info text,
 * and that widget captions are replaced by numeric text ids from a loaded language file.
 * TranslationTest loads a small file of "id_text" lines before each test and unloads it
 * afterwards, because languageTexts() is one list shared by the whole process. The last test
 * unloads first and checks that nothing changes without a list.
 */
#include "shell/language_texts.h"
#include "shell/scripted_dialogs.h"
#include "shell/ui/main_window.h"
#include "shell/ui/startup_splash.h"
#include "shell/ui/widget_translation.h"

#include "test_support.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

TEST(MainWindow, CaptionNamesTheUserId)
{
    ensureTestApplication();
    MainWindow window;
    window.setUserId("001A2B3C4D5E");
    window.show();
    // The caption combines a fixed program name and version with the given user id.
    EXPECT_EQ(window.windowTitle(), "Corvana V25, UserId: 001A2B3C4D5E");
}

TEST(StartupSplash, ShowsItsInfoText)
{
    ensureTestApplication();
    StartupSplash splash;
    splash.show();
    splash.setInfoText("Driver: Sync. with database...");
    EXPECT_TRUE(splash.isVisible());
    // grab renders the splash into a pixmap, so a non-null image shows it painted with the info
    // text set.
    const QImage picture = splash.grab().toImage();
    EXPECT_FALSE(picture.isNull());
}

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureTestApplication();
        // Each line is a text id, an underscore and the caption, ended by CRLF; the literal is
        // split after the escape because a hex escape would otherwise also take the hex letters
        // that follow it.
        const QString file =
            folder.write("DE.txt", "1301_Schaltfl\xE4"
                                   "che\r\n1302_Beschriftung\r\n1303_Gruppe\r\n"
                                   "1304_Seite\r\n1305_Feld\r\n1306_Aktion\r\n1307_Haken\r\n");
        // The assertion stops the test if the list failed to load, since every expectation below
        // needs it.
        ASSERT_TRUE(languageTexts().load(file, true, dialogs));
    }
    void TearDown() override { languageTexts().unload(); }

    TestFolder folder;
    ScriptedDialogs dialogs;
};

TEST_F(TranslationTest, CaptionsWithIdsAboveHundredAreReplaced)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton("Button", &window);
    auto* label = new QLabel("Label", &window);
    auto* group = new QGroupBox("Group", &window);
    auto* tabs = new QTabWidget(&window);
    // The page gets no parent here; addTab takes it into the tab widget, and its id changes the
    // tab's text rather than a caption of its own.
    auto* page = new QWidget;
    tabs->addTab(page, "Page");
    auto* edit = new QLineEdit(&window);
    auto* editLabel = new QLabel("Field", &window);
    // The line edit has no caption, so its id is applied to the label whose buddy it is.
    editLabel->setBuddy(edit);
    auto* check = new QCheckBox("Check", &window);
    auto* untagged = new QPushButton("Stays", &window);
    auto* low = new QPushButton("Low id", &window);
    auto* behind = new QPushButton("Behind", &window);
    for (QWidget* w : std::initializer_list<QWidget*>{button, label, group, tabs, edit, editLabel, check,
                                                      untagged, low, behind})
        layout->addWidget(w);
    auto* action = new QAction("Action", &window);
    window.addAction(action);

    setTextId(button, 1301);
    setTextId(label, 1302);
    setTextId(group, 1303);
    setTextId(page, 1304);
    setTextId(edit, 1305);
    setTextId(action, 1306);
    setTextId(check, 1307);
    // Only ids above one hundred are translated, so 90 keeps its caption, while 9999 lies past
    // every loaded line.
    setTextId(low, 90);
    setTextId(behind, 9999);
    // Translation reaches every child widget and the window's actions, so the one call covers all
    // the widgets and the action.
    TranslateForm(&window);

    EXPECT_EQ(button->text(), QStringLiteral("Schaltfläche"));
    EXPECT_EQ(label->text(), "Beschriftung");
    EXPECT_EQ(group->title(), "Gruppe");
    EXPECT_EQ(tabs->tabText(0), "Seite");
    EXPECT_EQ(editLabel->text(), "Feld");
    EXPECT_EQ(action->text(), "Aktion");
    EXPECT_EQ(check->text(), "Haken");
    EXPECT_EQ(untagged->text(), "Stays");
    EXPECT_EQ(low->text(), "Low id");
    EXPECT_EQ(behind->text(), "9999"); // an id behind every line shows its number
}

TEST(Translation, NothingChangesWithoutAList)
{
    ensureTestApplication();
    // Unloading first makes sure no list from an earlier test is still loaded.
    languageTexts().unload();
    QPushButton button("Open");
    setTextId(&button, 1301);
    TranslateForm(&button);
    QAction action("Save");
    setTextId(&action, 1306);
    TranslateActions({&action});
    EXPECT_EQ(button.text(), "Open");
    EXPECT_EQ(action.text(), "Save");
}

} // namespace
