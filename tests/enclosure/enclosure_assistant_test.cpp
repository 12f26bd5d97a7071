/*
 * Tests the enclosure wizard. EnclosureAssistant reads the drivers from the ways of a
 * ProjectDocument, presets the box size into its own fields, the editor fields and the
 * EnclosureDocument, and checks the volume. Its arranger then places the driver objects and volume
 * limiters in the document's slots. The fixture holds all of these parts, fills ways with setWay
 * and builds the assistant on first use, with hooks that record visited driver names, editor
 * openings, beeps and the object counter's state. Dialogs go through ScriptedDialogs; queued
 * answers decide confirmations, and an unanswered question is taken as No. FormActivate comes
 * first, then field edits, SpeedButtonstartClick or tab changes.
 */
#include "enclosure/enclosure_assistant.h"
#include "enclosure/enclosure_document.h"
#include "enclosure/enclosure_volume.h"
#include "project/project_document.h"

#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Kind = ScriptedDialogs::RecordKind;

// The kind and text of one recorded dialog, so that order, kind and wording are compared together.
struct Message {
    Kind kind;
    QString text;
};

// A decimal text written with a point, in the default locale's notation.
QString num(const char* text)
{
    // Expected decimals are written with a point and converted, so the same expectation holds
    // under the German and English locales.
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

class Assistant : public ::testing::Test {
protected:
    // The fixture runs under the German locale by default, so decimals show a comma. The editor
    // starts with a 100 × 25 × 30 cm box, a 1,9 cm panel and the wood type MDF19, which later
    // becomes the limiters' DBTag.
    Assistant() : m_locale(LocaleScope::german())
    {
        editor.Edit1Hoch = QStringLiteral("100");
        editor.Edit1Breit = QStringLiteral("25");
        editor.Edit1Tief = QStringLiteral("30");
        editor.editholzcm = QStringLiteral("1,9");
        editor.Labelholztyp = QStringLiteral("MDF19");
    }

    void setWay(int i, const char* name, const char* type, int form, const char* a, const char* b,
                const char* c, float volume)
    {
        // A and B are diameters and C the depth, all given in millimetres as text; the volume is
        // in litres, and 0 means the way has no chamber of its own.
        LSPtyp& way = project.ways[static_cast<std::size_t>(i)];
        way.LSPBezeichnung = QString::fromUtf8(name);
        way.Wandler.Typ = QString::fromLatin1(type);
        way.Wandler.Form = form;
        way.Wandler.A = QString::fromLatin1(a);
        way.Wandler.B = QString::fromLatin1(b);
        way.Wandler.C = QString::fromLatin1(c);
        way.Gehaeuse.Volumen = volume;
    }

    // Ways 1 and 2: a woofer (A 185, B 210, C 90 mm, 30 l) and a round tweeter without a volume.
    void wooferAndTweeter()
    {
        setWay(1, "Woofer", "WO210", 0, "185", "210", "90", 30);
        setWay(2, "Tweeter", "TW25", 0, "75", "100", "35", 0);
    }

    EnclosureAssistant& assistant()
    {
        // Built on first use, so a test can set up its ways and fields before the assistant sees
        // them; each hook writes into a fixture member through this.
        if (!m_assistant) {
            EnclosureAssistantHooks hooks;
            hooks.positionDriverDatabase = [this](const QString& name) { visited << name; };
            hooks.showEnclosureEditor = [this] { ++editorShown; };
            hooks.beep = [this] { ++beeps; };
            hooks.objectCounter = [this](bool running) { counterRunning = running; };
            m_assistant = std::make_unique<EnclosureAssistant>(project, document, editor, dialogs, hooks);
        }
        return *m_assistant;
    }

    std::vector<Message> messages() const
    {
        std::vector<Message> out;
        for (const auto& r : dialogs.records())
            out.push_back({r.kind, r.text});
        return out;
    }

    void expectMessages(const std::vector<Message>& expected) const
    {
        const auto got = messages();
        // If the counts differ, every recorded text is printed, joined with |.
        ASSERT_EQ(got.size(), expected.size()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, expected[i].kind) << i;
            EXPECT_EQ(got[i].text, expected[i].text) << i;
        }
    }

    // Declared first, so the locale is set before the other members are built and is restored
    // last.
    LocaleScope m_locale;
    ProjectDocument project;
    EnclosureDocument document;
    EnclosureEditorFields editor;
    ScriptedDialogs dialogs;
    QStringList visited;
    int editorShown = 0;
    int beeps = 0;
    bool counterRunning = false;

private:
    // Declared last, so it is destroyed before the project, document, editor and dialogs it was
    // given.
    std::unique_ptr<EnclosureAssistant> m_assistant;
};

