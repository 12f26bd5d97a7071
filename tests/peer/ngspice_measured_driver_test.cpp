#include "crossover/fw_document.h"
#include "crossover/ladder_network.h"
#include "crossover/measured_driver.h"
#include "crossover/network_loader.h"
#include "crossover/simulation_run.h"
#include "diagram/curve_file.h"
#include "diagram/diagram_model.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <complex>
#include <numbers>

// The measured driver model against ngspice: a second-order low-pass before a driver whose
// impedance comes from a ZMA file. At each of a handful of frequencies ngspice gets the ZMA's
// impedance there as an R + jX element (an inductor or a capacitor of that reactance at that
// frequency) and its input impedance and driver-node voltage are compared with the run's.

namespace {

using Complex = std::complex<double>;
using namespace PartKind;

// A woofer's impedance: Re, the voice coil's inductance and the motional resonance at 45 Hz.
Complex wooferImpedance(double f)
{
    const double w = 2 * std::numbers::pi * f;
    const double Re = 6.2, Le = 0.6e-3, Res = 38.0, fs = 45.0, Qms = 3.2;
    const double Lces = Res / (2 * std::numbers::pi * fs * Qms);
    const double Cmes = 1.0 / (std::pow(2 * std::numbers::pi * fs, 2) * Lces);
    const Complex motional = 1.0 / Complex(1.0 / Res, w * Cmes - 1.0 / (w * Lces));
    return Re + Complex(0, w * Le) + motional;
}

// The ladder of the run with the parts below and the driver as one R + jX at f. Every absent
// position holds what the engine puts there (1 mΩ links, 1 MΩ shunts).
QString netlist(double f, Complex z)
{
    QString text = QStringLiteral("* measured driver at %1 Hz\n"
                                  "Vin src 0 AC 1\n"
                                  "R0 src n1 0.01\n"
                                  "Vsense n1 n1x 0\n"
                                  "R1 n1x p1 0.35\n"
                                  "L1 p1 n2 1.2m\n"
                                  "C2 n2 0 10u\n"
                                  "R2 n2 0 1e6\n"
                                  "R3 n2 n3 0.001\n"
                                  "R4 n3 0 1e6\n"
                                  "R5 n3 n4 0.001\n"
                                  "R6 n4 0 1e6\n"
                                  "R7 n4 n5 1e6\n"
                                  "R8 n5 0 1e6\n"
                                  "R9 n5 0 1e6\n")
                       .arg(f);
    const double w = 2 * std::numbers::pi * f;
    text += QStringLiteral("Rdrv n4 nd %1\n").arg(z.real(), 0, 'g', 17);
    if (z.imag() >= 0)
        text += QStringLiteral("Ldrv nd 0 %1\n").arg(std::max(z.imag(), 1e-12) / w, 0, 'g', 17);
    else
        text += QStringLiteral("Cdrv nd 0 %1\n").arg(-1.0 / (w * z.imag()), 0, 'g', 17);
    text += QStringLiteral(".option noopac\n.control\nset wr_singlescale\noption numdgt=15\n"
                           "ac lin 1 %1 %1\nwrdata out.txt v(n1) i(vsense) v(n4)\nquit 0\n.endc\n.end\n")
                .arg(f, 0, 'g', 17);
    return text;
}

struct SpiceResult {
    Complex inputImpedance;
    Complex driverVoltage;
};

std::optional<SpiceResult> runNgspice(const TestFolder& folder, const QString& text, QString& log)
{
    folder.write(QStringLiteral("driver.cir"), text.toUtf8());
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral("ngspice"), {QStringLiteral("-b"), QStringLiteral("driver.cir")});
    process.waitForFinished(60000);
    log = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    const QStringList fields =
        QString::fromUtf8(folder.read(QStringLiteral("out.txt"))).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 7)
        return std::nullopt;
    const Complex v1(fields[1].toDouble(), fields[2].toDouble());
    const Complex i(fields[3].toDouble(), fields[4].toDouble());
    const Complex v4(fields[5].toDouble(), fields[6].toDouble());
    // ngspice counts a source's current from its + terminal through it, against the flow here.
    return SpiceResult{v1 / (i.real() < 0 ? -i : i), v4};
}

