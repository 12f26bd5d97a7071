/*
 * Builds the parts list for a crossover grid by scanning cells in column order. It starts a new
 * row at each component cell not yet counted and folds every later cell of the same kind and value
 * into that row. Marking bit 0x02 records which cells are counted during the scan. The bit is
 * cleared from all cells before returning, and the other marking bits are left as they were.
 */
#include "crossover/parts_list.h"

#include "crossover/fw_document.h"
#include "crossover/realizer_texts.h"
#include "shell/number_text.h"

namespace {

constexpr quint8 countedBit = 0x02;

// Resistors, inductors, capacitors and the kinds reserved next to them; wires and drivers are
// not parts to buy.
bool isListed(quint8 kind)
{
    return kind >= 10 && kind <= 19;
}

QString labelOf(const TFWBauteil& cell)
{
    return labelPrefixOf(cell.kind) + QString::number(cell.number);
}

} // namespace

std::vector<PartsListRow> buildPartsList(FWDocument& document)
{
    FWArray& grid = document.grid;
    std::vector<PartsListRow> rows;
    for (int column = 1; column <= FWArray::columns; ++column) {
        for (int row = 1; row <= FWArray::rows; ++row) {
            TFWBauteil& first = grid.at(column, row);
            // Kinds 10 to 19 are listed; a cell already folded into an earlier row is skipped.
            if (!isListed(first.kind) || (first.marking & countedBit))
                continue;
            first.marking |= countedBit;
            PartsListRow entry;
            entry.position = static_cast<int>(rows.size()) + 1;
            entry.component = labelOf(first);
            entry.value = formatFixed(first.value, 7, 2) + first.unit;
            entry.quantity = 1;
            entry.note = first.note;
            // Cells before this one were either counted already or differ from it, so the scan
            // for equal parts goes on from here.
            for (int c = column; c <= FWArray::columns; ++c) {
                for (int r = (c == column ? row + 1 : 1); r <= FWArray::rows; ++r) {
                    TFWBauteil& other = grid.at(c, r);
                    // Equality uses kind and value alone; unit and note may differ. Example: C1
                    // and C3, both 4.7, join as "C1/C3" with quantity 2 even when their notes
                    // differ.
                    if ((other.marking & countedBit) || other.kind != first.kind ||
                        other.value != first.value)
                        continue;
                    other.marking |= countedBit;
                    ++entry.quantity;
                    entry.component += QLatin1Char('/') + labelOf(other);
                    // A first note starting with '*' is kept alone; any other first note gets each
                    // later note appended after '/'.
                    if (!entry.note.startsWith(QLatin1Char('*')))
                        entry.note += QLatin1Char('/') + other.note;
                }
            }
            rows.push_back(entry);
        }
    }
    // Clearing runs over every cell, so a later call finds no cell already marked.
    for (int column = 1; column <= FWArray::columns; ++column) {
        for (int row = 1; row <= FWArray::rows; ++row)
            grid.at(column, row).marking &= static_cast<quint8>(~countedBit);
    }
    return rows;
}

QStringList partsListHeaders()
{
    return {QStringLiteral("#"), GetText(texts::PartsListComponent), GetText(texts::PartsListValue),
            GetText(texts::PartsListQty), GetText(texts::BomNote)};
}