class AssistantPresets : public Assistant, public ::testing::WithParamInterface<bool> {};

TEST_P(AssistantPresets, SizeTheBoxForAWooferAndATweeter)
{
    // This scope overrides the fixture's German one, so the panel text is rewritten in the active
    // locale's notation.
    LocaleScope locale(GetParam() ? LocaleScope::german() : LocaleScope::english());
    editor.editholzcm = num("1.9");
    wooferAndTweeter();
    assistant().FormActivate();

    EXPECT_TRUE(dialogs.records().empty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(visited, (QStringList{QStringLiteral("Woofer"), QStringLiteral("Tweeter")}));
    EXPECT_EQ(assistant().driverCount(), 2);
    // Depth: Round(9 + 3.8) + 2 = 15, raised to 20; the tweeter's 35 mm is below 200 mm.
    // Width: Round(21 + 3.8) + 2 = 27. Height: Round(max(21 + 10 + 3.8, 30000/(23.2·16.2) + 3.8))
    // + 2 = Round(83.62) + 2 = 86.
    const auto& f = assistant().fields();
    // The presets are written with one decimal.
    EXPECT_EQ(f.EditTief, num("20.0"));
    EXPECT_EQ(f.EditBreite, num("27.0"));
    EXPECT_EQ(f.EditHoch, num("86.0"));
    // The same presets go into the editor fields and, as numbers, into the document, which is then
    // marked modified.
    EXPECT_EQ(editor.Edit1Tief, f.EditTief);
    EXPECT_EQ(editor.Edit1Breit, f.EditBreite);
    EXPECT_EQ(editor.Edit1Hoch, f.EditHoch);
    EXPECT_EQ(document.BoxDepth, 20.0f);
    EXPECT_EQ(document.BoxWidth, 27.0f);
    EXPECT_EQ(document.BoxHeight, 86.0f);
    EXPECT_FLOAT_EQ(document.BoxPanelThickness, 1.9f);
    EXPECT_TRUE(document.EnclosureModified);
    EXPECT_TRUE(counterRunning);

    // 82.2 · 23.2 · 16.2 / 1000 = 30.89 l against 30 l.
    const auto& v = assistant().view();
    // The volumes are shown with two decimals and the suffix " Ltr.".
    EXPECT_EQ(v.LabelVolBox, num("30.89") + QStringLiteral(" Ltr."));
    EXPECT_EQ(v.LabelGesamtVol, num("30.00") + QStringLiteral(" Ltr."));
    EXPECT_EQ(v.LabelErgebnis, QStringLiteral("Volume sufficient."));
    EXPECT_EQ(v.LabelChassisAnzahl, QStringLiteral("2 Speaker"));
    EXPECT_FALSE(v.volumeCheckRed);
    EXPECT_FALSE(v.widthRed);
    EXPECT_FALSE(v.heightRed);
    EXPECT_TRUE(v.pageControlEnabled);
    EXPECT_EQ(v.currentTab, EnclosureAssistantView::Dimensions);
    EXPECT_EQ(beeps, 0);
}

// The parameter names the instances German and English.
INSTANTIATE_TEST_SUITE_P(Locales, AssistantPresets, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "German" : "English"; });

TEST_F(Assistant, FieldsTooSmallForTheDriversTurnRed)
{
    wooferAndTweeter();
    assistant().FormActivate();
    // Width: 2·1.9 + 18.5 = 22.3 cm at least. Height: 2·1.9 + 21 + 10 = 34.8 cm at least.
    struct Case {
        const char* field;
        const char* text;
        bool red;
    };
    // For each dimension, one value just below its minimum and one just above.
    const Case cases[] = {
        {"width", "22", true},
        {"width", "23", false},
        {"height", "34", true},
        {"height", "35", false},
    };
    for (const Case& c : cases) {
        const bool width = QLatin1String(c.field) == QLatin1String("width");
        if (width)
            assistant().setEditBreite(QString::fromLatin1(c.text));
        else
            assistant().setEditHoch(QString::fromLatin1(c.text));
        // The entered text reaches the editor even when the field is marked red.
        EXPECT_EQ(width ? assistant().view().widthRed : assistant().view().heightRed, c.red)
            << c.field << " " << c.text;
        EXPECT_EQ(width ? editor.Edit1Breit : editor.Edit1Hoch, QString::fromLatin1(c.text));
    }
}

