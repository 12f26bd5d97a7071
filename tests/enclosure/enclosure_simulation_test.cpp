/*
 * Each test drives EnclosureCalculator's simulation run through a fixture built twice, once under
 * a German and once under an English locale. The fixture fills the calculator fields with an
 * example woofer, a sealed, a vented and a passive-radiator box, and plants marks in diagram
 * channel 3. The tests then call GehSimulation for a page and a view and read back what the
 * diagram holds: the curve, axes, headline and limit line. Two tables drive loops over views and
 * refusals, with SCOPED_TRACE naming each row. Callbacks count how often the diagram was shown and
 * auto-scaled.
 */
#include "enclosure/enclosure_simulation.h"

#include "diagram/diagram_model.h"
#include "shell/language_texts.h"
#include "shell/scripted_dialogs.h"

#include "box_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

// The simulation run of the calculator: what it writes into the diagram for each page and view,
// and how it refuses.

namespace {

// Planted in channel 3's first y value so that channelUntouched can tell whether a run wrote the
// channel.
constexpr float kSentinel = -12345.0f;

// The parameter is a locale name; localeName turns it into the suffix of each test's name.
class SimulationRun : public ::testing::TestWithParam<const char*> {
protected:
    // "de" selects the German locale scope and any other parameter the English one.
    SimulationRun()
        : m_locale(QString::fromLatin1(GetParam()) == QLatin1String("de") ? LocaleScope::german()
                                                                          : LocaleScope::english())
    {
        // cbxyKanalRE = 3 makes the run write channel 3, the one channel() reads. acVolumenyAuto
        // is on, so a successful run is expected to auto-scale.
        EnclosureCalculatorFields& f = state.fields;
        setExampleWoofer(f);
        f.EditQ = QStringLiteral("0,707");
        f.Editvolnettogeschlossen = QStringLiteral("19,6");
        f.Editbassreflexkanal = QStringLiteral("38,48");
        f.EditBassreflexVolumen = QStringLiteral("54,1");
        f.EditBassreflexfb = QStringLiteral("28,7");
        f.edfsp = QStringLiteral("13,7");
        f.edmmp = QStringLiteral("260");
        f.edqmp = QStringLiteral("14");
        f.edsdp = QStringLiteral("333");
        f.edXpmax = QStringLiteral("22");
        f.edpassivvol2 = QStringLiteral("40");
        f.stpassiv = QStringLiteral("PR-250");
        f.acVolumenyAuto = true;
        f.cbxyKanalRE = 3;
        // Counters for show and auto-scale calls; a refusal must leave shown at 0.
        diagram->onShow = [this] { ++shown; };
        diagram->onAutoScale = [this] { ++autoScaled; };
        // A channel the run must replace, or leave alone when it refuses.
        tdata& c = diagram->channel(3);
        c.DATAxCount = 2;
        c.DATAy[0] = kSentinel;
        c.setShortText(QStringLiteral("before"));
    }

    // The view goes into cbSimulationR before the call because GehSimulation reads it from the
    // state. The result is false when the run refuses.
    bool run(BoxPage page, int view)
    {
        state.fields.cbSimulationR = view;
        return simulation.GehSimulation(page, state, dialogs);
    }
    const tdata& channel() const { return diagram->channel(3); }
    bool channelUntouched() const
    {
        return channel().DATAxCount == 2 && channel().DATAy[0] == kSentinel &&
               channel().DATASHORTTXT == QLatin1String("before");
    }
    // The largest |y| over the channel's DATAxCount points; for step views it must come out as
    // exactly 100.
    double largestMagnitude() const
    {
        double peak = 0;
        for (std::uint32_t i = 0; i < channel().DATAxCount; ++i)
            peak = std::max(peak, double(std::abs(channel().DATAy[i])));
        return peak;
    }

