// The schematic editor without its window: hit test, placing, moving, marking, the picker step,
// the design-figures chain, undo, files and the project link.
#include "crossover/crossover_editor.h"
#include "crossover/fw_document.h"
#include "crossover/fw_file.h"
#include "project/project_document.h"
#include "shell/app_config.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace PartKind;
using Button = UserDialogs::Button;
using RecordKind = ScriptedDialogs::RecordKind;

// The article picker replaced by a queue of answers; an empty queue answers Cancel.
class ScriptedPicker : public PartPickerStep {
public:
    // Each request is recorded before it is answered, so a test can check what the editor asked
    // even when the answer is Cancel. Answers are used up in order, one per call, and the
    // default-constructed answer is returned once the queue is empty.
    PartPickerAnswer pick(const PartPickerRequest& request) override
    {
        requests.push_back(request);
        if (answers.empty())
            return {};
        const PartPickerAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Tests fill this just before the action that opens the picker. `place` clears it again
    // afterwards, so an answer that was never used cannot answer a later picker call.
    std::deque<PartPickerAnswer> answers;
    // Nothing clears this list, so its size counts every picker call since the test began. After
    // eight resistors and one capacitor it holds 9 entries. Refused placements never add one.
    std::vector<PartPickerRequest> requests;
};

// Fills the answer in the order value, second value, article, orientation and leaves the second
// value empty. With the defaults the part lies at orientation 0 and has no article, so it gets no
// note.
PartPickerAnswer typed(const QString& value, int orientation = 0, const QString& article = {})
{
    return PartPickerAnswer{value, QString(), article, orientation};
}

// A document as another session saved it: one part in cell 2,2 and a full impedance table, so
// reading it back adds nothing.
FWDocument documentWith(quint8 kind, float value)
{
    FWDocument d;
    // Cell 2,2 is where later tests look for the part read back from such a file, for example
    // `at(2, 2).kind` after opening file A or file B.
    d.grid.at(2, 2) =
        TFWBauteil{.kind = kind, .number = 1, .value = value, .unit = unitTextOf(kind), .networkPosition = 1};
    d.simu.fillImpedanceTableDefaults();
    return d;
}

class CrossoverEditorTest : public ::testing::Test {
protected:
    // The crossover folder is set to the temporary folder, so save and open dialogs and the recent
    // list all work inside it. The picker is installed before any click, because placing a part
    // asks it for a value.
    CrossoverEditorTest()
    {
        config.fwEditor.Pfad = folder.path();
        editor.setPicker(&picker);
    }

    // Chooses the tool and left-clicks an empty cell; the picker answers `answer`. True when the
    // part was placed as one undo step.
    bool place(CellRef cell, quint8 kind, const PartPickerAnswer& answer = {})
    {
        // The tool has to be chosen before the click; with no tool the click only gives the error
        // box. A default `answer` is the empty answer, which still places the part with value 0,
        // so `place(cell, kind)` returns true for a free cell.
        editor.setTool(kind);
        picker.answers = {answer};
        // Success means exactly one more undo step. A refused or failed placement leaves the count
        // as it was, whatever dialogs it shows.
        const int steps = editor.undoStack().count();
        editor.click(cell, Qt::LeftButton, {});
        picker.answers.clear();
        return editor.undoStack().count() == steps + 1;
    }
    void shiftClick(CellRef cell) { editor.click(cell, Qt::LeftButton, Qt::ShiftModifier); }
    void altClick(CellRef cell) { editor.click(cell, Qt::LeftButton, Qt::AltModifier); }
    // This returns a reference into the editor's own document, so writes go straight into the grid
    // with no undo step. Tests that set up cells this way call `ZeigeBauteile` before acting on
    // them.
    TFWBauteil& at(int column, int row) { return document.grid.at(column, row); }

    // A separate `ScriptedDialogs` is used so that writing a fixture file leaves no records in the
    // fixture's `dialogs`, which the tests count.
    QString save(const QString& name, const FWDocument& d)
    {
        ScriptedDialogs quiet;
        const QString path = folder.file(name);
        EXPECT_TRUE(writeCrossoverFile(path, d, quiet));
        return path;
    }
    // What the editor's document writes, to compare whole states.
    QByteArray bytes() { return readBytes(save(QStringLiteral("zustand.fwd"), document)); }
    // A missing or unreadable file gives an empty array, so a comparison against real content
    // fails instead of throwing.
    static QByteArray readBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Keeps the records' order and returns only the texts of the given kind. Tests can then ignore
    // confirmations while they count error boxes.
    QStringList messages(RecordKind kind) const
    {
        QStringList list;
        for (const auto& r : dialogs.records()) {
            if (r.kind == kind)
                list << r.text;
        }
        return list;
    }

