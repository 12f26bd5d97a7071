// Vented box and passive radiator of the enclosure calculator.
#include "box_fixture.h"

#include "enclosure/box_formulas.h"

#include <functional>

namespace {

using F = EnclosureCalculatorFields;

// Its TEST_P cases run for each parameter from BOX_LOCALES.
class VentedTest : public BoxFixture {};

// Qts 0.4, Vas 50 l, fs 30 Hz: Vb = 15·50·0.4^2.87 = 54.1 l, fb = 0.42·30/0.4^0.9 = 28.7 Hz,
// fu = 0.26·30/0.4^1.4 = 28.1 Hz. A 7 cm round port has 38.48 cm² and for 54.1 l at fb
// 29830·38.48/(28.742²·54.1) − √38.48 = 19.48 cm.
TEST_P(VentedTest, AutomaticVolumeWithRoundPort)
{
    // A round port of 7 cm has π·3.5² = 38.48 cm².
    state.fields.editdurchmesser = QStringLiteral("7");
    const auto result = calculator.CalcBassreflex();
    ASSERT_TRUE(result);
    // The port area is written back with two decimals.
    EXPECT_EQ(state.fields.Editbassreflexkanal, n("38.48"));
    EXPECT_EQ(state.fields.EditBassreflexVolumen, n("54.1"));
    EXPECT_EQ(state.fields.EditBassreflexfb, n("28.7"));
    EXPECT_EQ(state.fields.Editbassreflexf3, n("28.1"));
    // The length label carries its unit "cm".
    EXPECT_EQ(state.fields.LabelBassreflexKanallaenge, n("19.48cm"));
    EXPECT_NEAR(result->vb, 54.07213, 1e-4);
    EXPECT_NEAR(result->fb, 28.74197, 1e-4);
    EXPECT_NEAR(result->fu, 28.13265, 1e-4);
    EXPECT_NEAR(result->portArea, 38.48451, 1e-4);
    EXPECT_NEAR(result->portLength, 19.4805, 1e-3);
    // Ripple is only computed when the volume is entered, not in automatic mode.
    EXPECT_FALSE(result->ripple);

    const GehaeuseTyp& box = state.CalculatorDriver.Gehaeuse;
    // Typ 1 is the vented box.
    EXPECT_EQ(box.Typ, 1);
    EXPECT_FLOAT_EQ(box.Volumen, result->vb);
    // For a round port f1 holds the diameter.
    EXPECT_FLOAT_EQ(box.f1, 7.0f);
    EXPECT_EQ(box.Boxdaten, QStringLiteral("Round d=7cm , l=") + n("19.48cm"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].page, BoxPage::Vented);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// 40 l: fu = 30·√(50/40) = 33.5 Hz, fb = 30·(50/40)^0.32 = 32.2 Hz,
// ripple 20·log10(2.6·0.4·(50/40.8)^0.28) = 0.8 dB.
TEST_P(VentedTest, InputVolumeWithRipple)
{
    // The volume is taken from the field instead of the automatic 54.1 l.
    state.fields.editdurchmesser = n("7.0");
    state.fields.sbBassreflext_inputvol = true;
    state.fields.EditBassreflexVolumen = QStringLiteral("40");
    const auto result = calculator.CalcBassreflex();
    ASSERT_TRUE(result);
    // The entered volume text is left as typed.
    EXPECT_EQ(state.fields.EditBassreflexVolumen, QStringLiteral("40"));
    EXPECT_EQ(state.fields.Editbassreflexf3, n("33.5"));
    EXPECT_EQ(state.fields.EditBassreflexfb, n("32.2"));
    EXPECT_EQ(state.fields.LabelBassreflexRibble, n("0.8dB"));
    // With the unrounded fb 32.22 Hz: 29830·38.48/(32.22²·40) − √38.48 = 27.64 − 6.20 = 21.44 cm.
    EXPECT_EQ(state.fields.LabelBassreflexKanallaenge, n("21.44cm"));
    ASSERT_TRUE(result->ripple);
    EXPECT_NEAR(*result->ripple, 0.8352, 1e-3);
    EXPECT_FLOAT_EQ(result->vb, 40.0f);
}

TEST_P(VentedTest, SquareAndAreaPortsDescribeTheBox)
{
    // ComboBoxKanal 1 is the square port: area 5·10 = 50.00 cm².
    state.fields.ComboBoxKanal = 1;
    state.fields.EditHoehe = QStringLiteral("5");
    state.fields.EditBreite = QStringLiteral("10");
    ASSERT_TRUE(calculator.CalcBassreflex());
    EXPECT_EQ(state.fields.Editbassreflexkanal, n("50.00"));
    EXPECT_EQ(state.fields.LabelBassreflexKanallaenge, n("26.30cm"));
    const GehaeuseTyp& box = state.CalculatorDriver.Gehaeuse;
    EXPECT_EQ(box.Boxdaten, QStringLiteral("Square, (cm) HxW=5x10l=") + n("26.30cm"));
    // For a square port f1 and f2 hold height and width.
    EXPECT_FLOAT_EQ(box.f1, 5.0f);
    EXPECT_FLOAT_EQ(box.f2, 10.0f);

    // ComboBoxKanal 2 takes the area from the field and keeps its text.
    state.fields.ComboBoxKanal = 2;
    state.fields.Editbassreflexkanal = QStringLiteral("60");
    ASSERT_TRUE(calculator.CalcBassreflex());
    EXPECT_EQ(state.fields.Editbassreflexkanal, QStringLiteral("60"));
    EXPECT_EQ(box.Boxdaten, QStringLiteral("Area, area(cm2)=60, l=:") + n("32.30cm"));
    // For an area port f1 holds the area.
    EXPECT_FLOAT_EQ(box.f1, 60.0f);
}

// One failing vented setup with the single message it must show.
struct VentedFailure {
    const char* name;
    std::function<void(F&)> setUp;
    const char* message;
};

// A diameter with a unit ("7 cm") is refused like zero. An empty height in square mode and a
// negative area in area mode are refused with the same message.
const VentedFailure kVentedFailures[] = {
    {"FatalParameter", [](F& f) { f.Editle = "0"; },
     "Calculation not possible (T-S data error)! Correct red tagged T-S parameter."},
    {"DiameterZero", [](F& f) { f.editdurchmesser = "0"; }, "Port size input wrong!"},
    {"DiameterUnreadable", [](F& f) { f.editdurchmesser = "7 cm"; }, "Port size input wrong!"},
    {"SquareWithoutHeight",
     [](F& f) {
         f.ComboBoxKanal = 1;
         f.EditHoehe = "";
     },
     "Port size input wrong!"},
    {"AreaNegative",
     [](F& f) {
         f.ComboBoxKanal = 2;
         f.Editbassreflexkanal = "-20";
     },
     "Port size input wrong!"},
    {"AutomaticVolumeTooSmall", [](F& f) { f.Editqts = "0,04"; }, // 15·50·0.04^2.87 = 0.07 l
     "Enclosure volume zero! Please check T-S parameter or selected driver type (e.g. Tweeter is not "
     "allowed)"},
    {"InputVolumeUnreadable",
     [](F& f) {
         f.sbBassreflext_inputvol = true;
         f.EditBassreflexVolumen = "";
     },
     "Volume input wrong!"},
    {"InputVolumeZero",
     [](F& f) {
         f.sbBassreflext_inputvol = true;
         f.EditBassreflexVolumen = "0";
     },
     "Enclosure volume zero! Please check T-S parameter or selected driver type (e.g. Tweeter is not "
     "allowed)"},
};

TEST_P(VentedTest, FailuresShowTheirMessageAndRunNoSimulation)
{
    const EnclosureCalculatorFields start = state.fields;
    for (const VentedFailure& c : kVentedFailures) {
        SCOPED_TRACE(c.name);
        state.fields = start;
        dialogs.clear();
        c.setUp(state.fields);
        EXPECT_FALSE(calculator.CalcBassreflex());
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)});
        // The port length label stays empty on every failure.
        EXPECT_TRUE(state.fields.LabelBassreflexKanallaenge.isEmpty());
    }
    EXPECT_TRUE(calls.empty());
}

