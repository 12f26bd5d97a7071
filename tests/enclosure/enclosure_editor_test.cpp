/*
 * Tests the enclosure editor logic against hand figures for one 100 × 25 × 30 cm box with 2.2
 * panels. It covers chamber volumes between volume limiters less any midrange sub-enclosure, and
 * changing a volume by resizing one outer size or moving the selected limiter. It also covers
 * centring objects, placing drivers from frame sizes given as text, the bill of material, the wood
 * cost and the status of its faulty rows, and saving, which writes the cost into the file.
 * plainBox, addObject and addMidrange build every document, and the ScriptedDialogs instances
 * supply the answers and record each message.
 */
#include "enclosure/article_price_source.h"
#include "enclosure/enclosure_cost.h"
#include "enclosure/enclosure_document.h"
#include "enclosure/enclosure_save.h"
#include "enclosure/enclosure_volume.h"
#include "shell/number_text.h"
#include "shell/scripted_dialogs.h"
#include "shell/win1252_codec.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace EnclosureObjectType;
using Kind = ScriptedDialogs::RecordKind;

// Hand figures of the box 100 × 25 × 30 cm outside with 2.2 cm panels.
constexpr double kCross = 25.6 * 20.6;               // inner cross-section, cm²
// Inner height 100 − 2·2.2 = 95.6 times the inner cross-section 20.6 × 25.6 = 527.36 cm², divided
// by 1000 to give litres.
constexpr double kGross = 95.6 * 20.6 * 25.6 / 1000; // 50.415616 l
constexpr double kBoard = 2.2 * kCross / 1000;       // one 2.2 cm limiter board, l
// A midrange sub-enclosure 10 cm wide, 2 l, 20 cm deep, 1.9 cm panels: its air plus its panels.
constexpr double kMid = 2 + (2 * 10 * 20 * 1.9 + 2 * 11.9 * 20 * 1.9 + 11.9 * 21.9 * 1.9) / 1000;

// The reference box behind every constant above; the DrawScale of 5 is overridden where a test
// needs pixel figures.
EnclosureDocument plainBox()
{
    EnclosureDocument d;
    d.BoxHeight = 100;
    d.BoxWidth = 25;
    d.BoxDepth = 30;
    d.BoxPanelThickness = 2.2f;
    d.BoxMaterial = QStringLiteral("MDF22");
    d.DrawScale = 5;
    return d;
}

int addObject(EnclosureDocument& d, std::uint8_t typ, float yp, float a = 2.2f, const QString& material = {})
{
    const int slot = d.takeNewObjectSlot();
    d.slot(slot) = defaultEnclosureObject(typ);
    d.slot(slot).yp = yp;
    d.slot(slot).xp = 12;
    d.slot(slot).A = a;
    d.slot(slot).DBTag = material;
    return slot;
}

int addMidrange(EnclosureDocument& d, float yp, const QString& material = {})
{
    // A = 10, B = 2, D = 1.9, and C from midrangeDepth(10, 2) = 20, matching the sub-enclosure
    // that kMid is computed for.
    const int slot = addObject(d, MidrangeVolume, yp, 10, material);
    d.slot(slot).B = 2;
    d.slot(slot).D = 1.9f;
    d.slot(slot).C = midrangeDepth(10, 2);
    return slot;
}

// ---------------------------------------------------------------- volume

struct VolumeCase {
    // Each case places limiters and midranges by yp, then asks for the chamber that contains y;
    // litres is the hand figure for that chamber.
    const char* name;
    std::vector<float> limiters; // heights of 2.2 cm limiters
    std::vector<float> midranges;
    double y;
    double litres;
};

// clang-format off
const VolumeCase kVolumeCases[] = {
    // name                     limiters   midranges  y    litres (hand)
    {"PlainBox",                {},        {},        50,  kGross},
    {"ChamberAboveLimiter",     {40},      {},        20,  (40 - 1.1 - 2.2) * kCross / 1000},
    {"ChamberBelowLimiter",     {40},      {},        70,  (97.8 - 41.1) * kCross / 1000},
    {"BetweenTwoLimiters",      {70, 40},  {},        50,  (70 - 1.1 - 41.1) * kCross / 1000},
    {"MidrangeInPlainBox",      {},        {20},      50,  kGross - kMid},
    {"MidrangeInOtherChamber",  {40},      {60},      20,  (40 - 1.1 - 2.2) * kCross / 1000},
    {"MidrangeInThisChamber",   {40},      {60},      70,  (97.8 - 41.1) * kCross / 1000 - kMid},
};
// clang-format on

class ChamberVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(ChamberVolume, MatchesTheHandCalculation)
{
    EnclosureDocument d = plainBox();
    for (float y : GetParam().limiters)
        addObject(d, VolumeLimiter, y);
    for (float y : GetParam().midranges)
        addMidrange(d, y);
    ScriptedDialogs dialogs;
    const auto v = CalcVolumen(d, GetParam().y, dialogs);
    ASSERT_TRUE(v.has_value());
    EXPECT_NEAR(*v, GetParam().litres, 1e-4);
    // A successful calculation shows no message.
    EXPECT_TRUE(dialogs.records().empty());
}

// Names each instance after its case, so a failure names the chamber.
INSTANTIATE_TEST_SUITE_P(Chambers, ChamberVolume, ::testing::ValuesIn(kVolumeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorVolume, DescribedFigures)
{
    LocaleScope english(LocaleScope::english());
    EnclosureDocument d = plainBox();
    ScriptedDialogs dialogs;
    // formatFixed rounds to one decimal: 50.415616 gives "50.4", and the chamber above a limiter
    // at 40, 36.7 × 527.36 / 1000 = 19.354112, gives "19.4".
    EXPECT_EQ(formatFixed(*CalcVolumen(d, 0, dialogs), 15, 1), QStringLiteral("50.4"));
    addObject(d, VolumeLimiter, 40);
    EXPECT_EQ(formatFixed(*CalcVolumen(d, 20, dialogs), 15, 1), QStringLiteral("19.4"));
}

TEST(EditorVolume, ChambersAndBoardsFillTheBox)
{
    EnclosureDocument d = plainBox();
    addObject(d, VolumeLimiter, 30);
    addObject(d, VolumeLimiter, 65, 1.6f);
    ScriptedDialogs dialogs;
    // Queries at 10, 50 and 90 fall into the three chambers around the limiters at 30 and 65.
    // Adding both board volumes (2.2 and 1.6 cm thick) must give the gross volume, so each board
    // is removed exactly once.
    const double sum =
        *CalcVolumen(d, 10, dialogs) + *CalcVolumen(d, 50, dialogs) + *CalcVolumen(d, 90, dialogs);
    EXPECT_NEAR(sum + (2.2 + 1.6) * kCross / 1000, kGross, 1e-4);
    // The whole box ignores the limiters.
    EXPECT_NEAR(*wholeBoxVolume(d, dialogs), kGross, 1e-4);
}

TEST(EditorVolume, InnerSizeNotPositiveIsReported)
{
    EnclosureDocument d = plainBox();
    // 4.4 = 2 × 2.2, so the inner width is zero. Zero counts as not positive, both functions
    // return no value, and each one shows the message once.
    d.BoxWidth = 4.4f;
    ScriptedDialogs dialogs;
    EXPECT_FALSE(CalcVolumen(d, 20, dialogs).has_value());
    EXPECT_FALSE(wholeBoxVolume(d, dialogs).has_value());
    EXPECT_EQ(dialogs.texts(), QStringList({"Size W,H or D <0!", "Size W,H or D <0!"}));
}

TEST(EditorVolume, MidrangeDepthOfASquareChamber)
{
    struct {
        float a, b, c;
    } const cases[] = {
        // clang-format off
        // A (cm)  B (l)     C = Round(B·1000/A²)
        {10,       2,        20},
        {12,       3,        21}, // 20.83
        {20,       5,        12}, // 12.5, half to even
        {25,       8.4375f,  14}, // 13.5, half to even
        {0,        2,        0},  // no side, no depth
        // clang-format on
    };
    // Depth is Round(B·1000/A²) with halves to even: 3000/144 = 20.83 gives 21, 12.5 gives 12,
    // 13.5 gives 14. A = 0 gives 0 instead of a division by zero.
    for (const auto& c : cases)
        EXPECT_EQ(midrangeDepth(c.a, c.b), c.c) << c.a << " " << c.b;

    EnclosureDocument d = plainBox();
    const int slot = addObject(d, MidrangeVolume, 30, 10);
    d.slot(slot).B = 2;
    d.slot(slot).C = 5;
    // C is set to a wrong 5 on purpose: redrawing from the fields recomputes it from A and B as
    // 20.
    ASSERT_TRUE(redrawDocumentValues(fieldsFromDocument(d), d));
    EXPECT_EQ(d.slot(slot).C, 20);
}

// ---------------------------------------------------------------- volume change

class EditorVolumeChange : public ::testing::Test {
protected:
    // Runs after the member initialisers, so the German locale and plainBox are in place when the
    // fields are built and their text carries commas.
    void SetUp() override { fields = fieldsFromDocument(d); }
    LocaleScope german{LocaleScope::german()};
    EnclosureDocument d = plainBox();
    EnclosureEditorFields fields;
    ScriptedDialogs dialogs;
};

TEST_F(EditorVolumeChange, OneOuterDimensionTakesTheNewVolume)
{
    struct {
        const char* letter;
        QString EnclosureEditorFields::*field;
        // field points to the editor field the letter should change, so one loop checks all three.
        const char* text; // Vn·1000/(product of the other two inner sizes) + 2t, 1 decimal
    } const cases[] = {
        {"d", &EnclosureEditorFields::Edit1Tief, "34,9"},  // 60000/(20.6·95.6) + 4.4
        {"W", &EnclosureEditorFields::Edit1Breit, "28,9"}, // 60000/(95.6·25.6) + 4.4
        {"h", &EnclosureEditorFields::Edit1Hoch, "118,2"}, // 60000/(20.6·25.6) + 4.4
    };
    // Each pass resets the document and fields and scripts Yes, the letter, then 60 l. The
    // question shows the current volume at y = 50, 50,4 l. Worked for d: 60000 / (20.6·95.6) =
    // 30.47, plus 4.4 = 34.87, shown as "34,9".
    for (const auto& c : cases) {
        d = plainBox();
        fields = fieldsFromDocument(d);
        dialogs.clear();
        dialogs.queueAnswer(UserDialogs::Button::Yes);
        dialogs.queueInput(c.letter);
        dialogs.queueInput("60");
        EXPECT_TRUE(changeVolume(d, fields, 50, dialogs));
        EXPECT_EQ(fields.*(c.field), QString::fromLatin1(c.text)) << c.letter;
        EXPECT_TRUE(d.EnclosureModified);
        EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Volume in ltr. 50,4?\nChange the volume?"));
    }
    // The redraw takes the fields in whole centimetres.
    EXPECT_EQ(d.BoxHeight, 118.0f);
}

// "x" fits no dimension and is asked again; " depth" is accepted for depth, and "60,0" is read
// with its comma. The redraw stores 34.9 as 35 whole centimetres.
TEST_F(EditorVolumeChange, AsksForTheDimensionUntilTheAnswerFits)
{
    dialogs.queueAnswer(UserDialogs::Button::Yes);
    dialogs.queueInput("x");
    dialogs.queueInput(" depth");
    dialogs.queueInput("60,0");
    EXPECT_TRUE(changeVolume(d, fields, 50, dialogs));
    EXPECT_EQ(fields.Edit1Tief, QStringLiteral("34,9"));
    EXPECT_EQ(d.BoxDepth, 35.0f);
}

TEST_F(EditorVolumeChange, NoOrEmptyAnswersChangeNothing)
{
    // Nothing is queued, so the question does not get a Yes and nothing changes.
    EXPECT_FALSE(changeVolume(d, fields, 50, dialogs)); // the question answered No
    EXPECT_FALSE(d.EnclosureModified);

    dialogs.queueAnswer(UserDialogs::Button::Yes);
    dialogs.queueInput("");
    // An empty dimension answer ends the change.
    EXPECT_FALSE(changeVolume(d, fields, 50, dialogs));

    dialogs.queueAnswer(UserDialogs::Button::Yes);
    dialogs.queueInput("W");
    // Cancelling the volume after a valid letter leaves both the width field and BoxWidth as they
    // were.
    dialogs.queueCancelledInput();
    EXPECT_FALSE(changeVolume(d, fields, 50, dialogs));
    EXPECT_EQ(fields.Edit1Breit, QStringLiteral("25,0"));
    EXPECT_EQ(d.BoxWidth, 25.0f);
}

TEST_F(EditorVolumeChange, WrongVolumesAreRefused)
{
    // A non-number, zero and a negative volume are each refused with an error box, and the depth
    // field keeps "30,0".
    for (const char* answer : {"abc", "0", "-5"}) {
        dialogs.clear();
        dialogs.queueAnswer(UserDialogs::Button::Yes);
        dialogs.queueInput("D");
        dialogs.queueInput(answer);
        EXPECT_FALSE(changeVolume(d, fields, 50, dialogs)) << answer;
        EXPECT_EQ(dialogs.records().back().kind, Kind::ErrorBox);
        EXPECT_EQ(dialogs.records().back().text, QStringLiteral("Wrong input!"));
        EXPECT_EQ(fields.Edit1Tief, QStringLiteral("30,0"));
    }
}

// Once a limiter is in the box and selected, changeVolume moves that limiter instead of resizing
// the box. Each result is checked by recomputing the chamber with CalcVolumen. More litres above
// the limiter raise its yp; more below lower it.
TEST_F(EditorVolumeChange, AMovedLimiterGivesTheChamberItsVolume)
{
    const int limiter = addObject(d, VolumeLimiter, 40);
    d.CurrentElement = static_cast<std::uint8_t>(limiter);
    struct {
        double y, litres;
    } const cases[] = {{20, 25}, {80, 35}}; // above the limiter, below it
    for (const auto& c : cases) {
        dialogs.queueAnswer(UserDialogs::Button::Yes);
        dialogs.queueInput(QString::number(c.litres));
        EXPECT_TRUE(changeVolume(d, fields, c.y, dialogs));
        EXPECT_NEAR(*CalcVolumen(d, c.y, dialogs), c.litres, 1e-4) << c.y;
    }
    // Above: (25 − 19.354112)·1000/527.36 moves it down from 40 to 50.7059; the chamber below it
    // then holds 24.255424 l and 35 l move it up by 20.3743 cm.
    EXPECT_NEAR(d.slot(limiter).yp, 30.3317, 1e-3);
    // "30,0" is the depth field's text from SetUp, unchanged.
    EXPECT_EQ(fields.Edit1Tief, QStringLiteral("30,0")); // the box keeps its size
}

TEST_F(EditorVolumeChange, ALimiterInTheBoxMustBeTheCurrentObject)
{
    addObject(d, VolumeLimiter, 40);
    const int other = addObject(d, VolumeLimiter, 70);
    const int driver = addObject(d, ConeRound, 10, 15);
    struct {
        int current;
        double y;
    } const cases[] = {
        {driver, 20}, // no limiter selected
        {other, 20},  // the selected limiter bounds another chamber: moving nothing would look like success
    };
    for (const auto& c : cases) {
        dialogs.clear();
        d.CurrentElement = static_cast<std::uint8_t>(c.current);
        dialogs.queueAnswer(UserDialogs::Button::Yes);
        dialogs.queueInput("30");
        EXPECT_FALSE(changeVolume(d, fields, c.y, dialogs));
        // last() because the Yes/No question is recorded before the refusal.
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("No \"vol. limiter\" selected."));
        EXPECT_EQ(d.slot(other).yp, 70.0f);
        EXPECT_EQ(d.slot(1).yp, 40.0f);
    }
}

