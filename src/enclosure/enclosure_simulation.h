#pragma once

#include "enclosure/box_calculator.h"
#include "enclosure/enclosure_simulation_models.h"
#include "enclosure/enclosure_simulation_sweeps.h"

#include <functional>
#include <memory>

class DiagramModel;
class UserDialogs;

// The views of each page, in the order of the view lists (`cbSimulationR`). An index outside
// its page's list counts as the response.
namespace simview {
inline constexpr int sealedCount = 3;   // response, step, excursion
inline constexpr int ventedCount = 4;   // response, step, excursion, port air speed
inline constexpr int radiatorCount = 6; // response, driver response, radiator response, step,
                                        // driver excursion, radiator excursion
} // namespace simview

// The "Akustra Audio Anylzer import" panel as the simulation sees it: with "Auto" checked the
// run goes into channel 1 and the measurement is fetched into it afterwards.
struct MeasurementAutoImport {
    bool enabled = false;
    std::function<void(int diagramChannel)> import;
};

// The box simulation of the enclosure calculator (`GehSimulation`): the driver and the box of the
// active page as an acoustic network, swept for the view chosen in `cbSimulationR`, written into
// diagram channel `cbxyKanalRE`. It owns the models, the netlist and the result arrays for the
// whole run of the program; each simulation overwrites them.
class EnclosureSimulation {
public:
    // `highestAirSpeed`: the setting "Bassreflex airspeed max" (m/s), the vented air-speed limit.
    EnclosureSimulation(DiagramModel& diagram, int highestAirSpeed);
    ~EnclosureSimulation();

    // One simulation of a sealed, vented or radiator page. Checks in this order, each ending the
    // run with its message and leaving the channel as it was: the page's volume (1716), the
    // parameter check (1049), the driver model (1049; 1066 for an unusable Rg), the page's model
    // (1717, radiator 1721). The solver's "General Circuit Error!" ends a sweep; the points
    // computed up to there are written. True when the channel was written.
    bool GehSimulation(BoxPage page, EnclosureCalculatorState& state, UserDialogs& dialogs);

    // The run in the form the calculator calls it after each calculation.
    BoxSimulationRun runner();

    void setHighestAirSpeed(int metresPerSecond) { m_highestAirSpeed = metresPerSecond; }
    void setAutoImport(MeasurementAutoImport autoImport) { m_autoImport = std::move(autoImport); }
    // Brings the application to the front before the diagram changes; empty without windows.
    std::function<void()> bringToFront;

    // The models and results of the last run, for reading out.
    const DriverModel& driver() const { return m_driver; }
    const SealedModel& sealed() const { return m_sealed; }
    const VentedModel& vented() const { return m_vented; }
    const RadiatorModel& radiator() const { return m_radiator; }
    const SimulationResults& results() const { return m_work->results; }

private:
    struct ViewPlan;

    bool fillDriver(const EnclosureCalculatorFields& fields, UserDialogs& dialogs);
    void prepareDiagram();
    bool setUpPage(BoxPage page, EnclosureCalculatorFields& fields, UserDialogs& dialogs);
    ViewPlan planView(BoxPage page, int view) const;
    void setAxes(const ViewPlan& plan);
    SolveStatus runSweep(BoxPage page, const ViewPlan& plan);
    void writeChannel(BoxPage page, const ViewPlan& plan, int view, EnclosureCalculatorFields& fields);

    DiagramModel& m_diagram;
    int m_highestAirSpeed;
    MeasurementAutoImport m_autoImport;
    DriverModel m_driver;
    SealedModel m_sealed;
    VentedModel m_vented;
    RadiatorModel m_radiator;
    std::unique_ptr<SimulationWorkspace> m_work;
    float m_xmaxMm = 0;
    double m_lowerXLimit = 20.0;
};
