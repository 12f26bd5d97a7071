#pragma once

#include "crossover/simulation_run.h"

#include <QString>

#include <span>
#include <vector>

class FWArray;
class UserDialogs;

// What the parts of a crossover carry and what the amplifier sees, for a drive level at the
// amplifier terminals. The amplifier is an ideal voltage source: the network is solved as the
// response run solves it and every node voltage is scaled so that node 1 holds the drive level.
// Voltages and currents are RMS values, powers the mean power, frequencies in Hz.

// The drive level: volts at the amplifier terminals, or watts into the nominal impedance
// (V = √(P·Z), the way amplifier ratings are quoted).
struct PowerDrive {
    enum class Kind { Volts, Watts };
    Kind kind = Kind::Volts;
    double value = 2.83;
    double nominalImpedance = 0.0; // ohm, used for watts; 0: the driver model's resistance
    double volts() const;
};

// The largest value of a curve and the frequency where it occurs (the first such point).
struct CurvePeak {
    double value = 0;
    double frequency = 0;
};

// One part of the grid (or the driver) over frequency. The current is the part's own current;
// the voltage the one across the part's terminals (an inductor's includes its DC resistance); the
// power what it turns into heat: I²R for a resistor, I² times the DC resistance for an inductor,
// 0 for a capacitor, and for the driver the real power it takes in, Re(V·I*).
struct PartPower {
    QString label; // "R1", "L2", "C1", or empty for the driver
    quint8 kind = 0;
    int column = 0, row = 0; // the cell, 0 for the driver
    int position = 0;        // network position
    double value = 0;        // ohm, mH or µF as in the cell
    double dcResistance = 0; // ohm, inductors
    std::vector<double> current, voltage, power;
    CurvePeak peakCurrent, peakVoltage, peakPower;
};

// The load the network puts on the amplifier: input impedance magnitude (ohm) and phase
// (degrees, −90..90) and the equivalent peak dissipation resistance (see epdrOf).
struct AmplifierLoad {
    std::vector<double> magnitude, phase, epdr;
    CurvePeak minimumImpedance; // the smallest |Z| (value) and where
    double phaseAtMinimum = 0;  // degrees
    CurvePeak minimumEpdr;      // the smallest EPDR and where
};

struct PowerTable {
    double volts = 0; // the drive level the table holds
    std::vector<double> frequencies;
    std::vector<PartPower> parts; // grid order (column by column, top to bottom), the driver last
    AmplifierLoad load;
};

// The equivalent peak dissipation resistance (E. Benjamin, "Audio Power Amplifiers for
// Loudspeaker Loads", JAES 42(9), 1994): the resistance that heats one output device of a class-B
// stage, driven up to its rail, as much at its instant of peak dissipation as the load |Z|∠φ does.
// With the output at full swing the device dissipates (Vcc − Vcc·sin θ)·(Vcc/|Z|)·sin(θ − φ);
// its maximum over θ lies at θ = 150° + 2|φ|/3, and a resistor R peaks at Vcc²/(4R), so
//   EPDR = |Z| / (4 · sin(30° + |φ|/3) · (1 − sin(30° − 2|φ|/3))).
// It equals |Z| for φ = 0, |Z|/(2√2) at ±45° and |Z|/5.2 at ±90°.
double epdrOf(double magnitude, double phaseDegrees);

// The table at the given frequencies (each > 0) for `volts` RMS at the amplifier terminals. The
// grid is loaded as the simulation loads it (its messages and refusals included); `driver` gives
// the admittance at the driver position. Frequencies where it has none (a measured impedance
// ends there) are left out of the table. Nothing when the grid could not be loaded.
std::optional<PowerTable> computePowerTable(const FWArray& grid, const DriverAdmittance& driver, double volts,
                                            std::span<const double> frequencies, UserDialogs& dialogs);

// The driver's admittance from its impedance measurement alone (a ZMA; without a phase column it
// gets the minimum phase of its magnitude), as the measured driver model takes it; nothing
// outside the file's range. A file that cannot be read or used is reported naming it.
std::optional<DriverAdmittance> measuredImpedanceAdmittance(const QString& zmaPath, UserDialogs& dialogs);

// The table of a document on the simulation's frequency grid with the given driver admittance,
// or the document's own driver model when `driver` is empty. A drive in watts without a nominal
// impedance takes the driver model's resistance (the driver's nominal impedance); one that is not
// a positive number is reported and gives nothing.
std::optional<PowerTable> computePowerTable(const FWDocument& document, PowerDrive drive,
                                            UserDialogs& dialogs, const DriverAdmittance& driver = {});
