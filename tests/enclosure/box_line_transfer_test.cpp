// Transmission line, transfer to the project, settings and the driver take-over.
#include "box_fixture.h"

#include "shell/app_config.h"

#include <cmath>
#include <functional>

namespace {

using F = EnclosureCalculatorFields;

// Adds the line inputs to the fixture's driver: a 220 mm driver, 22 mm panels, fs 40 Hz, Sd 340
// cm², RF 0.8 and vortex factor 0.15. The factors go through n so that they are typed with the
// locale's decimal mark.
class LineTest : public BoxFixture {
protected:
    void SetUp() override
    {
        F& f = state.fields;
        f.Editwandlerbreite = QStringLiteral("220");
        f.ComboBoxholz = QStringLiteral("22");
        f.Editfs = QStringLiteral("40");
        f.Editsd = QStringLiteral("340");
        f.Editrf = n("0.8");
        f.Editvf = n("0.15");
    }
};

// Driver 220 mm, panels 22 mm: outside 22 + 4.4 = 26.4 cm, inside 22 cm; Sd 340 cm² gives line
// depths 340/22 = 15.5 cm and 1.5·340/22 = 23.2 cm and a box 6.6 + 15.45 + 23.18 = 45.2 cm deep.
// Line length 343·0.8/(4·40) − 0.15 = 1.565 m.
TEST_P(LineTest, DimensionsAndLineLength)
{
    // The result carries the numbers behind the texts that CalcTransmission writes into the
    // fields. It is empty when a check fails.
    const auto result = calculator.CalcTransmission();
    ASSERT_TRUE(result);
    const F& f = state.fields;
    EXPECT_EQ(f.EditTransGehBreit, n("26.4"));
    EXPECT_EQ(f.flaecheende, QStringLiteral("Line area at exit= 340cm2"));
    EXPECT_EQ(f.flaecheanfang, QStringLiteral("Line area behind the driver= 510cm2"));
    EXPECT_EQ(f.kanaltiefeanfang, QStringLiteral("Line depth behind the driver= ") + n("23.2cm"));
    EXPECT_EQ(f.kanaltiefeende, QStringLiteral("Line depth at exit= ") + n("15.5cm"));
    EXPECT_EQ(f.Labeltranstiefebox, n("45.2cm"));
    // 1.565 in single precision lies just above the half.
    EXPECT_EQ(f.Linelang, n("1.57m"));
    EXPECT_NEAR(result->lineLength, 1.565, 1e-6);
    EXPECT_NEAR(result->outerWidth, 26.4, 1e-5);
    EXPECT_NEAR(result->innerWidth, 22.0, 1e-5);
    EXPECT_FLOAT_EQ(result->areaExit, 340);
    EXPECT_FLOAT_EQ(result->areaDriver, 510);
    EXPECT_NEAR(result->depthExit, 340.0 / 22, 1e-5);
    EXPECT_NEAR(result->depthDriver, 510.0 / 22, 1e-5);
    EXPECT_NEAR(result->boxDepth, 6.6 + 850.0 / 22, 1e-4);
    // The factors read from the fields are kept in the state as well.
    EXPECT_FLOAT_EQ(state.ReductionFactor, 0.8f);
    EXPECT_FLOAT_EQ(state.VortexFactor, 0.15f);
    // The line is computed without a simulation run and without any dialog.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_P(LineTest, SpeedOfSoundZeroCountsAs343)
{
    // A speed of 0 is taken as 343 and gives the same 1.57 m. With 300 the length becomes
    // 300·0.8/160 − 0.15 = 1.35 m.
    state.SpeedOfSound = 0;
    ASSERT_TRUE(calculator.CalcTransmission());
    EXPECT_EQ(state.fields.Linelang, n("1.57m"));
    state.SpeedOfSound = 300;
    const auto result = calculator.CalcTransmission();
    ASSERT_TRUE(result);
    EXPECT_NEAR(result->lineLength, 300 * 0.8 / 160 - 0.15, 1e-6);
}

// One failing input: setUp spoils the fields, and messages lists every dialog text expected, in
// order.
struct LineFailure {
    const char* name;
    std::function<void(F&)> setUp;
    QStringList messages;
};

// Without a driver name the width is not computed, and the width field left empty fails too.
const LineFailure kLineFailures[] = {
    {"NoDriver",
     [](F& f) { f.Editlsp = ""; },
     {"Driver not selected!", "Transmission-Line: Enclosure width wrong!"}},
    {"DriverWidthUnreadable",
     [](F& f) { f.Editwandlerbreite = "breit"; },
     {"Driver width or/and enclosure thickness wrong!", "Transmission-Line: Enclosure width wrong!"}},
    {"VortexZero", [](F& f) { f.Editvf = "0"; }, {"Vortex factor wrong!"}},
    {"VortexUnreadable", [](F& f) { f.Editvf = "x"; }, {"Vortex factor wrong!"}},
    {"ReductionEmpty", [](F& f) { f.Editrf = ""; }, {"Reduction factor RF wrong!"}},
    {"LineFsMissing", [](F& f) { f.Editfs = ""; }, {"Transmission-Line: fs missing! Enter \"fs\" in Hz"}},
    {"LineFsRoundsToZero",
     [](F& f) { f.Editfs = "0,3"; },
     {"Transmission-Line: fs missing! Enter \"fs\" in Hz"}},
    {"SdWithDecimals", [](F& f) { f.Editsd = "123,5"; }, {"Transmission-Line: Driver Sd wrong!"}},
    {"SdZero", [](F& f) { f.Editsd = "0"; }, {"Transmission-Line: Driver Sd wrong!"}},
    {"LineTooShort",
     [](F& f) { f.Editfs = "1000"; },
     {"Design invalid. Check line length. Change the parameter or select another driver."}},
};

TEST_P(LineTest, FailuresShowTheirMessages)
{
    // Each case starts from this copy with the dialogs cleared, so no case sees another's change.
    const EnclosureCalculatorFields start = state.fields;
    for (const LineFailure& c : kLineFailures) {
        SCOPED_TRACE(c.name);
        state.fields = start;
        dialogs.clear();
        c.setUp(state.fields);
        // A missing driver name or width gives two messages: its own, then the width message.
        EXPECT_FALSE(calculator.CalcTransmission());
        EXPECT_EQ(dialogs.texts(), c.messages);
    }
    // The label is written before the length is found invalid: 343·0.8/4000 − 0.15.
    EXPECT_EQ(state.fields.Linelang, n("-0.08m"));
}

TEST_P(LineTest, FactorsShownOnActivationAndDefaults)
{
    state.ReductionFactor = 0.75f;
    state.VortexFactor = 0.1f;
    // The factors are shown with two decimals, so 0.1 reads 0.10.
    EXPECT_TRUE(calculator.showLineFactors());
    EXPECT_EQ(state.fields.Editrf, n("0.75"));
    EXPECT_EQ(state.fields.Editvf, n("0.10"));

    state.ReductionFactor = NAN;
    // A factor that is not finite shows its message and returns false.
    EXPECT_FALSE(calculator.showLineFactors());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("RF factor input wrong")});
    state.VortexFactor = INFINITY;
    state.ReductionFactor = 0.8f;
    dialogs.clear();
    EXPECT_FALSE(calculator.showLineFactors());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Vortex factor input wrong")});

