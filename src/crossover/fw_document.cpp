/*
 * Maps part kinds onto the three numbering groups (R, L, C) with their label prefixes and unit
 * texts, addresses the 13 × 6 grid from 1, and keeps one bitmask per group of the numbers 1..8 in
 * use. rebuildNumberMasks derives the masks from the grid after a load. allocateNumber and
 * releaseNumber keep the masks in step as SetzeBauteil replaces cells, and clear empties cells and
 * masks together. The impedance table defaults fill only the table cells that are still empty.
 */
#include "crossover/fw_document.h"

#include "crossover/crossover_texts.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <QtGlobal>

std::optional<NumberGroup> numberGroupOf(quint8 kind)
{
    switch (kind) {
    case PartKind::Resistor:
        return NumberGroup::R;
    case PartKind::AirCoreInductor:
    case PartKind::FerriteCoreInductor:
        return NumberGroup::L;
    case PartKind::FilmCapacitor:
    case PartKind::ElectrolyticCapacitor:
        return NumberGroup::C;
    default:
        return std::nullopt;
    }
}

QString labelPrefix(NumberGroup group)
{
    switch (group) {
    case NumberGroup::R:
        return QStringLiteral("R");
    case NumberGroup::L:
        return QStringLiteral("L");
    case NumberGroup::C:
        return QStringLiteral("C");
    }
    // Reached only for a value outside the three enumerators, such as an integer cast into
    // NumberGroup.
    return QString();
}

QString labelPrefixOf(quint8 kind)
{
    const auto group = numberGroupOf(kind);
    return group ? labelPrefix(*group) : QString();
}

QString unitTextOf(quint8 kind)
{
    const auto group = numberGroupOf(kind);
    if (!group)
        return QString();
    switch (*group) {
    case NumberGroup::R:
        return QStringLiteral("R");
    case NumberGroup::L:
        return QStringLiteral("mH");
    case NumberGroup::C:
        return QStringLiteral("µF");
    }
    return QString();
}

int FWArray::indexOf(int column, int row)
{
    Q_ASSERT(column >= 1 && column <= columns && row >= 1 && row <= rows);
    // Row-major, 0-based: column 1, row 2 gives 13, and column 13, row 6 gives 77, the last of the
    // 78 cells. Callers must pass indices inside 1..columns and 1..rows.
    return (row - 1) * columns + (column - 1);
}

TFWBauteil& FWArray::at(int column, int row)
{
    return m_cells[indexOf(column, row)];
}

const TFWBauteil& FWArray::at(int column, int row) const
{
    return m_cells[indexOf(column, row)];
}

QString impedanceFromRe(const QString& re)
{
    const auto value = parseNumberText(re);
    // For example, Re "6" gives 2 shown with two decimals in the user's decimal mark; unreadable
    // text gives an empty string, so that table cell stays empty.
    return value ? formatFixed(*value / 3.0, 15, 2) : QString();
}

void DriverModelSettings::fillImpedanceTableDefaults()
{
    struct RowDefaults {
        const char* frequency;
        const char* impedance; // nullptr: Re / 3
    };
    // One entry per table row, in the same order as impedanceTable; only row 1's impedance depends
    // on Re.
    static constexpr std::array<RowDefaults, tableRows> defaults = {{
        {"500", nullptr},
        {"10000", "10"},
        {"20000", "20"},
    }};
    for (int r = 0; r < tableRows; ++r) {
        ImpedancePoint& point = impedanceTable[r];
        // Only empty text is replaced, so anything the user typed, or a file supplied, is kept.
        if (point.frequency.isEmpty())
            point.frequency = QString::fromLatin1(defaults[r].frequency);
        if (point.impedance.isEmpty())
            point.impedance =
                defaults[r].impedance ? QString::fromLatin1(defaults[r].impedance) : impedanceFromRe(Re);
    }
}

void FWDocument::rebuildNumberMasks()
{
    // Cleared first so that numbers of parts no longer in the grid do not stay marked.
    m_numberMasks.fill(0);
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column) {
            const TFWBauteil& cell = grid.at(column, row);
            const auto group = numberGroupOf(cell.kind);
            // Numbers outside 1..8 (0 for a part not yet numbered, or a stray value from a file)
            // are skipped, which keeps the shift inside the byte. Number 3 sets bit 2 (0x04).
            if (group && cell.number >= 1 && cell.number <= numbersPerGroup)
                m_numberMasks[static_cast<int>(*group)] |= quint8(1u << (cell.number - 1));
        }
    }
}

std::optional<quint8> FWDocument::allocateNumber(quint8 kind, UserDialogs& dialogs)
{
    const auto group = numberGroupOf(kind);
    // Kinds outside the groups get 1 and no mask changes.
    if (!group)
        return 1;
    quint8& mask = m_numberMasks[static_cast<int>(*group)];
    // Lowest free number first: with mask 0b101 (numbers 1 and 3 used), number 2 is returned and
    // the mask becomes 0b111.
    for (int number = 1; number <= numbersPerGroup; ++number) {
        const quint8 bit = quint8(1u << (number - 1));
        if (!(mask & bit)) {
            mask |= bit;
            return static_cast<quint8>(number);
        }
    }
    // No bit changes when the group is full.
    dialogs.error(GetText(texts::MaxObjectsReached) + labelPrefix(*group));
    return std::nullopt;
}

void FWDocument::releaseNumber(quint8 kind, quint8 number)
{
    const auto group = numberGroupOf(kind);
    // The same 1..8 check as in rebuildNumberMasks, so an out-of-range number clears no bit.
    if (group && number >= 1 && number <= numbersPerGroup)
        m_numberMasks[static_cast<int>(*group)] &= quint8(~(1u << (number - 1)));
}

void FWDocument::clear()
{
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column) {
            TFWBauteil& cell = grid.at(column, row);
            cell.kind = PartKind::Empty;
            cell.number = 0;
            cell.orientation = 0;
            cell.value = 0.0f;
            cell.value2 = 0.0f;
            cell.marking = 0;
        }
    }
    // Every cell's number is now 0, so no number is in use.
    m_numberMasks.fill(0);
    basis.Preis = QStringLiteral("0");
}

quint8 SetzeBauteil(FWDocument& document, int column, int row, quint8 kind, quint8 orientation, UserDialogs& dialogs)
{
    TFWBauteil& part = document.grid.at(column, row);
    // Releasing first makes the replaced part's number free again; the new part takes it when it
    // is the lowest free number of the new kind's group.
    if (!part.isEmpty())
        document.releaseNumber(part.kind, part.number);
    const auto number = document.allocateNumber(kind, dialogs);
    // On a full group the cell's fields are left as they were and 0 is returned.
    if (!number)
        return 0;
    part.kind = kind;
    part.orientation = orientation;
    part.unit = unitTextOf(kind);
    part.number = *number;
    // value2, note, label and network position are not touched here.
    part.value = 0;
    return *number;
}
