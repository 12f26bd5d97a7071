/*
 * Serves the "xover show" command, which prints a crossover document read from a file as one JSON
 * object. documentJson puts together the basis block, the filter type byte, the driver model
 * settings and every non-empty grid cell with its coordinates. xoverShow reads the file through
 * readCrossoverFile. A Refused result fails with no output. Any other result prints the JSON, and
 * only a clean Read exits with success. addCrossoverCommands registers show and then appends the
 * calculation commands.
 */
#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "crossover/fw_document.h"
#include "crossover/fw_file.h"

namespace {

// Copies the basis fields into one flat object under their own names; Polung is cast to int so it
// is written as a number.
Json basisJson(const FWDocument& document)
{
    const TFWBasis& b = document.basis;
    Json json = Json::object();
    json.add(QStringLiteral("fo"), Json::number(b.fo));
    json.add(QStringLiteral("fu"), Json::number(b.fu));
    json.add(QStringLiteral("Zo"), Json::number(b.Zo));
    json.add(QStringLiteral("Zu"), Json::number(b.Zu));
    json.add(QStringLiteral("db"), Json::number(b.db));
    json.add(QStringLiteral("Lsp_Name"), Json::string(b.Lsp_Name));
    json.add(QStringLiteral("Preis"), Json::string(b.Preis));
    json.add(QStringLiteral("Polung"), Json::number(int(b.Polung)));
    json.add(QStringLiteral("Filterart"), Json::number(b.Filterart));
    json.add(QStringLiteral("Filtertyp"), Json::number(b.Filtertyp));
    json.add(QStringLiteral("FilterOrdnungdB"), Json::number(b.FilterOrdnungdB));
    return json;
}

// Most model settings are held as text and written as JSON strings without parsing; the model enum
// is written as an integer under "Typ". The impedance table becomes an array of [frequency,
// impedance] string pairs in table order.
Json simuJson(const DriverModelSettings& simu)
{
    Json json = Json::object();
    json.add(QStringLiteral("R"), Json::string(simu.R));
    json.add(QStringLiteral("Re"), Json::string(simu.Re));
    json.add(QStringLiteral("Qms"), Json::string(simu.Qms));
    json.add(QStringLiteral("Zres"), Json::string(simu.Zres));
    json.add(QStringLiteral("fres"), Json::string(simu.fres));
    json.add(QStringLiteral("Typ"), Json::number(static_cast<int>(simu.model)));
    json.add(QStringLiteral("SPL"), Json::string(simu.SPL));
    Json table = Json::array();
    for (const ImpedancePoint& point : simu.impedanceTable)
        table.append(
            Json::array().append(Json::string(point.frequency)).append(Json::string(point.impedance)));
    json.add(QStringLiteral("table"), std::move(table));
    return json;
}

// The caller passes in the 1-based grid position and it is written first; enum-like fields are
// cast to int so they appear as numbers.
Json cellJson(int column, int row, const TFWBauteil& cell)
{
    Json json = Json::object();
    json.add(QStringLiteral("col"), Json::number(column));
    json.add(QStringLiteral("row"), Json::number(row));
    json.add(QStringLiteral("kind"), Json::number(int(cell.kind)));
    json.add(QStringLiteral("number"), Json::number(int(cell.number)));
    json.add(QStringLiteral("value"), Json::number(cell.value));
    json.add(QStringLiteral("value2"), Json::number(cell.value2));
    json.add(QStringLiteral("unit"), Json::string(cell.unit));
    json.add(QStringLiteral("orientation"), Json::number(int(cell.orientation)));
    json.add(QStringLiteral("note"), Json::string(cell.note));
    json.add(QStringLiteral("position"), Json::number(int(cell.networkPosition)));
    return json;
}

} // namespace

Json documentJson(const FWDocument& document)
{
    Json cells = Json::array();
    // Row-major order over the 1-based grid: every column of row 1, then every column of row 2, so
    // (column 3, row 1) comes before (column 1, row 2). Empty cells are skipped, so an empty grid
    // gives "cells": [].
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column) {
            const TFWBauteil& cell = document.grid.at(column, row);
            if (!cell.isEmpty())
                cells.append(cellJson(column, row, cell));
        }
    }
    Json json = Json::object();
    json.add(QStringLiteral("basis"), basisJson(document));
    json.add(QStringLiteral("filterTypeByte"), Json::number(int(document.filterTypeByte)));
    json.add(QStringLiteral("simu"), simuJson(document.simu));
    json.add(QStringLiteral("cells"), std::move(cells));
    return json;
}

namespace {

// A refused file prints nothing; a file with unreadable cells prints what was read and still
// fails, since the desktop program reported an error for it.
int xoverShow(CliContext& cli)
{
    FWDocument document;
    const FWReadResult result = readCrossoverFile(cli.args[0], document, cli.dialogs);
    if (result == FWReadResult::Refused)
        return ExitFailed;
    cli.out << documentJson(document).toString() << '\n';
    return result == FWReadResult::Read ? ExitDone : ExitFailed;
}

} // namespace

void addCrossoverCommands(std::vector<CliCommand>& commands)
{
    // Takes exactly one positional argument, the file, and no named options.
    commands.push_back({QStringLiteral("xover"),
                        QStringLiteral("show"),
                        QStringLiteral("xover show FILE"),
                        1,
                        1,
                        {},
                        {},
                        xoverShow});
    // The calculation commands go in after show, so show comes first in the list.
    addCrossoverCalcCommands(commands);
}