    // The defaults are RF 0.8 and vortex factor 0.15.
    calculator.setLineDefaults();
    EXPECT_EQ(state.fields.Editrf, n("0.8"));
    EXPECT_EQ(state.fields.Editvf, n("0.15"));

    AppConfig config;
    state.fields.Editrf = n("0.7");
    state.fields.Editvf = QStringLiteral("0");
    // RF 0.7 goes into both config.CD and the state. The vortex field of 0 is not taken, and
    // config.VF reads 0.15.
    calculator.storeLineFactors(config);
    EXPECT_FLOAT_EQ(config.CD, 0.7f);
    EXPECT_FLOAT_EQ(config.VF, 0.15f);
    EXPECT_FLOAT_EQ(state.ReductionFactor, 0.7f);
}

// Runs every LineTest under the German and the English locale.
BOX_LOCALES(LineTest);

// ---- Transfer to the project ------------------------------------------------------------

class TransferTest : public BoxFixture {};

TEST_P(TransferTest, ConfirmedVolumeGoesIntoTheCurrentWay)
{
    state.fields.CheckBoxDaempfung = true;
    // With damping on, the sealed box of 23.54 l has a net volume of 19.6 l (20 % taken off). That
    // net volume is what is offered.
    ASSERT_TRUE(calculator.CalcGeschlossen());
    dialogs.clear();
    LSPtyp way;
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    // The queued Yes accepts the question. The sealed page sets type 0 and the damping text.
    EXPECT_TRUE(calculator.acTransfer2ProjExecute(BoxPage::Sealed, way));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("<") + n("19.6") +
                          QStringLiteral("Ltr.> Transfer the changed volume into the project "
                                         "driver list?")});
    EXPECT_EQ(way.Gehaeuse.Typ, 0);
    EXPECT_FLOAT_EQ(way.Gehaeuse.Volumen, 19.6f);
    EXPECT_EQ(way.Gehaeuse.Boxdaten, QStringLiteral("with damping: 20%"));
    EXPECT_EQ(state.LastTransferredVolume, n("19.6"));
    EXPECT_EQ(state.LastTransferredType, 0);

    // The same volume again is not offered.
    dialogs.clear();
    // LastTransferredVolume now holds 19.6, and the same volume is not asked about again.
    EXPECT_FALSE(calculator.acTransfer2ProjExecute(BoxPage::Sealed, way));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Declining leaves every way as it is, also a way that is current only now.
