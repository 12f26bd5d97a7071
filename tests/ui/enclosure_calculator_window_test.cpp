// The enclosure calculator driven as a user drives it: typing into its fields, the pages, the
// buttons, undo, the simulation into the diagram, the driver database's and the project's
// take-overs, and the print to a PDF file.
#include "db/ui/driver_database_window.h"
#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "enclosure/ui/enclosure_calculator_window.h"
#include "print/ui/print_selection_dialog.h"
#include "project/ui/project_way_panel.h"
#include "project/ui/project_window.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"
#include "shell/ui/desktop_shell.h"

#include "enclosure_core_run.h"
#include "shell_fixture.h"
#include "ui_test_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

// The name of the database record the shell tests find with GeheZumDatensatz on the "BEZ" field.
const QString kWoofer = QStringLiteral("Example WO170 polypropylene cone");

// Runs `answer` on the first visible modal dialog of type T once it is up.
template <typename T> void whenShown(std::function<void(T*)> answer)
{
    // A modal dialog's exec blocks the test's call, so the answer must come from a timer running
    // inside that dialog's event loop. It polls every 10 ms and keeps polling if no such dialog
    // ever appears.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // dynamic_cast filters by type; the visibility check skips hidden instances of the
            // same type.
            if (auto* d = dynamic_cast<T*>(w); d && d->isVisible()) {
                // Stopped and scheduled for deletion before answering, so closing the dialog
                // inside answer cannot start a second match.
                timer->stop();
                timer->deleteLater();
                answer(d);
                return;
            }
        }
    });
    timer->start(10);
}

// What the user does in the calculator window.
struct CalculatorUser {
    // Borrowed reference; the user object does not own the window.
    EnclosureCalculatorWindow& window;

