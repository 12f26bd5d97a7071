#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Qts 0.4 (Qes 0.45, Qms 3.6), Vas 50 l, fs 30 Hz: with Qtc 0.707 and 20 % damping a net volume
// of 19.6 l; automatic vented alignment 54.1 l at 28.7 Hz.
const QStringList kDriver = {"--fs", "30",    "--qts",  "0,4",  "--qes",   "0.45", "--qms",
                             "3.6",  "--vas", "50",     "--re", "6",       "--le", "0.5",
                             "--sd", "220",   "--xmax", "4",    "--power", "100"};
const QStringList kRadiator = {"--fsp", "13.7", "--qmp",   "14", "--mmp",    "260",
                               "--sdp", "333",  "--xpmax", "22", "--volume", "40"};

CliResult simulate(const QString& page, const QStringList& options)
{
    return runCorvanaCli(QStringList{"box", "simulate", page} + kDriver + options);
}

QStringList rows(const QString& csv)
{
    return csv.split('\n', Qt::SkipEmptyParts);
}

struct ViewOutput {
    const char* page;
    QStringList options;
    int points;
    const char* first; // x of the first row
    const char* last;  // x of the last row
    const char* err;   // stderr, exactly
};

// clang-format off
const ViewOutput kOutputs[] = {
    {"sealed",   {"--qtc", "0.707", "--damping", "20"}, 1161, "20", "1990.5",
     "info: Driver: corvana-cli\ninfo: Sealed 19.6l\n"},
    {"sealed",   {"--vn", "19.6", "--view", "1"}, 501, "0", "100",
     "info: Driver: corvana-cli\ninfo: Step response\n"},
    {"sealed",   {"--vn", "19.6", "--view", "2"}, 1161, "20", "1990.5",
     "info: Driver: corvana-cli (for power from T-S parameter)\ninfo: Excursion@100W\n"},
    {"vented",   {"--port", "round:7", "--view", "3"}, 1161, "20", "1990.5",
     "info: Driver: corvana-cli (for power from T-S parameter)\ninfo: Air speed@100W\n"},
    {"vented",   {"--port", "square:5x8", "--vb", "40", "--view", "1", "--port-resonance"}, 501, "0", "100",
     "info: Driver: corvana-cli\ninfo: Step resp.\n"},
    {"radiator", kRadiator, 1161, "20", "1990.5",
     "info: Driver: corvana-cli, Radiator: \ninfo:  Vol.: 40l\n"},
    {"radiator", kRadiator + QStringList{"--view", "5"}, 1161, "20", "1990.5",
     "info: Driver: corvana-cli, Radiator:  (for power from T-S parameter)\ninfo: Excursion Rad.@100W\n"},
};
// clang-format on

TEST(CliBoxSimulate, PrintsTheViewAndItsTexts)
{
    for (const ViewOutput& v : kOutputs) {
        SCOPED_TRACE(std::string(v.page) + " " + v.options.join(' ').toStdString());
        const CliResult r = simulate(v.page, v.options);
        ASSERT_EQ(r.status, 0) << qPrintable(r.err);
        EXPECT_EQ(r.err, QString::fromUtf8(v.err));
        const QStringList lines = rows(r.out);
        ASSERT_EQ(lines.size(), v.points + 1);
        EXPECT_EQ(lines[0], "x,y");
        EXPECT_EQ(lines[1].section(',', 0, 0), v.first);
        EXPECT_EQ(lines.last().section(',', 0, 0), v.last);
    }
}

// The step view's first point is its peak, exactly 100 %.
TEST(CliBoxSimulate, StepStartsAtItsPeak)
{
    const CliResult r = simulate("vented", {"--port", "area:38.48", "--view", "1"});
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    EXPECT_EQ(rows(r.out)[1], "0,100");
}

// Rg = 1 ohm: the adjusted Qts (0.46 shown) sizes a larger box, and the simulation runs with Rg.
TEST(CliBoxSimulate, RgAdjustsQtsAndTheSimulation)
{
    const CliResult r = simulate("sealed", {"--qtc", "0.707", "--rg", "1"});
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    EXPECT_EQ(r.err, "info: Driver: corvana-cli\ninfo: Sealed 36.7l\n");
}

// The port as a line: the same far below its pipe resonance, a step of 0.4 dB at it (about 670 Hz
// for a 7 cm port tuned to 28.7 Hz).
TEST(CliBoxSimulate, PortResonanceShowsAtThePipeResonance)
{
    const CliResult lumped = simulate("vented", {"--port", "round:7"});
    const CliResult line = simulate("vented", {"--port", "round:7", "--port-resonance"});
    ASSERT_EQ(lumped.status, 0);
    ASSERT_EQ(line.status, 0);
    const QStringList a = rows(lumped.out), b = rows(line.out);
    ASSERT_EQ(a.size(), b.size());
    const auto levelDifference = [&](const QString& f) {
        for (int i = 1; i < a.size(); ++i) {
            if (a[i].section(',', 0, 0) == f)
                return b[i].section(',', 1, 1).toDouble() - a[i].section(',', 1, 1).toDouble();
        }
        ADD_FAILURE() << "no point at " << f.toStdString();
        return 0.0;
    };
    EXPECT_NEAR(levelDifference("25"), 0.0, 0.05);
    EXPECT_GT(std::abs(levelDifference("670.5")), 0.3);
}

struct Refusal {
    const char* page;
    QStringList options;
    int status;
    const char* err; // the first line of stderr
};

// clang-format off
const Refusal kRefusals[] = {
    {"cube",     {"--qtc", "0.7"},                   2, "error: box simulate takes sealed, vented or radiator: cube"},
    {"sealed",   {},                                 2, "error: box simulate sealed needs --qtc, --vn or --fr"},
    {"sealed",   {"--qtc", "0.7", "--view", "two"},  2, "error: --view takes a view number from 0: two"},
    {"vented",   {"--port", "hex:4"},                2,
     "error: box simulate vented needs --port round:D, square:HxW or area:A"},
    // The calculation refuses before the simulation is reached.
    {"sealed",   {"--qtc", "0.707", "--le", "0"},    1, "error: Calculation failed! Correct red tagged T-S parameter!"},
    // The simulation's own refusals.
    {"sealed",   {"--qtc", "0.707", "--qes", "0"},   1, "error: Calculation not possible! Check red tagged T-S parameter."},
    {"radiator", {"--fsp", "13.7", "--qmp", "14", "--mmp", "260", "--sdp", "333", "--volume", "40"}, 1,
     "error: Missing or wrong data for the radiator! Check the T-S values."},
};
// clang-format on

TEST(CliBoxSimulate, RefusalsAndUsage)
{
    for (const Refusal& c : kRefusals) {
        SCOPED_TRACE(std::string(c.page) + " " + c.options.join(' ').toStdString());
        const CliResult r = simulate(c.page, c.options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.section('\n', 0, 0), QString::fromUtf8(c.err));
        EXPECT_TRUE(r.out.isEmpty());
    }
}

} // namespace