TEST_P(TransferTest, DeclinedTransferChangesNoWay)
{
    LSPtyp first;
    state.fields.EditBassreflexVolumen = QStringLiteral("40");
    state.CalculatorDriver.Gehaeuse.Boxdaten = QStringLiteral("Round d=7cm , l=21.44cm");
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    // The vented page gives type 1 with its volume of 40.
    ASSERT_TRUE(calculator.acTransfer2ProjExecute(BoxPage::Vented, first));
    EXPECT_EQ(first.Gehaeuse.Typ, 1);

    LSPtyp second;
    second.Gehaeuse.Typ = 0;
    second.Gehaeuse.Volumen = 12.5f;
    state.fields.EditBassreflexVolumen = QStringLiteral("55");
    dialogs.queueAnswer(UserDialogs::Button::No);
    // The No leaves the second way's type and volume as they were. It also leaves
    // LastTransferredVolume empty.
    EXPECT_FALSE(calculator.acTransfer2ProjExecute(BoxPage::Vented, second));
    EXPECT_EQ(second.Gehaeuse.Typ, 0);
    EXPECT_FLOAT_EQ(second.Gehaeuse.Volumen, 12.5f);
    EXPECT_TRUE(state.LastTransferredVolume.isEmpty());
    EXPECT_FLOAT_EQ(first.Gehaeuse.Volumen, 40.0f);
}

TEST_P(TransferTest, NothingToTransfer)
{
    LSPtyp way;
    state.fields.edpassivvol.clear();
    // An empty or unreadable volume returns false without a question.
    EXPECT_FALSE(calculator.acTransfer2ProjExecute(BoxPage::Radiator, way));
    state.fields.edpassivvol = QStringLiteral("viel");
    EXPECT_FALSE(calculator.acTransfer2ProjExecute(BoxPage::Radiator, way));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // The transmission-line page refuses with a message and leaves the type at noEnclosure.
    EXPECT_FALSE(calculator.acTransfer2ProjExecute(BoxPage::TransmissionLine, way));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Not possible for TL")});
    EXPECT_EQ(way.Gehaeuse.Typ, GehaeuseTyp::noEnclosure);
}

// ---- Settings and driver ------------------------------------------------------------------