    // qobject_cast yields null when the named widget is of another kind; type and choose check for
    // that.
    QLineEdit* edit(const QString& name) const { return qobject_cast<QLineEdit*>(window.fieldWidget(name)); }
    QComboBox* combo(const QString& name) const { return qobject_cast<QComboBox*>(window.fieldWidget(name)); }
    QString label(const QString& name) const
    {
        return qobject_cast<QLabel*>(window.fieldWidget(name))->text();
    }
    void type(const QString& name, const QString& text) const
    {
        QLineEdit* field = edit(name);
        EXPECT_TRUE(field) << name.toStdString();
        if (!field)
            return;
        // Focus first, so the key events go to the field as a user's would.
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // An item of a combo box chosen with the keyboard.
    void choose(const QString& name, int item) const
    {
        QComboBox* box = combo(name);
        ASSERT_TRUE(box) << name.toStdString();
        box->setFocus();
        // Arrow keys from the current item, for example from 0 to 2 is two Down presses. Every
        // item passed on the way is selected in turn and its handling runs.
        const int steps = item - box->currentIndex();
        for (int k = 0; k < std::abs(steps); ++k)
            QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    void typeInCombo(const QString& name, const QString& text) const
    {
        QComboBox* box = combo(name);
        // Typing replaces the selected text, so there is no Delete step; typing empty text would
        // leave the old text in place.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }
    void page(BoxPage page) const
    {
        auto* tabs = window.pages()->findChild<QTabBar*>();
        // BoxPage's value is the tab index; the click lands on the centre of that tab.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(page)).center());
    }
    void press(const QString& action) const
    {
        QAction* a = window.action(action);
        // The tool button showing the action is clicked when a toolbar has one. Otherwise the
        // action is triggered directly.
        for (QToolBar* bar : window.findChildren<QToolBar*>()) {
            if (QWidget* button = bar->widgetForAction(a)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        a->trigger();
    }
    void click(const QString& name) const
    {
        auto* button = window.findChild<QAbstractButton*>(name);
        ASSERT_TRUE(button) << name.toStdString();
        ASSERT_TRUE(button->isVisible()) << name.toStdString();
        // Asserts visibility first, because a click on a hidden widget would not fail by itself.
        // The click lands 6 px from the left edge at half the height.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // The example driver of the box tests: Qts 0.4, Vas 50 l, fs 30 Hz.
    void exampleDriver() const
    {
        type(QStringLiteral("Editlsp"), QStringLiteral("Test woofer"));
        type(QStringLiteral("EditVas"), QStringLiteral("50"));
        type(QStringLiteral("Editfms"), QStringLiteral("30"));
        type(QStringLiteral("Editqms"), QStringLiteral("4"));
        type(QStringLiteral("Editqes"), QStringLiteral("0,4444"));
        type(QStringLiteral("Editqts"), QStringLiteral("0.4"));
        type(QStringLiteral("editXmax"), QStringLiteral("5"));
        type(QStringLiteral("Editsd"), QStringLiteral("220"));
        type(QStringLiteral("Editre"), QStringLiteral("5.6"));
        type(QStringLiteral("EditPower"), QStringLiteral("60"));
        // Set in the state directly, not typed, so it makes no undo step.
        window.state().fields.Editle = QStringLiteral("0.5"); // hidden field, from the database
    }
};

class CalculatorWindowTest : public ::testing::Test {
protected:
    // The window must be exposed and active before the tests run, so key clicks and Ctrl shortcuts
    // reach it.
    CalculatorWindowTest()
    {
        window.setDiagram(*diagram, &diagramWindow);
        window.resize(900, 560);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // First member, so the test application exists before any widget member below is constructed;
    // members are built in declaration order.
    struct Application {
        Application() { ensureTestApplication(); }
    } application;
    // English for the fixture's lifetime, so numbers show with a point.
    LocaleScope locale{LocaleScope::english()};
    ShellEnvironment env;
    AppConfig config = defaultConfig(env.context());
    ScriptedDialogs dialogs;
    std::unique_ptr<DiagramModel> diagram = DiagramModel::create();
    // Built after the diagram it draws; the calculator gets both through setDiagram.
    DiagramWindow diagramWindow{*diagram, dialogs};
    EnclosureCalculatorWindow window{config, dialogs};
    CalculatorUser user{window};
};

// The checks of every page with the message each shows, after the user's typing.
struct PageCheck {
    const char* name;
    BoxPage page;
    std::function<void(const CalculatorUser&)> input;
    const char* message;
    // Tested by its first character, so "" skips the colour check.
    const char* redField; // a driver field painted red, or empty
};

class PageChecks : public CalculatorWindowTest, public ::testing::WithParamInterface<PageCheck> {};

TEST_P(PageChecks, ShowTheirMessage)
{
    const PageCheck& check = GetParam();
    user.exampleDriver();
    user.page(check.page);
    ASSERT_EQ(window.page(), check.page);
    check.input(user);
    // Cleared after the input, so only the messages of the calculation count. The check uses
    // contains because a calculation may show more than one text.
    dialogs.clear();
    user.press(QStringLiteral("acCalculate"));
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().contains(QString::fromUtf8(check.message)))
        << dialogs.texts().join('|').toStdString();
    if (*check.redField) {
        const QColor base = user.edit(QString::fromLatin1(check.redField))->palette().color(QPalette::Base);
        EXPECT_EQ(base, QColor(255, 0, 0));
    }
    // A refused calculation writes no curve.
    for (int k = DiagramModel::firstUserChannel; k <= DiagramModel::lastUserChannel; ++k)
        EXPECT_EQ(diagram->channel(k).DATAxCount, 0u);
}

const PageCheck kPageChecks[] = {
    {"SealedFatalDriver", BoxPage::Sealed,
     [](const CalculatorUser& u) { u.type(QStringLiteral("Editfms"), {}); },
     "Calculation failed! Correct red tagged T-S parameter!", "Editfms"},
    {"SealedQBelowQts", BoxPage::Sealed,
     [](const CalculatorUser& u) { u.type(QStringLiteral("EditQ"), QStringLiteral("0,4")); },
     "Enclosure total Q factor less then driver Qts! Adjust total Q factor.", ""},
    {"SealedNetVolumeUnreadable", BoxPage::Sealed,
     [](const CalculatorUser& u) {
         // rbMode1 makes the net volume field the input, as PagesShowTheirInputsAsTheModeAsks
         // shows.
         u.click(QStringLiteral("rbMode1"));
         u.type(QStringLiteral("Editvolnettogeschlossen"), QStringLiteral("x"));
     },
     "Volume input wrong!", ""},
    {"SealedNetVolumeTooSmall", BoxPage::Sealed,
     [](const CalculatorUser& u) {
         u.click(QStringLiteral("rbMode1"));
         u.type(QStringLiteral("Editvolnettogeschlossen"), QStringLiteral("0.05"));
     },
     "Enclosure volume zero! Please check T-S parameter or selected driver type (e.g. Tweeter is not "
     "allowed)",
     ""},
    {"SealedResonanceWrong", BoxPage::Sealed,
     [](const CalculatorUser& u) {
         // The same resonance field, with rbMode2 chosen, gets a negative value.
         u.click(QStringLiteral("rbMode2"));
         u.type(QStringLiteral("Editfrgeschlossen"), QStringLiteral("-5"));
     },
     "Resonance frequency input wrong", ""},
    {"VentedFatalDriver", BoxPage::Vented,
     [](const CalculatorUser& u) { u.type(QStringLiteral("Editre"), QStringLiteral("0")); },
     "Calculation not possible (T-S data error)! Correct red tagged T-S parameter.", "Editre"},
    {"VentedPortSizeWrong", BoxPage::Vented,
     [](const CalculatorUser& u) { u.typeInCombo(QStringLiteral("editdurchmesser"), QStringLiteral("0")); },
     "Port size input wrong!", ""},
    {"RadiatorParametersMissing", BoxPage::Radiator,
     [](const CalculatorUser& u) { u.type(QStringLiteral("edfsp"), QStringLiteral("1")); },
     "Check parameter of radiator", ""},
    {"RadiatorVolumeFirst", BoxPage::Radiator,
     [](const CalculatorUser& u) {
         // Every radiator parameter is given, unlike the missing-parameters case with only fs.
         // That leaves the zero volume as the refusal.
         u.type(QStringLiteral("edfsp"), QStringLiteral("18"));
         u.type(QStringLiteral("edmmp"), QStringLiteral("60"));
         u.type(QStringLiteral("edqmp"), QStringLiteral("7"));
         u.type(QStringLiteral("edsdp"), QStringLiteral("220"));
         u.type(QStringLiteral("edpassivvol"), QStringLiteral("0"));
     },
     "Input at first the planned volume size of your enclosure.", ""},
    {"LineFsMissing", BoxPage::TransmissionLine,
     [](const CalculatorUser& u) { u.type(QStringLiteral("Editwandlerbreite"), QStringLiteral("170")); },
     "Transmission-Line: fs missing! Enter \"fs\" in Hz", ""},
    {"LineReductionFactorZero", BoxPage::TransmissionLine,
     [](const CalculatorUser& u) {
         u.type(QStringLiteral("Editwandlerbreite"), QStringLiteral("170"));
         u.type(QStringLiteral("Editrf"), QStringLiteral("0"));
     },
     "Reduction factor RF wrong!", ""},
    {"LineWidthWrong", BoxPage::TransmissionLine,
     [](const CalculatorUser& u) {
         // This time fs is given, so the zero enclosure width is what is refused.
         u.type(QStringLiteral("Editfs"), QStringLiteral("40"));
         u.type(QStringLiteral("EditTransGehBreit"), QStringLiteral("0"));
     },
     "Transmission-Line: Enclosure width wrong!", ""},
};

// Each case is named after its name field, for example
// Window/PageChecks.ShowTheirMessage/LineWidthWrong.
INSTANTIATE_TEST_SUITE_P(Window, PageChecks, ::testing::ValuesIn(kPageChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculatorWindowTest, VentedCalculationAndSimulationEqualTheCore)
{
    user.exampleDriver();
    user.page(BoxPage::Vented);
    // The editable combo takes the port size as typed text.
    user.typeInCombo(QStringLiteral("editdurchmesser"), QStringLiteral("7"));
    dialogs.clear();
    user.press(QStringLiteral("acCalculate"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    // The numbers of the worked example: Vb 54.1 l, fb 28.7 Hz, fu 28.1 Hz, port 19.48 cm.
    EXPECT_EQ(user.edit(QStringLiteral("EditBassreflexVolumen"))->text(), QStringLiteral("54.1"));
    EXPECT_EQ(user.label(QStringLiteral("EditBassreflexfb")), QStringLiteral("28.7"));
    EXPECT_EQ(user.label(QStringLiteral("Editbassreflexf3")), QStringLiteral("28.1"));
    EXPECT_EQ(user.label(QStringLiteral("LabelBassreflexKanallaenge")), QStringLiteral("19.48cm"));
    EXPECT_EQ(user.edit(QStringLiteral("Editbassreflexkanal"))->text(), QStringLiteral("38.48"));

    // The core gets the window's fields with EditmaxSPL cleared, so the compared value is one the
    // core works out itself and not the copied one.
    EnclosureCalculatorState core;
    core.fields = window.state().fields;
    core.fields.EditmaxSPL.clear();
    const std::unique_ptr<DiagramModel> coreDiagram = DiagramModel::create();
    EXPECT_TRUE(runCoreCalculation(BoxPage::Vented, core, *coreDiagram).isEmpty());
    for (const QString& field :
         {QStringLiteral("EditBassreflexVolumen"), QStringLiteral("EditBassreflexfb"),
          QStringLiteral("Editbassreflexf3"), QStringLiteral("LabelBassreflexKanallaenge"),
          QStringLiteral("EditmaxSPL")}) {
        // Maps each name to its field member; any name not matched falls to
        // LabelBassreflexKanallaenge.
        const auto member =
            field == QLatin1String("EditBassreflexVolumen")
                ? &EnclosureCalculatorFields::EditBassreflexVolumen
            : field == QLatin1String("EditBassreflexfb") ? &EnclosureCalculatorFields::EditBassreflexfb
            : field == QLatin1String("Editbassreflexf3") ? &EnclosureCalculatorFields::Editbassreflexf3
            : field == QLatin1String("EditmaxSPL")       ? &EnclosureCalculatorFields::EditmaxSPL
                                                   : &EnclosureCalculatorFields::LabelBassreflexKanallaenge;
        // .* reads the same member from both field sets.
        EXPECT_EQ(window.state().fields.*member, core.fields.*member) << field.toStdString();
    }
    EXPECT_EQ(window.state().CalculatorDriver.Gehaeuse.Boxdaten, core.CalculatorDriver.Gehaeuse.Boxdaten);

    // The response in channel 1 is the core's curve, point for point, and the diagram is up.
    const tdata& shown = diagram->channel(1);
    const tdata& expected = coreDiagram->channel(1);
    // ASSERT inside the loop stops at the first differing point instead of reporting up to 1161
    // failures.
    ASSERT_EQ(shown.DATAxCount, 1161u);
    ASSERT_EQ(shown.DATAxCount, expected.DATAxCount);
    for (std::uint32_t i = 0; i < shown.DATAxCount; ++i) {
        ASSERT_EQ(shown.DATAx[i], expected.DATAx[i]);
        ASSERT_EQ(shown.DATAy[i], expected.DATAy[i]);
    }
    EXPECT_EQ(shown.DATASHORTTXT, QStringLiteral("Vented 54.1l"));
    EXPECT_EQ(diagram->Longtxt, QStringLiteral("Driver: Test woofer"));
    EXPECT_TRUE(diagramWindow.isVisible());

    // The excursion into channel 2 beside it: the response stays in channel 1.
    user.choose(QStringLiteral("cbSimulationR"), 2);
    user.choose(QStringLiteral("cbxyKanalRE"), 1);
    user.press(QStringLiteral("acCalculate"));
    core.fields.cbSimulationR = 2;
    core.fields.cbxyKanalRE = 2;
    EXPECT_TRUE(runCoreCalculation(BoxPage::Vented, core, *coreDiagram).isEmpty());
    EXPECT_EQ(diagram->channel(1).DATAxCount, 1161u);
    ASSERT_EQ(diagram->channel(2).DATAxCount, coreDiagram->channel(2).DATAxCount);
    // A single sample point stands for the curve here.
    EXPECT_EQ(diagram->channel(2).DATAy[100], coreDiagram->channel(2).DATAy[100]);
    EXPECT_TRUE(diagram->channel(2).DATASHORTTXT.startsWith(QStringLiteral("Excursion@60")));
}

TEST_F(CalculatorWindowTest, SealedAndVentedBoxesGoIntoTwoChannels)
{
    user.exampleDriver();
    // Without a page switch the window is on the sealed page, so this first run fills the sealed
    // fields and channel 1.
    user.press(QStringLiteral("acCalculate"));
    EXPECT_EQ(user.edit(QStringLiteral("Editvolnettogeschlossen"))->text(), QStringLiteral("19.6"));
    EXPECT_EQ(user.edit(QStringLiteral("Editfrgeschlossen"))->text(), QStringLiteral("53.0"));
    user.page(BoxPage::Vented);
    // Item 1 sends the vented curve to channel 2, so the sealed one stays in channel 1.
    user.choose(QStringLiteral("cbxyKanalRE"), 1);
    user.press(QStringLiteral("acCalculate"));
    EXPECT_EQ(diagram->channel(1).DATASHORTTXT, QStringLiteral("Sealed 19.6l"));
    EXPECT_EQ(diagram->channel(2).DATASHORTTXT, QStringLiteral("Vented 54.1l"));
    EXPECT_EQ(diagram->channel(1).DATAxCount, 1161u);
    EXPECT_EQ(diagram->channel(2).DATAxCount, 1161u);
}

TEST_F(CalculatorWindowTest, UndoTakesBackTypingAndTheLivePreviewFollows)
{
    user.exampleDriver();
    user.page(BoxPage::Vented);
    user.press(QStringLiteral("acCalculate"));
    // One sample of the curve serves as its fingerprint for the later comparisons.
    const float before = diagram->channel(1).DATAy[20];
    const QString length = user.label(QStringLiteral("LabelBassreflexKanallaenge"));

    // A smaller port retunes nothing but the length, and the preview runs again quietly.
    dialogs.clear();
    // After the first calculation the window recalculates as fields change. An empty dialogs list
    // shows that this preview stays silent.
    user.typeInCombo(QStringLiteral("editdurchmesser"), QStringLiteral("5"));
    EXPECT_NE(user.label(QStringLiteral("LabelBassreflexKanallaenge")), length);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Typing into one field is one step; Ctrl+Z takes it back and the preview follows.
    user.type(QStringLiteral("EditVas"), QStringLiteral("40"));
    EXPECT_NE(user.edit(QStringLiteral("EditBassreflexVolumen"))->text(), QStringLiteral("54.1"));
    EXPECT_NE(diagram->channel(1).DATAy[20], before);
    // Undo goes in reverse order: first the Vas typing, then the port size. The port had been "10"
    // before, as the second undo shows.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(user.edit(QStringLiteral("EditVas"))->text(), QStringLiteral("50"));
    EXPECT_EQ(user.edit(QStringLiteral("EditBassreflexVolumen"))->text(), QStringLiteral("54.1"));
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(user.combo(QStringLiteral("editdurchmesser"))->currentText(), QStringLiteral("10"));
    EXPECT_EQ(user.label(QStringLiteral("LabelBassreflexKanallaenge")), length);
    EXPECT_FLOAT_EQ(diagram->channel(1).DATAy[20], before);
    // Ctrl+Y redoes only the port step; the Vas step stays undone.
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(user.combo(QStringLiteral("editdurchmesser"))->currentText(), QStringLiteral("5"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // The stored settings follow the fields.
    EXPECT_EQ(config.volumen.kanalrund, QStringLiteral("5"));
}

TEST_F(CalculatorWindowTest, PagesShowTheirInputsAsTheModeAsks)
{
    user.click(QStringLiteral("rbMode1"));
    // Mode 1 swaps the input: EditQ is disabled and the net volume field is enabled and painted
    // green.
    EXPECT_FALSE(user.edit(QStringLiteral("EditQ"))->isEnabled());
    EXPECT_TRUE(user.edit(QStringLiteral("Editvolnettogeschlossen"))->isEnabled());
    EXPECT_EQ(user.edit(QStringLiteral("Editvolnettogeschlossen"))->palette().color(QPalette::Base),
              QColor(0, 255, 0));
    user.page(BoxPage::Vented);
    // Item 2 asks for the port area, so the port field becomes editable. Item 1 brings back
    // EditBreite and makes the port field read-only again.
    user.choose(QStringLiteral("ComboBoxKanal"), 2);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Input the area and press \"Calculation\"."));
    EXPECT_FALSE(user.edit(QStringLiteral("Editbassreflexkanal"))->isReadOnly());
    user.choose(QStringLiteral("ComboBoxKanal"), 1);
    EXPECT_TRUE(user.edit(QStringLiteral("EditBreite"))->isVisible());
    EXPECT_TRUE(user.edit(QStringLiteral("Editbassreflexkanal"))->isReadOnly());
    user.click(QStringLiteral("sbBassreflext_inputvol"));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Enter the volume and press \"Calculation\"."));
    EXPECT_FALSE(user.edit(QStringLiteral("EditBassreflexVolumen"))->isReadOnly());
    // The view lists follow the page.
    EXPECT_EQ(window.viewChoice()->count(), 4);
    user.page(BoxPage::Radiator);
    EXPECT_EQ(window.viewChoice()->count(), 6);
    // The page is remembered for the next run.
    EXPECT_EQ(config.volumen.Seite, 2);
    EnclosureCalculatorWindow nextRun(config, dialogs);
    EXPECT_EQ(nextRun.page(), BoxPage::Radiator);
    user.page(BoxPage::TransmissionLine);
    EXPECT_EQ(window.viewChoice()->count(), 1);
    // The line: 343·0.8/160 − 0.15 = 1.565 m.
    user.type(QStringLiteral("Editwandlerbreite"), QStringLiteral("170"));
    user.type(QStringLiteral("Editsd"), QStringLiteral("130"));
    user.type(QStringLiteral("Editfs"), QStringLiteral("40"));
    user.type(QStringLiteral("Editlsp"), QStringLiteral("TL driver"));
    user.click(QStringLiteral("buTransGehBreit"));
    EXPECT_EQ(user.edit(QStringLiteral("EditTransGehBreit"))->text(), QStringLiteral("21.4"));
    user.press(QStringLiteral("acCalculate"));
    // The 1.565 m of the comment above shows rounded to two decimals.
    EXPECT_EQ(user.label(QStringLiteral("Linelang")), QStringLiteral("1.57m"));
}

// Qes' = (1 + 5.6)·0.4444/5.6 = 0.5238, Qts' = 0.5238·4/(0.5238 + 4) = 0.46.
TEST_F(CalculatorWindowTest, QtsAdjustmentAndTwoDriversInParallel)
{
    // This test follows the comment above it, with Re 5.6, Qes 0.4444 and Qms 4.
    user.exampleDriver();
    user.click(QStringLiteral("CheckBoxQtsKorrektur"));
    EXPECT_EQ(user.edit(QStringLiteral("Editqts"))->text(), QStringLiteral("0.46"));
    // The second click unchecks the adjustment and shows the hint about reloading the data.
    user.click(QStringLiteral("CheckBoxQtsKorrektur"));
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Press \"Reload T-S\" to get the original T-S data from the database"));

    user.press(QStringLiteral("acTwoParallel"));
    // Two drivers in parallel: Vas goes from 50 to 25.0 and Re from 5.6 to 2.8. Vas is marked
    // yellow.
    EXPECT_EQ(user.edit(QStringLiteral("EditVas"))->text(), QStringLiteral("25.0"));
    EXPECT_EQ(user.edit(QStringLiteral("Editre"))->text(), QStringLiteral("2.8"));
    EXPECT_EQ(user.edit(QStringLiteral("EditVas"))->palette().color(QPalette::Base), QColor(255, 255, 0));
    // A new Vas typed by the user clears the mark.
    user.type(QStringLiteral("EditVas"), QStringLiteral("30"));
    EXPECT_NE(user.edit(QStringLiteral("EditVas"))->palette().color(QPalette::Base), QColor(255, 255, 0));
}

TEST_F(CalculatorWindowTest, PrintsThePageWithTheDiagramToAPdf)
{
    user.exampleDriver();
    user.page(BoxPage::Vented);
    user.press(QStringLiteral("acCalculate"));
    const QString pdf = env.folder.file(QStringLiteral("box.pdf"));
    // The queued input answers the scripted prompt for a file name with the PDF path.
    dialogs.queueInput(pdf);
    // Registered before the press, because the press blocks inside the selection dialog until it
    // is answered. The answer picks the last entry of the printer list and accepts.
    whenShown<PrintSelectionDialog>([](PrintSelectionDialog* d) {
        d->printers()->setCurrentIndex(d->printers()->count() - 1);
        d->accept();
    });
    user.press(QStringLiteral("acPrint"));
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfPageText(pdf, 1);
    for (const char* expected :
         {"Enclosure size calculator", "Driver: Test woofer", "T-S parameter", "VAS=50 Liter",
          "Qts correction:", "Enclosure type: Vented", "Volume=54.1 Liter", "Port length=43.56cm",
          "Simulation without port resonance", "Simulation"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The diagram's picture is on the page.
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // "/Subtype /Image" is how a PDF marks an embedded image object, so raw bytes are enough to
    // find the diagram's picture.
    EXPECT_TRUE(file.readAll().contains("/Subtype /Image"));
}

// The calculator in the desktop program: the driver from the database and from the project's
// way, the box into the project.
class CalculatorInShellTest : public ::testing::Test {
protected:
    CalculatorInShellTest()
    {
        ensureTestApplication();
        StartupEnvironment environment;
        environment.context = env.context();
        // A no-op, so the shell's start does not wait on a final synchronisation.
        environment.finalSynchronisation = [] {};
        shell.start(environment);
        // Cleared so the messages from start-up do not count in the tests.
        dialogs.clear();
    }
    EnclosureCalculatorWindow& calculator() { return *shell.windows().enclosureCalculator; }
    DriverDatabaseWindow& database() { return *shell.windows().driverDatabase; }
    ProjectWindow& project() { return *shell.windows().project; }

    ShellEnvironment env;
    ScriptedDialogs dialogs;
    DesktopShell shell{&dialogs};
};

TEST_F(CalculatorInShellTest, DriverFromTheDatabaseAndBoxIntoTheProject)
{
    CalculatorUser user{calculator()};
    bringWindowUp(&calculator(), true);
    // Without a driver "Calculate" offers the database's take-over.
    user.press(QStringLiteral("acCalculate"));
    // Pressing Calculate without a driver brings up the database with its take-over action
    // visible.
    QAction* takeOver = database().action(QStringLiteral("Take over"));
    ASSERT_TRUE(takeOver->isVisible());
    ASSERT_TRUE(database().database().GeheZumDatensatz(QStringLiteral("BEZ"), kWoofer, true, true));
    takeOver->trigger();
    const THSTyp& ths = database().database().selectedDriver().THS;
    EXPECT_EQ(calculator().state().fields.Editlsp, kWoofer);
    EXPECT_EQ(user.edit(QStringLiteral("Editlsp"))->text(), kWoofer);
    // boxFieldText gives the expected texts with the decimals each field uses: 2 for Vas and Qts,
    // 0 for SD.
    EXPECT_EQ(user.edit(QStringLiteral("EditVas"))->text(), boxFieldText(ths.Vas, 2));
    EXPECT_EQ(user.edit(QStringLiteral("Editqts"))->text(), boxFieldText(ths.Qts, 2));
    EXPECT_EQ(user.edit(QStringLiteral("Editsd"))->text(), boxFieldText(ths.SD, 0));

    // Sealed into channel 1, vented into channel 2.
    user.press(QStringLiteral("acCalculate"));
    user.page(BoxPage::Vented);
    user.choose(QStringLiteral("cbxyKanalRE"), 1);
    user.press(QStringLiteral("acCalculate"));
    DiagramModel& diagram = shell.windows().diagram->diagram();
    EXPECT_TRUE(diagram.channel(1).DATASHORTTXT.startsWith(QStringLiteral("Sealed ")));
    EXPECT_TRUE(diagram.channel(2).DATASHORTTXT.startsWith(QStringLiteral("Vented ")));

    // The vented box into the project's current way, as an undoable project edit.
    const QString volume = user.edit(QStringLiteral("EditBassreflexVolumen"))->text();
    // The Yes answers the transfer's confirmation question. The question quotes the volume in
    // angle brackets, followed by "Ltr.>".
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    user.press(QStringLiteral("acTransfer2Proj"));
    EXPECT_EQ(dialogs.texts().last(),
              QLatin1Char('<') + volume +
                  QStringLiteral("Ltr.> Transfer the changed volume into the project driver list?"));
    ProjectEditor& editor = project().editor();
    const GehaeuseTyp& box = project().project().ways[editor.currentWay()].Gehaeuse;
    EXPECT_EQ(box.Typ, 1);
    // The volume is read back from the field's text with boxFieldValue, so the check matches the
    // shown figure and not the unrounded one.
    EXPECT_FLOAT_EQ(box.Volumen, boxFieldValue(volume, 1).value());
    // "10" is the port size the combo starts with, as the undo test shows.
    EXPECT_TRUE(box.Boxdaten.startsWith(QStringLiteral("Round d=10cm")));
    EXPECT_TRUE(editor.Aenderungsflag());
    EXPECT_TRUE(project().isVisible());
    // One undo takes the transfer back and leaves the way's volume at 0.
    editor.undoStack().undo();
    EXPECT_EQ(project().project().ways[editor.currentWay()].Gehaeuse.Volumen, 0.0f);
}

TEST_F(CalculatorInShellTest, TheWaysVolumeButtonOpensTheCalculatorWithItsDriver)
{
    QTest::mouseClick(project().wayPanel(1)->driverButton(), Qt::LeftButton);
    ASSERT_TRUE(database().database().GeheZumDatensatz(QStringLiteral("BEZ"), kWoofer, true, true));
    // The Yes answers the question the take-over asks when it fills the way's driver.
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    database().action(QStringLiteral("Take over"))->trigger();
    // The way's volume button opens the calculator with that way's driver: the same name, and Vas
    // in the calculator's format.
    QTest::mouseClick(project().wayPanel(1)->volumeButton(), Qt::LeftButton);
    EXPECT_TRUE(calculator().isVisible());
    EXPECT_EQ(calculator().state().fields.Editlsp, kWoofer);
    EXPECT_EQ(calculator().state().fields.EditVas, boxFieldText(project().project().ways[1].THS.Vas, 2));

    // The radiator from the database: its values into the page, its name and frame into the way
    // only when the way has no driver of its own (here it keeps the woofer).
    CalculatorUser user{calculator()};
    user.page(BoxPage::Radiator);
    user.click(QStringLiteral("buPassivFromDb"));
    QAction* takeOver = database().action(QStringLiteral("Take over"));
    ASSERT_TRUE(takeOver->isVisible());
    const QString radiator = QStringLiteral("Example RA200 passive radiator");
    ASSERT_TRUE(database().database().GeheZumDatensatz(QStringLiteral("BEZ"), radiator, true, true));
    takeOver->trigger();
    EXPECT_EQ(user.label(QStringLiteral("stpassiv")), radiator);
    EXPECT_FALSE(user.edit(QStringLiteral("edfsp"))->text().isEmpty());
    // The way already has the woofer, so the radiator's name does not replace it.
    EXPECT_EQ(project().project().ways[1].LSPBezeichnung, kWoofer);
    user.type(QStringLiteral("edpassivvol"), QStringLiteral("30"));
    dialogs.clear();
    user.press(QStringLiteral("acCalculate"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    // The radiator's label has a leading space before "Vol.:".
    EXPECT_TRUE(
        shell.windows().diagram->diagram().channel(1).DATASHORTTXT.startsWith(QStringLiteral(" Vol.: 30")));
}

} // namespace
