/*
 * Drives the xover simulate and xover sum commands on a minimal crossover file built in memory: a
 * single 10 µF part in cell [2,1] in front of a 4 ohm resistive load, with the polarity chosen per
 * file. Each test splits the CSV output into lines and checks the header, the 363 frequency rows
 * from 20 to 20101 Hz, the level and phase at the corner, the impedance view, the doubling of two
 * equal ways and the cancellation of an inverted one. The last test covers a refused file and
 * usage errors.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QByteArray resistiveCrossover(const char* polarity)
{
    // The literal is split after the \xB5 escape so that the following F is not read as another
    // hex digit of the same escape. The value uses a decimal comma.
    return QByteArray("[Simu]\r\nR=4\r\nTyp=0\r\nSPL=90\r\n[Main]\r\nBuild=200500\r\nPolung=") + polarity +
           "\r\n[2,1]\r\nBauteil=12\r\nIndex=1\r\nWert=10,00\r\nEinheit=\xB5"
           "F\r\nG=1\r\n";
}

QStringList rows(const QString& csv)
{
    // SkipEmptyParts drops the empty piece after the final newline, so the count is the header
    // plus one line per frequency.
    return csv.split('\n', Qt::SkipEmptyParts);
}

TEST(CliXoverSimulate, ResponseAndImpedanceCurves)
{
    TestFolder folder;
    const QString file = folder.write("hoch pass.fwd", resistiveCrossover("0"));
    const CliResult response = runCorvanaCli({"xover", "simulate", file});
    ASSERT_EQ(response.status, 0) << qPrintable(response.err);
    const QStringList lines = rows(response.out);
    // 364 lines are the header plus 363 frequency rows.
    ASSERT_EQ(lines.size(), 364);
    EXPECT_EQ(lines[0], "f_hz,y,phase_deg");
    EXPECT_TRUE(lines[1].startsWith("20,"));
    EXPECT_TRUE(lines[363].startsWith("20101,"));
    // 10 µF before 4 ohm: a first-order high-pass with its corner at 3979 Hz.
    const QStringList corner = lines[1 + 172 + 29].split(','); // 4001 Hz
    EXPECT_EQ(corner[0], "4001");
    EXPECT_NEAR(corner[1].toDouble(), 90.0 - 3.0, 0.1);
    EXPECT_NEAR(corner[2].toDouble(), 45.0, 1.0);

    const CliResult impedance =
        runCorvanaCli({"xover", "simulate", file, "--display", "impedance", "--z-option", "driver"});
    ASSERT_EQ(impedance.status, 0);
    // The expected value is 4 ohm in parallel with 10 kΩ: 40000/10004 ≈ 3.9984.
    EXPECT_NEAR(rows(impedance.out)[100].split(',')[1].toDouble(), 4.0 * 10000 / 10004, 1e-3);
}

TEST(CliXoverSimulate, SumOfTwoWays)
{
    TestFolder folder;
    const QString a = folder.write("a.fwd", resistiveCrossover("0"));
    const QString b = folder.write("b.fwd", resistiveCrossover("0"));
    const QString inverted = folder.write("c.fwd", resistiveCrossover("1"));
    const CliResult inPhase = runCorvanaCli({"xover", "sum", a, b});
    ASSERT_EQ(inPhase.status, 0) << qPrintable(inPhase.err);
    const CliResult single = runCorvanaCli({"xover", "simulate", a});
    EXPECT_EQ(rows(inPhase.out)[0], "f_hz,db,phase_deg");
    const double one = rows(single.out)[300].split(',')[1].toDouble();
    // Two identical ways summed in phase double the amplitude, which is 20·log10(2) ≈ 6.02 dB
    // above one way alone.
    EXPECT_NEAR(rows(inPhase.out)[300].split(',')[1].toDouble() - one, 6.02, 0.01);
    const CliResult cancelled = runCorvanaCli({"xover", "sum", a, inverted});
    // With Polung=1 the second way is inverted, so the sum cancels to more than 60 dB below a
    // single way.
    EXPECT_LT(rows(cancelled.out)[300].split(',')[1].toDouble(), one - 60);
}

TEST(CliXoverSimulate, RefusalsAndUsage)
{
    TestFolder folder;
    const QString noR = folder.write("r.fwd", QByteArray("[Simu]\r\nR=0\r\n[Main]\r\nBuild=200500\r\n"));
    const CliResult refused = runCorvanaCli({"xover", "simulate", noR});
    // A file refused at run time gives status 1, an empty stdout and the message on stderr. The
    // next two calls instead end with status 2.
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "error: Error Z value: Z simulation not possible. Check driver T-S parameter or "
                           "use the \"R\" model!\n");
    EXPECT_EQ(runCorvanaCli({"xover", "simulate", noR, "--display", "phase"}).status, 2);
    EXPECT_EQ(runCorvanaCli({"xover", "sum"}).status, 2);
}

} // namespace
