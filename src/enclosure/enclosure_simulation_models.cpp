#include "enclosure/enclosure_simulation_models.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

using air::density;
using air::speedOfSound;
constexpr double pi = std::numbers::pi;

// Every derived value of a model must be a finite positive number; anything else means an input
// of zero or below slipped through, and the network built from it would be meaningless.
bool allPositive(std::initializer_list<double> values)
{
    for (const double v : values) {
        if (!std::isfinite(v) || v <= 0.0)
            return false;
    }
    return true;
}

// The apparent enlargement of a box by its losses: 1 + 0.9/Qa^0.9 (1.211 for Qa = 5).
double lossFactor(double Qa)
{
    return 1.0 + 0.9 / boxPower(Qa, 0.9);
}

void probeElement(Netlist& net, int i, Probe probe, double Ras, double Rab, double Rap)
{
    int p = 8, q = 0;
    double R = Rab;
    if (probe == Probe::Cone) {
        p = 6;
        q = 7;
        R = Ras;
    } else if (probe == Probe::Port) {
        p = 9;
        q = 7;
        R = Rap;
    }
    net.set(i, 0 * 1000 + p, net.N * 1000 + q, ElementKind::ControlledSource, 1.0 / R);
}

// Elements 1..13: the electrical side seen through the gyrator (a series part Z becomes a part X/Z
// to ground, a part across becomes one in series), then the driver's mechanics.
void commonElements(Netlist& net, const DriverModel& d)
{
    const double X = d.X;
    net.set(1, 1, 0, ElementKind::Compliance, d.L1 / X);
    net.set(2, 1, 0, ElementKind::Resistance, X / d.R1);
    net.set(3, 1, 2, ElementKind::Mass, X * d.C1);
    net.set(4, 2, 0, ElementKind::Compliance, d.L2 / X);
    net.set(5, 2, 0, ElementKind::Resistance, X / d.R2);
    net.set(6, 2, 3, ElementKind::Mass, X * d.C2);
    net.set(7, 3, 0, ElementKind::Resistance, X / d.Re);
    net.set(8, 3, 0, ElementKind::Compliance, d.Le / X);
    net.set(9, 3, 4, ElementKind::Compliance, 1e-9 / X);
    net.set(10, 4, 0, ElementKind::Resistance, X / 1e-6);
    net.set(11, 3, 5, ElementKind::Mass, d.Mas);
    net.set(12, 5, 6, ElementKind::Compliance, d.Cas);
    net.set(13, 6, 7, ElementKind::Resistance, d.Ras);
}

// The box node 7 with Cab + Rab and Ral to ground (elements 14..16).
void boxElements(Netlist& net, double Cab, double Rab, double Ral)
{
    net.set(14, 7, 8, ElementKind::Compliance, Cab);
    net.set(15, 8, 0, ElementKind::Resistance, Rab);
    net.set(16, 7, 0, ElementKind::Resistance, Ral);
}

// The probe, the drive and the load as the last three elements, K being the drive.
void closeNetwork(Netlist& net, const DriverModel& d, int probeIndex, Probe probe, double Rab, double Rap)
{
    probeElement(net, probeIndex, probe, d.Ras, Rab, Rap);
    net.K = probeIndex + 1;
    net.set(net.K, 0, 1, ElementKind::Resistance, d.RgPrime);
    net.set(net.K + 1, 0, net.N, ElementKind::Resistance, 1.0);
}

} // namespace

double boxPower(double x, double y)
{
    return std::exp(y * std::log(x == 0.0 ? 0.01 : x));
}

