/*
 * Transfers a crossover grid into a LadderNetwork and solves it, showing an error through
 * UserDialogs when a step fails. loadNetwork initialises the network with the source resistance
 * and then writes each component cell's values at that cell's position, so it runs before
 * solveNetwork. reportSolveFailure is the report shared by solveNetwork and by callers that sweep.
 */
#include "crossover/network_loader.h"

#include "crossover/fw_document.h"
#include "crossover/ladder_network.h"
#include "shell/user_dialogs.h"

namespace {

// These are the five component kinds that write into the network; every other kind is skipped
// before its position is read.
bool setsValues(quint8 kind)
{
    switch (kind) {
    case PartKind::Resistor:
    case PartKind::AirCoreInductor:
    case PartKind::FerriteCoreInductor:
    case PartKind::FilmCapacitor:
    case PartKind::ElectrolyticCapacitor:
        return true;
    default:
        return false;
    }
}

void setPartValues(const TFWBauteil& part, LadderNetwork& network)
{
    const int position = part.networkPosition;
    const double value = part.value;
    switch (part.kind) {
    case PartKind::AirCoreInductor:
    case PartKind::FerriteCoreInductor:
        network.NetSetValue(position, NetQuantity::L, value / 1000.0);
        // value2 holds the coil's DC resistance in milliohm, so 250 gives 0.25 Ω, written at the
        // same position as the inductance.
        network.NetSetValue(position, NetQuantity::R, double(part.value2) / 1000.0);
        break;
    case PartKind::FilmCapacitor:
    case PartKind::ElectrolyticCapacitor:
        network.NetSetValue(position, NetQuantity::C, value / 1e6);
        break;
    case PartKind::Resistor:
        network.NetSetValue(position, NetQuantity::R, value);
        break;
    }
}

} // namespace

bool loadNetwork(LadderNetwork& network, const FWArray& grid, double sourceResistance, UserDialogs& dialogs)
{
    network.NetInit(sourceResistance);
    for (int column = 1; column <= FWArray::columns; ++column) {
        for (int row = 1; row <= FWArray::rows; ++row) {
            const TFWBauteil& part = grid.at(column, row);
            if (!setsValues(part.kind))
                continue;
            if (part.networkPosition >= LadderNetwork::positionCount) {
                dialogs.error(QStringLiteral("Range check error: the part at column %1, row %2 has network "
                                             "position %3; positions go from 0 to %4.")
                                  .arg(column)
                                  .arg(row)
                                  .arg(part.networkPosition)
                                  .arg(LadderNetwork::positionCount - 1));
                return false;
            }
            setPartValues(part, network);
        }
    }
    return true;
}

int solveNetwork(LadderNetwork& network, double f, UserDialogs& dialogs)
{
    return reportSolveFailure(network.NetSolve(f), dialogs);
}

int reportSolveFailure(int error, UserDialogs& dialogs)
{
    // Any nonzero code counts as a failure and is shown with the Abort button. The code is passed
    // back unchanged for the caller to act on.
    if (error != 0)
        dialogs.error(QStringLiteral("Gauss Fehler"), UserDialogs::Button::Abort);
    return error;
}
