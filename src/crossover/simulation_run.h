#pragma once

#include "crossover/fw_document.h"
#include "diagram/channel_store.h"

#include <QString>

#include <array>
#include <complex>
#include <functional>
#include <memory>
#include <optional>

class DiagramModel;
class LadderNetwork;
class UserDialogs;

// What the simulation shows: the response at the driver terminals, or the impedance; or the
// response's phase (degrees, −180..180) or group delay (ms), drawn against the right axis.
enum class SimuDisplay { Response = 0, Impedance = 1, Phase = 2, GroupDelay = 3 };
// For the impedance: the driver with level divider and equalizers, or the driver alone.
enum class ImpedanceOption { WithEqualizers = 0, DriverOnly = 1 };

struct SimulationChoice {
    SimuDisplay display = SimuDisplay::Response;
    ImpedanceOption impedanceOption = ImpedanceOption::WithEqualizers;
    int channel = 1; // target channel 1..6
    bool autoY = true;
};

// Items of the display choice in the user's language, indexed by SimuDisplay.
QString displayChoiceText(SimuDisplay display);

// Phases in degrees of the last run into each channel 1..6, point by point like the channel.
struct FWPhaseStore {
    std::array<std::array<float, maxCurvePoints>, 6> phase{};
    float& at(int channel, int index) { return phase.at(channel - 1).at(index); }
    float at(int channel, int index) const { return phase.at(channel - 1).at(index); }
};

// The block of curves from the measurement program; the simulation writes row 4, the
// simulated impedance.
struct tDDEData {
    static constexpr int rowCount = 5; // 0 frequency, 1 level, 2 |Z|, 3 Z phase, 4 simulated |Z|
    std::array<std::array<float, maxCurvePoints>, rowCount> rows{};
    std::array<std::uint32_t, rowCount> count{};
    float startFrequency = 0.0f;
    float stopFrequency = 0.0f;
};

// The frequency grid of every run: 20..100 Hz in steps of 1, 101..1001 in steps of 10,
// 1101..20101 in steps of 100 (363 points).
inline constexpr int simulationPointCount = 363;
std::array<double, simulationPointCount> simulationFrequencies();

// The crossover simulation: sweeps the document's network with its driver model and writes the
// curve into a diagram channel, the phases into the phase store.
class CrossoverSimulation {
public:
    explicit CrossoverSimulation(DiagramModel& diagram);
    ~CrossoverSimulation();

    // The run. False when a check stopped it before the sweep (its message was shown).
    bool StartSimu(const FWDocument& document, const SimulationChoice& choice, UserDialogs& dialogs);

    // The "Sum" button: asks, then runs ZeigeSummenFrequenzganz. False when answered No or the
    // run into channel 6 was refused.
    bool sbSummeClick(const FWDocument& document, SimulationChoice choice, UserDialogs& dialogs);
    // The phase-correct sum of channels 1..5 into channel 6, after a run into channel 6 that
    // sets its grid and texts.
    bool ZeigeSummenFrequenzganz(const FWDocument& document, SimulationChoice choice, UserDialogs& dialogs);

    const FWPhaseStore& FWPhase() const { return *m_phase; }
    FWPhaseStore& FWPhase() { return *m_phase; }
    const tDDEData& ddeData() const { return *m_dde; }
    // The SPL field could not be read in the last response run (it shows red then).
    bool splFieldFaulty() const { return m_splFaulty; }

private:
    // With the phase or group delay display, channel c's level curve becomes that curve, from
    // its phases in the phase store, on the right axis.
    void showPhaseCurve(int c, SimuDisplay display);

    DiagramModel& m_diagram;
    std::unique_ptr<LadderNetwork> m_network;
    std::unique_ptr<FWPhaseStore> m_phase;
    std::unique_ptr<tDDEData> m_dde;
    bool m_splFaulty = false;
};

// The driver values the "from DB" button copies into the driver model.
struct DriverModelSource {
    QString name;
    double SPL = 0, Z = 0, Re = 0, Zres = 0, Qms = 0, fs = 0;
    double Le = 0; // mH
    QString type;  // type code; "W..." woofers and "M..." midranges scale the inductive rise
};

// Copies a driver's values into the driver model and computes the impedance of table rows 2
// and 3 from Le (empty frequencies first get 10000 and 20000 Hz).
void CopyTSData(FWDocument& document, const DriverModelSource& driver);

// The admittance in siemens that the run puts at the driver position at f (Hz): the resistor or
// the parametric model of the settings. Nothing when the settings cannot be read; the reason was
// shown as the run shows it.
using DriverAdmittance = std::function<std::complex<double>(double f)>;
std::optional<DriverAdmittance> driverAdmittanceOf(const DriverModelSettings& simu, UserDialogs& dialogs);