TEST_F(Assistant, TooSmallABoxBeepsButLetsTheWizardGoOn)
{
    wooferAndTweeter();
    assistant().FormActivate();
    EXPECT_EQ(beeps, 0);                           // the presets' own intermediate checks stay silent
    assistant().setEditHoch(QStringLiteral("80")); // 76.2 · 23.2 · 16.2 / 1000 = 28.64 l
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(assistant().view().LabelVolBox, QStringLiteral("28,64 Ltr."));
    EXPECT_EQ(assistant().view().LabelErgebnis, QStringLiteral("Volume not sufficient!"));
    EXPECT_TRUE(assistant().view().volumeCheckRed);
    // CheckVolumen still returns true and the tabs stay enabled; a box that is too small only
    // beeps.
    EXPECT_TRUE(assistant().CheckVolumen());
    EXPECT_TRUE(assistant().view().pageControlEnabled);
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(Assistant, ProjectWithoutVolumesAbortsOnceAndDisablesTheTabs)
{
    setWay(1, "Woofer", "WO210", 0, "185", "210", "90", 0);
    document.BoxHeight = 100;
    document.BoxWidth = 25;
    document.BoxDepth = 30;
    assistant().FormActivate();
    // The text is matched exactly, including the CR LF before the second sentence.
    expectMessages({{Kind::ErrorBox, QStringLiteral("Missing Project data or volume from project faulty!\r\n"
                                                    "Wizard abort.")}});
    EXPECT_EQ(assistant().view().LabelErgebnis, QStringLiteral("Missing project data!"));
    EXPECT_TRUE(assistant().view().volumeCheckRed);
    EXPECT_FALSE(assistant().view().pageControlEnabled);
    EXPECT_TRUE(visited.isEmpty());
    // The wizard stops before the presets: no driver is visited and the fields stay empty.
    EXPECT_TRUE(assistant().fields().EditHoch.isEmpty());
}

TEST_F(Assistant, WithoutDriversThePresetsOnlyRaiseTheHeightToTwenty)
{
    // A height below 20 is raised to 20; the depth is not preset when there are no drivers.
    editor.Edit1Hoch = QStringLiteral("12");
    assistant().FormActivate(); // an empty box holds nothing, so it is "not sufficient" for 0 l
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_EQ(assistant().fields().EditHoch, QStringLiteral("20"));
    EXPECT_EQ(assistant().driverCount(), 0);
    EXPECT_TRUE(assistant().fields().EditTief.isEmpty());
    EXPECT_EQ(assistant().view().LabelErgebnis, QStringLiteral("Volume not sufficient!"));
    EXPECT_EQ(assistant().view().LabelChassisAnzahl, QStringLiteral("0 Speaker"));
    EXPECT_EQ(beeps, 1); // once for the whole activation
}

TEST_F(Assistant, UnreadableDiameterIsReportedAndTheLastOneClearsTheWidth)
{
    setWay(1, "Woofer", "WO210", 0, "185", "210", "90", 30);
    // The tweeter's B is not a number; the woofer still presets the depth, but the width stays
    // empty.
    setWay(2, "Tweeter", "TW25", 0, "75", "1x0", "35", 0);
    assistant().FormActivate();
    expectMessages({{Kind::Plain, QStringLiteral("Diameterer for speaker <Tweeter> faulty!")},
                    {Kind::Error, QStringLiteral("Diameter for ALL speaker faulty!")}});
    EXPECT_EQ(assistant().fields().EditTief, QStringLiteral("20,0"));
    EXPECT_TRUE(assistant().fields().EditBreite.isEmpty());
}

// The arranger stacks the drivers from the top: y starts at the panel thickness and each driver
// takes its front diameter, plus a panel's thickness between them when they are not close.
struct StackCase {
    bool closeTogether;
    float tweeterY;
};

class AssistantStack : public Assistant, public ::testing::WithParamInterface<StackCase> {};

TEST_P(AssistantStack, PutsTheDriversUnderEachOtherAndALimiterAboveTheWoofer)
{
    wooferAndTweeter();
    assistant().FormActivate();
    // The spacing choice is made after the presets and before the arranger runs.
    assistant().fields().CheckBoxY = GetParam().closeTogether;
    assistant().SpeedButtonstartClick();

    expectMessages({{Kind::Information, QStringLiteral("Auto placer finished.\r\nNext with step 3.")}});
    EXPECT_EQ(editorShown, 1);
    const Grafiktyp& woofer = document.slot(1);
    const Grafiktyp& tweeter = document.slot(2);
    const Grafiktyp& limiter = document.slot(3);
    EXPECT_EQ(woofer.Typ, EnclosureObjectType::ConeRound);
    EXPECT_FLOAT_EQ(woofer.yp, 12.4f); // 1.9 + 21/2
    // 13.5 cm is half the 27 cm preset width, so the driver is centred across the front.
    EXPECT_FLOAT_EQ(woofer.xp, 13.5f);
    // The millimetre dimensions are stored in centimetres: 185 → 18.5, 210 → 21, 90 → 9.
    EXPECT_FLOAT_EQ(woofer.A, 18.5f);
    EXPECT_FLOAT_EQ(woofer.B, 21.0f);
    EXPECT_FLOAT_EQ(woofer.C, 9.0f);
    EXPECT_EQ(tweeter.Typ, EnclosureObjectType::TweeterRound);
    EXPECT_FLOAT_EQ(tweeter.yp, GetParam().tweeterY);
    EXPECT_EQ(limiter.Typ, EnclosureObjectType::VolumeLimiter);
    EXPECT_FLOAT_EQ(limiter.yp, 1.9f); // the upper edge of the woofer's front
    EXPECT_FLOAT_EQ(limiter.A, 1.9f);
    EXPECT_EQ(limiter.DBTag, QStringLiteral("MDF19"));
    // The woofer's chamber, (86 − 1.9 − (1.9 + 0.95)) · 16.2 · 23.2 / 1000 = 30.54 l, holds its
    // 30 l: no question. The tweeter has no chamber of its own, so no bottom limiter squeezes the
    // woofer's.
    EXPECT_EQ(document.ElementCount, 3);
    // CurrentElement is the last object added, and the slot after it stays Empty.
    EXPECT_EQ(document.CurrentElement, 3);
    EXPECT_EQ(document.slot(4).Typ, EnclosureObjectType::Empty);
    ScriptedDialogs quiet;
    // CalcVolumen gives the chamber volume at a height as an optional; value_or(0) turns a failed
    // result into 0, and a separate recorder keeps the checked messages apart.
    EXPECT_NEAR(CalcVolumen(document, woofer.yp, quiet).value_or(0), 30.537, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Spacing, AssistantStack,
                         ::testing::Values(StackCase{true, 27.9f},    // 22.9 + 10/2
                                           StackCase{false, 29.8f})); // 22.9 + 1.9 + 10/2

TEST_F(Assistant, WithoutAdjustingThereAreNoLimiters)
{
    wooferAndTweeter();
    assistant().FormActivate();
    // Without CheckBoxTrenn only the two drivers are placed.
    assistant().fields().CheckBoxTrenn = false;
    assistant().SpeedButtonstartClick();
    EXPECT_EQ(document.ElementCount, 2);
    EXPECT_EQ(document.slot(3).Typ, EnclosureObjectType::Empty);
}

TEST_F(Assistant, GapInTheWaysStopsTheArrangerOnTheEmptyWay)
{
    setWay(1, "Woofer", "WO210", 0, "185", "210", "90", 30);
    setWay(2, "Tweeter", "TW25", 0, "75", "100", "35", 0);
    // Way 3 is left empty; activation counts three drivers, and dialogs.clear drops its messages.
    setWay(4, "Mid", "MI130", 0, "110", "130", "60", 5);
    assistant().FormActivate();
    EXPECT_EQ(assistant().driverCount(), 3);
    EXPECT_EQ(assistant().view().LabelChassisAnzahl, QStringLiteral("3 Speaker"));
    dialogs.clear();
    assistant().SpeedButtonstartClick();
    expectMessages({{Kind::Plain, QStringLiteral("Speaker type missing for speaker <>!\r\nWizard abort.")},
                    {Kind::Plain, QStringLiteral("Diameter missing for speaker <>!\r\nWizard abort.")}});
    // The empty way stops the arranger with two plain messages naming an empty speaker, and
    // nothing is placed, not even the woofer in slot 1; the editor is not opened.
    EXPECT_EQ(document.slot(1).Typ, EnclosureObjectType::Empty);
    EXPECT_EQ(editorShown, 0);
}

TEST_F(Assistant, FaultyDimensionLeavesItsSlotEmptyAndKeepsTheOthersCounted)
{
    // The woofer's depth C is not a number.
    setWay(1, "Woofer", "WO210", 0, "185", "210", "9x", 30);
    setWay(2, "Tweeter", "TW25", 0, "75", "100", "35", 0);
    assistant().FormActivate();
    dialogs.clear();
    assistant().SpeedButtonstartClick();
    // The arranger ends after the drivers: limiters would be laid out for a driver that is not there.
    expectMessages({{Kind::Plain, QStringLiteral("Speaker depth (C) faulty => 9x")}});
    EXPECT_EQ(document.slot(1).Typ, EnclosureObjectType::Empty);
    EXPECT_EQ(document.slot(2).Typ, EnclosureObjectType::TweeterRound);
    // The tweeter keeps the same height as when the drivers are close together: 22.9 + 10/2.
    EXPECT_FLOAT_EQ(document.slot(2).yp, 27.9f);
    EXPECT_EQ(document.ElementCount, 2);
    EXPECT_EQ(document.slot(3).Typ, EnclosureObjectType::Empty);
}

// Woofer (B 210 mm, 20 l) over a midrange (B 130 mm, 10 l) in 86 × 27 × 20 cm, T 1.9: the limiters
// sit at 1.9 and 22.9 cm, so the woofer's chamber is (22.9 − 0.95 − 2.85) · 23.2 · 16.2 / 1000 =
// 7.18 l. Its 20 l need 16.2 · 20/7.18 = 45.13 cm inside: 48.9 cm outside.
class AssistantEnlarge : public Assistant {
protected:
    // ASSERT inside this helper returns only from arrange, so the calling test goes on after a
    // failed precondition.
    void arrange(EnclosureAssistantFields::AdjustBy by)
    {
        setWay(1, "Woofer", "WO210", 0, "185", "210", "90", 20);
        setWay(2, "Mid", "MI130", 0, "110", "130", "60", 10);
        assistant().FormActivate();
        ASSERT_EQ(document.BoxHeight, 86.0f);
        ASSERT_EQ(document.BoxWidth, 27.0f);
        ASSERT_EQ(document.BoxDepth, 20.0f);
        assistant().fields().RadioGroupTB = by;
        // Yes is queued for the question about enlarging the box.
        dialogs.queueAnswer(UserDialogs::Button::Yes);
        assistant().SpeedButtonstartClick();
    }
};

TEST_F(AssistantEnlarge, DeepensTheBoxAndRaisesTheBottomLimiterToTheLastVolume)
{
    arrange(EnclosureAssistantFields::AdjustBy::Depth);
    expectMessages({{Kind::Confirmation, QStringLiteral("Adjust enclosure depth? New <48,9> depth")},
                    {Kind::Information, QStringLiteral("Auto placer finished.\r\nNext with step 3.")}});
    // The editor takes whole centimetres.
    EXPECT_EQ(document.BoxDepth, 49.0f);
    // The field keeps one decimal, 48,9, while the document takes the rounded 49.
    EXPECT_EQ(editor.Edit1Tief, QStringLiteral("48,9"));
    EXPECT_EQ(assistant().fields().EditTief, QStringLiteral("48,9"));
    ASSERT_EQ(document.ElementCount, 5);
    // Slot 5 comes after the woofer, the midrange and the two limiters at 1.9 and 22.9 cm.
    const Grafiktyp& bottom = document.slot(5);
    EXPECT_EQ(bottom.Typ, EnclosureObjectType::VolumeLimiter);
    // The bottom limiter shares the midrange's xp.
    EXPECT_EQ(bottom.xp, document.slot(2).xp);
    // From the inner bottom face (84.1 cm) up until the chamber below the midrange's limiter holds
    // 10 l: (yp − 0.95 − 23.85) · 23.2 · 45.2 / 1000 = 10 gives yp = 34.34 cm.
    EXPECT_NEAR(bottom.yp, 34.336, 0.001);
    ScriptedDialogs quiet;
    EXPECT_NEAR(CalcVolumen(document, document.slot(2).yp, quiet).value_or(0), 10.0, 1e-4);
    // 23.85 is 22.9 + 0.95, the upper limiter plus half a panel; 23.2 = 27 − 3.8 and 45.2 = 49 −
    // 3.8 are the inner width and depth.
    EXPECT_NEAR((bottom.yp - 0.95 - 23.85) * 23.2 * 45.2 / 1000, 10.0, 1e-4);
}

TEST_F(AssistantEnlarge, WidensTheBoxAndKeepsTheNewWidthOnTheNextTab)
{
    arrange(EnclosureAssistantFields::AdjustBy::Width);
    // 23.2 · 20/7.18 = 64.64 cm inside: 68.4 cm outside; the question says "depth" all the same.
    expectMessages({{Kind::Confirmation, QStringLiteral("Adjust enclosure width? New <68,4> depth")},
                    {Kind::Information, QStringLiteral("Auto placer finished.\r\nNext with step 3.")}});
    EXPECT_EQ(document.BoxWidth, 68.0f);
    EXPECT_EQ(assistant().fields().EditBreite, QStringLiteral("68,4"));
    // Moving on to the Check tab keeps the enlarged width and writes its text to the editor.
    assistant().PageControl1Change(EnclosureAssistantView::Check);
    EXPECT_EQ(document.BoxWidth, 68.0f);
    EXPECT_EQ(editor.Edit1Breit, QStringLiteral("68,4"));
}

TEST_F(Assistant, RefusedEnlargingLeavesTheBox)
{
    setWay(1, "Woofer", "WO210", 0, "185", "210", "90", 20);
    setWay(2, "Mid", "MI130", 0, "110", "130", "60", 10);
    assistant().FormActivate();
    // No answer is queued, so the confirmation is taken as No.
    assistant().SpeedButtonstartClick(); // the question is answered No
    EXPECT_EQ(document.BoxDepth, 20.0f);
    EXPECT_EQ(messages().front().kind, Kind::Confirmation);
}

TEST_F(Assistant, TabChangeTakesTheFieldsIntoTheEditor)
{
    wooferAndTweeter();
    assistant().FormActivate();
    assistant().fields().EditBreite = QStringLiteral("30");
    editor.Edit1Breit = QStringLiteral("99");
    assistant().PageControl1Change(EnclosureAssistantView::Dimensions);
    // Only the later tabs copy the fields into the editor and the document.
    EXPECT_EQ(editor.Edit1Breit, QStringLiteral("99")); // the first tab takes nothing
    assistant().PageControl1Change(EnclosureAssistantView::Place);
    EXPECT_EQ(editor.Edit1Breit, QStringLiteral("30"));
    EXPECT_EQ(document.BoxWidth, 30.0f);
    EXPECT_EQ(assistant().view().currentTab, EnclosureAssistantView::Place);
    EXPECT_TRUE(dialogs.records().empty());

    // A zero, empty or non-numeric depth each gives one error box and keeps the Place tab.
    for (const char* bad : {"0", "", "x"}) {
        dialogs.clear();
        assistant().fields().EditTief = QString::fromLatin1(bad);
        assistant().PageControl1Change(EnclosureAssistantView::Check);
        expectMessages(
            {{Kind::Error, QStringLiteral("Speaker database error: Speaker dimension \"Width\", "
                                          "\"Height\" or \"Depth\". Check the database values!")}});
        EXPECT_EQ(assistant().view().currentTab, EnclosureAssistantView::Place) << bad;
    }
}

TEST_F(Assistant, ClosingMovesToTheNextTabAndStopsTheCounter)
{
    wooferAndTweeter();
    assistant().FormActivate();
    document.EnclosureModified = false;
    // Closing moves on from Dimensions to Place, marks the document modified again and reports the
    // counter as stopped.
    assistant().close();
    EXPECT_EQ(assistant().view().currentTab, EnclosureAssistantView::Place);
    EXPECT_TRUE(document.EnclosureModified);
    EXPECT_FALSE(counterRunning);
}

} // namespace