TEST(CenterAdjustment, EveryObjectToThePanelMiddle)
{
    EnclosureDocument d = plainBox();
    d.BoxWidth = 25.5f;
    d.DrawScale = 3;
    addObject(d, ConeRound, 20);
    addObject(d, VolumeLimiter, 40);
    centerObjects(d);
    // right = Round(25.5·3 + 18) = 94 (76.5 + 18, half to even); (94 − 18) div 2 = 38 pixels.
    EXPECT_FLOAT_EQ(d.slot(1).xp, 38.0f / 3);
    EXPECT_FLOAT_EQ(d.slot(2).xp, 38.0f / 3);
    EXPECT_TRUE(d.EnclosureModified);
}

// ---------------------------------------------------------------- driver placement

WandlerParTyp frame(const char* a, const char* b, const char* c, const char* type = "WO200",
                    DriverShape shape = DriverShape::Round)
{
    // Sizes are given as text, as a driver record holds them, so PlaceDriver must parse them and
    // can report unreadable ones.
    WandlerParTyp w;
    w.A = a;
    w.B = b;
    w.C = c;
    w.Typ = type;
    w.Form = static_cast<int>(shape);
    return w;
}

// PlaceDriver takes the box sizes from the field text, not from the document: a width field of
// "30" centres drivers at 15 while BoxWidth stays 25.
class DriverPlacement : public ::testing::Test {
protected:
    EnclosureDocument d = plainBox();
    EnclosureEditorFields fields = fieldsFromDocument(d);
    ScriptedDialogs dialogs;
};

