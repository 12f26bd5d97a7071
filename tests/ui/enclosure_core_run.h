#pragma once

#include "enclosure/box_calculator.h"

class DiagramModel;

// The enclosure calculator's page calculation and its simulation run by the core alone, on a state
// of its own, writing into `diagram` (what the window must show for the same fields). Messages
// are collected, not shown; the texts are returned.
QStringList runCoreCalculation(BoxPage page, EnclosureCalculatorState& state, DiagramModel& diagram);