    // diagram is declared before simulation, which takes *diagram in its initializer, so the
    // diagram exists first. kViews expects the air-speed limit line at 20, the same value passed
    // here.
    std::unique_ptr<DiagramModel> diagram = DiagramModel::create();
    EnclosureSimulation simulation{*diagram, 20};
    EnclosureCalculatorState state;
    ScriptedDialogs dialogs;
    int shown = 0;
    int autoScaled = 0;

private:
    // Declared last, so it is constructed after the other members but before the constructor body
    // runs. The field setup and every run therefore happen under the chosen locale.
    LocaleScope m_locale;
};

std::string localeName(const ::testing::TestParamInfo<const char*>& info)
{
    return info.param;
}

// Qts 0.4, Vas 50 l, fs 30 Hz, Qtc 0.707 with 20 % damping gives Vn = 19.6 l; the simulation
// takes the damping material as 1.211 times that volume, 23.7 l, and draws 1161 points from
// 20 Hz to 1990.5 Hz.
TEST_P(SimulationRun, SealedBoxAfterTheCalculation)
{
    EnclosureCalculatorFields& f = state.fields;
    // With the volume cleared, CalcGeschlossen must compute it. Passing simulation.runner() lets
    // the calculation start the simulation itself.
    f.Editvolnettogeschlossen.clear();
    f.CheckBoxDaempfung = true;
    f.EditGeschlossenDaempfung = QStringLiteral("20");
    f.cbSimulationR = 0;
    BoxCalculator calculator(state, dialogs, simulation.runner());
    ASSERT_TRUE(calculator.CalcGeschlossen());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    // 19.6 l times 1.211 is 23.74 l, within 0.05 of 23.7.
    EXPECT_NEAR(simulation.sealed().Vb * 1000.0, 23.7, 0.05);
    // 1161 points from 20 Hz to 1990.5 Hz, the sweep grid without its points below 20 Hz.
    ASSERT_EQ(channel().DATAxCount, 1161u);
    EXPECT_EQ(channel().DATAx[0], 20.0f);
    EXPECT_EQ(channel().DATAx[1160], 1990.5f);
    EXPECT_TRUE(channel().DATAVISIBLE);
    EXPECT_EQ(channel().DATAPENwidth, 2);
    // The computed volume is written back with the current locale's decimal point, so the expected
    // text differs between the two instantiations.
    const QString volume = QStringLiteral("19") + QLocale().decimalPoint() + QStringLiteral("6");
    EXPECT_EQ(f.Editvolnettogeschlossen, volume);
    EXPECT_EQ(channel().DATASHORTTXT, QStringLiteral("Sealed ") + volume + QStringLiteral("l"));
    EXPECT_EQ(diagram->Longtxt, QStringLiteral("Driver: W-200"));
    EXPECT_EQ(diagram->xykanal, 3);
    // EditmaxSPL holds the driver model's MaxSPL as field text with one decimal.
    EXPECT_EQ(f.EditmaxSPL, boxFieldText(simulation.driver().MaxSPL, 1));

    const tachse& x = diagram->xAchse;
    EXPECT_EQ(x.MIN, 20.0f);
    EXPECT_EQ(x.MAX, 2000.0f);
    EXPECT_TRUE(x.LOGMODE);
    EXPECT_EQ(x.Lines, 2);
    EXPECT_EQ(x.INFO, QStringLiteral("Hz"));
    EXPECT_EQ(diagram->YAchse[0].INFO, QStringLiteral("dB"));
    EXPECT_FALSE(diagram->Intervall[0].DATAVISIBLE);
    EXPECT_FALSE(diagram->Intervall[1].DATAVISIBLE);
    EXPECT_TRUE(diagram->ShortTxtVisible);
    // One successful run shows the diagram once and, with y auto on, auto-scales it once.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(autoScaled, 1);
}

// Rg = 1 ohm between amplifier and driver: the rated level drops by 10·lg(Re/(Re + Rg)), the pass
// band (relative to it) stays, and the higher electrical Q shows near resonance.
TEST_P(SimulationRun, QtsAdjustmentLowersMaxSplAndRaisesTheResonance)
{
    // The first run uses no Rg; its MaxSPL and curve are the baseline.
    ASSERT_TRUE(run(BoxPage::Sealed, 0));
    const float without = simulation.driver().MaxSPL;
    const tdata plain = channel();
    state.fields.CheckBoxQtsKorrektur = true;
    state.fields.EditRl = QStringLiteral("1,0");
    ASSERT_TRUE(run(BoxPage::Sealed, 0));
    // With Re = 6.2 ohm and Rg = 1 ohm the drop is 10·lg(6.2/7.2) ≈ −0.649 dB.
    EXPECT_NEAR(simulation.driver().MaxSPL - without, 10.0 * std::log10(6.2 / 7.2), 1e-4);
    // Looks up a curve's y at an exact x value on the grid.
    const auto at = [](const tdata& c, float f) {
        const auto end = c.DATAx.begin() + c.DATAxCount;
        const auto found = std::find(c.DATAx.begin(), end, f);
        EXPECT_NE(found, end) << f;
        return c.DATAy[found - c.DATAx.begin()];
    };
    EXPECT_GT(at(channel(), 60.0f) - at(plain, 60.0f), 0.5);       // near fc: more level
    EXPECT_NEAR(at(channel(), 1990.5f), at(plain, 1990.5f), 0.01); // pass band unchanged
}

// One row of kViews: what a page and view must leave in the diagram.
struct ViewCase {
    BoxPage page;
    int view;
    const char* shortText; // "@" + power + "W" follows when there is a limit
    const char* unit;
    bool step;
    double limit;      // 0: no line
    bool radiatorName; // headline names the radiator
};

// clang-format off
const ViewCase kViews[] = {
    {BoxPage::Sealed,   0, "Sealed 19,6l",   "dB",  false, 0,  false},
    {BoxPage::Sealed,   1, "Step response",  "%",   true,  0,  false},
    {BoxPage::Sealed,   2, "Excursion",      "",    false, 5,  false},
    {BoxPage::Sealed,   3, "Sealed 19,6l",   "dB",  false, 0,  false}, // beyond the list: response
    {BoxPage::Sealed,  -1, "Sealed 19,6l",   "dB",  false, 0,  false}, // nothing selected
    {BoxPage::Vented,   0, "Vented 54,1l",   "dB",  false, 0,  false},
    {BoxPage::Vented,   1, "Step resp.",     "%",   true,  0,  false},
    {BoxPage::Vented,   2, "Excursion",      "",    false, 5,  false},
    {BoxPage::Vented,   3, "Air speed",      "m/s", false, 20, false},
    {BoxPage::Radiator, 0, " Vol.: 40l",     "dB",  false, 0,  true},
    {BoxPage::Radiator, 1, "",               "dB",  false, 0,  true},
    {BoxPage::Radiator, 2, "",               "dB",  false, 0,  true},
    {BoxPage::Radiator, 3, "Step resp.",     "%",   true,  0,  true},
    {BoxPage::Radiator, 4, "Excursion Drv.", "",    false, 5,  true},
    {BoxPage::Radiator, 5, "Excursion Rad.", "",    false, 22, true},
};
// clang-format on

TEST_P(SimulationRun, EveryViewWritesItsCurveTextsAxesAndLimit)
{
    // The state is not reset between rows, so each run must overwrite everything the previous view
    // set. For example, a view without a limit must hide the line left by the view before.
    for (const ViewCase& v : kViews) {
        SCOPED_TRACE(testing::Message() << int(v.page) << " view " << v.view);
        ASSERT_TRUE(run(v.page, v.view));
        EXPECT_TRUE(dialogs.texts().isEmpty());
        // The volume in a name is the field's text as it stands.
        QString shortText = QString::fromUtf8(v.shortText);
        QString headline = QStringLiteral("Driver: W-200");
        if (v.radiatorName)
            headline += QStringLiteral(", Radiator: PR-250");
        // Views with a limit line add the power to the curve name and a note to the headline.
        if (v.limit > 0) {
            shortText += QStringLiteral("@100W");
            headline += QStringLiteral(" (for power from T-S parameter)");
        }
        EXPECT_EQ(channel().DATASHORTTXT, shortText);
        EXPECT_EQ(diagram->Longtxt, headline);
        EXPECT_EQ(diagram->YAchse[0].INFO, QString::fromUtf8(v.unit));
        const tdata& line = diagram->Intervall[0];
        // The limit line is visible exactly when the row has a limit.
        EXPECT_EQ(line.DATAVISIBLE, v.limit > 0);
        if (v.limit > 0) {
            EXPECT_EQ(line.DATAxCount, 2u);
            EXPECT_EQ(line.DATAy[0], float(v.limit));
            EXPECT_EQ(line.DATAy[1], float(v.limit));
        }
        // Step views draw 501 points over 0..100 ms on a linear axis with 10 lines. All other
        // views draw the 1161-point logarithmic sweep.
        if (v.step) {
            EXPECT_EQ(channel().DATAxCount, 501u);
            EXPECT_EQ(largestMagnitude(), 100.0);
            EXPECT_EQ(channel().DATAx[0], 0.0f);
            EXPECT_EQ(channel().DATAx[500], 100.0f);
            EXPECT_EQ(diagram->xAchse.MIN, 0.0f);
            EXPECT_EQ(diagram->xAchse.MAX, 100.0f);
            EXPECT_FALSE(diagram->xAchse.LOGMODE);
            EXPECT_EQ(diagram->xAchse.Lines, 10);
            EXPECT_EQ(diagram->xAchse.INFO, QStringLiteral("ms"));
        } else {
            EXPECT_EQ(channel().DATAxCount, 1161u);
            EXPECT_EQ(diagram->xAchse.INFO, QStringLiteral("Hz"));
            EXPECT_TRUE(diagram->xAchse.LOGMODE);
        }
    }
}

// The air-speed limit is the setting "Bassreflex airspeed max", drawn as a dotted magenta line of
// width 2 across the whole plot.
TEST_P(SimulationRun, AirSpeedLimitLineFollowsTheSetting)
{
    // Two settings in a row show that the line follows a changed setting and does not keep the
    // first one.
    for (const int highest : {20, 17}) {
        simulation.setHighestAirSpeed(highest);
        ASSERT_TRUE(run(BoxPage::Vented, 3));
        const tdata& line = diagram->Intervall[0];
        EXPECT_TRUE(line.DATAVISIBLE);
        EXPECT_EQ(line.DATACOLOR, 0xFF00FF);
        EXPECT_EQ(line.DATAPENSTYLE, 2); // dotted
        EXPECT_EQ(line.DATAPENwidth, 2);
        ASSERT_EQ(line.DATAxCount, 2u);
        EXPECT_EQ(line.DATAx[0], 20.0f);
        // The line spans 20 Hz to 20020 Hz.
        EXPECT_EQ(line.DATAx[1], 20020.0f);
        EXPECT_EQ(line.DATAy[0], float(highest));
        EXPECT_EQ(line.DATAy[1], float(highest));
        EXPECT_FALSE(diagram->Intervall[1].DATAVISIBLE);
        EXPECT_TRUE(diagram->Longtxt.endsWith(QStringLiteral(" (for power from T-S parameter)")));
        EXPECT_EQ(channel().DATASHORTTXT, QStringLiteral("Air speed@100W"));
    }
    // The next view without a limit hides the line again.
    ASSERT_TRUE(run(BoxPage::Vented, 0));
    EXPECT_FALSE(diagram->Intervall[0].DATAVISIBLE);
}

TEST_P(SimulationRun, PortResonanceGivesTheSameCurveTwice)
{
    // With port resonance on, the vented model ends up with a positive Lp. The second run must
    // reproduce the first curve point for point, so no state from one run changes the next.
    state.fields.acSimuPortResonanz = true;
    ASSERT_TRUE(run(BoxPage::Vented, 0));
    EXPECT_GT(simulation.vented().Lp, 0.0f);
    const tdata first = channel();
    ASSERT_TRUE(run(BoxPage::Vented, 0));
    ASSERT_EQ(channel().DATAxCount, first.DATAxCount);
    EXPECT_TRUE(
        std::equal(first.DATAy.begin(), first.DATAy.begin() + first.DATAxCount, channel().DATAy.begin()));
}

// field is a pointer to the one field a case spoils.
struct RefusalCase {
    const char* name;
    BoxPage page;
    QString EnclosureCalculatorFields::*field;
    const char* text;
    const char* message;
    // maxSplWritten tells whether EditmaxSPL is expected to be filled when the run refuses.
    bool maxSplWritten; // the run got past the driver model
};

const char* const kVolumeInvalid = "Volume invalid!)";
const char* const kParameters = "Calculation not possible! Check red tagged T-S parameter.";
const char* const kCalculateFirst = "Execute first the calculation!";
const char* const kRadiator = "Missing or wrong data for the radiator! Check the T-S values.";

// clang-format off
const RefusalCase kRefusals[] = {
    {"SealedVolumeEmpty",    BoxPage::Sealed,   &EnclosureCalculatorFields::Editvolnettogeschlossen, "",     kVolumeInvalid,  false},
    {"SealedVolumeNegative", BoxPage::Sealed,   &EnclosureCalculatorFields::Editvolnettogeschlossen, "-5",   kVolumeInvalid,  false},
    {"SealedVolumeTooSmall", BoxPage::Sealed,   &EnclosureCalculatorFields::Editvolnettogeschlossen, "0,004", kVolumeInvalid, false},
    {"SealedVolumeText",     BoxPage::Sealed,   &EnclosureCalculatorFields::Editvolnettogeschlossen, "abc",  kVolumeInvalid,  false},
    {"VentedVolumeZero",     BoxPage::Vented,   &EnclosureCalculatorFields::EditBassreflexVolumen,   "0",    kVolumeInvalid,  false},
    {"QtsMissing",           BoxPage::Sealed,   &EnclosureCalculatorFields::Editqts,                 "",     kParameters,     false},
    {"LeZero",               BoxPage::Vented,   &EnclosureCalculatorFields::Editle,                  "0",    kParameters,     false},
    {"QesZero",              BoxPage::Sealed,   &EnclosureCalculatorFields::Editqes,                 "0",    kParameters,     false},
    {"QmsZero",              BoxPage::Radiator, &EnclosureCalculatorFields::Editqms,                 "0",    kParameters,     false},
    {"RgWrong",              BoxPage::Sealed,   &EnclosureCalculatorFields::EditRl,                  "x",    "Rg input wrong!", false},
    {"SealedQtcUnreadable",  BoxPage::Sealed,   &EnclosureCalculatorFields::EditQ,                   "?",    kCalculateFirst, true},
    {"VentedFbMissing",      BoxPage::Vented,   &EnclosureCalculatorFields::EditBassreflexfb,        "",     kCalculateFirst, true},
    {"VentedFbZero",         BoxPage::Vented,   &EnclosureCalculatorFields::EditBassreflexfb,        "0",    kCalculateFirst, true},
    {"VentedPortAreaZero",   BoxPage::Vented,   &EnclosureCalculatorFields::Editbassreflexkanal,     "0",    kCalculateFirst, true},
    {"RadiatorFspEmpty",     BoxPage::Radiator, &EnclosureCalculatorFields::edfsp,                   "",     kRadiator,       true},
    {"RadiatorMassZero",     BoxPage::Radiator, &EnclosureCalculatorFields::edmmp,                   "0",    kRadiator,       true},
    {"RadiatorVolumeEmpty",  BoxPage::Radiator, &EnclosureCalculatorFields::edpassivvol2,            "",     kRadiator,       true},
    {"RadiatorXpmaxText",    BoxPage::Radiator, &EnclosureCalculatorFields::edXpmax,                 "n/a",  kRadiator,       true},
};
// clang-format on

// Each refusal shows exactly its message, once, and leaves the channel as it was.
TEST_P(SimulationRun, RefusalsShowTheirMessageAndLeaveTheChannel)
{
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.name);
        // Restored at the end of each case, so every case starts from the fixture's valid fields.
        EnclosureCalculatorState saved = state;
        // Qts correction is switched on only for the case that spoils EditRl.
        state.fields.CheckBoxQtsKorrektur = c.field == &EnclosureCalculatorFields::EditRl;
        state.fields.*(c.field) = QString::fromUtf8(c.text);
        // Cleared so that the check on EditmaxSPL below can tell whether the run wrote it before
        // refusing.
        state.fields.EditmaxSPL.clear();
        // Cleared so that the list of texts holds only this case's messages.
        dialogs.clear();
        EXPECT_FALSE(run(c.page, 0));
        // The whole list of texts must equal the one message, so a second message or a different
        // one fails.
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(channelUntouched());
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(state.fields.EditmaxSPL.isEmpty(), !c.maxSplWritten);
        state = saved;
    }
    // An empty volume field is set to "0" before it is refused.
    state.fields.Editvolnettogeschlossen.clear();
    EXPECT_FALSE(run(BoxPage::Sealed, 0));
    EXPECT_EQ(state.fields.Editvolnettogeschlossen, QStringLiteral("0"));
}