TEST_F(DriverPlacement, ThreeDriversSixCentimetresApartPerSlot)
{
    fields.Edit1Breit = "30";
    const char* names[] = {"Woofer", "Mid", "Tweeter"};
    for (int i = 0; i < 3; ++i) {
        int slot = 0;
        // Frame sizes in millimetres become centimetres: 185 → 18.5, 90,5 → 9.05. Each driver goes
        // to the next slot at yp = 200/2 mm + 6 cm per slot, and its name goes into DBTag.
        EXPECT_EQ(PlaceDriver(d, fields, names[i], frame("185", "200", "90,5"), false, dialogs, &slot),
                  PlaceDriverResult::Placed);
        EXPECT_EQ(slot, i + 1);
    }
    for (int slot = 1; slot <= 3; ++slot) {
        const Grafiktyp& g = d.slot(slot);
        EXPECT_EQ(g.yp, 10.0f + 6 * slot) << slot; // B/2 + 6·slot
        EXPECT_EQ(g.xp, 15.0f);
        EXPECT_EQ(g.Typ, ConeRound);
        EXPECT_FLOAT_EQ(g.A, 18.5f);
        EXPECT_FLOAT_EQ(g.C, 9.05f);
        EXPECT_EQ(g.DBTag, QString::fromLatin1(names[slot - 1]));
    }
    EXPECT_EQ(d.ElementCount, 3);
    // After three placements CurrentElement is 4, one past the last slot placed.
    EXPECT_EQ(d.CurrentElement, 4);
    EXPECT_TRUE(d.EnclosureModified);
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(DriverPlacement, PositionsRoundHalvesToEven)
{
    fields.Edit1Breit = "27";
    PlaceDriver(d, fields, "W", frame("185", "210", "90"), false, dialogs);
    EXPECT_EQ(d.slot(1).xp, 14.0f); // 13.5
    // yp is 10.5 + 6 = 16.5, rounded half to even to 16.
    EXPECT_EQ(d.slot(1).yp, 16.0f); // 10.5 + 6
    fields.rearPressed = true;
    PlaceDriver(d, fields, "W", frame("185", "210", "90"), false, dialogs);
    // With rear pressed, 10.5 + 12 = 22.5 rounds to 22, and the object gets byGehSeite 2.
    EXPECT_EQ(d.slot(2).yp, 22.0f); // 10.5 + 12
    EXPECT_EQ(d.slot(2).byGehSeite, 2);
}

TEST_F(DriverPlacement, TooNarrowABoxWarnsButPlaces)
{
    struct {
        const char* width;
        bool warned;
    } const cases[] = {{"22", true}, {"23", true}, {"24", false}}; // 1.1 · 21 = 23.1
    // The width threshold is 1.1 × B, 21 cm: 23.1. Widths 22 and 23 warn once, 24 does not, and in
    // each case the driver is placed.
    for (const auto& c : cases) {
        d = plainBox();
        dialogs.clear();
        fields.Edit1Breit = c.width;
        EXPECT_EQ(PlaceDriver(d, fields, "Big", frame("185", "210", "90"), false, dialogs),
                  PlaceDriverResult::Placed);
        EXPECT_EQ(d.ElementCount, 1);
        if (c.warned) {
            ASSERT_EQ(dialogs.records().size(), 1u) << c.width;
            EXPECT_EQ(dialogs.records()[0].kind, Kind::Warning);
            EXPECT_EQ(dialogs.records()[0].text,
                      QStringLiteral("Increase the enclosure width! Driver size to big"));
        } else {
            EXPECT_TRUE(dialogs.records().empty()) << c.width;
        }
    }
}

TEST_F(DriverPlacement, RefusalsLeaveTheSlotsAlone)
{
    struct {
        const char* height;
        const char* name;
        bool fromProject;
        const char* b;
        PlaceDriverResult result;
        const char* message;
    } const cases[] = {
        {"abc", "W", false, "200", PlaceDriverResult::BadBoxDimensions, "Check enclosure dimension!"},
        {"100", "?", false, "200", PlaceDriverResult::NoDriver, "Select first a driver in driver database"},
        {"100", "", true, "200", PlaceDriverResult::NoDriver,
         "Open first a project or select a driver from project driver list"},
        {"100", "W", false, "2x0", PlaceDriverResult::BadDriverDimension,
         "Driver outer dimension (B) faulty => 2x0"},
    };
    // Each refusal shows exactly one message naming the cause, including the unreadable text where
    // there is one, and leaves slot 1 empty, ElementCount 0 and the document unmodified.
    for (const auto& c : cases) {
        d = plainBox();
        dialogs.clear();
        fields.Edit1Hoch = c.height;
        EXPECT_EQ(PlaceDriver(d, fields, c.name, frame("185", c.b, "90"), c.fromProject, dialogs), c.result);
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(d.slot(1).Typ, Empty);
        EXPECT_EQ(d.ElementCount, 0);
        EXPECT_FALSE(d.EnclosureModified);
    }
}

TEST_F(DriverPlacement, EveryUnreadableDimensionIsNamed)
{
    WandlerParTyp w = frame("a", "200", "c");
    w.D = "";
    w.E = "1,5";
    EXPECT_EQ(PlaceDriver(d, fields, "W", w, false, dialogs), PlaceDriverResult::BadDriverDimension);
    // All unreadable sizes are reported, in the order A, C, D, before the refusal; the empty D is
    // named with nothing after the arrow. E "1,5" is read with its comma and B is valid, so
    // neither appears.
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Driver inner dimension(A) faulty => a", "Driver depth (C) wrong => c",
                           "Driver dimension (D) wrong => "}));
}

