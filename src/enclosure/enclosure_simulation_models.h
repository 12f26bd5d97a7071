#pragma once

#include "enclosure/acoustic_network.h"

// The driver and box models of the box simulation and the acoustic networks built from them.
// Values are single floats as the calculator holds them, in SI units unless a comment says
// otherwise; the derivations compute in double and store the result.

namespace air {
inline constexpr double density = 1.204;          // ρ, kg/m³
inline constexpr double speedOfSound = 343.0;     // c, m/s
inline constexpr double referencePressure = 2e-5; // p0, Pa
} // namespace air

struct DriverModel {
    float fs = 0; // Hz
    float Re = 0; // ohm
    float Qms = 0;
    float Qes = 0;
    float Sd = 0;   // m²
    float Vas = 0;  // m³
    float Xmax = 0; // m, one way
    // The calculator has no voice-coil inductance to offer; 1e-9 mH keeps the element in the
    // network without an effect below 20 kHz.
    float Le = 1e-12f; // H
    float P = 0;       // rated power, W
    // Series resistance between amplifier and driver: the Qts adjustment's Rg when it is active,
    // else 1 µΩ (an ideal amplifier; exactly 0 would leave the drive without its Norton form).
    float Rg = 1e-6f; // ohm

    // Places for electrical parts in series (L, R) and across (C) ahead of the voice coil; the
    // values make them vanish.
    float L1 = 1e-9f, R1 = 1e-6f, C1 = 1e-12f;
    float L2 = 1e-9f, R2 = 1e-6f, C2 = 1e-12f;

    // Derived by deriveDriverModel.
    float Cms = 0;     // m/N
    float Mms = 0;     // kg
    float Bl = 0;      // T·m
    float Mas = 0;     // kg/m⁴
    float Cas = 0;     // m⁵/N
    float Ras = 0;     // N·s/m⁵
    float eta0 = 0;    // reference efficiency
    float MaxSPL = 0;  // dB at 1 m in half space for the rated power, Rg's loss included
    float X = 0;       // (Bl/Sd)², the gyrator's square: electrical Z becomes acoustic X/Z
    float RgPrime = 0; // X/Rg, the drive resistance on the acoustic side
    float A = 0;       // drive amplitude: the source pressure (Pa) for the rated power
};

// Thiele-Small to the acoustic network: Cms = Vas/(ρc²Sd²), Mms = 1/(ωs²Cms),
// Bl = √(ωs·Mms·Re/Qes), η0 = 4π²fs³Vas/(c³Qes),
// MaxSPL = 10·lg η0 + 10·lg(ρc/(2π p0²)) + 10·lg(Re/(Re + Rg)) + 10·lg P,
// Mas = Mms/Sd², Cas = Cms·Sd², Ras = ωs·Mas/Qms, X = (Bl/Sd)², R'g = X/Rg,
// A = √((Re + Rg)·P)·(Sd/Bl)·R'g (the amplifier's voltage for P, turned into a pressure source
// behind R'g by the gyrator). False when a value comes out infinite, not a number or not
// positive (Qes or Qms of 0, for example), which the parameter check lets through with a warning.
bool deriveDriverModel(DriverModel& driver);

// x^y as e^(y·ln x), with x = 0 taken as 0.01 (the models' rule for their loss factors).
double boxPower(double x, double y);

struct SealedModel {
    float Qtc = 0.707f;
    float Vnet = 20.0f; // l
    float Qa = 5.0f;    // absorption losses of the damping material
    float QL = 30.0f;   // leakage losses
    // Derived by setupSealed.
    float Vb = 0;  // m³: Vnet·(1 + 0.9/Qa^0.9), the damping's apparent enlargement
    float fc = 0;  // Hz
    float Cab = 0; // m⁵/N
    float Rab = 0; // in series with Cab
    float Ral = 0; // across the box
};

struct VentedModel {
    int Np = 1;       // ports
    float D = 10.0f;  // port diameter, cm
    float Vb = 22.0f; // l
    float Qa = 80.0f;
    float QL = 15.0f;
    float Qp = 80.0f; // port losses
    float fb = 40.0f; // Hz
    bool portResonance = false;
    int highestAirSpeed = 20; // m/s
    // Derived by setupVented.
    float Sv = 0; // m², all ports
    float Cab = 0, Rab = 0, Ral = 0;
    float Map = 0;  // port mass, radiation included: tunes Cab to fb
    float Rap = 0;  // in series with the port
    float Rpar = 0; // across the port's line section
    float Z0 = 0;   // ρc/Sv of the port as a line
    float Mrad = 0; // radiation mass of the port mouth, 8ρ/(3π²a)
    float Lp = 0;   // m, the line length that with Mrad makes Map at fb
};

struct RadiatorModel {
    int n = 1;
    float fsp = 13.7f;  // Hz
    float Mmp = 260.0f; // g
    float Qmp = 14.0f;
    float Sdp = 333.0f;  // cm²
    float Xpmax = 22.0f; // mm
    float Vb = 25.0f;    // l
    float Qa = 80.0f;
    float QL = 15.0f;
    // Derived by setupRadiator.
    float Cmp = 0; // m/N, all radiators
    float Map = 0, Cap = 0, Rap = 0;
    float fp = 0; // Hz, the radiator's resonance on the box
    float Cab = 0, Rab = 0, Ral = 0;
};

// Each setup derives the model's network values from its inputs and the driver; false when a
// value comes out infinite, not a number or not positive.
bool setupSealed(SealedModel& box, const DriverModel& driver);
bool setupVented(VentedModel& box);
bool setupRadiator(RadiatorModel& box);

// Where the network's output looks: the volume velocity through one resistive branch.
enum class Probe {
    Box,  // Rab, in series with the box compliance: the volume velocity radiated in total
    Cone, // Ras: the cone
    Port, // Rap: the port or the passive radiator
};

// The networks. Elements 1..13 are common (the electrical side through X, then Mas, Cas, Ras of
// the driver ending at node 7, the box node); every network ends with the probe, the drive
// (element K, R'g from ground to node 1) and a 1 ohm load at node N, across which the probe puts
// the probed volume velocity.
void buildSealedNetwork(Netlist& net, const DriverModel& driver, const SealedModel& box, Probe probe);
void buildVentedNetwork(Netlist& net, const DriverModel& driver, const VentedModel& box, Probe probe);
void buildRadiatorNetwork(Netlist& net, const DriverModel& driver, const RadiatorModel& box, Probe probe);