TEST_P(VentedTest, PortShapeAndInputVolumeButtons)
{
    // Square needs no hint. Area shows how to proceed and sets ComboBoxKanal to 2.
    calculator.selectPortShape(1);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    calculator.selectPortShape(2);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Input the area and press \"Calculation\".")});
    EXPECT_EQ(state.fields.ComboBoxKanal, 2);

    dialogs.clear();
    state.fields.LabelBassreflexRibble = QStringLiteral("1,2dB");
    // Switching input volume on keeps the ripple label. Switching it off resets the label to
    // "0dB". Both switches show the volume hint.
    calculator.toggleInputVolume();
    EXPECT_TRUE(state.fields.sbBassreflext_inputvol);
    EXPECT_EQ(state.fields.LabelBassreflexRibble, QStringLiteral("1,2dB"));
    calculator.toggleInputVolume();
    EXPECT_FALSE(state.fields.sbBassreflext_inputvol);
    EXPECT_EQ(state.fields.LabelBassreflexRibble, QStringLiteral("0dB"));
    EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("Enter the volume and press \"Calculation\".")));
}

// Without driver data the port has no length, shown like any other.
TEST_P(VentedTest, PortLengthWithoutFsIsZero)
{
    // With the first argument 0 the formula gives length 0, formatted like any other length.
    EXPECT_EQ(boxFieldText(boxformula::portLength(0, 30, 50, 38.48), 2) + QStringLiteral("cm"), n("0.00cm"));
}

