/*
 * Edits a crossover document, a grid of parts addressed by column and row, and keeps every change
 * undoable. Each edit copies the whole document, changes m_document in place, and hands the copy
 * to commit. commit pushes a CrossoverDocumentEdit holding the before and after snapshots only
 * when sameCrossover finds a difference. A held part (m_moveBuffer) lives outside the document for
 * pick-up, cut and paste. ZeigeBauteile renumbers and relabels the grid after structural changes.
 * Opening, saving with pricing and handing the file to the project's current way share the file
 * name, caption, clean state and recent list.
 */
#include "crossover/crossover_editor.h"

#include "crossover/crossover_editor_texts.h"
#include "crossover/filter_design.h"
#include "crossover/fw_file.h"
#include "crossover/realizer.h"
#include "project/project_document.h"
#include "shell/app_config.h"
#include "shell/language_texts.h"
#include "shell/number_text.h"
#include "shell/recent_files.h"
#include "shell/path_helpers.h"
#include "shell/shell_window_texts.h"
#include "shell/text_helpers.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

// Pixels per grid cell; the centre of cell (c, r) is at (c * cell, r * cell), as ZeigeBauteile
// stores it and cellAtDrawingPoint tests it.
constexpr int cell = FWArray::cellPixels;
constexpr int hitDistance = 15; // a click counts for a cell less than this far from its centre
// QUndoStack merges consecutive commands only when their ids are equal; tuning steps use 1000 plus
// a cell index, driver-model fields 2000 plus the field id, so each cell and each field merges
// only with itself.
constexpr int tuneMergeBase = 1000;
constexpr int driverModelMergeBase = 2000;

// Compares what the file stores of a cell; x, y and label are left out because ZeigeBauteile
// derives them from the cell and the number.
bool sameCell(const TFWBauteil& a, const TFWBauteil& b)
{
    return a.kind == b.kind && a.number == b.number && a.value == b.value && a.value2 == b.value2 &&
           a.unit == b.unit && a.orientation == b.orientation && a.note == b.note && a.marking == b.marking &&
           a.networkPosition == b.networkPosition;
}

bool sameBasis(const TFWBasis& a, const TFWBasis& b)
{
    return a.fo == b.fo && a.fu == b.fu && a.Zo == b.Zo && a.Zu == b.Zu && a.db == b.db &&
           a.Lsp_Name == b.Lsp_Name && a.Preis == b.Preis && a.Polung == b.Polung && a.Filterart == b.Filterart &&
           a.Filtertyp == b.Filtertyp && a.FilterOrdnungdB == b.FilterOrdnungdB;
}

// Compares the scalar settings first, then every one of the tableRows rows of the impedance table.
bool sameDriverModel(const DriverModelSettings& a, const DriverModelSettings& b)
{
    if (a.R != b.R || a.Re != b.Re || a.Qms != b.Qms || a.Zres != b.Zres || a.fres != b.fres || a.SPL != b.SPL ||
        a.model != b.model || a.frdFile != b.frdFile || a.zmaFile != b.zmaFile ||
        a.minimumPhase != b.minimumPhase || a.levelDb != b.levelDb || a.offsetMm != b.offsetMm)
        return false;
    for (int r = 0; r < DriverModelSettings::tableRows; ++r) {
        if (a.impedanceTable[r].frequency != b.impedanceTable[r].frequency ||
            a.impedanceTable[r].impedance != b.impedanceTable[r].impedance)
            return false;
    }
    return true;
}

// The message a number text that no convention reads ends an operation with.
QString conversionError(const QString& text, bool integer)
{
    return QLatin1Char('\'') + text + (integer ? QStringLiteral("' is not a valid integer value")
                                               : QStringLiteral("' is not a valid floating point value"));
}

// Surrounding spaces are allowed (" 12 " gives 12); a decimal such as "12.5" or an empty text
// fails toInt and gives nullopt.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Rounds to the nearest whole Hz, halves away from zero: 99.5 gives "100".
QString roundedHz(float hz)
{
    return QString::number(std::lround(hz));
}

QString valueText(double value, int decimals)
{
    return formatFixed(value, 15, decimals);
}

// The ladder position of a part placed by hand into a cell that never had one: lying (0°, 180°)
// it is a series branch, standing (90°, 270°) a shunt branch; counting the filter's branches from
// the left, the first series branch is position 1 and the first shunt branch 2, a series branch
// right of a shunt branch 3 and a shunt branch right of that 4. Parts of one column share their
// branch.
NetworkPosition autoNetworkPosition(const FWArray& grid, int column, quint8 orientation)
{
    // Only columns left of `column` count, and only filter parts (kinds 10..14) whose position is
    // already 1..4.
    int leftmost = 0; // the highest filter position of the columns to the left
    for (int c = 1; c < column; ++c) {
        for (int r = 1; r <= FWArray::rows; ++r) {
            const TFWBauteil& part = grid.at(c, r);
            if (part.kind >= 10 && part.kind <= 14 && part.networkPosition >= 1 && part.networkPosition <= 4)
                leftmost = std::max<int>(leftmost, part.networkPosition);
        }
    }
    // Worked cases: nothing to the left gives series 1 or shunt 2; a shunt at 2 on the left gives
    // series 3 but still shunt 2; a series at 3 on the left gives shunt 4.
    const bool series = orientation % 2 == 0;
    if (series)
        return leftmost >= 2 ? 3 : 1;
    return leftmost >= 3 ? 4 : 2;
}

// Kinds 10..14 are the filter parts that carry values; runPicker, changeKind and stepValue use the
// same range.
bool takesAutoPosition(const TFWBauteil& part)
{
    return part.kind >= 10 && part.kind <= 14;
}

} // namespace