TEST_F(DriverPlacement, TheLastSlotIsTheLastCurrentObject)
{
    // Fills every slot. A placement on a full document still succeeds by taking slot 50,
    // overwriting its cutout and making it the current object.
    for (int i = 1; i <= EnclosureDocument::slotCount; ++i)
        addObject(d, CutoutRound, 10, 5);
    EXPECT_EQ(PlaceDriver(d, fields, "W", frame("185", "200", "90"), false, dialogs),
              PlaceDriverResult::Placed);
    EXPECT_EQ(d.slot(50).Typ, ConeRound);
    EXPECT_EQ(d.CurrentElement, 50);
}

TEST(DriverObjectType, FromTypeCodeAndShape)
{
    struct {
        const char* type;
        DriverShape shape;
        std::uint8_t typ;
    } const cases[] = {
        {"WOOFER300", DriverShape::Round, ConeRound},
        {"WO200", DriverShape::Rectangle, ConeRound},
        {"TW25", DriverShape::Round, TweeterRound},
        {"tw25", DriverShape::None, TweeterRound},
        {"TW25", DriverShape::Rectangle, TweeterSquare},
        {"TW-RIBBON", DriverShape::Other, TweeterSquare},
        {"TW25", DriverShape::RectangleRectangle, TweeterSquare2},
        {"MI100", DriverShape::RectangleRectangle, TweeterSquare2},
    };
    // A type starting with TW, in either case, gives a tweeter. Round or None gives the round one,
    // Rectangle or Other the square one, and RectangleRectangle gives TweeterSquare2 even for a
    // non-TW type. Other types give ConeRound for Round and for Rectangle.
    for (const auto& c : cases)
        EXPECT_EQ(driverObjectType(frame("1", "1", "1", c.type, c.shape)), c.typ) << c.type;
}

