#include "crossover/fw_document.h"
#include "crossover/ladder_network.h"
#include "crossover/network_loader.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

// The circuit engine against ngspice: each network is loaded from a crossover grid into the
// ladder and, independently, written as a SPICE netlist of the same ladder from the same parts;
// both are swept over the simulation's 363 frequencies and the driver node compared point by
// point.

namespace {

using namespace PartKind;

struct Part {
    quint8 kind;
    float value;  // ohm, mH or µF
    float value2; // inductors: milliohm
    NetworkPosition position;
};

struct PeerCase {
    const char* name;
    double sourceR;
    double driverR;
    std::vector<Part> parts; // placed column after column, so later parts overwrite earlier ones
};

// clang-format off
const PeerCase kCases[] = {
    {"LowPass1",  0.01, 8.0, {{AirCoreInductor, 1.0f, 350.0f, 1}}},
    {"HighPass2", 0.1,  6.0, {{FilmCapacitor, 6.8f, 0, 1},  {FerriteCoreInductor, 0.68f, 480.0f, 2}}},
    {"LowPass3",  0.01, 8.0, {{AirCoreInductor, 0.82f, 300.0f, 1}, {FilmCapacitor, 8.2f, 0, 2},
                              {AirCoreInductor, 0.27f, 150.0f, 3}}},
    {"HighPass4", 0.01, 4.0, {{FilmCapacitor, 10.0f, 0, 1},  {AirCoreInductor, 0.56f, 400.0f, 2},
                              {FilmCapacitor, 22.0f, 0, 3},  {FerriteCoreInductor, 1.2f, 600.0f, 4}}},
    {"BandPass2", 0.01, 8.0, {{FilmCapacitor, 15.0f, 0, 1},  {AirCoreInductor, 2.7f, 620.0f, 2},
                              {AirCoreInductor, 0.47f, 220.0f, 3}, {ElectrolyticCapacitor, 5.6f, 0, 4}}},
    // L and C together: in series at a series position, (R + L) parallel C at a shunt position.
    {"BandPassResonant", 0.01, 8.0, {{AirCoreInductor, 1.0f, 350.0f, 1}, {FilmCapacitor, 33.0f, 0, 1},
                                     {AirCoreInductor, 0.39f, 180.0f, 2}, {FilmCapacitor, 12.0f, 0, 2}}},
    {"LevelDivider", 0.01, 8.0, {{AirCoreInductor, 0.56f, 270.0f, 1}, {FilmCapacitor, 10.0f, 0, 2},
                                 {Resistor, 2.34f, 0, 5}, {Resistor, 19.39f, 0, 6}}},
    {"RCEqualizer", 0.01, 6.0, {{AirCoreInductor, 0.56f, 270.0f, 1}, {FilmCapacitor, 10.0f, 0, 2},
                                {Resistor, 6.8f, 0, 7}, {FilmCapacitor, 12.0f, 0, 8}}},
    // Position 9 hangs off node 5, which a small resistor at 7 ties to the driver; the resistor at
    // 9 comes after the coil and replaces its R.
    {"LCREqualizer", 0.01, 8.0, {{FilmCapacitor, 8.2f, 0, 1}, {Resistor, 0.1f, 0, 7},
                                 {AirCoreInductor, 2.2f, 300.0f, 9}, {FilmCapacitor, 47.0f, 0, 9},
                                 {Resistor, 5.6f, 0, 9}}},
    {"Everything", 0.05, 6.0, {{AirCoreInductor, 0.56f, 270.0f, 1}, {FilmCapacitor, 15.0f, 0, 2},
                               {AirCoreInductor, 0.33f, 200.0f, 3}, {ElectrolyticCapacitor, 33.0f, 0, 4},
                               {Resistor, 2.34f, 0, 5}, {Resistor, 19.39f, 0, 6},
                               {Resistor, 6.8f, 0, 7}, {FilmCapacitor, 12.0f, 0, 8},
                               {AirCoreInductor, 1.5f, 250.0f, 9}, {FilmCapacitor, 68.0f, 0, 9}}},
};
// clang-format on

// The simulation's grid as three linear AC sweeps: 20..100 Hz by 1, 101..1001 by 10,
// 1101..20101 by 100.
struct Segment {
    int points, first, last;
};
constexpr Segment kSegments[] = {{81, 20, 100}, {91, 101, 1001}, {191, 1101, 20101}};
constexpr int kPointCount = 363;

// The ladder written out element by element: where each position sits and what an absent
// position holds, as the engine's defaults describe it.
struct PositionText {
    const char* from;
    const char* to;
    bool series;
    QString R, L, C;
};

// The capacitor of a series position's short, 1e12 F.
const char* const kShortC = "1e12";

std::array<PositionText, 10> ladderDefaults(double sourceR)
{
    const QString shortR = "0.001", tiny = "1e-12", huge = kShortC, open = "1e6";
    return {{
        {"src", "n1", false, QString::number(sourceR, 'g', 17), tiny, tiny},
        {"n1", "n2", true, shortR, tiny, huge},
        {"n2", "0", false, open, tiny, tiny},
        {"n2", "n3", true, shortR, tiny, huge},
        {"n3", "0", false, open, tiny, tiny},
        {"n3", "n4", false, shortR, tiny, tiny},
        {"n4", "0", false, open, tiny, tiny},
        {"n4", "n5", false, open, tiny, tiny},
        {"n5", "0", false, open, tiny, tiny},
        {"n5", "0", true, open, tiny, huge},
    }};
}

// A float exactly, with a SPICE scale suffix ("m" milli, "u" micro) doing the unit conversion.
QString spiceValue(float value, const char* suffix = "")
{
    return QString::number(double(value), 'g', 17) + QLatin1String(suffix);
}

// A capacitor between a and b. The 1e12 F of a series position's short would put an admittance of
// 1e17 S onto the diagonals of ngspice's nodal matrix and wipe out the few siemens of the other
// parts beside it, so it is built as V = I / (jωC) through a 1 F capacitor: the branch current
// charges it, and a voltage source scaled by 1 F / C repeats its voltage in the branch. Every
// other capacitor is an ordinary element.
QString capacitor(const QString& name, const QString& a, const QString& b, const QString& value)
{
    if (value != QLatin1String(kShortC))
        return QStringLiteral("C%1 %2 %3 %4\n").arg(name, a, b, value);
    const double C = value.toDouble();
    const QString sense = QStringLiteral("c%1s").arg(name), aux = QStringLiteral("c%1x").arg(name);
    return QStringLiteral("Vsense%1 %2 %3 0\n"
                          "E%1 %3 %4 %5 0 %6\n"
                          "F%1 0 %5 Vsense%1 1\n"
                          "C%1 %5 0 1\n")
        .arg(name, a, sense, b, aux, QString::number(1.0 / C, 'g', 17));
}

QString netlist(const PeerCase& c, const QString& outputFile)
{
    auto positions = ladderDefaults(c.sourceR);
    for (const Part& part : c.parts) {
        PositionText& p = positions.at(part.position);
        switch (part.kind) {
        case AirCoreInductor:
        case FerriteCoreInductor:
            p.L = spiceValue(part.value, "m");
            p.R = spiceValue(part.value2, "m");
            break;
        case FilmCapacitor:
        case ElectrolyticCapacitor:
            p.C = spiceValue(part.value, "u");
            break;
        case Resistor:
            p.R = spiceValue(part.value);
            break;
        }
    }

    QString text = QStringLiteral("* %1\nVin src 0 AC 1\n").arg(QLatin1String(c.name));
    for (int k = 0; k < 10; ++k) {
        const PositionText& p = positions[k];
        const QString id = QString::number(k), from = QLatin1String(p.from), to = QLatin1String(p.to);
        const QString inner1 = QStringLiteral("p%1a").arg(k), inner2 = QStringLiteral("p%1b").arg(k);
        if (p.series) {
            text += QStringLiteral("R%1 %2 %3 %4\n").arg(id, from, inner1, p.R);
            text += QStringLiteral("L%1 %2 %3 %4\n").arg(id, inner1, inner2, p.L);
            text += capacitor(id, inner2, to, p.C);
        } else {
            text += QStringLiteral("R%1 %2 %3 %4\n").arg(id, from, inner1, p.R);
            text += QStringLiteral("L%1 %2 %3 %4\n").arg(id, inner1, to, p.L);
            text += capacitor(id, from, to, p.C);
        }
    }
    text += QStringLiteral("Rdriver n4 0 %1\n").arg(c.driverR, 0, 'g', 17);
    // A ladder of R, L and C needs no operating point, and without it the capacitors in series
    // leave no DC path for one to be found.
    text +=
        QStringLiteral(".option noopac\n.control\nset wr_singlescale\nset appendwrite\noption numdgt=15\n");
    for (const Segment& s : kSegments) {
        text += QStringLiteral("ac lin %1 %2 %3\nwrdata %4 v(n4)\n")
                    .arg(s.points)
                    .arg(s.first)
                    .arg(s.last)
                    .arg(outputFile);
    }
    // Batch mode ends with status 1 ("no simulations run") when the work is done by the control
    // block; leaving from inside it gives the status that tells a good run.
    text += QStringLiteral("quit 0\n.endc\n.end\n");
    return text;
}

struct SpicePoint {
    double f;
    std::complex<double> v;
};

// Runs ngspice on the netlist in the folder (its path has a space and an umlaut, so ngspice works
// there and sees plain file names) and reads frequency, real and imaginary part per line.
std::vector<SpicePoint> runNgspice(const TestFolder& folder, const QString& netlistText, QString& log)
{
    folder.write(QStringLiteral("ladder.cir"), netlistText.toUtf8());
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral("ngspice"), {QStringLiteral("-b"), QStringLiteral("ladder.cir")});
    process.waitForFinished(60000);
    log = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    std::vector<SpicePoint> points;
    const QStringList lines =
        QString::fromUtf8(folder.read(QStringLiteral("ladder.txt"))).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() != 3)
            continue;
        points.push_back({fields[0].toDouble(), {fields[1].toDouble(), fields[2].toDouble()}});
    }
    return points;
}