BOX_LOCALES(VentedTest);

// ---- Passive radiator ---------------------------------------------------------------------

class RadiatorTest : public BoxFixture {
protected:
    // Radiator data for every test. cbxyKanalRE 3 is the channel a single run goes into.
    void SetUp() override
    {
        F& f = state.fields;
        f.edfsp = n("13.7");
        f.edmmp = QStringLiteral("260");
        f.edqmp = QStringLiteral("14");
        f.edsdp = QStringLiteral("333");
        f.edXpmax = QStringLiteral("22");
        f.stpassiv = QStringLiteral("PR-12");
        f.cbxyKanalRE = 3;
    }
};

struct StepCase {
    const char* volume;
    // The volume step is 2·stepIndex litres.
    int stepIndex; // item of the step combo: 1..5 = 2..10 l
    const char* volumes[6];
};

// The series starts two steps below the planned volume, or at one step when that is not above 0.
const StepCase kSteps[] = {
    {"4", 2, {"4", "8", "12", "16", "20", "24"}},
    {"30", 1, {"26", "28", "30", "32", "34", "36"}},
    {"12", 5, {"10", "20", "30", "40", "50", "60"}},
    {"20,0", 3, {"8", "14", "20", "26", "32", "38"}},
};

TEST_P(RadiatorTest, SixRunsOverSteppedVolumesIntoChannelsOneToSix)
{
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.volume);
        // Cleared per row so each row's six calls are counted alone.
        calls.clear();
        state.fields.edpassivvol = QString::fromUtf8(c.volume);
        state.fields.cbPassivVolOffset = c.stepIndex;
        EXPECT_TRUE(calculator.CalcPassiv());
        ASSERT_EQ(calls.size(), 6u);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(calls[k].page, BoxPage::Radiator);
            EXPECT_EQ(calls[k].channel, k + 1);
            EXPECT_EQ(calls[k].simulatedVolume, QString::fromUtf8(c.volumes[k]));
        }
        // The planned volume field is restored after the series.
        EXPECT_EQ(state.fields.edpassivvol, QString::fromUtf8(c.volume));
    }
    const GehaeuseTyp& box = state.CalculatorDriver.Gehaeuse;
    EXPECT_EQ(box.Typ, 2);
    // Volumen keeps the planned volume of the last row, 20 l.
    EXPECT_FLOAT_EQ(box.Volumen, 20.0f);
    EXPECT_EQ(box.Boxdaten, QStringLiteral("Radiator: PR-12"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_P(RadiatorTest, WithoutStepOneRunIntoTheChosenChannel)
{
    // Step index 0 means one run at the planned volume into channel cbxyKanalRE.
    state.fields.edpassivvol = n("30.5");
    state.fields.cbPassivVolOffset = 0;
    state.fields.CheckBoxQtsKorrektur = true;
    state.fields.EditRl = n("0.5");
    EXPECT_TRUE(calculator.CalcPassiv());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].channel, 3);
    EXPECT_EQ(calls[0].simulatedVolume, n("30.5"));
    // With correction checked, the Rg from EditRl is recorded with the box.
    EXPECT_FLOAT_EQ(state.CalculatorDriver.Gehaeuse.QtsKorrekturR, 0.5f);
    EXPECT_FLOAT_EQ(state.CalculatorDriver.Gehaeuse.Volumen, 30.5f);
}

TEST_P(RadiatorTest, AFailedRunEndsTheSeries)
{
    state.fields.edpassivvol = QStringLiteral("30");
    state.fields.cbPassivVolOffset = 1;
    // With failingRun set to 1 the series stops after two recorded runs and reports failure.
    failingRun = 1;
    EXPECT_FALSE(calculator.CalcPassiv());
    EXPECT_EQ(calls.size(), 2u);
    // The planned volume is restored even after a failed series.
    EXPECT_EQ(state.fields.edpassivvol, QStringLiteral("30"));
}