TEST_P(TransferTest, SettingsGiveTheStartValuesAndTakeTheFieldsBack)
{
    AppConfig config;
    config.volumen.q = n("0.6");
    config.volumen.volkorprozent = QStringLiteral("15");
    config.volumen.volkorset = false;
    config.volumen.kanalrund = QStringLiteral("8");
    config.volumen.Rg = n("0.4");
    config.C = 340;
    config.CD = 0.7f;
    // applySettings copies the config into the fields and the state, including the speed of sound
    // and RF.
    calculator.applySettings(config);
    EXPECT_EQ(state.fields.EditQ, n("0.6"));
    EXPECT_EQ(state.fields.EditGeschlossenDaempfung, QStringLiteral("15"));
    EXPECT_FALSE(state.fields.CheckBoxDaempfung);
    EXPECT_EQ(state.fields.editdurchmesser, QStringLiteral("8"));
    EXPECT_EQ(state.fields.EditRl, n("0.4"));
    EXPECT_EQ(state.SpeedOfSound, 340);
    EXPECT_FLOAT_EQ(state.ReductionFactor, 0.7f);

    state.fields.EditQ = n("0.5");
    state.fields.EditHoehe = QStringLiteral("4");
    state.fields.EditRl = QStringLiteral("9");
    // storeSettings takes the fields back into the config, except Rg.
    calculator.storeSettings(config);
    EXPECT_EQ(config.volumen.q, n("0.5"));
    EXPECT_EQ(config.volumen.kanalhoehe, QStringLiteral("4"));
    EXPECT_EQ(config.volumen.Rg, n("0.4")); // changes only through the "Rg" menu
}

TEST_P(TransferTest, ReloadFillsTheDriverFields)
{
    LSPtyp record;
    record.LSPBezeichnung = QStringLiteral("W-250 \"Pro\"");
    record.THS.Xmax = 6.25f;
    record.THS.Power_Sinus = 120.4f;
    record.THS.SD = 214.6f;
    record.THS.Le = 0.004f;
    record.THS.Qts = 0.38f;
    record.THS.Vas = 62.345f;
    record.THS.fms = 27.5f;
    record.THS.Qes = 0.41f;
    record.THS.Qms = 5.2f;
    record.THS.Re = 5.6f;
    record.Wandler.B = QStringLiteral("255");
    // Reload rounds each value for its field. Xmax gets one decimal, power and Sd none, and Vas,
    // fms, Re and Le two decimals.
    calculator.Reload(record);
    const F& f = state.fields;
    EXPECT_EQ(f.Editlsp, record.LSPBezeichnung);
    EXPECT_EQ(f.editXmax, n("6.3"));
    EXPECT_EQ(f.EditPower, QStringLiteral("120"));
    EXPECT_EQ(f.Editsd, QStringLiteral("215"));
    EXPECT_EQ(f.Editle, n("0.00"));
    EXPECT_EQ(f.EditVas, n("62.35"));
    EXPECT_EQ(f.Editfms, n("27.50"));
    EXPECT_EQ(f.Editre, n("5.60"));
    EXPECT_EQ(f.Editwandlerbreite, QStringLiteral("255"));
    // An inductance below 0.005 mH reads as 0: the driver cannot be calculated.
    EXPECT_TRUE(calculator.SetTHSParameter().fatal);
    // Le is marked red as the field that made the check fatal.
    EXPECT_EQ(calculator.lastCheck().mark(DriverField::Le), FieldMark::Red);
}

TEST_P(TransferTest, AssistantAsksFirst)
{
    // Only one Yes is queued, so the second question gets no Yes and returns false. Both calls
    // asked the same question.
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    EXPECT_TRUE(calculator.confirmAssistant());
    EXPECT_FALSE(calculator.confirmAssistant());
    EXPECT_EQ(dialogs.texts(),
              QStringList(2, QStringLiteral("Remove enclosure? All not saved data will be lost!")));
}

// Runs every TransferTest under the German and the English locale.
BOX_LOCALES(TransferTest);

} // namespace
