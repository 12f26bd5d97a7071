#pragma once

class FWArray;
class LadderNetwork;
class UserDialogs;

// Puts the parts of a crossover's grid into the ladder: NetInit with the source resistance (ohm),
// then the cells column by column (1..13), each column top to bottom (rows 1..6). Every resistor,
// inductor and capacitor sets values at its network position:
//   inductors (both kinds)   L = value / 1000 (mH → H), R = second value / 1000 (mΩ → Ω)
//   capacitors (both kinds)  C = value / 1e6 (µF → F)
//   resistor                 R = value (Ω)
// so a part visited later overwrites what an earlier one set at the same position. Drivers, wires
// and unknown kinds set nothing, and their position is not looked at (cleared cells keep theirs).
// A part whose position lies above 10 stops the loading with "Range check error: ..." naming the
// cell and the position, and the result is false; the parts before it stay loaded.
bool loadNetwork(LadderNetwork& network, const FWArray& grid, double sourceResistance, UserDialogs& dialogs);

// NetSolve at f (Hz); a failed solve shows "Gauss Fehler" (error, Abort). Returns what NetSolve
// returned: 0, or the node of the small pivot.
int solveNetwork(LadderNetwork& network, double f, UserDialogs& dialogs);
// The same report for a point of a NetSweep: "Gauss Fehler" when error is not 0. Returns error.
int reportSolveFailure(int error, UserDialogs& dialogs);