bool deriveDriverModel(DriverModel& d)
{
    const double rho = density, c = speedOfSound;
    const double fs = d.fs, Re = d.Re, Sd = d.Sd, Vas = d.Vas, Rg = d.Rg;
    const double ws = 2.0 * pi * fs;
    const double Cms = Vas / (rho * c * c * Sd * Sd);
    const double Mms = 1.0 / (ws * ws * Cms);
    const double Bl = std::sqrt(ws * Mms * Re / d.Qes);
    const double eta0 = 4.0 * pi * pi * fs * fs * fs * Vas / (c * c * c * d.Qes);
    const double spl1 =
        10.0 * std::log10(eta0) +
        10.0 * std::log10(rho * c / (2.0 * pi * air::referencePressure * air::referencePressure)) +
        10.0 * std::log10(Re / (Re + Rg));
    const double maxSpl = spl1 + 10.0 * std::log10(double(d.P));
    const double Mas = Mms / (Sd * Sd);
    const double Cas = Cms * Sd * Sd;
    const double Ras = ws * Mas / d.Qms;
    const double X = (Bl / Sd) * (Bl / Sd);
    const double RgPrime = X / Rg;
    const double A = std::sqrt((Re + Rg) * d.P) * (Sd / Bl) * RgPrime;
    d.Cms = float(Cms);
    d.Mms = float(Mms);
    d.Bl = float(Bl);
    d.eta0 = float(eta0);
    d.MaxSPL = float(maxSpl);
    d.Mas = float(Mas);
    d.Cas = float(Cas);
    d.Ras = float(Ras);
    d.X = float(X);
    d.RgPrime = float(RgPrime);
    d.A = float(A);
    return allPositive({Cms, Mms, Bl, eta0, Mas, Cas, Ras, X, RgPrime, A}) && std::isfinite(maxSpl);
}

bool setupSealed(SealedModel& box, const DriverModel& d)
{
    const double rho = density, c = speedOfSound;
    const double Vb = box.Vnet * lossFactor(box.Qa) * 1e-3;
    const double Vas = d.Vas;
    const double fc = (c * d.Sd / (2.0 * pi)) * std::sqrt(rho * (Vb + Vas) / (Vb * Vas * d.Mms));
    const double Cab = Vb / (rho * c * c);
    const double Rab = 1.0 / (2.0 * pi * fc * Cab * box.Qa);
    const double Ral = box.QL / (2.0 * pi * fc * Cab);
    box.Vb = float(Vb);
    box.fc = float(fc);
    box.Cab = float(Cab);
    box.Rab = float(Rab);
    box.Ral = float(Ral);
    return allPositive({Vb, fc, Cab, Rab, Ral});
}

bool setupVented(VentedModel& box)
{
    const double rho = density, c = speedOfSound;
    const double Sv = pi * (box.D / 200.0) * (box.D / 200.0) * box.Np;
    const double Vb = box.Vb * lossFactor(box.Qa) * 1e-3;
    const double wb = 2.0 * pi * box.fb;
    const double Cab = Vb / (rho * c * c);
    const double Rab = 1.0 / (wb * Cab * box.Qa);
    const double Ral = box.QL / (wb * Cab);
    const double Map = 1.0 / (wb * wb * Cab);
    // With the port's own resonance the losses are split between the series resistance and the
    // one across the line, half the share each.
    const double share = box.portResonance ? 2.0 : 1.0;
    const double Rap = wb * Map / (share * box.Qp);
    const double Rpar = share * wb * Map * box.Qp;
    const double Z0 = rho * c / Sv;
    const double a = std::sqrt(Sv / pi);
    const double Mrad = 8.0 * rho / (3.0 * pi * pi * a);
    // The line's input impedance jZ0·tan(βl + atan(ωMrad/Z0)) equals jωb·Map at fb.
    const double Lp = (std::atan(wb * Map / Z0) - std::atan(wb * Mrad / Z0)) * c / wb;
    box.Sv = float(Sv);
    box.Cab = float(Cab);
    box.Rab = float(Rab);
    box.Ral = float(Ral);
    box.Map = float(Map);
    box.Rap = float(Rap);
    box.Rpar = float(Rpar);
    box.Z0 = float(Z0);
    box.Mrad = float(Mrad);
    box.Lp = float(Lp);
    return allPositive({Sv, Vb, Cab, Rab, Ral, Map, Rap, Rpar, Z0, Mrad}) && std::isfinite(Lp);
}

