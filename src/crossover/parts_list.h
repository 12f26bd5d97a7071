#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class FWDocument;

// One row of the crossover's parts list: equal parts (same kind, same value) are counted once.
struct PartsListRow {
    int position = 0;  // 1, 2, ...
    QString component; // labels joined by "/", e.g. "C1/C3"
    QString value;     // fixed-point with 2 decimals in the user's locale, followed by the unit text
    int quantity = 0;
    QString note; // notes joined by "/", or the first note alone when it is a realizer text
};

// The parts list of the grid, visited column by column and within a column row by row. Uses and
// then clears marking bit 1 of the cells; the other marking bits are kept.
std::vector<PartsListRow> buildPartsList(FWDocument& document);

// Column heads: "#", "Component", "Value", "Qty.", "Note" (translated).
QStringList partsListHeaders();
