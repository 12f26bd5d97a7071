// The enclosure assistant window over the editor: its result equals the core's run on the same
// project, it is one undo step, and its fields show the checks.
#include "enclosure/enclosure_assistant.h"
#include "enclosure/enclosure_assistant_texts.h"
#include "enclosure/enclosure_document.h"
#include "enclosure/enclosure_volume.h"
#include "enclosure/ui/enclosure_assistant_window.h"
#include "enclosure/ui/enclosure_editor_window.h"
#include "project/project_document.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include "shell_fixture.h"
#include "test_support.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {

// Each test sets the project's ways itself before calling openCentred, because the presets the
// window shows are checked against those ways.
class AssistantWindowTest : public ::testing::Test, protected WindowTestEnvironment {
protected:
    // The editor starts from fixed sizes (height 100, width 25, depth 30, wood 1.9) drawn into its
    // document. Its undo stack is then cleared, so the assistant's session is the only step the
    // undo test finds (count 1).
    AssistantWindowTest()
    {
        editor.setAutoScale(false);
        editor.setZoom(5);
        EnclosureEditorFields& f = editor.editorFields();
        f.Edit1Hoch = QStringLiteral("100");
        f.Edit1Breit = QStringLiteral("25");
        f.Edit1Tief = QStringLiteral("30");
        f.editholzcm = QStringLiteral("1.9");
        f.Labelholztyp = QStringLiteral("MDF19");
        editor.redrawFromFields();
        editor.undoStack().clear();
        EnclosureAssistantHooks hooks;
        // Counting the calls lets the arrange test prove the editor was brought up. The beep is a
        // no-op so a refused input makes no sound in the tests.
        hooks.showEnclosureEditor = [this] { ++editorShown; };
        hooks.beep = [] {};
        // The fixture's scripted dialogs go in here, so every message the window shows ends up in
        // dialogs.texts() for the checks.
        window.connectEditor(project, editor, dialogs, hooks);
    }

    // The sizes are written as text, as the way keeps them. The index is cast because the ways
    // container is indexed by size_t.
    void setWay(int i, const char* name, const char* type, const char* a, const char* b, const char* c, float volume)
    {
        LSPtyp& way = project.ways[static_cast<std::size_t>(i)];
        way.LSPBezeichnung = QString::fromUtf8(name);
        way.Wandler.Typ = QString::fromLatin1(type);
        way.Wandler.A = QString::fromLatin1(a);
        way.Wandler.B = QString::fromLatin1(b);
        way.Wandler.C = QString::fromLatin1(c);
        way.Gehaeuse.Volumen = volume;
    }
    // The woofer (A 185, B 210, C 90 mm, 30 l) and the tweeter (A 75, B 100, C 35 mm, no volume).
    void wooferAndTweeter()
    {
        setWay(1, "Woofer", "WO210", "185", "210", "90", 30);
        setWay(2, "Tweeter", "TW25", "75", "100", "35", 0);
    }

    // EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros only work in functions
    // returning void. Comparing saved bytes compares everything the file format keeps.
    QByteArray bytes(const EnclosureDocument& document, const QString& name)
    {
        EXPECT_TRUE(WriteEnclosureFile(folder.file(name), document));
        return folder.read(name);
    }

    // The core's run on a copy of the editor's document and fields as they are now: presets,
    // arranger, close.
    QByteArray coreRun(bool arrange)
    {
        // Copies, so the core run never touches the editor's document. The window's own run must
        // start from the same state.
        EnclosureDocument document = editor.document();
        EnclosureEditorFields fields = editor.editorFields();
        // A separate dialogs object keeps the core's messages out of the fixture's
        // dialogs.texts().
        ScriptedDialogs quiet;
        EnclosureAssistant core(project, document, fields, quiet);
        // Same order as the window's session: open (presets), optionally arrange, close.
        core.FormActivate();
        if (arrange)
            core.SpeedButtonstartClick();
        core.close();
        return bytes(document, QStringLiteral("core.geh"));
    }