TEST_P(RadiatorTest, RadiatorParametersAndVolumeAreChecked)
{
    // Each faulty radiator parameter is refused with the same message.
    const std::pair<QString F::*, const char*> faulty[] = {
        {&F::edfsp, "1"}, {&F::edfsp, "abc"}, {&F::edqmp, "0"}, {&F::edmmp, ""}, {&F::edsdp, "-3"},
    };
    const EnclosureCalculatorFields start = state.fields;
    for (const auto& [field, text] : faulty) {
        SCOPED_TRACE(text);
        state.fields = start;
        dialogs.clear();
        state.fields.*field = QString::fromUtf8(text);
        EXPECT_FALSE(calculator.CalcPassiv());
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Check parameter of radiator")});
    }
    state.fields = start;
    dialogs.clear();
    // A zero, empty or unreadable planned volume each shows the information text, three times in
    // all.
    for (const char* volume : {"0", "", "viel"}) {
        state.fields.edpassivvol = QString::fromUtf8(volume);
        EXPECT_FALSE(calculator.CalcPassiv());
    }
    EXPECT_EQ(dialogs.texts(),
              QStringList(3, QStringLiteral("Input at first the planned volume size of your enclosure.")));
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::RecordKind::Information);
    EXPECT_EQ(state.CalculatorDriver.Gehaeuse.Typ, 2);
    EXPECT_TRUE(calls.empty());
}

TEST_P(RadiatorTest, TakeOverFromTheDriverDatabase)
{
    // Without an active driver name the take-over is refused.
    state.fields.Editlsp.clear();
    EXPECT_FALSE(calculator.prepareRadiatorFromDatabase());
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Select first an \"active\" driver from database!")});
    state.fields.Editlsp = QStringLiteral("W-200");
    // With a driver, preparing resets the planned volume to "0".
    EXPECT_TRUE(calculator.prepareRadiatorFromDatabase());
    EXPECT_EQ(state.fields.edpassivvol, QStringLiteral("0"));

    // Fields in order: name, fs, mass, Qm, Sd, Xmax, then A, B, C and Form of the way's geometry.
    const RadiatorTakeOver radiator{QStringLiteral("PR-15"),       n("18.5"),
                                    QStringLiteral("310"),         QStringLiteral("9"),
                                    QStringLiteral("660"),         QStringLiteral("25"),
                                    QStringLiteral("354.0000001"), QStringLiteral("390"),
                                    QStringLiteral("60"),          0};
    LSPtyp emptyWay;
    // A way with no name takes the radiator's name and geometry. A is reformatted to six decimals.
    calculator.DatenUebernahmePassiv(radiator, &emptyWay);
    EXPECT_EQ(state.fields.edfsp, n("18.5"));
    EXPECT_EQ(state.fields.edmmp, QStringLiteral("310"));
    EXPECT_EQ(state.fields.edqmp, QStringLiteral("9"));
    EXPECT_EQ(state.fields.edsdp, QStringLiteral("660"));
    EXPECT_EQ(state.fields.edXpmax, QStringLiteral("25"));
    EXPECT_EQ(state.fields.stpassiv, QStringLiteral("PR-15"));
    EXPECT_EQ(emptyWay.LSPBezeichnung, QStringLiteral("PR-15"));
    EXPECT_EQ(emptyWay.Wandler.A, QStringLiteral("354.000000"));
    EXPECT_EQ(emptyWay.Wandler.B, QStringLiteral("390"));
    EXPECT_EQ(emptyWay.Wandler.C, QStringLiteral("60"));
    EXPECT_EQ(emptyWay.Wandler.Form, 0);

    // The way of the driver being boxed keeps its driver.
    LSPtyp wooferWay;
    wooferWay.LSPBezeichnung = QStringLiteral("W-200");
    wooferWay.Wandler.Typ = QStringLiteral("WOOFER200");
    wooferWay.Wandler.A = QStringLiteral("185");
    // A way already holding the boxed driver keeps its name and geometry; only the radiator fields
    // change.
    calculator.DatenUebernahmePassiv(radiator, &wooferWay);
    EXPECT_EQ(wooferWay.LSPBezeichnung, QStringLiteral("W-200"));
    EXPECT_EQ(wooferWay.Wandler.A, QStringLiteral("185"));
    EXPECT_EQ(state.fields.stpassiv, QStringLiteral("PR-15"));
}

TEST_P(RadiatorTest, FromProjectFindsTheFirstRadiatorWay)
{
    // Entry 0 is never searched. Matching ignores case, so "radiator" at 4 is found before 5. With
    // no match the result is 0.
    std::array<LSPtyp, 6> ways;
    ways[0].Wandler.Typ = QStringLiteral("RADIATOR"); // entry 0 is not a way
    ways[1].Wandler.Typ = QStringLiteral("WOOFER300");
    EXPECT_EQ(BoxCalculator::findRadiatorWay(ways), 0);
    ways[4].Wandler.Typ = QStringLiteral("radiator");
    ways[5].Wandler.Typ = QStringLiteral("RADIATOR");
    EXPECT_EQ(BoxCalculator::findRadiatorWay(ways), 4);
}

// Instantiates the radiator cases for each parameter from BOX_LOCALES.
BOX_LOCALES(RadiatorTest);

} // namespace