// ---------------------------------------------------------------- bill of material and cost

InMemoryArticlePrices testPrices()
{
    // Group "W" or "w" marks a panel material and "R" does not (materials() lists only the first
    // four). FREE costs 0 and NOPRICE has no price, so each cost status can be reached.
    return InMemoryArticlePrices({
        {"MDF22", "W", "MDF 22 mm", 20.0, 2.2},
        {"BIRCH19", "w", "Birch 19 mm", 40.0, 1.9},
        {"FREE", "W", "Offcut", 0.0, 1.9},
        {"NOPRICE", "W", "Price field empty", std::nullopt, 1.9},
        {"R-8.2", "R", "Resistor", 1.0, 8.2},
    });
}

TEST(BillOfMaterial, RowsOfTheBoxAndItsInnerParts)
{
    EnclosureDocument d = plainBox();
    addObject(d, ConeRound, 15, 18.5f);
    addObject(d, VolumeLimiter, 40, 1.9f, "BIRCH19");
    addMidrange(d, 60, "BIRCH19");
    // The box gives three mitred pairs at outside sizes. The driver has no material and gives no
    // row. The limiter is cut to the inner section. The midrange with A = 10, depth 20 and 1.9
    // boards gives sides of 10 + 2·1.9 = 13.8 × 20, top/bottom 10 × 20, and a 13.8 square rear.
    // Rows are numbered from 1.
    const std::vector<BillOfMaterialRow> rows = billOfMaterial(d);
    struct {
        float w, h, t;
        int qty;
        const char* note;
        const char* material;
    } const expected[] = {
        {25, 100, 2.2f, 2, "front/rear (sawed on mitre)", "MDF22"},
        {30, 100, 2.2f, 2, "left/right (sawed on mitre)", "MDF22"},
        {30, 25, 2.2f, 2, "top/bottom (sawed on mitre)", "MDF22"},
        {25.6f, 20.6f, 1.9f, 1, "Vol. limiter", "BIRCH19"},
        {13.8f, 20, 1.9f, 2, "Mid: left/right", "BIRCH19"},
        {10, 20, 1.9f, 2, "Mid: top/bottom", "BIRCH19"},
        {13.8f, 13.8f, 1.9f, 1, "Mid: rear", "BIRCH19"},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].n, int(i) + 1);
        EXPECT_FLOAT_EQ(rows[i].width, expected[i].w) << i;
        EXPECT_FLOAT_EQ(rows[i].height, expected[i].h) << i;
        EXPECT_FLOAT_EQ(rows[i].thick, expected[i].t) << i;
        EXPECT_EQ(rows[i].qty, expected[i].qty) << i;
        EXPECT_EQ(rows[i].note, QString::fromLatin1(expected[i].note));
        EXPECT_EQ(rows[i].material, QString::fromLatin1(expected[i].material));
    }
}