// One edit of the document: the state before and after it. Steps of live tuning and of the
// driver model's fields merge with the step before when they touch the same thing.
class CrossoverDocumentEdit : public QUndoCommand {
public:
    CrossoverDocumentEdit(CrossoverEditor& editor, const QString& name, FWDocument before, FWDocument after,
                          int mergeId)
        : QUndoCommand(name), m_editor(editor), m_before(std::move(before)), m_after(std::move(after)),
          m_mergeId(mergeId)
    {
    }

    // Neither undo nor redo emits documentChanged itself; the indexChanged connection made in the
    // constructor does that.
    void undo() override
    {
        m_editor.restore(m_before);
        m_editor.emptyHand();
    }
    void redo() override
    {
        // The first redo is the push of an edit already made.
        if (m_applied) {
            m_editor.restore(m_after);
            m_editor.emptyHand();
        }
        m_applied = true;
    }
    // An id of -1 never merges in QUndoStack.
    int id() const override { return m_mergeId; }
    // Keeps its own before state and takes the newer after state, so a run of steps on one cell or
    // field is one undo step; a run that ends where it began becomes obsolete and the stack drops
    // it.
    bool mergeWith(const QUndoCommand* other) override
    {
        if (other->id() != id())
            return false;
        m_after = static_cast<const CrossoverDocumentEdit*>(other)->m_after;
        setObsolete(sameCrossover(m_before, m_after));
        return true;
    }

private:
    CrossoverEditor& m_editor;
    FWDocument m_before;
    FWDocument m_after;
    int m_mergeId;
    bool m_applied = false;
};

// commit uses this to skip edits that changed nothing; the held part and the selection are not
// part of the comparison.
bool sameCrossover(const FWDocument& a, const FWDocument& b)
{
    if (!sameBasis(a.basis, b.basis) || a.filterTypeByte != b.filterTypeByte || !sameDriverModel(a.simu, b.simu))
        return false;
    for (int c = 1; c <= FWArray::columns; ++c) {
        for (int r = 1; r <= FWArray::rows; ++r) {
            if (!sameCell(a.grid.at(c, r), b.grid.at(c, r)))
                return false;
        }
    }
    return true;
}

// Kinds 10..19 give their kind's prefix followed by the number (a part numbered 3 shows prefix +
// "3"); kinds 1..9 give "Lsp"; anything else gives empty.
QString cellLabel(const TFWBauteil& part)
{
    if (part.kind >= 10 && part.kind <= 19)
        return labelPrefixOf(part.kind) + QString::number(part.number);
    if (part.kind >= 1 && part.kind <= 9)
        return QStringLiteral("Lsp");
    return QString();
}

CrossoverEditor::CrossoverEditor(FWDocument& document, AppConfig& config, UserDialogs& dialogs, QObject* parent)
    : QObject(parent), m_document(document), m_config(config), m_dialogs(dialogs)
{
    m_caption = GetText(texts::XOverCaption);
    // Every move of the undo index (push, undo, redo, clear) is reported as a document change.
    connect(&m_undo, &QUndoStack::indexChanged, this, [this] { Q_EMIT documentChanged(); });
}

CrossoverEditor::~CrossoverEditor()
{
    // The stack empties itself as it goes and says so; nobody may listen any more.
    m_undo.disconnect();
}

void CrossoverEditor::setTool(quint8 kind)
{
    m_tool = kind;
    Q_EMIT toolChanged(kind);
}

void CrossoverEditor::setSelectedCell(CellRef cell)
{
    // An invalid cell or the cell already selected is ignored, so selectionChanged fires only on a
    // real change.
    if (!cell.isValid() || cell == m_selected)
        return;
    m_selected = cell;
    Q_EMIT selectionChanged();
}

std::optional<CellRef> CrossoverEditor::cellAtDrawingPoint(QPointF point)
{
    const int x = static_cast<int>(std::floor(point.x()));
    const int y = static_cast<int>(std::floor(point.y()));
    // The guessed cell is clamped, then a window of five columns by five rows around it is
    // searched; window cells off the grid are skipped.
    const int c0 = std::clamp(x / cell, 3, 11);
    const int r0 = std::clamp(y / cell, 3, 4);
    for (int c = c0 - 2; c <= c0 + 2; ++c) {
        for (int r = r0 - 2; r <= r0 + 2; ++r) {
            if (c < 1 || c > FWArray::columns || r < 1 || r > FWArray::rows)
                continue;
            // The first cell in column-then-row order whose centre lies within 15 px on both axes
            // wins. Example: x = 5 * cell + 10 lies 10 px from column 5's centre, so column 5 is
            // hit.
            if (std::abs(point.x() - c * cell) < hitDistance && std::abs(point.y() - r * cell) < hitDistance)
                return CellRef{c, r};
        }
    }
    return std::nullopt;
}

CellRef CrossoverEditor::cellUnderPointer(QPointF point)
{
    // The result is not checked against the grid; click rejects invalid cells itself.
    return CellRef{static_cast<int>(std::floor((point.x() + 20) / cell)),
                   static_cast<int>(std::floor((point.y() + 20) / cell))};
}

// Undo and redo put back the parts as they were, the held one included: the hand empties.
void CrossoverEditor::emptyHand()
{
    // With nothing held there is no signal.
    if (!holdsPart())
        return;
    m_moveBuffer = TFWBauteil{};
    Q_EMIT moveBufferChanged(false);
}

void CrossoverEditor::restore(const FWDocument& state)
{
    m_document = state;
    // The usage masks must match the restored grid before any number is allocated again.
    m_document.rebuildNumberMasks();
}

void CrossoverEditor::commit(const QString& name, const FWDocument& before, int mergeId)
{
    // Masks are rebuilt from the grid before comparing, so the next allocation sees this edit's
    // parts.
    m_document.rebuildNumberMasks();
    // An edit that changed nothing pushes no undo step, but views are still told to refresh.
    if (sameCrossover(before, m_document)) {
        Q_EMIT documentChanged();
        return;
    }
    m_undo.push(new CrossoverDocumentEdit(*this, name, before, m_document, mergeId));
    Q_EMIT documentChanged();
}