    // Real key events, select-all, Delete, then each character, so the field's edit handling runs
    // as it would for a user. Empty text only clears the field.
    void type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    TestFolder folder;
    ProjectDocument project;
    EnclosureDocument document;
    // Built from the base environment's config and dialogs; bases are constructed before members,
    // so both exist here.
    EnclosureEditorWindow editor{document, config, dialogs};
    EnclosureAssistantWindow window;
    int editorShown = 0;
};

} // namespace

TEST_F(AssistantWindowTest, PresetsOfTheTwoWayProjectAreShown)
{
    wooferAndTweeter();
    window.openCentred();
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isModal());
    EXPECT_EQ(window.depthField()->text(), QStringLiteral("20.0"));
    EXPECT_EQ(window.widthField()->text(), QStringLiteral("27.0"));
    EXPECT_EQ(window.heightField()->text(), QStringLiteral("86.0"));
    EXPECT_EQ(window.resultLabel()->text(), QStringLiteral("Volume sufficient."));
    EXPECT_EQ(window.boxVolumeLabel()->text(), QStringLiteral("30.89 Ltr."));
    EXPECT_EQ(window.projectTotalLabel()->text(), QStringLiteral("30.00 Ltr."));
    EXPECT_EQ(window.driverCountLabel()->text(), QStringLiteral("2 Speaker"));
    EXPECT_TRUE(window.tabs()->isEnabled());
    EXPECT_EQ(window.fieldColour(window.widthField()), QColor(Qt::white));
    // The editor's fields follow.
    EXPECT_EQ(editor.editorFields().Edit1Breit, QStringLiteral("27.0"));
    EXPECT_EQ(editor.editorFields().Edit1Hoch, QStringLiteral("86.0"));
}

TEST_F(AssistantWindowTest, TypedSizesAreCheckedAsTheUserTypes)
{
    wooferAndTweeter();
    window.openCentred();
    const struct {
        const char* field;
        const char* text;
        bool widthRed;
        bool heightRed;
        const char* result;
    } cases[] = {
        // 22 < 3.8 + 18.5 = 22.3
        {"EditBreite", "22", true, false, "Volume not sufficient!"},
        {"EditBreite", "23", false, false, "Volume not sufficient!"},
        {"EditBreite", "27", false, false, "Volume sufficient."},
        // The stacked drivers need 3.8 + 21 + 10 = 34.8 cm.
        {"EditHoch", "34", false, true, "Volume not sufficient!"},
        {"EditHoch", "86", false, false, "Volume sufficient."},
        {"EditTief", "15", false, false, "Volume not sufficient!"},
        {"EditTief", "20", false, false, "Volume sufficient."},
    };
    // The cases run in order on one window, so each starts from the sizes left by the one before.
    // For example, width 23 gives 19.2·82.2·16.2 = 25.57 l < 30, and depth 15 gives 23.2·82.2·11.2
    // = 21.36 l.
    for (const auto& c : cases) {
        QLineEdit* field = window.findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_TRUE(field) << c.field;
        type(field, QString::fromLatin1(c.text));
        EXPECT_EQ(window.fieldColour(window.widthField()), c.widthRed ? QColor(255, 0, 0) : QColor(Qt::white))
            << c.field << " " << c.text;
        EXPECT_EQ(window.fieldColour(window.heightField()), c.heightRed ? QColor(255, 0, 0) : QColor(Qt::white))
            << c.field << " " << c.text;
        EXPECT_EQ(window.resultLabel()->text(), QString::fromLatin1(c.result)) << c.field << " " << c.text;
    }
}