// With "Auto" import the run goes into channel 1 and the measurement is fetched into it after.
TEST_P(SimulationRun, AutoImportUsesChannelOne)
{
    // Records the channel number the import callback receives on each call.
    std::vector<int> imports;
    simulation.setAutoImport({true, [&](int channel) { imports.push_back(channel); }});
    ASSERT_TRUE(run(BoxPage::Sealed, 0));
    // Channel 1 replaces channel 3 both in the field and in the diagram, and channel 3 keeps its
    // marks.
    EXPECT_EQ(state.fields.cbxyKanalRE, 1);
    EXPECT_EQ(diagram->xykanal, 1);
    EXPECT_EQ(diagram->channel(1).DATAxCount, 1161u);
    EXPECT_TRUE(channelUntouched());
    EXPECT_EQ(imports, std::vector<int>{1});
}

TEST_P(SimulationRun, AutoScaleOnlyWhenYAutoIsOn)
{
    // With y auto off, the run still shows the diagram but never auto-scales it.
    state.fields.acVolumenyAuto = false;
    ASSERT_TRUE(run(BoxPage::Radiator, 0));
    EXPECT_EQ(autoScaled, 0);
    EXPECT_EQ(shown, 1);
}

// The German names of the views and the headline come from the language file.
TEST_P(SimulationRun, GermanTexts)
{
    // The texts are read into locals and the language is unloaded before any check. Later tests
    // then see the default texts even when a check here fails.
    ASSERT_TRUE(LoadLanguageFile(sourcePath(QStringLiteral("data/DE.txt")), true, dialogs));
    ASSERT_TRUE(run(BoxPage::Radiator, 5));
    const QString excursion = channel().DATASHORTTXT;
    const QString headline = diagram->Longtxt;
    ASSERT_TRUE(run(BoxPage::Sealed, 1));
    const QString step = channel().DATASHORTTXT;
    languageTexts().unload();
    EXPECT_EQ(excursion, QStringLiteral("Auslenkung Passivm.@100W"));
    EXPECT_EQ(
        headline,
        QStringLiteral("Chassis: W-200, Passivmembran: PR-250 (für die Leistung aus den T-S-Parametern)"));
    EXPECT_EQ(step, QStringLiteral("Sprungantwort"));
}

// Every test of the suite runs once for "de" and once for "en".
INSTANTIATE_TEST_SUITE_P(Locales, SimulationRun, ::testing::Values("de", "en"), localeName);

} // namespace