TEST(WoodCost, AreaTimesQuantityTimesPricePerSquareMetre)
{
    EnclosureDocument d = plainBox();
    addObject(d, VolumeLimiter, 40, 2.2f, "MDF22");
    addMidrange(d, 60, "BIRCH19");
    const EnclosureCost cost = CalcHolzkosten(d, testPrices());
    // Box: (25·100 + 30·100 + 30·25)·2 = 12500 cm² at 20/m²; limiter 25.6·20.6 cm² at 20/m²;
    // midrange 2·13.8·20 + 2·10·20 + 13.8² = 1142.44 cm² at 40/m².
    EXPECT_NEAR(cost.total, 1.25 * 20 + 0.052736 * 20 + 0.114244 * 40, 1e-5);
    EXPECT_EQ(cost.status, CostStatus::Ok);
}

TEST(WoodCost, TheLastFaultyRowGivesTheStatus)
{
    struct {
        const char* box;
        const char* limiter; // a limiter of each material, in this order
        const char* limiter2;
        CostStatus status;
        double total;
    } const cases[] = {
        // clang-format off
        // box       limiter     limiter2   status                         total
        {"MDF22",    "MDF22",    "MDF22",   CostStatus::Ok,                25 + 2 * 1.05472},
        {"SPAN-16",  "MDF22",    "MDF22",   CostStatus::MaterialMissing,   2 * 1.05472},
        {"MDF22",    "NOPRICE",  "MDF22",   CostStatus::PriceUnreadable,   25 + 1.05472},
        {"FREE",     "MDF22",    "",        CostStatus::RowCostsNothing,   1.05472},
        {"SPAN-16",  "FREE",     "MDF22",   CostStatus::RowCostsNothing,   1.05472},
        {"FREE",     "SPAN-16",  "NOPRICE", CostStatus::PriceUnreadable,   0},
        {"MDF22",    "R-8.2",    "",        CostStatus::Ok,                25 + 0.052736},
        {"",         "",         "",        CostStatus::Ok,                0},
        // clang-format on
    };
    // The box, then the limiter at 40, then the one at 70, are priced in that order, and the last
    // faulty row sets the status. The total adds only rows with a usable price. An empty material
    // adds nothing without changing the status, and the R article still prices its row at 1.0 per
    // m² (0.052736).
    for (const auto& c : cases) {
        EnclosureDocument d = plainBox();
        d.BoxMaterial = c.box;
        addObject(d, VolumeLimiter, 40, 2.2f, c.limiter);
        addObject(d, VolumeLimiter, 70, 2.2f, c.limiter2);
        const EnclosureCost cost = CalcHolzkosten(d, testPrices());
        EXPECT_EQ(cost.status, c.status) << c.box << " " << c.limiter << " " << c.limiter2;
        EXPECT_NEAR(cost.total, c.total, 1e-5) << c.box << " " << c.limiter << " " << c.limiter2;
    }
}

TEST(WoodCost, TheMessageNamesTotalAndCurrency)
{
    LocaleScope german(LocaleScope::german());
    EnclosureDocument d = plainBox();
    ScriptedDialogs dialogs;
    // The first call has only the box: 25,00 with a German comma. The second adds an unpriced
    // limiter: an error box, then the same total with <Issue> appended, three records in all.
    showEnclosureCost(d, testPrices(), "EUR", dialogs);
    addObject(d, VolumeLimiter, 40, 2.2f, "NOPRICE");
    showEnclosureCost(d, testPrices(), "EUR", dialogs);
    ASSERT_EQ(dialogs.records().size(), 3u);
    EXPECT_EQ(dialogs.records()[0].text, QStringLiteral("Enclosure cost: 25,00 EUR"));
    EXPECT_EQ(dialogs.records()[1].kind, Kind::ErrorBox);
    EXPECT_EQ(dialogs.records()[1].text,
              QStringLiteral("Article database issue: Enclosure material without a price!"));
    EXPECT_EQ(dialogs.records()[2].text, QStringLiteral("Enclosure cost: 25,00 EUR<Issue>"));
}

TEST(InMemoryArticles, PanelMaterialsInTableOrder)
{
    EXPECT_EQ(testPrices().materials(), QStringList({"MDF22", "BIRCH19", "FREE", "NOPRICE"}));
    const QStringList builtIn = builtInPanelMaterials().materials();
    // The built-in table has eight materials, each with a thickness and a positive price.
    EXPECT_EQ(builtIn.size(), 8);
    for (const QString& id : builtIn) {
        const auto m = builtInPanelMaterials().material(id);
        ASSERT_TRUE(m && m->price && m->thickness) << id.toStdString();
        EXPECT_GT(*m->price, 0);
    }
}