TEST_F(AssistantWindowTest, AProjectWithoutVolumesDisablesTheTabs)
{
    // Only way 1 is filled, with volume 0, so the project total is zero.
    setWay(1, "Woofer", "WO210", "185", "210", "90", 0);
    window.openCentred();
    EXPECT_EQ(window.resultLabel()->text(), QStringLiteral("Missing project data!"));
    EXPECT_FALSE(window.tabs()->isEnabled());
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_EQ(dialogs.texts().front(), QString::fromUtf8(assistant_texts::MissingProjectDataAbort));
}

// Both byte images are taken before the window opens, because opening already writes the presets
// into the editor.
TEST_F(AssistantWindowTest, TheWindowsResultEqualsTheCoresRunAndIsOneUndoStep)
{
    wooferAndTweeter();
    const QByteArray before = bytes(editor.document(), QStringLiteral("before.geh"));
    const QByteArray expected = coreRun(true);

    window.openCentred();
    QTest::mouseClick(window.arrangeButton(), Qt::LeftButton);
    // At least once, since the arrangement may bring the editor up more than once.
    EXPECT_GE(editorShown, 1);
    EXPECT_TRUE(dialogs.texts().contains(QString::fromUtf8(assistant_texts::PlacerFinished)));
    QTest::mouseClick(window.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());

    const QByteArray after = bytes(editor.document(), QStringLiteral("window.geh"));
    EXPECT_EQ(after, expected);
    EXPECT_NE(after, before);
    EXPECT_EQ(editor.document().ElementCount, 3); // woofer, tweeter, the woofer's limiter (no bottom limiter below a tweeter)

    // Presets and arrangement together form one step: a single undo restores both the document
    // bytes and the editor's fields (width back to "25").
    ASSERT_EQ(editor.undoStack().count(), 1);
    editor.undoStack().undo();
    EXPECT_EQ(bytes(editor.document(), QStringLiteral("undone.geh")), before);
    EXPECT_EQ(editor.editorFields().Edit1Breit, QStringLiteral("25"));
    editor.undoStack().redo();
    EXPECT_EQ(bytes(editor.document(), QStringLiteral("redone.geh")), expected);
}

// Both cases run on the same window, so the arranger runs twice.
TEST_F(AssistantWindowTest, SpeakersApartWhenTheOptionIsUnchecked)
{
    wooferAndTweeter();
    window.openCentred();
    const struct {
        bool together;
        float tweeterY;
    } cases[] = {{true, 27.9f}, {false, 29.8f}};
    for (const auto& c : cases) {
        window.closeTogetherBox()->setChecked(c.together);
        // Cleared in each case so that only the together option differs between the runs.
        window.adjustBox()->setChecked(false);
        QTest::mouseClick(window.arrangeButton(), Qt::LeftButton);
        EXPECT_FLOAT_EQ(editor.document().slot(1).yp, 12.4f);
        // Apart puts the tweeter 29.8 − 27.9 = 1.9 higher, the wood thickness set in the fixture.
        // EXPECT_NEAR allows for float arithmetic.
        EXPECT_NEAR(editor.document().slot(2).yp, c.tweeterY, 1e-4) << c.together;
    }
}

// Leaving the first tab pushes the window's fields into the editor, both as text (Edit1Breit) and
// as the document's BoxWidth.
TEST_F(AssistantWindowTest, TheTabsTakeTheFieldsIntoTheEditor)
{
    wooferAndTweeter();
    window.openCentred();
    type(window.widthField(), QStringLiteral("30"));
    window.tabs()->setCurrentIndex(1);
    EXPECT_EQ(editor.editorFields().Edit1Breit, QStringLiteral("30"));
    EXPECT_FLOAT_EQ(editor.document().BoxWidth, 30);
    type(window.depthField(), QString());
    window.tabs()->setCurrentIndex(2);
    EXPECT_EQ(window.tabs()->currentIndex(), 1); // refused: the depth is empty
    EXPECT_EQ(dialogs.texts().back(), QString::fromUtf8(assistant_texts::DimensionError));
}