TEST(NgspiceMeasuredDriver, InputImpedanceAndDriverVoltageWithTheZmasImpedance)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("ngspice")).isEmpty())
        << "ngspice is not installed; tools/install-deps test installs it";
    TestFolder folder;
    ScriptedDialogs dialogs;
    // The ZMA at 1/24 octave from 10 Hz to 24 kHz; the FRD flat at 0 dB, so the run's response is the
    // driver-node voltage itself.
    CurveData zma, frd;
    for (double f = 10.0; f < 24000.0; f *= std::pow(2.0, 1.0 / 24)) {
        const Complex z = wooferImpedance(f);
        zma.x.push_back(f);
        zma.y.push_back(std::abs(z));
        zma.phase.push_back(std::arg(z) * 180 / std::numbers::pi);
        frd.x.push_back(f);
        frd.y.push_back(0.0);
        frd.phase.push_back(0.0);
    }
    ASSERT_TRUE(writeCurveFile(folder.file("woofer.zma"), zma, CurveFileKind::Zma, dialogs));
    ASSERT_TRUE(writeCurveFile(folder.file("woofer.frd"), frd, CurveFileKind::Frd, dialogs));
    const auto driver = loadMeasuredDriver(folder.file("woofer.frd"), folder.file("woofer.zma"), {}, dialogs);
    ASSERT_TRUE(driver);

    FWDocument document;
    document.grid.at(1, 1) = TFWBauteil{.kind = AirCoreInductor, .value = 1.2f, .value2 = 350.0f, .networkPosition = 1};
    document.grid.at(2, 1) = TFWBauteil{.kind = FilmCapacitor, .value = 10.0f, .networkPosition = 2};
    document.simu.model = DriverModel::Measured;
    document.simu.frdFile = folder.file("woofer.frd");
    document.simu.zmaFile = folder.file("woofer.zma");
    auto diagram = DiagramModel::create();
    CrossoverSimulation simulation(*diagram);
    ASSERT_TRUE(simulation.StartSimu(document, SimulationChoice{}, dialogs)) << qPrintable(dialogs.texts().join('|'));
    const tdata& run = diagram->channel(1);

    LadderNetwork network;
    ASSERT_TRUE(loadNetwork(network, document.grid, 0.01, dialogs));
    const auto grid = simulationFrequencies();
    for (int index : {5, 25, 70, 130, 170, 250, 340}) { // 25, 45, 90 Hz .. 15 kHz
        const double f = grid[index];
        const Complex z = 1.0 / *driver->admittance(f);
        QString log;
        const auto spice = runNgspice(folder, netlist(f, z), log);
        ASSERT_TRUE(spice) << qPrintable(log);

        ASSERT_EQ(run.DATAx[index], float(f));
        EXPECT_NEAR(run.DATAy[index], 20 * std::log10(std::abs(spice->driverVoltage)), 0.001) << f;
        EXPECT_NEAR(std::remainder(simulation.FWPhase().at(1, index) -
                                       std::arg(spice->driverVoltage) * 180 / std::numbers::pi,
                                   360.0),
                    0.0, 0.01)
            << f;

        const Complex y = *driver->admittance(f);
        network.NetSetAdmittance(LadderNetwork::driverPosition, y.real(), y.imag());
        ASSERT_EQ(network.NetSolve(f), 0);
        const auto v1 = network.NetNodeVoltage(false, 1);
        const Complex node1(v1[0], v1[1]);
        const Complex input = node1 / ((1.0 - node1) / 0.01);
        EXPECT_NEAR(std::abs(input) / std::abs(spice->inputImpedance), 1.0, 1e-4) << f;
        EXPECT_NEAR(std::remainder(std::arg(input / spice->inputImpedance) * 180 / std::numbers::pi, 360.0), 0.0, 0.01)
            << f;
    }
}

} // namespace