    // English is the default number format for the whole fixture. Tests that need German open a
    // nested `LocaleScope`, which lasts until the end of that test.
    LocaleScope locale{LocaleScope::english()};
    TestFolder folder;
    FWDocument document;
    AppConfig config;
    ScriptedDialogs dialogs;
    ScriptedPicker picker;
    // Declared last because it is constructed with references to `document`, `config` and
    // `dialogs`. Members are initialised in declaration order, so declaring it earlier would hand
    // it objects that are not yet constructed.
    CrossoverEditor editor{document, config, dialogs};
};

// Hit test

struct HitCase {
    const char* name;
    double x;
    double y;
    // `std::nullopt` means that no cell may be hit at that point.
    std::optional<CellRef> cell;
};

class CrossoverEditorHitTest : public ::testing::TestWithParam<HitCase> {};

// The table puts the centre of cell (c, r) at (55·c, 55·r): column 7 is at 385 and row 3 at 165.
// The limit applies to each axis on its own. The point (370.1, 150.1) is 14.9 off on both axes,
// about 21 pixels in a straight line, and still hits cell 7,3. An offset of exactly 15 misses. The
// point (412.5, 192.5) lies 27.5 from every neighbouring centre, and the origin lies 55 from the
// first one.
TEST_P(CrossoverEditorHitTest, CellWhoseCentreIsLessThanFifteenPixelsAway)
{
    const HitCase& c = GetParam();
    const auto hit = CrossoverEditor::cellAtDrawingPoint(QPointF(c.x, c.y));
    // Checking presence first keeps the dereference below from running when only one side has a
    // cell.
    ASSERT_EQ(hit.has_value(), c.cell.has_value());
    if (hit) {
        EXPECT_EQ(hit->column, c.cell->column);
        EXPECT_EQ(hit->row, c.cell->row);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CrossoverEditor, CrossoverEditorHitTest, ::testing::Values(
    //      name                        x      y      cell
    HitCase{"FirstCentre",              55,    55,    CellRef{1, 1}},
    HitCase{"LastCentre",               715,   330,   CellRef{13, 6}},
    HitCase{"MiddleCentre",             385,   165,   CellRef{7, 3}},
    HitCase{"AlmostFifteenRight",       399.9, 165,   CellRef{7, 3}},
    HitCase{"AlmostFifteenUpLeft",      370.1, 150.1, CellRef{7, 3}},
    HitCase{"AlmostFifteenLeftOfFirst", 40.1,  55,    CellRef{1, 1}},
    HitCase{"AlmostFifteenBeyondLast",  729.9, 344.9, CellRef{13, 6}},
    HitCase{"FifteenRight",             400,   165,   std::nullopt},
    HitCase{"FifteenDown",              385,   180,   std::nullopt},
    HitCase{"FifteenLeftOfFirst",       40,    55,    std::nullopt},
    HitCase{"FifteenBelowLast",         715,   345,   std::nullopt},
    HitCase{"BetweenFourCells",         412.5, 192.5, std::nullopt},
    HitCase{"Origin",                   0,     0,     std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Placing

TEST_F(CrossoverEditorTest, NoToolOrTheSameKindIsRefusedWithoutQuestion)
{
    // The same message appears both for a click with no tool and for a tool whose kind is already
    // in the cell.
    const QString same =
        QStringLiteral("Same object can not placed. Select another part from the component list above.");
    // No `setTool` has been called yet. The click shows the error box, opens no picker and sets no
    // change flag.
    editor.click({3, 2}, Qt::LeftButton, {});
    EXPECT_EQ(dialogs.texts(), QStringList{same});
    EXPECT_EQ(dialogs.records()[0].kind, RecordKind::ErrorBox);
    EXPECT_TRUE(at(3, 2).isEmpty());
    EXPECT_TRUE(picker.requests.empty());
    EXPECT_FALSE(editor.Aenderungsflag());

    ASSERT_TRUE(place({3, 2}, Resistor, typed(QStringLiteral("4.7"))));
    dialogs.clear();
    // Here the cell already holds a resistor, so the second placement is refused before the picker
    // is asked. The value stays 4.7 and only one picker request exists in total.
    EXPECT_FALSE(place({3, 2}, Resistor, typed(QStringLiteral("10"))));
    EXPECT_EQ(dialogs.texts(), QStringList{same});
    EXPECT_EQ(at(3, 2).value, 4.7f);
    EXPECT_EQ(picker.requests.size(), 1u);
}

TEST_F(CrossoverEditorTest, NinthResistorIsRefusedAndTheCellKept)
{
    // With no answer each resistor is placed with value 0. This only fills the eight numbers of
    // group R, R1 to R8.
    for (int column = 1; column <= 8; ++column)
        ASSERT_TRUE(place({column, 1}, Resistor));
    ASSERT_TRUE(place({9, 2}, FilmCapacitor, typed(QStringLiteral("2.2"))));
    EXPECT_EQ(at(8, 1).number, 8);
    dialogs.clear();

    // The limit is reported as an `Error` record, not as the `ErrorBox` that the same-kind refusal
    // uses. The cell stays empty.
    EXPECT_FALSE(place({9, 1}, Resistor));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, RecordKind::Error);
    EXPECT_EQ(dialogs.records()[0].text, "Max. qty. of objects achieved! Type:  R");
    EXPECT_TRUE(at(9, 1).isEmpty());

    // Over a capacitor: the capacitor keeps its number although the replacement gave it back.
    dialogs.queueAnswer(Button::Yes);
    EXPECT_FALSE(place({9, 2}, Resistor));
    EXPECT_EQ(messages(RecordKind::Error).size(), 2);
    EXPECT_EQ(at(9, 2).kind, FilmCapacitor);
    EXPECT_EQ(at(9, 2).number, 1);
    EXPECT_EQ(at(9, 2).value, 2.2f);
    EXPECT_EQ(document.numberMask(NumberGroup::C), 0b1);
    // Eight resistors plus one capacitor make 9 requests and 9 undo steps. Neither refused attempt
    // reached the picker or added a step.
    EXPECT_EQ(picker.requests.size(), 9u);
    EXPECT_EQ(editor.undoStack().count(), 9);
    // Film and electrolytic capacitors share group C, so the electrolytic capacitor takes the next
    // free number, 2, after the film C1.
    ASSERT_TRUE(place({10, 2}, ElectrolyticCapacitor));
    EXPECT_EQ(at(10, 2).number, 2);
}

TEST_F(CrossoverEditorTest, ReplacingAPartAsksAndRenumbersBothGroups)
{
    // L1 and L2 are of different inductor kinds but are counted in one group L. The capacitor
    // starts as C2, which leaves C1 free.
    at(3, 2) = TFWBauteil{.kind = AirCoreInductor, .number = 1, .value = 1.0f, .unit = QStringLiteral("mH")};
    at(4, 2) =
        TFWBauteil{.kind = FerriteCoreInductor, .number = 2, .value = 4.7f, .unit = QStringLiteral("mH")};
    at(5, 3) = TFWBauteil{.kind = FilmCapacitor, .number = 2, .value = 10.0f, .unit = QStringLiteral("µF")};
    editor.ZeigeBauteile();
    const QByteArray start = bytes();
    const QString question = QStringLiteral("Replace component <L2> with <C>?");

    // No: nothing happens.
    EXPECT_FALSE(place({4, 2}, FilmCapacitor, typed(QStringLiteral("3.3"))));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, RecordKind::Confirmation);
    EXPECT_EQ(dialogs.records()[0].text, question);
    EXPECT_EQ(bytes(), start);
    EXPECT_EQ(document.numberMask(NumberGroup::L), 0b11);
    EXPECT_TRUE(picker.requests.empty());

    dialogs.queueAnswer(Button::Yes);
    // After Yes, L2 is freed (L mask `0b01`). The new capacitor takes the lowest free C number, 1,
    // which sets the C mask to `0b11` next to the existing C2. The next inductor then reuses the
    // freed number 2.
    ASSERT_TRUE(place({4, 2}, FilmCapacitor, typed(QStringLiteral("3.3"))));
    EXPECT_EQ(dialogs.texts().last(), question);
    EXPECT_EQ(at(4, 2).kind, FilmCapacitor);
    EXPECT_EQ(at(4, 2).number, 1);
    EXPECT_EQ(at(4, 2).unit, "µF");
    EXPECT_EQ(at(4, 2).value, 3.3f);
    EXPECT_EQ(document.numberMask(NumberGroup::L), 0b01);
    EXPECT_EQ(document.numberMask(NumberGroup::C), 0b11);
    ASSERT_TRUE(place({6, 1}, AirCoreInductor));
    EXPECT_EQ(at(6, 1).number, 2);
}

struct RequestCase {
    const char* name;
    quint8 kind;
    const char* title;
    // The same text is expected both as the picker's caption and as the new part's `unit`. An
    // empty caption marks a kind without a value.
    const char* valueCaption; // also the unit text the cell takes
};

class CrossoverEditorPickerRequest : public CrossoverEditorTest,
                                     public ::testing::WithParamInterface<RequestCase> {};

TEST_P(CrossoverEditorPickerRequest, FollowsTheKindAndTheCellTakesThePickersOrientation)
{
    const RequestCase& c = GetParam();
    // The answer has an empty value and orientation 2. The request is expected to offer
    // orientation 0, while the placed part takes the answer's 2.
    ASSERT_TRUE(place({5, 3}, c.kind, typed(QString(), 2)));
    ASSERT_EQ(picker.requests.size(), 1u);
    const PartPickerRequest& r = picker.requests[0];
    EXPECT_EQ(r.title, QString::fromUtf8(c.title));
    EXPECT_EQ(r.valueCaption, QString::fromUtf8(c.valueCaption));
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.orientation, 0);
    // A caption that is not empty means the request offers "0.00" and "0" as starting values.
    // Kinds without a caption get empty strings.
    const bool hasValue = *c.valueCaption != '\0';
    EXPECT_EQ(r.value, hasValue ? QStringLiteral("0.00") : QString());
    EXPECT_EQ(r.secondValue, hasValue ? QStringLiteral("0") : QString());

    const TFWBauteil& part = at(5, 3);
    EXPECT_EQ(part.kind, c.kind);
    EXPECT_EQ(part.number, 1);
    EXPECT_EQ(part.unit, QString::fromUtf8(c.valueCaption));
    EXPECT_EQ(part.orientation, 2);
    EXPECT_EQ(part.value, 0.0f);
    EXPECT_TRUE(dialogs.records().empty());
    // Placing also selects the new cell. Later tests rely on this when they call `cut` or
    // `stepValue` right after `place`.
    EXPECT_EQ(editor.selectedCell(), (CellRef{5, 3}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CrossoverEditor, CrossoverEditorPickerRequest, ::testing::Values(
    //          name                 kind                   title                 caption
    RequestCase{"Resistor",          Resistor,              "R1",                 "R"},
    RequestCase{"AirCoreInductor",   AirCoreInductor,       "L1",                 "mH"},
    RequestCase{"FilmCapacitor",     FilmCapacitor,         "C1",                 "µF"},
    RequestCase{"FerriteInductor",   FerriteCoreInductor,   "L1",                 "mH"},
    RequestCase{"Electrolytic",      ElectrolyticCapacitor, "C1",                 "µF"},
    RequestCase{"Driver",            Driver,                "",                   ""},
    RequestCase{"TPiece",            TPiece,                "Value T-piece1 in ", ""},
    RequestCase{"Line",              Line,                  "",                   ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct ValueCase {
    const char* name;
    bool german;
    const char* value;
    const char* second;
    float stored;
    float storedSecond;
};

class CrossoverEditorPickerValue : public CrossoverEditorTest,
                                   public ::testing::WithParamInterface<ValueCase> {};

// Values are kept to two decimals: 0.047 becomes 0.05 and 1234.567 becomes 1234.57. Comma and
// point are both read, under the German as well as the English locale.
TEST_P(CrossoverEditorPickerValue, IsStoredWithTwoDecimalsInEitherNotation)
{
    const ValueCase& c = GetParam();
    LocaleScope scope(c.german ? LocaleScope::german() : LocaleScope::english());
    ASSERT_TRUE(
        place({3, 2}, AirCoreInductor,
              PartPickerAnswer{QString::fromUtf8(c.value), QString::fromUtf8(c.second), QString(), 0}));
    EXPECT_EQ(at(3, 2).value, c.stored);
    EXPECT_EQ(at(3, 2).value2, c.storedSecond);
    EXPECT_TRUE(dialogs.records().empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CrossoverEditor, CrossoverEditorPickerValue, ::testing::Values(
    //        name                    german  value     second       stored  second stored
    ValueCase{"GermanComma",          true,   "0,047",  "",          0.05f,  0.0f},
    ValueCase{"GermanPoint",          true,   "0.047",  "",          0.05f,  0.0f},
    ValueCase{"EnglishComma",         false,  "0,047",  "",          0.05f,  0.0f},
    ValueCase{"EnglishPoint",         false,  "0.047",  "",          0.05f,  0.0f},
    ValueCase{"GermanSecondValue",    true,   "2,2",    "1234,567",  2.2f,   1234.57f},
    ValueCase{"EnglishSecondValue",   false,  "2.2",    "1234.567",  2.2f,   1234.57f}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(CrossoverEditorTest, PickerGivesOrientationAndNoteAndCancelLeavesValueZero)
{
    ASSERT_TRUE(
        place({3, 2}, FilmCapacitor, typed(QStringLiteral("2,2"), 3, QStringLiteral("MKP 2,2 µF 250 V"))));
    EXPECT_EQ(at(3, 2).value, 2.2f);
    EXPECT_EQ(at(3, 2).orientation, 3);
    EXPECT_EQ(at(3, 2).note, "MKP 2,2 µF 250 V");

    // With an empty value the part is still placed, as L1 with unit mH and value 0, but the
    // article is not kept as a note.
    ASSERT_TRUE(place({4, 2}, AirCoreInductor, typed(QString(), 0, QStringLiteral("ignored without value"))));
    EXPECT_EQ(at(4, 2).kind, AirCoreInductor);
    EXPECT_EQ(at(4, 2).number, 1);
    EXPECT_EQ(at(4, 2).value, 0.0f);
    EXPECT_EQ(at(4, 2).value2, 0.0f);
    EXPECT_EQ(at(4, 2).unit, "mH");
    EXPECT_TRUE(at(4, 2).note.isEmpty());

    const QString longArticle(100, QLatin1Char('A'));
    // A 100-character article is kept only as its first 80 characters.
    ASSERT_TRUE(place({5, 2}, Resistor, typed(QStringLiteral("8.2"), 0, longArticle)));
    EXPECT_EQ(at(5, 2).note, longArticle.left(80));
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(CrossoverEditorTest, UnreadablePickerValueEndsWithTheConversionErrorAndChangesNothing)
{
    ASSERT_TRUE(place({3, 2}, Resistor, typed(QStringLiteral("4.7"))));
    // The first case fails on the main value and the second on the second value. Each is reported
    // with the unreadable text quoted.
    const struct {
        const char* value;
        const char* second;
        const char* message;
    } cases[] = {
        {"zehn", "", "'zehn' is not a valid floating point value"},
        {"4.7", "viel", "'viel' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const PartPickerAnswer answer{QString::fromUtf8(c.value), QString::fromUtf8(c.second), QString(), 1};
        const QByteArray start = bytes();
        dialogs.clear();
        // In an empty cell the failed conversion places nothing and adds no undo step.
        EXPECT_FALSE(place({4, 2}, Resistor, answer));
        EXPECT_EQ(messages(RecordKind::ErrorBox), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(at(4, 2).isEmpty());

        // Replacing R1 by a capacitor: R1 stays with its number.
        dialogs.clear();
        // Yes to the replace question lets the editor take R1 out before it reads the value. After
        // the failure R1 is back with its number, the C mask is still empty, the bytes are
        // unchanged and only the first placement's undo step exists.
        dialogs.queueAnswer(Button::Yes);
        EXPECT_FALSE(place({3, 2}, FilmCapacitor, answer));
        EXPECT_EQ(messages(RecordKind::ErrorBox), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(at(3, 2).kind, Resistor);
        EXPECT_EQ(at(3, 2).number, 1);
        EXPECT_EQ(document.numberMask(NumberGroup::R), 0b1);
        EXPECT_EQ(document.numberMask(NumberGroup::C), 0);
        EXPECT_EQ(bytes(), start);
        EXPECT_EQ(editor.undoStack().count(), 1);
    }
}

TEST_F(CrossoverEditorTest, HandPlacedFilterPartsGetLadderPositions)
{
    // An empty cell that already carries a position, as a template leaves it, keeps that position
    // when a part is placed there.
    at(9, 2).networkPosition = 7; // given by a template: stays
    const struct {
        int column;
        quint8 kind;
        int orientation;
        int position;
    } steps[] = {
        {3, AirCoreInductor, 0, 1}, // lying: first series branch
        {4, FilmCapacitor, 1, 2},   // standing right of it: first shunt branch
        {5, AirCoreInductor, 2, 3}, // lying right of a shunt branch
        {6, FilmCapacitor, 3, 4},   // standing right of that
        {9, Resistor, 0, 7},
    };
    // The expected positions follow the table's comments about the part to the left, so each step
    // relies on the earlier ones in the row being in place. Reordering the table changes which
    // numbers are right.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.column);
        ASSERT_TRUE(place({s.column, 2}, s.kind, typed(QStringLiteral("1"), s.orientation)));
        EXPECT_EQ(at(s.column, 2).networkPosition, s.position);
    }
}

// Moving, rotating, marking

struct MoveCase {
    const char* name;
    // Giving take and put as functions lets one test body run both for Alt-click and for cut and
    // paste.
    std::function<void(CrossoverEditor&, CellRef)> take;
    std::function<void(CrossoverEditor&, CellRef)> put;
};

class CrossoverEditorMove : public CrossoverEditorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CrossoverEditorMove, CarriesThePartButNotItsNote)
{
    at(3, 2) = TFWBauteil{.kind = AirCoreInductor,
                          .number = 3,
                          .value = 0.33f,
                          .value2 = 1250.0f,
                          .unit = QStringLiteral("mH"),
                          .orientation = 1,
                          .note = QStringLiteral("Luftspule 0,33 mH"),
                          .networkPosition = 5};
    // The target starts with its own note and position, to show that both stay with the cell
    // rather than travelling with the part.
    at(8, 4).note = QStringLiteral("Ziel-Notiz");
    at(8, 4).networkPosition = 6;
    editor.ZeigeBauteile();

    GetParam().take(editor, {3, 2});
    // The emptied source still has its note, since only the part itself goes into the hand.
    EXPECT_TRUE(at(3, 2).isEmpty());
    EXPECT_EQ(at(3, 2).note, "Luftspule 0,33 mH");
    ASSERT_TRUE(editor.holdsPart());
    EXPECT_EQ(editor.moveBuffer().number, 3);

    GetParam().put(editor, {8, 4});
    const TFWBauteil& moved = at(8, 4);
    EXPECT_EQ(moved.kind, AirCoreInductor);
    EXPECT_EQ(moved.orientation, 1);
    EXPECT_EQ(moved.value, 0.33f);
    EXPECT_EQ(moved.value2, 1250.0f);
    EXPECT_EQ(moved.unit, "mH");
    EXPECT_EQ(moved.number, 3);
    EXPECT_EQ(moved.note, "Ziel-Notiz");
    EXPECT_EQ(moved.networkPosition, 6);
    EXPECT_EQ(at(3, 2).note, "Luftspule 0,33 mH");
    EXPECT_FALSE(editor.holdsPart());
    // `0b100` is bit 2 only, so L3 is still the one number taken after the move. The pick-up and
    // the drop each make one undo step, 2 in total.
    EXPECT_EQ(document.numberMask(NumberGroup::L), 0b100);
    EXPECT_EQ(editor.undoStack().count(), 2);
    EXPECT_TRUE(dialogs.records().empty());
}

void altClickAt(CrossoverEditor& e, CellRef cell)
{
    e.click(cell, Qt::LeftButton, Qt::AltModifier);
}

void cutAt(CrossoverEditor& e, CellRef cell)
{
    // Cut and paste act on the selected cell, so each helper selects the cell first.
    e.setSelectedCell(cell);
    e.cut();
}

void pasteAt(CrossoverEditor& e, CellRef cell)
{
    e.setSelectedCell(cell);
    e.paste();
}

INSTANTIATE_TEST_SUITE_P(CrossoverEditor, CrossoverEditorMove,
                         ::testing::Values(MoveCase{"AltClick", altClickAt, altClickAt},
                                           MoveCase{"CutPaste", cutAt, pasteAt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossoverEditorTest, SecondPasteEmptiesTheTarget)
{
    ASSERT_TRUE(place({3, 2}, Resistor, typed(QStringLiteral("8.2"))));
    // No cell is selected explicitly: `place` left 3,2 selected.
    editor.cut();
    editor.setSelectedCell({6, 2});
    editor.paste();
    EXPECT_EQ(at(6, 2).kind, Resistor);
    // The hand is empty after the first paste, and pasting with an empty hand clears the target.
    // Kind, value and unit are reset, and the freed number leaves the R mask at 0.
    editor.paste();
    EXPECT_TRUE(at(6, 2).isEmpty());
    EXPECT_EQ(at(6, 2).value, 0.0f);
    EXPECT_TRUE(at(6, 2).unit.isEmpty());
    EXPECT_EQ(document.numberMask(NumberGroup::R), 0);
}

// A part held while another took its number comes back with the lowest free number, whichever
// way it is put down; undoing the pick-up empties the hand instead of leaving a copy in it.
TEST_P(CrossoverEditorMove, AHeldPartNeverSharesItsLabel)
{
    ASSERT_TRUE(place({3, 2}, Resistor, typed(QStringLiteral("4.7"))));
    GetParam().take(editor, {3, 2});
    ASSERT_TRUE(place({4, 2}, Resistor, typed(QStringLiteral("10"))));
    // The held resistor's number 1 counts as free, so the new resistor takes it.
    EXPECT_EQ(at(4, 2).number, 1);
    GetParam().put(editor, {6, 2});
    // Both numbers are now in use (`0b11`), and the dropped part keeps its value 4.7 under its new
    // number 2.
    EXPECT_EQ(at(6, 2).number, 2);
    EXPECT_EQ(at(6, 2).value, 4.7f);
    EXPECT_EQ(document.numberMask(NumberGroup::R), 0b11);
}

TEST_F(CrossoverEditorTest, UndoingAPickUpEmptiesTheHand)
{
    ASSERT_TRUE(place({3, 2}, Resistor, typed(QStringLiteral("4.7"))));
    altClick({3, 2});
    ASSERT_TRUE(editor.holdsPart());
    // Undoing the pick-up puts the part back and empties the hand.
    editor.undoStack().undo();
    EXPECT_EQ(at(3, 2).kind, Resistor);
    EXPECT_FALSE(editor.holdsPart());
    altClick({5, 2}); // an empty hand picks up (nothing), it drops no copy
    EXPECT_TRUE(at(5, 2).isEmpty());
    // R1 is still the only R number in use, so no copy was made anywhere.
    EXPECT_EQ(document.numberMask(NumberGroup::R), 0b1);
}

// A coil stood up through the picker's orientation becomes a shunt branch, as when it is rotated.
TEST_F(CrossoverEditorTest, TurningThroughTheValueDialogMovesTheLadderPosition)
{
    ASSERT_TRUE(place({3, 3}, AirCoreInductor, typed(QStringLiteral("1"))));
    ASSERT_EQ(at(3, 3).networkPosition, 1);
    editor.setSelectedCell({3, 3});
    picker.answers = {typed(QStringLiteral("1"), 1)};
    // The answer has the same value but orientation 1, which turns the coil into a standing part
    // and moves it from position 1 to 2.
    editor.changeValue();
    EXPECT_EQ(at(3, 3).orientation, 1);
    EXPECT_EQ(at(3, 3).networkPosition, 2);
    // One more rotation makes it lie again (orientation 2), and the position goes back to 1.
    editor.Drehen();
    EXPECT_EQ(at(3, 3).networkPosition, 1);
}

// Cancel in a box with a preset ends the chain quietly, keeping what was answered before it.
TEST_F(CrossoverEditorTest, CancelInTheDesignFiguresEndsWithoutAMessage)
{
    dialogs.queueInput(QStringLiteral("Woofer"));
    dialogs.queueInput(QStringLiteral("0"));
    dialogs.queueInput(QStringLiteral("2"));
    dialogs.queueInput(QStringLiteral("2500"));
    // The fifth box is the impedance box that follows the cut-off frequency for type 2. It is
    // cancelled, so `fu` has 2500 stored while `Zu` keeps the 0 of a fresh document, and no error
    // is recorded.
    dialogs.queueCancelledInput();
    editor.schematicNote();
    EXPECT_EQ(document.basis.fu, 2500.0f);
    EXPECT_EQ(document.basis.Zu, 0.0f);
    EXPECT_TRUE(messages(RecordKind::Error).isEmpty());
}

TEST_F(CrossoverEditorTest, FourRotationsBringThePartBack)
{
    ASSERT_TRUE(place({3, 2}, AirCoreInductor, typed(QStringLiteral("1"))));
    const int position = at(3, 2).networkPosition;
    // Each rotation adds 1 to the orientation, and after 3 it goes back to 0. One placement plus
    // four rotations give 5 undo steps.
    for (int expected : {1, 2, 3, 0}) {
        editor.Drehen();
        EXPECT_EQ(at(3, 2).orientation, expected);
    }
    EXPECT_EQ(at(3, 2).networkPosition, position);
    EXPECT_EQ(editor.undoStack().count(), 5);
}

TEST_F(CrossoverEditorTest, MarksToggleAndOnlyMarkedPartsAreRemoved)
{
    ASSERT_TRUE(place({3, 2}, Resistor, typed(QStringLiteral("1"))));
    ASSERT_TRUE(place({4, 2}, FilmCapacitor, typed(QStringLiteral("2"))));
    ASSERT_TRUE(place({5, 2}, AirCoreInductor, typed(QStringLiteral("3"))));

    shiftClick({3, 2});
    // Shift-click flips bit 0 of `marking`, so a second shift-click removes the mark.
    EXPECT_EQ(at(3, 2).marking & 1, 1);
    shiftClick({3, 2});
    EXPECT_EQ(at(3, 2).marking & 1, 0);
    // With nothing marked, delete only shows the Information box with an Ok button and removes
    // nothing.
    editor.deleteMarked();
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, RecordKind::Information);
    EXPECT_EQ(dialogs.records()[0].text, "No parts selected to remove.");
    EXPECT_EQ(dialogs.records()[0].buttons, UserDialogs::Buttons(Button::Ok));

    shiftClick({3, 2});
    shiftClick({5, 2});
    const int steps = editor.undoStack().count();
    // Both marked parts go in a single undo step. Their numbers are freed, and the marks are
    // cleared on every checked cell, including the unmarked capacitor.
    editor.deleteMarked();
    EXPECT_EQ(editor.undoStack().count(), steps + 1);
    EXPECT_TRUE(at(3, 2).isEmpty());
    EXPECT_TRUE(at(5, 2).isEmpty());
    EXPECT_EQ(at(4, 2).kind, FilmCapacitor);
    for (int column : {3, 4, 5})
        EXPECT_EQ(at(column, 2).marking & 1, 0) << column;
    EXPECT_EQ(document.numberMask(NumberGroup::R), 0);
    EXPECT_EQ(document.numberMask(NumberGroup::L), 0);

    shiftClick({4, 2});
    // `clearMarks` removes the mark, so the following delete again finds nothing and the capacitor
    // stays.
    editor.clearMarks();
    EXPECT_EQ(at(4, 2).marking & 1, 0);
    dialogs.clear();
    editor.deleteMarked();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No parts selected to remove.")});
    EXPECT_EQ(at(4, 2).kind, FilmCapacitor);
}

// Change value

TEST_F(CrossoverEditorTest, ChangeValueMakesAnUndoStepOnlyForAChange)
{
    ASSERT_TRUE(place({3, 2}, Resistor, typed(QStringLiteral("4.7"))));
    // "4,7" reads as the stored 4.7, so no undo step is added. The request shows the current value
    // as "4.70" under the title R1.
    picker.answers = {typed(QStringLiteral("4,7"))};
    editor.changeValue();
    ASSERT_EQ(picker.requests.size(), 2u);
    EXPECT_EQ(picker.requests[1].title, "R1");
    EXPECT_EQ(picker.requests[1].kind, Resistor);
    EXPECT_EQ(picker.requests[1].value, "4.70");
    EXPECT_EQ(editor.undoStack().count(), 1);

    picker.answers = {typed(QStringLiteral("5.6"))};
    editor.changeValue();
    EXPECT_EQ(at(3, 2).value, 5.6f);
    // A real change adds one step, and undoing it brings back 4.7.
    EXPECT_EQ(editor.undoStack().count(), 2);
    editor.undoStack().undo();
    EXPECT_EQ(at(3, 2).value, 4.7f);
}

TEST_F(CrossoverEditorTest, ChangeValueAsksBeforeReplacingANote)
{
    const struct {
        Button answer;
        const char* note;
    } cases[] = {{Button::Yes, "MOX 5,6 Ohm 5 W"}, {Button::No, "MOX 4,7 Ohm 5 W"}};
    // Each case uses a new column, so the second run starts from a fresh resistor with the same
    // note.
    int column = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        const CellRef cell{column++, 2};
        ASSERT_TRUE(
            place(cell, Resistor, typed(QStringLiteral("4.7"), 0, QStringLiteral("MOX 4,7 Ohm 5 W"))));
        EXPECT_EQ(at(cell.column, cell.row).note, "MOX 4,7 Ohm 5 W");
        dialogs.clear();
        dialogs.queueAnswer(c.answer);
        picker.answers = {typed(QStringLiteral("5.6"), 0, QStringLiteral("MOX 5,6 Ohm 5 W"))};
        // The question shows the current and the new article. Yes takes the new note, No keeps the
        // old one, and the value changes to 5.6 either way.
        editor.changeValue();
        ASSERT_EQ(dialogs.records().size(), 1u);
        EXPECT_EQ(dialogs.records()[0].kind, RecordKind::Confirmation);
        EXPECT_EQ(dialogs.records()[0].text, "Take over component name as note?\nCurrent: MOX 4,7 Ohm 5 W\n"
                                             "New    : MOX 5,6 Ohm 5 W");
        EXPECT_EQ(at(cell.column, cell.row).note, c.note);
        EXPECT_EQ(at(cell.column, cell.row).value, 5.6f);
    }
}

// Info line

struct InfoCase {
    const char* name;
    bool german;
    float fu, fo, Zu, Zo, db;
    int family;
    quint8 type;
    const char* driver;
    const char* spl;
    // `expected` is compared after it has been padded or cut to 180 characters. An empty string
    // means the info line itself must be empty.
    const char* expected; // before padding to 180
};

class CrossoverEditorInfoLine : public CrossoverEditorTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(CrossoverEditorInfoLine, TextOfTheDesignFigures)
{
    const InfoCase& c = GetParam();
    LocaleScope scope(c.german ? LocaleScope::german() : LocaleScope::english());
    CrossoverEditorLinks links;
    // The name from this link takes the place of the driver name in the "?" case below.
    links.databaseDriverName = [] { return QStringLiteral("Datenbank W18"); };
    editor.setLinks(links);
    TFWBasis& b = document.basis;
    b.fu = c.fu;
    b.fo = c.fo;
    b.Zu = c.Zu;
    b.Zo = c.Zo;
    b.db = c.db;
    b.Filterart = c.family;
    b.Lsp_Name = QString::fromUtf8(c.driver);
    document.filterTypeByte = c.type;
    document.simu.SPL = QString::fromUtf8(c.spl);
    const QString expected = QString::fromUtf8(c.expected);
    EXPECT_EQ(editor.infoLineText(),
              expected.isEmpty() ? QString() : expected.leftJustified(180, QLatin1Char(' '), true));
}

// The prefix before "Lsp: " plus this name is longer than 180 characters, so the expected line
// ends wherever the cut falls.
const char* const longName =
    "Ein sehr langer Treibername, der die Zeile sprengt: 1234567890 1234567890 1234567890 "
    "1234567890 1234567890 1234567890 1234567890 1234567890 1234567890";

// clang-format off
INSTANTIATE_TEST_SUITE_P(CrossoverEditor, CrossoverEditorInfoLine, ::testing::Values(
    InfoCase{"NothingWhileFuIsZero", false, 0, 3000, 8, 8, 0, 0, 4, "W18", "0", ""},
    InfoCase{"LowPass", false, 2500, 0, 8, 0, -3, 0, 2, "W18 E", "0",
             "Butterworth, f1=2500Hz Z1=8.00Ohm  Vu:-3.0dB, SPL=0dB, Lsp: W18 E"},
    InfoCase{"BandPassGerman", true, 300, 3000, 8, 6.5f, 0, 5, 4, "Mittelton ä", "2,5",
             "Linkwitz-Riley (2/4), f1=300Hz Z1=8,00Ohm , f2=3000Hz, Z2=6,50Ohm Vu:0,0dB, SPL=2,5dB, "
             "Lsp: Mittelton ä"},
    InfoCase{"NoFamilyAndDatabaseDriver", false, 80, 0, 4, 0, -6, -1, 1, "?", "0",
             "f1=80Hz Z1=4.00Ohm  Vu:-6.0dB, SPL=0dB, Lsp: Datenbank W18"},
    InfoCase{"CutTo180", false, 2500, 0, 8, 0, 0, 1, 2, longName, "0",
             "Bessel, f1=2500Hz Z1=8.00Ohm  Vu:0.0dB, SPL=0dB, Lsp: Ein sehr langer Treibername, der die "
             "Zeile sprengt: 1234567890 1234567890 1234567890 1234567890 1234567890 1234567890 1234567890 "
             "1234567890 1234567890"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Schematic note

struct NoteCase {
    const char* name;
    std::vector<const char*> inputs;
    // Each entry is the caption and prompt of one input box, in the order the boxes appear.
    std::vector<const char*> boxes; // caption: prompt of every box shown
    const char* error;              // empty: none
    const char* driver;
    int family;
    quint8 type;
    float fu, fo, Zu, Zo, db;
};

class CrossoverEditorSchematicNote : public CrossoverEditorTest,
                                     public ::testing::WithParamInterface<NoteCase> {};

TEST_P(CrossoverEditorSchematicNote, StoresWhatWasAnsweredUntilTheChainEnds)
{
    const NoteCase& c = GetParam();
    TFWBasis& b = document.basis;
    // The chain starts from known values (1000 Hz, 4 Ω, −1 dB, family 1, type 1). The cases can
    // therefore tell which fields an answer changed.
    b = TFWBasis{.fo = 1000,
                 .fu = 1000,
                 .Zo = 4,
                 .Zu = 4,
                 .db = -1,
                 .Lsp_Name = QStringLiteral("alt"),
                 .Filterart = 1};
    document.filterTypeByte = 1;
    // This copy keeps the state before the chain, to compare after undo.
    const FWDocument start = document;
    for (const char* input : c.inputs)
        dialogs.queueInput(QString::fromUtf8(input));

    // As the table below shows, answers are stored one by one until an error or the end. A low
    // pass (type 2) sets both edges to 2500 but only `Zu`, a high pass (type 1) leaves `fo` at
    // 1000, and a bad answer keeps what came before it.
    editor.schematicNote();

    QStringList boxes;
    for (const char* box : c.boxes)
        boxes << QString::fromUtf8(box);
    EXPECT_EQ(messages(RecordKind::Input), boxes);
    const QStringList errors = *c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList{};
    EXPECT_EQ(messages(RecordKind::ErrorBox), errors);
    EXPECT_EQ(b.Lsp_Name, QString::fromUtf8(c.driver));
    EXPECT_EQ(b.Filterart, c.family);
    EXPECT_EQ(document.filterTypeByte, c.type);
    EXPECT_EQ(b.Filtertyp, -1);
    EXPECT_EQ(b.fu, c.fu);
    EXPECT_EQ(b.fo, c.fo);
    EXPECT_EQ(b.Zu, c.Zu);
    EXPECT_EQ(b.Zo, c.Zo);
    EXPECT_EQ(b.db, c.db);

    // One undo step takes all of it back.
    EXPECT_LE(editor.undoStack().count(), 1);
    editor.undoStack().undo();
    EXPECT_TRUE(sameCrossover(document, start));
}

constexpr const char* nameBox = "Driver name: Input";
constexpr const char* familyBox = "X-Over function: Function: 0:Butterworth, 1:Bessel, 2..4:Tschebyscheff "
                                  "(0.1dB/0.5dB/1db) , 5:LR (only 2 or 4 way)";
constexpr const char* typeBox = "Input 1,2 or 4: X-Over type";
constexpr const char* cutOffBox = "cut-off: Frequency in Hz";
constexpr const char* attenuationBox = "Attentuation in dB: Input dB";
// The two impedance prompts name the frequencies answered just before them, 300 and 3000. The list
// only fits inputs that use those two frequencies.
const std::vector<const char*> bandBoxes = {nameBox,
                                            familyBox,
                                            typeBox,
                                            "Low cut-off: Frequency in Hz",
                                            "Impedance at frequency (Hz): 300: Z (Ohm)",
                                            "high cut-off: Frequncy in Hz",
                                            "Impedanz at frequency (Hz): 3000: Z (Ohm)",
                                            attenuationBox};

// clang-format off
INSTANTIATE_TEST_SUITE_P(CrossoverEditor, CrossoverEditorSchematicNote, ::testing::Values(
    NoteCase{"LowPassSetsBothEdges", {"W18", "0", "2", "2500", "8", "-3"},
             {nameBox, familyBox, typeBox, cutOffBox, "Impedancy at frequency (Hz): 2500: Z (Ohm)", attenuationBox},
             "", "W18", 0, 2, 2500, 2500, 8, 4, -3},
    NoteCase{"HighPassKeepsUpperEdge", {"W18", "5", "1", "2500", "8", "0"},
             {nameBox, familyBox, typeBox, cutOffBox, "Impedancy at frequency (Hz): 2500: Z (Ohm)", attenuationBox},
             "", "W18", 5, 1, 2500, 1000, 8, 4, 0},
    NoteCase{"TypeThreeAsksBothEdges", {"Mitte", "5", "3", "300", "8", "3000", "6", "-2"}, bandBoxes,
             "", "Mitte", 5, 3, 300, 3000, 8, 6, -2},
    NoteCase{"BandPass", {"Mitte", "5", "4", "300", "8", "3000", "6", "-2"}, bandBoxes,
             "", "Mitte", 5, 4, 300, 3000, 8, 6, -2},
    NoteCase{"TypeNoNumber", {"W18", "0", "zwei"}, {nameBox, familyBox, typeBox},
             "X-Over typ wrong. Allowed:1,2,4", "W18", 0, 1, 1000, 1000, 4, 4, -1},
    NoteCase{"TypeAboveAByte", {"W18", "0", "256"}, {nameBox, familyBox, typeBox},
             "X-Over typ wrong. Allowed:1,2,4", "W18", 0, 1, 1000, 1000, 4, 4, -1},
    NoteCase{"FrequencyNotWhole", {"W18", "0", "2", "2500.5"}, {nameBox, familyBox, typeBox, cutOffBox},
             "Input error.", "W18", 0, 2, 1000, 1000, 4, 4, -1},
    NoteCase{"ImpedanceNotWhole", {"W18", "0", "2", "2500", "8,5"},
             {nameBox, familyBox, typeBox, cutOffBox, "Impedancy at frequency (Hz): 2500: Z (Ohm)"},
             "Input error.", "W18", 0, 2, 2500, 1000, 4, 4, -1},
    NoteCase{"FamilyNoNumber", {"W18", "Bessel"}, {nameBox, familyBox},
             "'Bessel' is not a valid integer value", "W18", 1, 1, 1000, 1000, 4, 4, -1},
    NoteCase{"EmptyNameEndsAtOnce", {""}, {nameBox}, "", "alt", 1, 1, 1000, 1000, 4, 4, -1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Undo and the change flag

TEST_F(CrossoverEditorTest, UndoWalksBackEveryEditAndRedoForward)
{
    // The file starts with resistor R1 in cell 2,2 and a cut-off of 2500. Opening it leaves
    // nothing to undo and no change flag.
    FWDocument file = documentWith(Resistor, 10.0f);
    file.basis.fu = 2500;
    editor.openFile(save(QStringLiteral("Start ä.fwd"), file));
    ASSERT_FALSE(editor.Aenderungsflag());

    // The edits run in this order and depend on each other. "cut" takes the coil at 5,2 that
    // "rotate" selected, "paste" puts it at 7,2, "pick up" lifts it from there, and "tune" and
    // "change kind" act on the capacitor at 4,3.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"place C",
         [&] {
             place({4, 3}, FilmCapacitor, typed(QStringLiteral("2.2"), 1));
         }},
        {"place L",
         [&] {
             place({5, 2}, AirCoreInductor, typed(QStringLiteral("0.33")));
         }},
        {"change value",
         [&] {
             editor.setSelectedCell({4, 3});
             picker.answers = {typed(QStringLiteral("3.3"), 1)};
             editor.changeValue();
         }},
        {"rotate",
         [&] {
             editor.setSelectedCell({5, 2});
             editor.Drehen();
         }},
        {"cut", [&] { editor.cut(); }},
        {"paste",
         [&] {
             editor.setSelectedCell({7, 2});
             editor.paste();
         }},
        {"mark",
         [&] {
             shiftClick({2, 2});
         }},
        {"delete marked", [&] { editor.deleteMarked(); }},
        {"polarity", [&] { editor.togglePolarity(); }},
        {"tune",
         [&] {
             editor.setSelectedCell({4, 3});
             editor.stepValue(1, ESeries::E24);
         }},
        {"change kind", [&] { editor.changeKind(ElectrolyticCapacitor); }},
        {"pick up",
         [&] {
             altClick({7, 2});
         }},
        {"drop",
         [&] {
             altClick({9, 2});
         }},
        {"schematic note",
         [&] {
             for (const char* input : {"W18", "0", "2", "3000", "8", "0"})
                 dialogs.queueInput(QString::fromUtf8(input));
             editor.schematicNote();
         }},
    };
    std::vector<QByteArray> saved = {bytes()};
    std::vector<FWDocument> states = {document};
    for (const auto& [name, run] : edits) {
        SCOPED_TRACE(name);
        run();
        // Before the push, `saved` holds one entry more than the number of edits done so far, so
        // the check means that each edit added exactly one undo step.
        EXPECT_EQ(editor.undoStack().count(), static_cast<int>(saved.size()));
        EXPECT_TRUE(editor.Aenderungsflag());
        saved.push_back(bytes());
        states.push_back(document);
    }
    EXPECT_EQ(at(9, 2).kind, AirCoreInductor);
    // 3.6 is one E24 step up from the 3.3 set by "change value".
    EXPECT_EQ(at(4, 3).value, 3.6f);
    EXPECT_TRUE(at(2, 2).isEmpty());
    EXPECT_TRUE(messages(RecordKind::ErrorBox).isEmpty());

    // Undoing edit i must bring back the state recorded before it, both as written bytes and as a
    // document. Only the state right after opening counts as unchanged.
    for (int i = static_cast<int>(edits.size()) - 1; i >= 0; --i) {
        SCOPED_TRACE(edits[i].first);
        editor.undoStack().undo();
        EXPECT_EQ(bytes(), saved[i]);
        EXPECT_TRUE(sameCrossover(document, states[i]));
        EXPECT_EQ(editor.Aenderungsflag(), i != 0);
    }
    // Redo runs until nothing is left, which should give the state after the last edit.
    while (editor.undoStack().canRedo())
        editor.undoStack().redo();
    EXPECT_EQ(bytes(), saved.back());
    EXPECT_TRUE(sameCrossover(document, states.back()));
    EXPECT_TRUE(editor.Aenderungsflag());
}

TEST_F(CrossoverEditorTest, ChangeFlagFollowsTheSavedState)
{
    EXPECT_FALSE(editor.Aenderungsflag());
    ASSERT_TRUE(place({3, 2}, Resistor, typed(QStringLiteral("4.7"))));
    EXPECT_TRUE(editor.Aenderungsflag());
    // The name is given without an extension, and the file can later be opened as `Fläche.fwd`.
    dialogs.queueInput(folder.file(QStringLiteral("Fläche")));
    ASSERT_TRUE(editor.save());
    EXPECT_FALSE(editor.Aenderungsflag());

    editor.togglePolarity();
    EXPECT_TRUE(editor.Aenderungsflag());
    // Undoing back to the saved state clears the flag, and redo sets it again.
    editor.undoStack().undo();
    EXPECT_FALSE(editor.Aenderungsflag());
    editor.undoStack().redo();
    EXPECT_TRUE(editor.Aenderungsflag());

    // No to the unsaved-changes question drops the edit. The next New starts clean.
    dialogs.queueAnswer(Button::No);
    editor.acNewExecute();
    EXPECT_FALSE(editor.Aenderungsflag());
    ASSERT_TRUE(place({3, 2}, Resistor));
    dialogs.queueAnswer(Button::No);
    // Opening after answering No loads the saved 4.7 with an empty undo stack, so the unsaved
    // resistor placed just before is gone.
    editor.openFile(folder.file(QStringLiteral("Fläche.fwd")));
    EXPECT_FALSE(editor.Aenderungsflag());
    EXPECT_EQ(editor.undoStack().count(), 0);
    EXPECT_EQ(at(3, 2).value, 4.7f);

    // Nothing to save: New asks nothing.
    dialogs.clear();
    // With no changes, New shows no question at all.
    editor.acNewExecute();
    EXPECT_TRUE(dialogs.records().empty());
}

// Live tuning

struct StepCase {
    const char* name;
    ESeries series;
    int direction;
    float expected; // from 4.7
};

class CrossoverEditorStep : public CrossoverEditorTest, public ::testing::WithParamInterface<StepCase> {};

// From 4.7 the E24 neighbours are 5.1 and 4.3, the next E12 value up is 5.6, and the E96
// neighbours are 4.75 and 4.64. Each step adds one undo step after the placement.
TEST_P(CrossoverEditorStep, GoesToTheNeighbourInTheSeries)
{
    const StepCase& c = GetParam();
    ASSERT_TRUE(place({3, 2}, Resistor, typed(QStringLiteral("4.7"))));
    EXPECT_TRUE(editor.stepValue(c.direction, c.series));
    EXPECT_EQ(at(3, 2).value, c.expected);
    EXPECT_EQ(editor.undoStack().count(), 2);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CrossoverEditor, CrossoverEditorStep, ::testing::Values(
    StepCase{"E24Up",   ESeries::E24,  1, 5.1f},
    StepCase{"E24Down", ESeries::E24, -1, 4.3f},
    StepCase{"E12Up",   ESeries::E12,  1, 5.6f},
    StepCase{"E96Up",   ESeries::E96,  1, 4.75f},
    StepCase{"E96Down", ESeries::E96, -1, 4.64f}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(CrossoverEditorTest, StepsOfOnePartMergeIntoOneUndoStep)
{
    ASSERT_TRUE(place({3, 2}, Resistor, typed(QStringLiteral("4.7"))));
    ASSERT_TRUE(place({4, 2}, Resistor, typed(QStringLiteral("10"))));
    editor.setSelectedCell({3, 2});
    // In E24, 4.7 goes up to 5.1, 5.6 and 6.2. The three steps merge into one, so the stack holds
    // two placements and one step.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(editor.stepValue(1, ESeries::E24));
    EXPECT_EQ(at(3, 2).value, 6.2f);
    EXPECT_EQ(editor.undoStack().count(), 3);
    editor.undoStack().undo();
    EXPECT_EQ(at(3, 2).value, 4.7f);
    editor.undoStack().redo();
    EXPECT_EQ(at(3, 2).value, 6.2f);

    // Another part in between starts a new step.
    editor.setSelectedCell({4, 2});
    // Stepping the other part and then this one again gives two new steps, 5 in total. The value
    // here goes down from 6.2 to 5.6.
    editor.stepValue(-1, ESeries::E24);
    editor.setSelectedCell({3, 2});
    editor.stepValue(-1, ESeries::E24);
    EXPECT_EQ(editor.undoStack().count(), 5);

    // Up and down again from a saved state leaves nothing to undo and nothing to save.
    dialogs.queueInput(folder.file(QStringLiteral("Tuning.fwd")));
    ASSERT_TRUE(editor.save());
    // Up to 6.2 and back to 5.6 from the saved state ends equal to the file, so there is no change
    // flag.
    editor.stepValue(1, ESeries::E24);
    editor.stepValue(-1, ESeries::E24);
    EXPECT_EQ(at(3, 2).value, 5.6f);
    EXPECT_FALSE(editor.Aenderungsflag());

    editor.setSelectedCell({8, 5});
    // Cell 8,5 is empty, so there is nothing to step and the call returns false.
    EXPECT_FALSE(editor.stepValue(1, ESeries::E24));
}

// Files

TEST_F(CrossoverEditorTest, SaveAddsTheExtensionAndSavingAgainGivesTheSameBytes)
{
    // A labelled edit of the whole document that runs as one undo step. It sets the design figures
    // and the impedance table before any part is placed.
    editor.edit(QStringLiteral("Set up"), [](FWDocument& d) {
        d.basis.fu = 2500;
        d.basis.Zu = 8;
        d.basis.Lsp_Name = QStringLiteral("Hochtöner ½ Zoll");
        d.filterTypeByte = 1;
        d.simu.fillImpedanceTableDefaults();
    });
    ASSERT_TRUE(
        place({3, 1}, FilmCapacitor, typed(QStringLiteral("6.8"), 0, QStringLiteral("MKP 6,8 µF Größe ½"))));
    ASSERT_TRUE(place({4, 2}, AirCoreInductor, typed(QStringLiteral("0.47"), 1)));

    const QString path = folder.file(QStringLiteral("Weiche ä.fwd"));
    // The name is typed without ".fwd", and the expected `path` has it added. The only save dialog
    // has the caption "Audio filter".
    dialogs.queueInput(folder.file(QStringLiteral("Weiche ä")));
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(messages(RecordKind::FileChoice), QStringList{QStringLiteral("Audio filter")});
    EXPECT_EQ(editor.CrossoverFileName(), path);
    EXPECT_EQ(editor.caption(), "X-Over: Weiche ä.fwd");
    EXPECT_FALSE(editor.Aenderungsflag());
    const QByteArray first = readBytes(path);
    ASSERT_FALSE(first.isEmpty());

    editor.acNewExecute();
    EXPECT_TRUE(at(3, 1).isEmpty());
    ASSERT_TRUE(editor.ZeigeDatei(path));
    EXPECT_EQ(at(3, 1).note, "MKP 6,8 µF Größe ½");
    // After reopening, the known name is used without asking again (still one file dialog). The
    // bytes must match the first save, so the non-ASCII note and name survive writing and reading.
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(messages(RecordKind::FileChoice).size(), 1);
    EXPECT_EQ(readBytes(path), first);
    EXPECT_TRUE(messages(RecordKind::ErrorBox).isEmpty());
}

TEST_F(CrossoverEditorTest, EmptySaveNameIsReportedAndNothingWritten)
{
    ASSERT_TRUE(place({3, 2}, Resistor));
    const struct {
        const char* name;
        std::function<bool()> save;
        const char* typed;
        const char* message;
    } cases[] = {
        {"Save", [&] { return editor.save(); }, "", "Error saving crossover file \n"},
        {"SaveAs", [&] { return editor.saveAs(); }, "  ", "Error saving crossover file \n  "},
        {"QuestionSave", [&] { return editor.Speichern1Click(); }, "", "Issue saving crossover file \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        dialogs.queueInput(QString::fromUtf8(c.typed));
        EXPECT_FALSE(c.save());
        EXPECT_EQ(messages(RecordKind::ErrorBox), QStringList{QString::fromUtf8(c.message)});

        // A cancelled dialog does nothing at all.
        dialogs.clear();
        // Cancelling shows no error, keeps the change flag and sets no file name.
        dialogs.queueCancelledInput();
        EXPECT_FALSE(c.save());
        EXPECT_TRUE(messages(RecordKind::ErrorBox).isEmpty());
        EXPECT_TRUE(editor.Aenderungsflag());
        EXPECT_TRUE(editor.CrossoverFileName().isEmpty());
    }
    // Neither the error nor the cancel case may leave any file in the folder.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// The unsaved-changes question before New, Open and the end of the run.
enum class Operation { New, OpenRecent, ConfirmDrop };

struct AnswerCase {
    const char* name;
    Button answer;
    // true: the save dialog is answered with file A. false: it is cancelled. nullopt: the
    // question's answer opens no save dialog.
    std::optional<bool> saveDialogAnswered; // nullopt: no save dialog
    bool proceeds;
    bool saves;
};

std::string unsavedCaseName(const ::testing::TestParamInfo<std::tuple<Operation, AnswerCase>>& info)
{
    static const char* const operations[] = {"New", "OpenRecent", "ConfirmDrop"};
    // The name array is indexed by the enum's order, so a new `Operation` needs its name added at
    // the same place.
    return std::string(operations[static_cast<int>(std::get<0>(info.param))]) + std::get<1>(info.param).name;
}

class CrossoverEditorUnsaved : public CrossoverEditorTest,
                               public ::testing::WithParamInterface<std::tuple<Operation, AnswerCase>> {};

TEST_P(CrossoverEditorUnsaved, QuestionDecidesWhetherTheChangesAreSavedDroppedOrKept)
{
    const auto [operation, c] = GetParam();
    const QString fileA = save(QStringLiteral("Weiche A.fwd"), documentWith(Resistor, 10.0f));
    const QString fileB = save(QStringLiteral("Weiche B.fwd"), documentWith(AirCoreInductor, 0.33f));
    const QByteArray originalA = readBytes(fileA);
    editor.openFile(fileA);
    // The document now differs from file A by a capacitor at 4,3. `edited` holds the bytes that a
    // save would write.
    ASSERT_TRUE(place({4, 3}, FilmCapacitor, typed(QStringLiteral("2.2"))));
    const QByteArray edited = bytes();
    dialogs.clear();

    dialogs.queueAnswer(c.answer);
    // An empty optional compares unequal to both true and false, so nothing is queued for the No
    // and Cancel answers.
    if (c.saveDialogAnswered == true)
        dialogs.queueInput(fileA);
    else if (c.saveDialogAnswered == false)
        dialogs.queueCancelledInput();
    bool confirmed = false;
    switch (operation) {
    case Operation::New:
        editor.acNewExecute();
        break;
    case Operation::OpenRecent:
        editor.openFile(fileB);
        break;
    case Operation::ConfirmDrop:
        confirmed = editor.confirmDropChanges();
        break;
    }

    ASSERT_FALSE(dialogs.records().empty());
    const auto& question = dialogs.records()[0];
    EXPECT_EQ(question.kind, RecordKind::Confirmation);
    // The question names the file being edited, not the one about to be opened.
    EXPECT_EQ(question.text, "X-Over file not saved! Do you want to save it? " + fileA);
    EXPECT_EQ(question.buttons, UserDialogs::Buttons(Button::Yes) | Button::No | Button::Cancel);
    // File A on disk changes only when the answer is Yes and the save dialog is answered.
    EXPECT_EQ(readBytes(fileA), c.saves ? edited : originalA);
    EXPECT_TRUE(messages(RecordKind::ErrorBox).isEmpty());

    if (operation == Operation::ConfirmDrop) {
        EXPECT_EQ(confirmed, c.proceeds);
        // `confirmDropChanges` leaves the document as it is: the capacitor stays in every case,
        // and only a save clears the flag.
        EXPECT_EQ(editor.Aenderungsflag(), !c.saves);
        EXPECT_EQ(at(4, 3).kind, FilmCapacitor);
        return;
    }
    // Cancel, or Yes with the save dialog cancelled, keeps file A open with both the file's
    // resistor and the unsaved capacitor.
    if (!c.proceeds) {
        EXPECT_EQ(editor.CrossoverFileName(), fileA);
        EXPECT_EQ(at(4, 3).kind, FilmCapacitor);
        EXPECT_EQ(at(2, 2).kind, Resistor);
        EXPECT_TRUE(editor.Aenderungsflag());
        return;
    }
    EXPECT_FALSE(editor.Aenderungsflag());
    EXPECT_TRUE(at(4, 3).isEmpty());
    // New clears the grid, the file name and the caption down to "X-Over: ", while Open shows file
    // B's inductor in cell 2,2.
    if (operation == Operation::New) {
        EXPECT_TRUE(editor.CrossoverFileName().isEmpty());
        EXPECT_TRUE(at(2, 2).isEmpty());
        EXPECT_EQ(editor.caption(), "X-Over: ");
    } else {
        EXPECT_EQ(editor.CrossoverFileName(), fileB);
        EXPECT_EQ(at(2, 2).kind, AirCoreInductor);
    }
}

// clang-format off
const AnswerCase answerCases[] = {
    //         name                  answer          save dialog   proceeds saves
    AnswerCase{"Yes",                Button::Yes,    true,         true,    true},
    AnswerCase{"No",                 Button::No,     std::nullopt, true,    false},
    AnswerCase{"Cancel",             Button::Cancel, std::nullopt, false,   false},
    AnswerCase{"YesDialogCancelled", Button::Yes,    false,        false,   false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(CrossoverEditor, CrossoverEditorUnsaved,
                         ::testing::Combine(::testing::Values(Operation::New, Operation::OpenRecent,
                                                              Operation::ConfirmDrop),
                                            ::testing::ValuesIn(answerCases)),
                         unsavedCaseName);

TEST_F(CrossoverEditorTest, RecentFilesNewestFirstAtMostEightWithoutDuplicates)
{
    QStringList files;
    // Ten files are opened in turn. The list keeps the last eight, newest first: indexes 9 down to
    // 2.
    for (int i = 1; i <= 10; ++i) {
        files << save(QStringLiteral("Weiche %1 ö.fwd").arg(i), documentWith(Resistor, float(i)));
        editor.openFile(files.last());
    }
    QStringList expected;
    for (int i = 9; i >= 2; --i)
        expected << files[i];
    EXPECT_EQ(editor.recentFiles(), expected);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(config.fwEditor.Recent[i], expected[i]) << i;

    // Reopening a listed file moves it to the front without a second entry.
    editor.openFile(files[4]);
    expected.removeAll(files[4]);
    expected.prepend(files[4]);
    EXPECT_EQ(editor.recentFiles(), expected);

    dialogs.queueInput(files[0]);
    // Saving under a name no longer in the list puts it first and pushes out the oldest entry,
    // files[2]. The settings' `Recent` mirrors the list in the same order.
    ASSERT_TRUE(editor.saveAs());
    expected.removeLast();
    expected.prepend(files[0]);
    EXPECT_EQ(editor.recentFiles(), expected);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(config.fwEditor.Recent[i], expected[i]) << i;
}

// Project link

class CrossoverEditorProjectTest : public CrossoverEditorTest {
protected:
    CrossoverEditorProjectTest()
    {
        // Way 2 is current and starts with "alt.fwd", so a test can see whether the editor wrote a
        // new entry. `refreshes` counts calls of the project-changed callback.
        project.currentWay = 2;
        project.ways[2].FWDatei = QStringLiteral("alt.fwd");
        CrossoverEditorLinks links;
        links.project = &project;
        links.projectCrossoverChanged = [this] { ++refreshes; };
        editor.setLinks(links);
        editor.setEditorMode(QStringLiteral("x"));
    }
    // A saved crossover in `subfolder` of the test folder ("" for the crossover directory).
    QString savedCrossover(const QString& subfolder, const QString& name)
    {
        // `folder.file(subfolder)` gives the path of the subfolder, and `mkpath` creates it before
        // the save dialog is answered with a file inside it.
        const QString dir = subfolder.isEmpty() ? folder.path() : folder.file(subfolder);
        QDir().mkpath(dir);
        dialogs.queueInput(dir + QLatin1Char('/') + name);
        EXPECT_TRUE(editor.saveAs());
        // Resetting the change mark, the counter and the records makes later checks see only the
        // step under test.
        project.changed = false;
        refreshes = 0;
        dialogs.clear();
        return dir + QLatin1Char('/') + name;
    }

    ProjectDocument project;
    int refreshes = 0;
};

TEST_F(CrossoverEditorProjectTest, OnlyTheQuestionsSaveStoresTheFileInTheProjectWay)
{
    const QString path = savedCrossover(QString(), QStringLiteral("Weg 2.fwd"));
    // A plain Save As leaves the project way untouched.
    EXPECT_EQ(project.ways[2].FWDatei, "alt.fwd");
    const struct {
        const char* name;
        const char* mode;
        bool question;
        bool stored;
    } cases[] = {
        {"QuestionSaveInProjectWay", "x", true, true},
        {"SaveInProjectWay", "x", false, false},
        {"QuestionSaveOutsideProject", "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project.ways[2].FWDatei = QStringLiteral("alt.fwd");
        project.changed = false;
        editor.setEditorMode(QString::fromLatin1(c.mode));
        // Each case starts with an unsaved change, so every save really writes.
        editor.togglePolarity();
        if (c.question)
            dialogs.queueInput(path);
        EXPECT_TRUE(c.question ? editor.Speichern1Click() : editor.save());
        EXPECT_FALSE(editor.Aenderungsflag());
        // Only the question-save in editor mode "x" writes the path into way 2 and marks the
        // project changed. A plain save, or an empty mode, leaves "alt.fwd".
        EXPECT_EQ(project.ways[2].FWDatei, c.stored ? path : QStringLiteral("alt.fwd"));
        EXPECT_EQ(project.changed, c.stored);
    }
    EXPECT_TRUE(messages(RecordKind::ErrorBox).isEmpty());
}

TEST_F(CrossoverEditorProjectTest, TransferNeedsASavedFile)
{
    // With no file name yet, transfer shows only the Information box. It changes nothing and keeps
    // mode "x".
    editor.acTransfer2ProjectExecute();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Save first the filter in a file. Press afterwards the button again")});
    EXPECT_EQ(dialogs.records()[0].kind, RecordKind::Information);
    EXPECT_EQ(project.ways[2].FWDatei, "alt.fwd");
    EXPECT_FALSE(project.changed);
    EXPECT_EQ(editor.EditorMode(), "x");
}

TEST_F(CrossoverEditorProjectTest, TransferOfTheWaysOwnFileChangesNothing)
{
    const QString path = savedCrossover(QString(), QStringLiteral("Weg 2.fwd"));
    // The stored entry has another folder but the same file name as the saved path.
    project.ways[2].FWDatei = QStringLiteral("C:\\Weichen\\Weg 2.fwd");
    editor.setEditorMode(QStringLiteral("x"));
    // The transfer is reported as already in the project. The entry is not rewritten and the
    // project is not marked changed, yet the refresh callback still runs once and mode "x" stays.
    editor.acTransfer2ProjectExecute();
    EXPECT_EQ(dialogs.texts(), QStringList{"File already in project: " + path});
    EXPECT_EQ(dialogs.records()[0].kind, RecordKind::Information);
    EXPECT_EQ(project.ways[2].FWDatei, "C:\\Weichen\\Weg 2.fwd");
    EXPECT_FALSE(project.changed);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(editor.EditorMode(), "x");
}

TEST_F(CrossoverEditorProjectTest, TransferOfAMissingFileIsReported)
{
    const QString path = savedCrossover(QString(), QStringLiteral("Weg.fwd"));
    // The editor still knows this path, but the file is gone.
    ASSERT_TRUE(QFile::remove(path));
    editor.setEditorMode(QStringLiteral("x"));
    editor.acTransfer2ProjectExecute();
    EXPECT_EQ(messages(RecordKind::ErrorBox), QStringList{"File not exist: " + path});
    EXPECT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(project.ways[2].FWDatei, "alt.fwd");
    EXPECT_FALSE(project.changed);
    // A missing file gives only the error box and leaves way 2 and the project unchanged, while
    // the mode is cleared.
    EXPECT_TRUE(editor.EditorMode().isEmpty());
}

TEST_F(CrossoverEditorProjectTest, TransferStoresABareNameOnlyForTheKnownFolders)
{
    const struct {
        const char* name;
        const char* subfolder;
        bool projectFolder;
        Button answer;
        bool bare; // else the full name
        bool changed;
    } cases[] = {
        {"CrossoverDirectory", "", false, Button::Yes, true, true},
        {"ProjectFolder", "Projekt ö", true, Button::Yes, true, true},
        {"ElsewhereFullName", "Andere Weichen", false, Button::Yes, false, true},
        {"AnsweredNo", "", false, Button::No, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The project folder is given with a trailing '/', or empty when the case does not use
        // one.
        project.folder =
            c.projectFolder ? folder.file(QString::fromUtf8(c.subfolder)) + QLatin1Char('/') : QString();
        const QString path = savedCrossover(QString::fromUtf8(c.subfolder), QStringLiteral("Hochton ß.fwd"));
        project.ways[2].FWDatei = QStringLiteral("alt.fwd");
        editor.setEditorMode(QStringLiteral("x"));
        dialogs.queueAnswer(c.answer);
        editor.acTransfer2ProjectExecute();
        ASSERT_EQ(dialogs.records().size(), 1u);
        EXPECT_EQ(dialogs.records()[0].kind, RecordKind::Confirmation);
        EXPECT_EQ(dialogs.records()[0].text, "Transfer audio crossover to project: " + path + " Channel: 2?");
        const QString expected = c.answer == Button::No ? QStringLiteral("alt.fwd")
                                 : c.bare               ? QStringLiteral("Hochton ß.fwd")
                                                        : path;
        // Yes stores the bare file name when the file is in the crossover folder or the project
        // folder, and the full path otherwise. No keeps "alt.fwd".
        EXPECT_EQ(project.ways[2].FWDatei, expected);
        EXPECT_EQ(project.changed, c.changed);
        // The refresh callback runs only when the entry changed. The mode is cleared in every
        // case, whatever the answer.
        EXPECT_EQ(refreshes, c.changed ? 1 : 0);
        EXPECT_TRUE(editor.EditorMode().isEmpty());
    }
}

} // namespace