void CrossoverEditor::edit(const QString& name, const std::function<void(FWDocument&)>& change)
{
    // Callers' lambdas often change references into m_document.grid directly rather than use the
    // parameter; that works because change is given m_document itself.
    const FWDocument before = m_document;
    change(m_document);
    commit(name, before);
}

void CrossoverEditor::ZeigeBauteile()
{
    m_document.rebuildNumberMasks();
    // First pass: pixel positions, plus a number for each numbered-group part still at 0. A failed
    // allocation leaves the part at 0.
    for (int c = 1; c <= FWArray::columns; ++c) {
        for (int r = 1; r <= FWArray::rows; ++r) {
            TFWBauteil& part = m_document.grid.at(c, r);
            part.x = static_cast<quint16>(c * cell);
            part.y = static_cast<quint16>(r * cell);
            if (part.isEmpty() || part.number != 0 || !numberGroupOf(part.kind))
                continue;
            if (const auto number = m_document.allocateNumber(part.kind, m_dialogs))
                part.number = *number;
        }
    }
    // Labels come in a second pass so they show the final numbers; only kinds 10..19 get one here,
    // so loudspeakers keep an empty label.
    for (int c = 1; c <= FWArray::columns; ++c) {
        for (int r = 1; r <= FWArray::rows; ++r) {
            TFWBauteil& part = m_document.grid.at(c, r);
            part.label = part.kind >= 10 && part.kind <= 19 ? cellLabel(part) : QString();
        }
    }
}