bool setupRadiator(RadiatorModel& box)
{
    const double rho = density, c = speedOfSound;
    const double Mmp = box.n * double(box.Mmp) * 1e-3;
    const double Sdp = box.n * double(box.Sdp) * 1e-4;
    const double wsp = 2.0 * pi * box.fsp;
    const double Cmp = 1.0 / (wsp * wsp * Mmp);
    const double Map = Mmp / (Sdp * Sdp);
    const double Cap = Cmp * Sdp * Sdp;
    const double Rap = wsp * Map / box.Qmp;
    const double Vb = box.Vb * lossFactor(box.Qa) * 1e-3;
    const double Cab = Vb / (rho * c * c);
    const double Cs = 1.0 / (1.0 / Cab + 1.0 / Cap);
    const double fp = 1.0 / (2.0 * pi * std::sqrt(Map * Cs));
    const double Rab = 1.0 / (2.0 * pi * fp * Cab * box.Qa);
    const double Ral = box.QL / (2.0 * pi * fp * Cab);
    box.Cmp = float(Cmp);
    box.Map = float(Map);
    box.Cap = float(Cap);
    box.Rap = float(Rap);
    box.fp = float(fp);
    box.Cab = float(Cab);
    box.Rab = float(Rab);
    box.Ral = float(Ral);
    return allPositive({Mmp, Sdp, Cmp, Map, Cap, Rap, Vb, Cab, Cs, fp, Rab, Ral});
}

void buildSealedNetwork(Netlist& net, const DriverModel& driver, const SealedModel& box, Probe probe)
{
    net = Netlist();
    net.N = 9;
    commonElements(net, driver);
    boxElements(net, box.Cab, box.Rab, box.Ral);
    // A sealed box has no port; its probe falls back to the box.
    closeNetwork(net, driver, 17, probe == Probe::Port ? Probe::Box : probe, box.Rab, box.Rab);
}

void buildVentedNetwork(Netlist& net, const DriverModel& driver, const VentedModel& box, Probe probe)
{
    net = Netlist();
    commonElements(net, driver);
    boxElements(net, box.Cab, box.Rab, box.Ral);
    net.set(17, 7, 9, ElementKind::Resistance, box.Rap);
    if (!box.portResonance) {
        net.N = 10;
        net.set(18, 9, 0, ElementKind::Mass, box.Map);
        closeNetwork(net, driver, 19, probe, box.Rab, box.Rap);
        return;
    }
    // The port as a line section, damped by Rpar across it, ending in the radiation impedance of
    // its mouth: 2πρf²/c in series with Mrad.
    net.N = 12;
    net.ExtraZ0 = box.Z0;
    net.ExtraVF = 1.0;
    net.ExtraExp = 2.0;
    net.set(18, 9, 10, ElementKind::LineSection, box.Lp);
    net.set(19, 9, 10, ElementKind::Resistance, box.Rpar);
    net.set(20, 10, 11, ElementKind::PowerResistance, 2.0 * pi * density / speedOfSound);
    net.set(21, 11, 0, ElementKind::Mass, box.Mrad);
    closeNetwork(net, driver, 22, probe, box.Rab, box.Rap);
}

void buildRadiatorNetwork(Netlist& net, const DriverModel& driver, const RadiatorModel& box, Probe probe)
{
    net = Netlist();
    net.N = 11;
    commonElements(net, driver);
    boxElements(net, box.Cab, box.Rab, box.Ral);
    net.set(17, 7, 9, ElementKind::Resistance, box.Rap);
    net.set(18, 9, 10, ElementKind::Mass, box.Map);
    net.set(19, 10, 0, ElementKind::Compliance, box.Cap);
    closeNetwork(net, driver, 20, probe, box.Rab, box.Rap);
}