double phaseDifference(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

void PrintTo(const PeerCase& c, std::ostream* os)
{
    *os << c.name;
}

class NgspiceLadder : public ::testing::TestWithParam<PeerCase> {};

TEST_P(NgspiceLadder, DriverNodeAgreesAtEveryFrequency)
{
    const PeerCase& c = GetParam();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("ngspice")).isEmpty())
        << "ngspice is not installed; tools/install-deps test installs it";

    FWDocument document;
    ASSERT_LE(c.parts.size(), std::size_t(FWArray::columns));
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
        const Part& p = c.parts[i];
        document.grid.at(int(i) + 1, 1) =
            TFWBauteil{.kind = p.kind, .value = p.value, .value2 = p.value2, .networkPosition = p.position};
    }
    LadderNetwork network;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(loadNetwork(network, document.grid, c.sourceR, dialogs));
    network.NetSetAdmittance(LadderNetwork::driverPosition, 1.0 / c.driverR, 0.0);

    TestFolder folder;
    QString log;
    const std::vector<SpicePoint> spice = runNgspice(folder, netlist(c, QStringLiteral("ladder.txt")), log);
    ASSERT_EQ(spice.size(), std::size_t(kPointCount)) << qPrintable(log);

    std::size_t i = 0;
    for (const Segment& s : kSegments) {
        const int step = (s.last - s.first) / (s.points - 1);
        for (int f = s.first; f <= s.last; f += step, ++i) {
            ASSERT_EQ(spice[i].f, f);
            ASSERT_EQ(solveNetwork(network, f, dialogs), 0) << f;
            const auto [magnitude, phase] = network.NetNodeVoltage(true, LadderNetwork::driverNode);
            const double spiceDb = 20.0 * std::log10(std::abs(spice[i].v));
            const double spicePhase = std::arg(spice[i].v) * 180.0 / std::numbers::pi;
            EXPECT_NEAR(20.0 * std::log10(magnitude), spiceDb, 0.001) << c.name << " at " << f << " Hz";
            EXPECT_NEAR(phaseDifference(phase, spicePhase), 0.0, 0.01) << c.name << " at " << f << " Hz";
        }
    }
    EXPECT_TRUE(dialogs.records().empty());
}

INSTANTIATE_TEST_SUITE_P(Networks, NgspiceLadder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PeerCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