void CrossoverEditor::click(CellRef target, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (!target.isValid())
        return;
    // Only Alt, Shift and Control count; the checks below need exactly one of them or none.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier);
    TFWBauteil& part = m_document.grid.at(target.column, target.row);
    if (button == Qt::RightButton) {
        setSelectedCell(target);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // Alt click puts the held part down, or picks up the cell's part when nothing is held; either
    // way it is one undo step.
    if (mods == Qt::AltModifier) {
        const FWDocument before = m_document;
        if (holdsPart()) {
            putHeldPart(part, target, m_moveBuffer);
            m_moveBuffer = TFWBauteil{};
            ZeigeBauteile();
            commit(tr("Move part"), before);
            Q_EMIT moveBufferChanged(false);
        } else {
            m_moveBuffer = part;
            part.kind = PartKind::Empty;
            ZeigeBauteile();
            commit(tr("Pick up part"), before);
            // Picking up an empty cell leaves the document unchanged, so no undo step is pushed,
            // and the signal reports whatever is actually held.
            Q_EMIT moveBufferChanged(holdsPart());
        }
        return;
    }
    if (mods == Qt::ShiftModifier) {
        // Shift toggles only bit 0 of marking, the bit that deleteMarked and clearMarks use.
        edit(tr("Mark part"), [&](FWDocument&) { part.marking = (part.marking & 1) ? part.marking & ~1 : part.marking | 1; });
        return;
    }
    if (mods != Qt::NoModifier)
        return;
    // Replacing a part of another kind needs a yes; the same kind goes on to NeuesBauteil, which
    // reports SameObject.
    if (!part.isEmpty() && part.kind != m_tool) {
        const QString question = GetText(texts::ReplaceComponent) + QStringLiteral(" <") + labelPrefixOf(part.kind) +
                                 QString::number(part.number) + QStringLiteral("> ") + GetText(texts::ReplaceWith) +
                                 QStringLiteral(" <") + labelPrefixOf(m_tool) + QStringLiteral(">?");
        if (!m_dialogs.askYesNo(question))
            return;
    }
    NeuesBauteil(target);
}

bool CrossoverEditor::NeuesBauteil(CellRef target)
{
    TFWBauteil& part = m_document.grid.at(target.column, target.row);
    if (part.kind == m_tool) {
        m_dialogs.showErrorBox(GetText(texts::SameObject));
        return false;
    }
    const FWDocument before = m_document;
    // Order: free the old number, take one for the new kind, run the picker on a copy, and only
    // then write; any failure restores the snapshot, which rebuilds the masks and so takes back
    // the freed number.
    if (!part.isEmpty())
        m_document.releaseNumber(part.kind, part.number);
    const auto number = m_document.allocateNumber(m_tool, m_dialogs);
    if (!number) {
        restore(before);
        return false;
    }
    // Starting from a copy keeps the fields not reset here, such as networkPosition; the old note
    // returns when the picker leaves none.
    TFWBauteil placed = part;
    placed.kind = m_tool;
    placed.number = *number;
    placed.value = 0;
    placed.value2 = 0;
    placed.orientation = 0;
    placed.note.clear();
    placed.marking = 0;
    if (!runPicker(placed, m_tool, true)) {
        restore(before);
        return false;
    }
    if (placed.note.isEmpty())
        placed.note = part.note;
    placed.unit = unitTextOf(m_tool);
    // A position the cell already has is kept; otherwise it is derived from the parts to the left.
    if (placed.networkPosition == 0 && takesAutoPosition(placed))
        placed.networkPosition = autoNetworkPosition(m_document.grid, target.column, placed.orientation);
    part = placed;
    m_selected = target;
    ZeigeBauteile();
    commit(tr("Place %1").arg(cellLabel(part).isEmpty() ? labelPrefixOf(m_tool) : cellLabel(part)), before);
    // Emitted directly, because m_selected was set without setSelectedCell and may be the same
    // cell.
    Q_EMIT selectionChanged();
    return true;
}

// The picker step on `part` (a copy of the cell): value, second value, note and orientation as the
// user leaves them. False when a value text could not be read (reported).
bool CrossoverEditor::runPicker(TFWBauteil& part, quint8 kind, bool placing)
{
    PartPickerRequest request;
    request.kind = kind;
    request.orientation = part.orientation;
    // Filter parts get their first value with 2 decimals and their second with 0; a T-piece gets
    // only a title.
    if (kind >= 10 && kind <= 14) {
        request.valueCaption = unitTextOf(kind);
        request.title = labelPrefixOf(kind) + QString::number(part.number);
        request.value = valueText(part.value, 2);
        request.secondValue = valueText(part.value2, 0);
    } else if (kind == PartKind::TPiece) {
        request.title = GetText(QStringLiteral("Value "), 913) + QStringLiteral("T-piece") + QString::number(part.number) +
                        QStringLiteral(" in ");
    }
    // With no picker, the part keeps the values reset by the caller and its orientation.
    if (!m_picker)
        return true;
    const PartPickerAnswer answer = m_picker->pick(request);
    // An empty value answer changes neither values nor note, only the orientation; an empty second
    // value counts as 0.
    if (!answer.value.isEmpty()) {
        const auto value = readNumber(answer.value, 2);
        if (!value) {
            m_dialogs.showErrorBox(conversionError(answer.value, false));
            return false;
        }
        const QString secondText = answer.secondValue.trimmed().isEmpty() ? QStringLiteral("0") : answer.secondValue;
        const auto second = readNumber(secondText, 2);
        if (!second) {
            m_dialogs.showErrorBox(conversionError(answer.secondValue, false));
            return false;
        }
        part.value = static_cast<float>(*value);
        part.value2 = static_cast<float>(*second);
        if (!answer.articleText.isEmpty()) {
            // When placing, or when there is no note yet, the article text becomes the note
            // silently, cut to maxNoteLength; a different existing note is replaced only after a
            // yes.
            if (placing || part.note.isEmpty()) {
                part.note = answer.articleText.left(TFWBauteil::maxNoteLength);
            } else if (part.note != answer.articleText) {
                const QString question = GetText(texts::TakeOverNote) + QLatin1Char('\n') + GetText(texts::NoteCurrent) +
                                         part.note + QLatin1Char('\n') + GetText(texts::NoteNew) + answer.articleText;
                if (m_dialogs.askYesNo(question))
                    part.note = answer.articleText.left(TFWBauteil::maxNoteLength);
            }
        }
    }
    // Out-of-range answers are pulled to 0..3; 5 becomes 3.
    part.orientation = static_cast<quint8>(std::clamp(answer.orientation, 0, 3));
    return true;
}

quint8 CrossoverEditor::SetzeBauteil(CellRef target, quint8 kind, quint8 orientation)
{
    // Places through the free function only; no undo step is made here.
    return ::SetzeBauteil(m_document, target.column, target.row, kind, orientation, m_dialogs);
}

void CrossoverEditor::clearCell()
{
    TFWBauteil& part = m_document.grid.at(m_selected.column, m_selected.row);
    if (part.isEmpty())
        return;
    const QString question = GetText(texts::RemoveComponent) + QStringLiteral(" <") + labelPrefixOf(part.kind) +
                             QString::number(part.number) + QStringLiteral("> ?");
    // Only No aborts; any other answer goes on to remove the part.
    if (m_dialogs.message(UserDialogs::Kind::Confirmation, question,
                          UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::No) ==
        UserDialogs::Button::No)
        return;
    // The undo name is built before the change runs, so it still shows the removed part's label.
    edit(tr("Clear %1").arg(cellLabel(part)), [&](FWDocument&) {
        part.kind = PartKind::Empty;
        part.value = 0;
        part.orientation = 0;
        ZeigeBauteile();
    });
}

// The held part goes into a cell: kind, orientation, values, unit and number; the cell keeps its
// note and network position. A number that another part took while this one was held is given
// anew (the lowest free one), so two parts never share a label. A filter part landing in a cell
// without a position gets one from its place.
void CrossoverEditor::putHeldPart(TFWBauteil& part, CellRef target, const TFWBauteil& held)
{
    // Masks are rebuilt first so the check sees the parts now on the grid.
    m_document.rebuildNumberMasks();
    const auto group = numberGroupOf(held.kind);
    // The held number counts as taken when its bit is set, unless the target cell itself holds
    // that number in that group, since that cell is being overwritten.
    const bool numberTaken = group && held.number >= 1 && held.number <= numbersPerGroup &&
                             (m_document.numberMask(*group) >> (held.number - 1) & 1) != 0 &&
                             !(numberGroupOf(part.kind) == group && part.number == held.number);
    part.kind = held.kind;
    part.orientation = held.orientation;
    part.value = held.value;
    part.value2 = held.value2;
    part.unit = held.unit;
    // Number 0 lets the ZeigeBauteile call that follows give the part a free number.
    part.number = numberTaken ? 0 : held.number;
    if (part.networkPosition == 0 && takesAutoPosition(part))
        part.networkPosition = autoNetworkPosition(m_document.grid, target.column, part.orientation);
}

// A filter part placed by hand that changes between lying and standing moves between series
// and shunt branch.
void CrossoverEditor::followOrientation(TFWBauteil& part, CellRef cell, quint8 previousOrientation)
{
    // Only positioned filter parts whose orientation parity changed move; a turn from 0 to 1
    // (lying to standing) recomputes the position.
    if (takesAutoPosition(part) && part.networkPosition >= 1 && part.networkPosition <= 4 &&
        part.orientation % 2 != previousOrientation % 2)
        part.networkPosition = autoNetworkPosition(m_document.grid, cell.column, part.orientation);
}

void CrossoverEditor::cut()
{
    TFWBauteil& part = m_document.grid.at(m_selected.column, m_selected.row);
    const QString name = tr("Cut %1").arg(cellLabel(part));
    // The buffer is filled before the push; the first-redo guard keeps the push from emptying it.
    m_moveBuffer = part;
    edit(name, [&](FWDocument&) {
        part.kind = PartKind::Empty;
        ZeigeBauteile();
    });
    Q_EMIT moveBufferChanged(holdsPart());
}

void CrossoverEditor::paste()
{
    TFWBauteil& part = m_document.grid.at(m_selected.column, m_selected.row);
    const TFWBauteil held = m_moveBuffer;
    // The buffer is emptied before the edit, so the pushed step already reflects an empty hand.
    m_moveBuffer = TFWBauteil{};
    edit(tr("Paste %1").arg(cellLabel(held)), [&](FWDocument&) {
        putHeldPart(part, m_selected, held);
        ZeigeBauteile();
    });
    Q_EMIT moveBufferChanged(false);
}

void CrossoverEditor::Drehen()
{
    TFWBauteil& part = m_document.grid.at(m_selected.column, m_selected.row);
    edit(tr("Rotate %1").arg(cellLabel(part)), [&](FWDocument&) {
        const quint8 previous = part.orientation;
        // Orientation cycles 0, 1, 2, 3, 0.
        part.orientation = (part.orientation + 1) % 4;
        followOrientation(part, m_selected, previous);
    });
}

void CrossoverEditor::changeValue()
{
    TFWBauteil& part = m_document.grid.at(m_selected.column, m_selected.row);
    if (part.isEmpty())
        return;
    TFWBauteil changed = part;
    if (!runPicker(changed, part.kind, false))
        return;
    // Compares the four fields the picker can change; an unchanged answer makes no edit.
    if (changed.value == part.value && changed.value2 == part.value2 && changed.orientation == part.orientation &&
        changed.note == part.note)
        return;
    edit(tr("Change value of %1").arg(cellLabel(part)), [&](FWDocument&) {
        const quint8 previous = part.orientation;
        part = changed;
        followOrientation(part, m_selected, previous);
        ZeigeBauteile();
    });
}

void CrossoverEditor::changeKind(quint8 kind)
{
    TFWBauteil& part = m_document.grid.at(m_selected.column, m_selected.row);
    // Only filter parts change kind; asking for the kind they already are does nothing.
    if (part.kind < 10 || part.kind > 14 || part.kind == kind)
        return;
    edit(tr("Change type of %1").arg(cellLabel(part)), [&](FWDocument&) {
        // Within a group (air-core and ferrite-core coils, film and electrolytic capacitors) the
        // part keeps its number; into another group it takes that group's unit and lowest free
        // number, so two parts never show the same label.
        if (numberGroupOf(kind) != numberGroupOf(part.kind)) {
            m_document.releaseNumber(part.kind, part.number);
            part.unit = unitTextOf(kind);
            part.number = 0;
        }
        part.kind = kind;
        ZeigeBauteile();
    });
}

void CrossoverEditor::togglePolarity()
{
    // Toggles between 1 and 0; any other stored value becomes 1.
    edit(tr("Change driver phase"), [](FWDocument& d) { d.basis.Polung = d.basis.Polung == 1 ? 0 : 1; });
}

void CrossoverEditor::deleteMarked()
{
    bool any = false;
    // Counts first, so that with nothing marked the user is told and no edit is started.
    for (int c = 1; c <= FWArray::columns; ++c)
        for (int r = 1; r <= FWArray::rows; ++r)
            any = any || (m_document.grid.at(c, r).marking & 1);
    if (!any) {
        m_dialogs.information(GetText(texts::NoPartsMarked));
        return;
    }
    edit(tr("Remove marked parts"), [this](FWDocument& d) {
        for (int c = 1; c <= FWArray::columns; ++c) {
            for (int r = 1; r <= FWArray::rows; ++r) {
                TFWBauteil& part = d.grid.at(c, r);
                if (part.marking & 1) {
                    part.kind = PartKind::Empty;
                    // The mark bit is cleared together with the part, so an emptied cell does not
                    // stay marked.
                    part.marking &= ~1;
                }
            }
        }
        ZeigeBauteile();
    });
}

void CrossoverEditor::clearMarks()
{
    edit(tr("Remove selection"), [](FWDocument& d) {
        for (int c = 1; c <= FWArray::columns; ++c)
            for (int r = 1; r <= FWArray::rows; ++r)
                d.grid.at(c, r).marking &= ~1;
    });
}

bool CrossoverEditor::stepValue(int direction, ESeries series)
{
    TFWBauteil& part = m_document.grid.at(m_selected.column, m_selected.row);
    if (part.kind < 10 || part.kind > 14)
        return false;
    const double next = nextSeriesValue(part.value, direction, series);
    // Rejects a non-finite, non-positive or unchanged next value; the comparison is made after
    // conversion to float, so a step lost in float precision counts as none.
    if (!std::isfinite(next) || next <= 0 || static_cast<float>(next) == part.value)
        return false;
    const FWDocument before = m_document;
    part.value = static_cast<float>(next);
    // One id per cell: column 3, row 2 gives 1000 + 2 * rows + 1, so repeated tuning of that cell
    // merges into one undo step.
    const int mergeId = tuneMergeBase + (m_selected.column - 1) * FWArray::rows + (m_selected.row - 1);
    commit(tr("Tune %1").arg(cellLabel(part)), before, mergeId);
    return true;
}

void CrossoverEditor::setDriverModel(const DriverModelSettings& settings, int fieldId)
{
    const FWDocument before = m_document;
    m_document.simu = settings;
    // A negative field id gives -1, which never merges.
    commit(tr("Change driver model"), before, fieldId < 0 ? -1 : driverModelMergeBase + fieldId);
}

QString CrossoverEditor::infoLineText() const
{
    const TFWBasis& b = m_document.basis;
    // No line while f1 is 0, that is, while there are no design figures.
    if (b.fu == 0)
        return QString();
    QString name = b.Lsp_Name;
    // An empty or "?" driver name falls back to the linked database's driver name when that link
    // exists.
    if ((name.isEmpty() || name == QLatin1String("?")) && m_links.databaseDriverName)
        name = m_links.databaseDriverName();
    QString text;
    if (b.Filterart >= 0 && b.Filterart < static_cast<int>(filterFamilies.size()))
        text = QString::fromUtf8(filterFamilies[b.Filterart].name) + QStringLiteral(", ");
    text += QStringLiteral("f1=") + valueText(b.fu, 0) + QStringLiteral("Hz Z1=") + valueText(b.Zu, 2) +
            QStringLiteral("Ohm ");
    // Bit 4 of the filter type byte (band-pass) adds the upper edge.
    if (m_document.filterTypeByte & 4)
        text += QStringLiteral(", f2=") + valueText(b.fo, 0) + QStringLiteral("Hz, Z2=") + valueText(b.Zo, 2) +
                QStringLiteral("Ohm");
    text += QStringLiteral(" Vu:") + valueText(b.db, 1) + QStringLiteral("dB, SPL=") + m_document.simu.SPL +
            QStringLiteral("dB, Lsp: ") + name;
    // Padded or cut to exactly 180 characters.
    return text.leftJustified(180, QLatin1Char(' '), true);
}

void CrossoverEditor::schematicNote()
{
    designFigures(false);
}

void CrossoverEditor::noteDriver()
{
    designFigures(true);
}

// The chain of input boxes of both design-figures dialogs; `d` picks the wording of "Note
// driver". What was stored before a box ended the chain stays, as one edit.
void CrossoverEditor::designFigures(bool d)
{
    const FWDocument before = m_document;
    TFWBasis& b = m_document.basis;
    auto ask = [this](const QString& caption, const QString& prompt, const QString& preset) {
        return m_dialogs.inputBox(caption, prompt, preset);
    };
    // A whole frequency, impedance or attenuation; nullopt ends the chain (reported).
    // Cancel ends the chain without a message.
    auto whole = [&](const std::optional<QString>& text) -> std::optional<float> {
        if (!text)
            return std::nullopt;
        const auto value = wholeNumber(*text);
        if (!value)
            m_dialogs.showErrorBox(GetText(d ? texts::NoteDriverInputError : texts::InputError));
        return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
    };
    // Everything stored before the chain ended becomes one step; if nothing changed, commit pushes
    // none.
    auto finish = [&] { commit(d ? tr("Note driver") : tr("Schematic note"), before); };

    const auto name =
        ask(GetText(texts::DriverNamePrompt), d ? GetText(texts::NoteDriverInput) : QStringLiteral("Input"), QString());
    // A cancelled or empty name ends the chain before anything is stored.
    if (!name || name->isEmpty())
        return finish();
    b.Lsp_Name = *name;

    // The family is asked for only in the schematic note; it is not range-checked here, and
    // infoLineText shows no family name for an index out of range.
    if (!d) {
        const auto family = ask(GetText(texts::FamilyCaption), GetText(texts::FamilyPrompt), QString());
        if (!family || family->isEmpty())
            return finish();
        const auto index = wholeNumber(*family);
        if (!index) {
            m_dialogs.showErrorBox(conversionError(*family, true));
            return finish();
        }
        b.Filterart = *index;
    }

    const auto type = d ? ask(GetText(texts::FilterTypePrompt), GetText(texts::NoteDriverNumber), QString())
                        : ask(GetText(texts::FilterTypeCaption), GetText(texts::FilterTypePrompt), QString());
    if (!type || type->isEmpty())
        return finish();
    const auto typeCode = wholeNumber(*type);
    // 0..255 so that the code fits the byte it is stored in.
    if (!typeCode || *typeCode < 0 || *typeCode > 255) {
        m_dialogs.showErrorBox(GetText(d ? texts::NoteDriverTypeWrong : texts::FilterTypeWrong));
        return finish();
    }
    m_document.filterTypeByte = static_cast<quint8>(*typeCode);

    const QString hz = QStringLiteral(" in Hz");
    // Codes up to 2 have a single edge; for 2 (low-pass in AssistFilterType) fo copies fu. Higher
    // codes ask for both edges.
    if (*typeCode <= 2) {
        const auto f = ask(d ? GetText(texts::NoteDriverCutOff) + hz : GetText(texts::CutOff),
                           d ? QStringLiteral("f") : GetText(texts::FrequencyPrompt), QString());
        if (!f || f->isEmpty())
            return finish();
        const auto fu = whole(f);
        if (!fu)
            return finish();
        b.fu = *fu;
        // The prompt ends with the rounded frequency: fu 2500 appends "2500".
        const auto z = whole(ask(
            (d ? GetText(texts::NoteDriverImpedanceCutOff) : GetText(texts::ImpedanceAtFrequency)) + roundedHz(b.fu),
            QStringLiteral("Z (Ohm)"), QStringLiteral("0")));
        if (!z)
            return finish();
        b.Zu = *z;
        if (*typeCode == 2)
            b.fo = b.fu;
    } else {
        const auto f = ask(GetText(d ? texts::NoteDriverLowCutOff : texts::LowCutOff),
                           d ? QStringLiteral("f(Hz)") : GetText(texts::FrequencyPrompt), QString());
        if (!f || f->isEmpty())
            return finish();
        const auto fu = whole(f);
        if (!fu)
            return finish();
        b.fu = *fu;
        const auto zText =
            ask((d ? GetText(texts::NoteDriverImpedanceAt) : GetText(texts::SchematicImpedanceLow)) + roundedHz(b.fu),
                QStringLiteral("Z (Ohm)"), QString());
        if (!zText || zText->isEmpty())
            return finish();
        const auto zu = whole(zText);
        if (!zu)
            return finish();
        b.Zu = *zu;
        const auto fo = whole(ask(GetText(d ? texts::NoteDriverHighCutOff : texts::HighCutOff),
                                  d ? QStringLiteral("f(Hz)") : GetText(texts::SchematicHighFrequency),
                                  QStringLiteral("0")));
        if (!fo)
            return finish();
        b.fo = *fo;
        const auto zo = whole(
            ask((d ? GetText(texts::NoteDriverImpedanceHigh) : GetText(texts::SchematicImpedanceHigh)) + roundedHz(b.fo),
                QStringLiteral("Z (Ohm)"), QStringLiteral("0")));
        if (!zo)
            return finish();
        b.Zo = *zo;
    }
    // Attenuation comes last; a cancelled or unreadable answer keeps the old db but still commits
    // the rest.
    const auto db = whole(ask(GetText(texts::Attenuation),
                              d ? GetText(texts::NoteDriverInput) + QStringLiteral(" (dB)") : GetText(texts::InputDb),
                              QStringLiteral("0")));
    if (db)
        b.db = *db;
    finish();
}

// Files

QString CrossoverEditor::fileDialogDirectory() const
{
    // The linked project's folder wins when it is set.
    if (m_links.project && !m_links.project->folder.isEmpty())
        return m_links.project->folder;
    return m_config.fwEditor.Pfad;
}

void CrossoverEditor::setFileName(const QString& fileName)
{
    m_fileName = fileName;
}

void CrossoverEditor::setCaption(const QString& caption)
{
    m_caption = caption;
    Q_EMIT captionChanged(caption);
}

void CrossoverEditor::setUnnamed(const QString& caption)
{
    setFileName(QString());
    setCaption(caption);
}

void CrossoverEditor::resetHistory()
{
    // The new or loaded document becomes the clean state of a history with nothing to undo.
    m_undo.clear();
    m_undo.setClean();
    Q_EMIT documentChanged();
}

void CrossoverEditor::rememberRecent(const QString& fileName)
{
    rememberRecentFile(m_config.fwEditor.Recent, fileName);
    Q_EMIT recentFilesChanged();
}

QStringList CrossoverEditor::recentFiles() const
{
    return recentFileList(m_config.fwEditor.Recent);
}

UserDialogs::Button CrossoverEditor::CheckAenderungsFlag()
{
    // With no changes the caller may go on without a question.
    if (!Aenderungsflag())
        return UserDialogs::Button::Yes;
    const UserDialogs::Button answer = m_dialogs.message(
        UserDialogs::Kind::Confirmation, GetText(texts::NotSavedQuestion) + m_fileName,
        UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::No | UserDialogs::Button::Cancel);
    // A save that did not happen (dialog cancelled, file not written) keeps the changes: the
    // caller must not drop them.
    if (answer == UserDialogs::Button::Yes && !Speichern1Click())
        return UserDialogs::Button::Cancel;
    return answer;
}

bool CrossoverEditor::confirmDropChanges()
{
    return CheckAenderungsFlag() != UserDialogs::Button::Cancel;
}

void CrossoverEditor::acNewExecute()
{
    if (CheckAenderungsFlag() == UserDialogs::Button::Cancel)
        return;
    m_document.clear();
    TFWBasis& b = m_document.basis;
    // Resets the design figures as well, so infoLineText shows nothing until f1 is set again.
    b.fu = b.fo = b.Zu = b.Zo = 0;
    b.Lsp_Name.clear();
    b.Preis = QStringLiteral("0");
    ZeigeBauteile();
    setFileName(QString());
    m_moveBuffer = TFWBauteil{};
    Q_EMIT moveBufferChanged(false);
    if (m_links.clearDiagramChannels)
        m_links.clearDiagramChannels();
    // The history is reset only after the new document is built, so undo cannot reach the previous
    // file.
    resetHistory();
    setCaption(GetText(texts::XOverCaption));
}

void CrossoverEditor::acOpenExecute()
{
    if (CheckAenderungsFlag() == UserDialogs::Button::Cancel)
        return;
    const auto name = m_dialogs.openFileName(QStringLiteral("Audio Filter "), fileDialogDirectory(),
                                             QString::fromLatin1(crossoverFileFilter) +
                                                 QStringLiteral(";;All / Alle (*.*)"));
    if (!name || name->isEmpty())
        return;
    ZeigeDatei(*name);
}

void CrossoverEditor::openFile(const QString& fileName)
{
    if (CheckAenderungsFlag() == UserDialogs::Button::Cancel)
        return;
    ZeigeDatei(fileName);
}

bool CrossoverEditor::ZeigeDatei(const QString& fileName)
{
    // An empty or "?" name only sets the caption and loads nothing.
    if (fileName.isEmpty() || fileName == QLatin1String("?")) {
        setCaption(GetText(texts::XOverCaption) + ShortenPathForDisplay(fileName, 30));
        return false;
    }
    // Only a refused read stops; any other result continues with the document as read.
    if (readCrossoverFile(fileName, m_document, m_dialogs) == FWReadResult::Refused)
        return false;
    setFileName(fileName);
    ZeigeBauteile();
    resetHistory();
    rememberRecent(fileName);
    setCaption(GetText(texts::XOverCaption) + ShortenPathForDisplay(fileName, 30));
    return true;
}

std::optional<QString> CrossoverEditor::askSaveName()
{
    QString preset;
    // The preset is the current file, else the project's current-way file when it exists on disk.
    if (hasFileName())
        preset = m_fileName;
    else if (m_links.project) {
        const QString way = m_links.project->ways[m_links.project->currentWay].FWDatei;
        if (!way.isEmpty() && way != QLatin1String("?") && QFileInfo::exists(way))
            preset = way;
    }
    // QDir::filePath returns an absolute preset unchanged and resolves a relative one against the
    // dialog directory.
    const QString start = preset.isEmpty() ? fileDialogDirectory() : QDir(fileDialogDirectory()).filePath(preset);
    return m_dialogs.saveFileName(QStringLiteral("Audio filter"), start,
                                  QString::fromLatin1(crossoverFileFilter) + QStringLiteral(";;All / Alle (*.*)"));
}

bool CrossoverEditor::writeWithPricing(const QString& fileName, bool projectWay)
{
    QString name = fileName;
    // A name without a suffix gets the crossover extension: "bass" becomes "bass." plus that
    // extension.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".") + QString::fromLatin1(crossoverFileExtension);
    const FWDocument before = m_document;
    // Pricing runs when configured for saving or when saving for a project way, and only with an
    // article link.
    if ((m_config.fwEditor.RealizerSave || projectWay) && m_links.articles)
        PriceOnSave(m_document, *m_links.articles, m_config, projectWay, m_dialogs);
    if (!writeCrossoverFile(name, m_document, m_dialogs)) {
        // A failed write also takes back what pricing changed.
        restore(before);
        return false;
    }
    // The prices and notes written with the file are part of what the file holds, so the saved
    // state is clean.
    if (!sameCrossover(before, m_document))
        m_undo.push(new CrossoverDocumentEdit(*this, tr("Price on save"), before, m_document, -1));
    // Marks the written state, prices included, as saved, even when pricing changed nothing.
    m_undo.setClean();
    setFileName(name);
    rememberRecent(name);
    setCaption(GetText(texts::XOverCaption) + QFileInfo(name).fileName());
    Q_EMIT documentChanged();
    return true;
}

std::optional<QString> CrossoverEditor::askNonEmptySaveName(const TextDef& emptyMessage)
{
    const auto name = askSaveName();
    // Cancel (nullopt) passes through without a message; a blank name is reported.
    if (name && name->trimmed().isEmpty()) {
        m_dialogs.showErrorBox(GetText(emptyMessage) + QLatin1Char('\n') + *name);
        return std::nullopt;
    }
    return name;
}

bool CrossoverEditor::saveAndTellProject(const QString& fileName)
{
    // Editor mode "x" means saving for the project's way, which forces pricing.
    if (!writeWithPricing(fileName, m_editorMode == QLatin1String("x")))
        return false;
    if (m_links.projectCrossoverChanged)
        m_links.projectCrossoverChanged();
    return true;
}

bool CrossoverEditor::save()
{
    return hasFileName() ? saveAndTellProject(m_fileName) : saveAs();
}

bool CrossoverEditor::saveAs()
{
    const auto name = askNonEmptySaveName(texts::SaveError);
    return name && saveAndTellProject(*name);
}

bool CrossoverEditor::Speichern1Click()
{
    // Always asks for a name, even when the document already has one.
    const auto name = askNonEmptySaveName(texts::QuestionSaveError);
    if (!name)
        return false;
    const bool projectWay = m_editorMode == QLatin1String("x");
    if (!writeWithPricing(*name, projectWay))
        return false;
    if (projectWay && m_links.project) {
        // In project mode the current way gets the saved file's absolute path, and the project is
        // marked changed.
        m_links.project->ways[m_links.project->currentWay].FWDatei = QFileInfo(m_fileName).absoluteFilePath();
        m_links.project->changed = true;
        if (m_links.projectCrossoverChanged)
            m_links.projectCrossoverChanged();
    }
    return true;
}

void CrossoverEditor::acTransfer2ProjectExecute()
{
    // Only a saved document can be transferred.
    if (m_fileName.isEmpty()) {
        m_dialogs.information(GetText(texts::SaveFirst));
        return;
    }
    ProjectDocument* project = m_links.project;
    // Without a project the question names way 1, but nothing is transferred.
    const int way = project ? project->currentWay : 1;
    const QString bare = QFileInfo(m_fileName).fileName();
    // Compares bare file names, ignoring case, after turning backslashes into slashes, so a stored
    // "a\b\Mid" matches "mid".
    if (project && QFileInfo(QString(project->ways[way].FWDatei).replace(QLatin1Char('\\'), QLatin1Char('/')))
                           .fileName()
                           .compare(bare, Qt::CaseInsensitive) == 0) {
        if (m_links.projectCrossoverChanged)
            m_links.projectCrossoverChanged();
        m_dialogs.message(UserDialogs::Kind::Information, GetText(texts::AlreadyInProject) + m_fileName,
                          UserDialogs::Button::Ok);
        return;
    }
    if (!QFileInfo::exists(m_fileName)) {
        m_dialogs.showErrorBox(GetText(texts::FileNotExist) + m_fileName);
    } else if (m_dialogs.askYesNo(GetText(texts::XOverTransferQuestion) + m_fileName + GetText(texts::TransferChannel) +
                                  QString::number(way) + QStringLiteral("?")) &&
               project) {
        project->changed = true;
        const QString expanded = QFileInfo(m_fileName).absoluteFilePath();
        auto liesIn = [&](const QString& directory) {
            return !directory.isEmpty() &&
                   QFileInfo(QDir(directory).filePath(bare)).absoluteFilePath() == expanded;
        };
        // The bare name is stored when the file lies directly in the editor path or the project
        // folder; otherwise the absolute path is stored.
        project->ways[way].FWDatei = liesIn(m_config.fwEditor.Pfad) || liesIn(project->folder) ? bare : expanded;
        if (m_links.projectCrossoverChanged)
            m_links.projectCrossoverChanged();
    }
    // The mode is cleared after every attempt that got past the two early returns.
    m_editorMode.clear();
}
