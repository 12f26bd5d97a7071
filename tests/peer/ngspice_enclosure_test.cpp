#include "enclosure/enclosure_simulation_models.h"
#include "enclosure/enclosure_simulation_sweeps.h"

#include "../enclosure/enclosure_sim_fixture.h"
#include "project/engine_timing_box.h"
#include "spice_netlist.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

// The box simulation's acoustic networks against ngspice: each netlist the models build is written
// element by element as a SPICE circuit (a probe as a voltage-controlled current source, the line
// section as a lossless transmission line, the radiation resistance as a resistor of hertz², the
// mutual inductance as a coupling), both are swept over the simulation's 1181 frequencies and the
// output node is compared point by point.

namespace {

using Complex = std::complex<double>;

struct PeerCase {
    const char* name;
    std::function<void(Netlist&)> build;
};

struct SpicePoint {
    double f;
    Complex v;
};

std::vector<SpicePoint> runNgspice(const TestFolder& folder, const QString& circuit, QString& log)
{
    folder.write(QStringLiteral("box.cir"), circuit.toUtf8());
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral("ngspice"), {QStringLiteral("-b"), QStringLiteral("box.cir")});
    process.waitForFinished(60000);
    log = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    std::vector<SpicePoint> points;
    const QStringList lines =
        QString::fromUtf8(folder.read(QStringLiteral("out.txt"))).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() == 3)
            points.push_back({fields[0].toDouble(), {fields[1].toDouble(), fields[2].toDouble()}});
    }
    return points;
}

const DriverModel kDriver = driverModel(kWoofer);
const DriverModel kDriverWithRg = driverModel({30, 0.45, 3.6, 50, 6, 220, 100, 4, 1.0});

SealedModel sealedBox(const DriverModel& d)
{
    SealedModel box;
    box.Vnet = 19.6f;
    setupSealed(box, d);
    return box;
}

// The benchmarks' sample box, 54.1 l at 28.7 Hz with a 7 cm port.
VentedModel ventedBox(bool portResonance)
{
    return engine_timing::sampleVentedBox(portResonance);
}

RadiatorModel radiatorBox()
{
    RadiatorModel box;
    box.Vb = 40.0f;
    setupRadiator(box);
    return box;
}

// Coupled coils between a 2 ohm drive and a 10 ohm load, the load's current probed onto node 3.
void coupledCoils(Netlist& net)
{
    net = Netlist();
    net.N = 3;
    net.set(1, 1, 0, ElementKind::Mass, 1e-3);
    net.set(2, 2, 0, ElementKind::Mass, 4e-3);
    net.set(3, 1, 2, ElementKind::MutualInductance, 1.5e-3);
    net.set(4, 2, 0, ElementKind::Resistance, 10.0);
    net.set(5, 2, 3 * 1000, ElementKind::ControlledSource, 0.1);
    net.K = 6;
    net.set(6, 0, 1, ElementKind::Resistance, 2.0);
    net.set(7, 0, 3, ElementKind::Resistance, 1.0);
}

// clang-format off
const PeerCase kCases[] = {
    {"SealedBox",        [](Netlist& n) { buildSealedNetwork(n, kDriver, sealedBox(kDriver), Probe::Box); }},
    {"SealedCone",       [](Netlist& n) { buildSealedNetwork(n, kDriver, sealedBox(kDriver), Probe::Cone); }},
    {"SealedWithRg",     [](Netlist& n) { buildSealedNetwork(n, kDriverWithRg, sealedBox(kDriverWithRg), Probe::Box); }},
    {"VentedBox",        [](Netlist& n) { buildVentedNetwork(n, kDriver, ventedBox(false), Probe::Box); }},
    {"VentedPort",       [](Netlist& n) { buildVentedNetwork(n, kDriver, ventedBox(false), Probe::Port); }},
    {"PortLineBox",      [](Netlist& n) { buildVentedNetwork(n, kDriver, ventedBox(true), Probe::Box); }},
    {"PortLinePort",     [](Netlist& n) { buildVentedNetwork(n, kDriver, ventedBox(true), Probe::Port); }},
    {"PortLineCone",     [](Netlist& n) { buildVentedNetwork(n, kDriver, ventedBox(true), Probe::Cone); }},
    {"RadiatorBox",      [](Netlist& n) { buildRadiatorNetwork(n, kDriver, radiatorBox(), Probe::Box); }},
    {"RadiatorCone",     [](Netlist& n) { buildRadiatorNetwork(n, kDriver, radiatorBox(), Probe::Cone); }},
    {"RadiatorPassive",  [](Netlist& n) { buildRadiatorNetwork(n, kDriver, radiatorBox(), Probe::Port); }},
    {"CoupledCoils",     coupledCoils},
};
// clang-format on

void PrintTo(const PeerCase& c, std::ostream* os)
{
    *os << c.name;
}

class NgspiceEnclosure : public ::testing::TestWithParam<PeerCase> {};

TEST_P(NgspiceEnclosure, OutputAgreesAtEveryFrequency)
{
    const PeerCase& c = GetParam();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("ngspice")).isEmpty())
        << "ngspice is not installed; tools/install-deps test installs it";

    auto work = std::make_unique<SimulationWorkspace>();
    c.build(work->net);
    TestFolder folder;
    QString log;
    const QString circuit = spice::netlistText(work->net, QString::fromLatin1(c.name)) + spice::sweepControlBlock(work->net.N);
    const std::vector<SpicePoint> spice = runNgspice(folder, circuit, log);
    ASSERT_EQ(spice.size(), std::size_t(sweepPointCount)) << qPrintable(log) << qPrintable(circuit);

    // The same grid as the sweeps, solved point by point. Reached: below 1e-6 dB and 2e-5 degrees.
    for (const SpicePoint& p : spice) {
        work->net.Frequency = p.f;
        ASSERT_EQ(SolveNetwork(work->net, work->matrix), SolveStatus::Ok) << p.f;
        const Complex ours = work->net.Out;
        const double db = 20.0 * std::log10(std::abs(ours) / std::abs(p.v));
        const double degrees = std::arg(ours / p.v) * 180.0 / std::numbers::pi;
        EXPECT_NEAR(db, 0.0, 0.01) << c.name << " at " << p.f << " Hz";
        EXPECT_NEAR(degrees, 0.0, 0.1) << c.name << " at " << p.f << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, NgspiceEnclosure, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PeerCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
