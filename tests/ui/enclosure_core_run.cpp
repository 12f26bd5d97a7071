/*
 * Runs the calculator's page calculation against a simulation that writes into the diagram,
 * collecting dialogs unseen and returning their texts.
 */
#include "enclosure_core_run.h"

#include "enclosure/enclosure_simulation.h"
#include "shell/scripted_dialogs.h"

QStringList runCoreCalculation(BoxPage page, EnclosureCalculatorState& state, DiagramModel& diagram)
{
    ScriptedDialogs dialogs;
    EnclosureSimulation simulation(diagram, 20);
    BoxCalculator calculator(state, dialogs, simulation.runner());
    calculator.CalcGeh(page);
    return dialogs.texts();
}