// ---------------------------------------------------------------- save

class EnclosureSave : public ::testing::Test {
protected:
    // Decodes the saved file as Windows-1252 and cuts out the Holzpreis line, from the key up to
    // its CR LF.
    QString holzpreis(const QString& name)
    {
        const QString text = decodeWindows1252(folder.read(name));
        const int at = text.indexOf("Holzpreis=");
        return text.mid(at, text.indexOf("\r\n", at) - at);
    }
    LocaleScope german{LocaleScope::german()};
    TestFolder folder;
    ScriptedDialogs dialogs;
    EnclosureDocument d = plainBox();
};

TEST_F(EnclosureSave, TheCostGoesIntoTheFile)
{
    d.EnclosureModified = true;
    addObject(d, VolumeLimiter, 40, 2.2f, "MDF22");
    ASSERT_TRUE(saveEnclosureAs(d, folder.file("Box ü.geh"), testPrices(), dialogs));
    // 25 + 1.05472 = 26.05472 is written with two decimals and a comma. The save also stores this
    // text as BoxCost, takes the new file name, clears the modified flag, and shows nothing.
    EXPECT_EQ(holzpreis("Box ü.geh"), QStringLiteral("Holzpreis=26,05")); // 25 + 1.05472
    EXPECT_EQ(d.BoxCost, QStringLiteral("26,05"));
    EXPECT_EQ(d.EnclosureFileName, folder.file("Box ü.geh"));
    EXPECT_FALSE(d.EnclosureModified);
    EXPECT_TRUE(dialogs.records().empty());
    EXPECT_TRUE(folder.read("Box ü.geh").contains("H\xF6he=100,00\r\n"));
}

TEST_F(EnclosureSave, ACostProblemIsMarkedInTheFileAndTheFileIsStillWritten)
{
    addObject(d, VolumeLimiter, 40, 2.2f, "NOPRICE");
    ASSERT_TRUE(saveEnclosureAs(d, folder.file("box.geh"), testPrices(), dialogs));
    // A cost problem shows one error box but does not stop the save; the <Issue> marker goes into
    // Holzpreis and reads back as part of BoxCost.
    EXPECT_EQ(dialogs.texts(), QStringList{"Cost calculation faulty!"});
    EXPECT_EQ(dialogs.records()[0].kind, Kind::ErrorBox);
    EXPECT_EQ(holzpreis("box.geh"), QStringLiteral("Holzpreis=25,00<Issue>"));
    EnclosureDocument back;
    ASSERT_EQ(ReadEnclosureFile(folder.file("box.geh"), back), EnclosureReadResult::Ok);
    EXPECT_EQ(back.BoxCost, QStringLiteral("25,00<Issue>"));
}

TEST_F(EnclosureSave, AFailedWriteIsReportedAndKeepsTheDocumentUnsaved)
{
    const QString previous = folder.file("old.geh");
    d.EnclosureFileName = previous;
    d.EnclosureModified = true;
    const QString target = folder.file("no such folder/box.geh");
    // The write fails on a missing folder. The error box names the target, the document stays
    // modified, and it keeps its previous file name.
    EXPECT_FALSE(saveEnclosureAs(d, target, testPrices(), dialogs));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, Kind::ErrorBox);
    EXPECT_TRUE(dialogs.records()[0].text.startsWith("The enclosure file could not be written: "));
    EXPECT_TRUE(dialogs.records()[0].text.contains(target));
    EXPECT_TRUE(d.EnclosureModified);
    EXPECT_EQ(d.EnclosureFileName, previous);
}

TEST_F(EnclosureSave, TheDialogChoosesTheName)
{
    d.EnclosureModified = true;
    // Without a queued file name the file dialog counts as cancelled: no save, still modified.
    EXPECT_FALSE(GehFileSave(d, testPrices(), folder.path(), dialogs)); // cancelled
    EXPECT_TRUE(d.EnclosureModified);
    dialogs.queueInput(folder.file("chosen"));
    EXPECT_TRUE(GehFileSave(d, testPrices(), folder.path(), dialogs));
    // A name chosen without an extension gets .geh. The last dialog recorded is the file choice,
    // with its title.
    EXPECT_EQ(d.EnclosureFileName, folder.file("chosen.geh")); // the default extension
    EXPECT_EQ(holzpreis("chosen.geh"), QStringLiteral("Holzpreis=25,00"));
    EXPECT_EQ(dialogs.records().back().kind, Kind::FileChoice);
    EXPECT_EQ(dialogs.records().back().text, QStringLiteral("Enclosure / Gehäuse"));
}

} // namespace
