#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

// `xover simulate` with the measured driver model and the way's acoustics, `xover sum` and
// `project simulate` with their group delay column.

namespace {

// A high-pass of one capacitor before a 4 ohm resistor, SPL 90 dB.
QByteArray crossover(const char* polarity)
{
    return QByteArray("[Simu]\r\nR=4\r\nTyp=0\r\nSPL=90\r\n[Main]\r\nBuild=200500\r\nPolung=") + polarity +
           "\r\n[2,1]\r\nBauteil=12\r\nIndex=1\r\nWert=10,00\r\nEinheit=\xB5"
           "F\r\nG=1\r\n";
}

// A flat curve of `value` with zero phase, 1/12 octave from f1 to f2.
QByteArray flatCurve(double f1, double f2, double value)
{
    QByteArray text = "* flat\r\n";
    for (double f = f1; f <= f2 * 1.0001; f *= std::pow(2.0, 1.0 / 12)) {
        text += QByteArray::number(std::min(f, f2), 'g', 10) + ' ' + QByteArray::number(value) + " 0\r\n";
        if (f < f2 && f * std::pow(2.0, 1.0 / 12) > f2)
            f = f2 / std::pow(2.0, 1.0 / 12);
    }
    return text;
}

QList<QStringList> table(const QString& csv)
{
    QList<QStringList> rows;
    for (const QString& line : csv.split('\n', Qt::SkipEmptyParts))
        rows.push_back(line.split(','));
    return rows;
}

double phaseDifference(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

class CliMeasured : public ::testing::Test {
protected:
    TestFolder folder;
    QString hp = folder.write("hp.fwd", crossover("0"));
    QString zma = folder.write("w.zma", flatCurve(10, 30000, 4.0));
    QString frd = folder.write("w.frd", flatCurve(10, 30000, 90.0));
};

// A ZMA of the resistor and an FRD flat at the SPL: the measured run is the resistor's run.
TEST_F(CliMeasured, MeasuredFilesOfTheResistorGiveTheResistorsCurve)
{
    const CliResult plain = runCorvanaCli({"xover", "simulate", hp});
    const CliResult measured = runCorvanaCli({"xover", "simulate", hp, "--frd", frd, "--zma", zma});
    ASSERT_EQ(measured.status, 0) << qPrintable(measured.err);
    const auto a = table(plain.out), b = table(measured.out);
    ASSERT_EQ(a.size(), 364);
    ASSERT_EQ(b.size(), a.size());
    EXPECT_EQ(b[0], QStringList({"f_hz", "y", "phase_deg"}));
    for (int i = 1; i < a.size(); ++i) {
        EXPECT_EQ(b[i][0], a[i][0]);
        EXPECT_NEAR(b[i][1].toDouble(), a[i][1].toDouble(), 0.01) << i;
        EXPECT_NEAR(phaseDifference(b[i][2].toDouble(), a[i][2].toDouble()), 0.0, 0.1) << i;
    }
}

// 343 mm behind is 1 ms later; inverted is 180°; the level is added; the group delay column.
TEST_F(CliMeasured, OffsetPolarityAndLevel)
{
    const CliResult base = runCorvanaCli({"xover", "simulate", hp, "--frd", frd, "--zma", zma, "--group-delay"});
    const CliResult moved = runCorvanaCli({"xover", "simulate", hp, "--frd", frd, "--zma", zma, "--group-delay",
                                           "--offset-mm", "343", "--polarity", "inverted", "--level-db", "-3,5"});
    ASSERT_EQ(moved.status, 0) << qPrintable(moved.err);
    const auto a = table(base.out), b = table(moved.out);
    ASSERT_EQ(b[0], QStringList({"f_hz", "y", "phase_deg", "group_delay_ms"}));
    ASSERT_EQ(a.size(), b.size());
    for (int i = 1; i < a.size(); ++i) {
        const double f = a[i][0].toDouble();
        EXPECT_NEAR(b[i][1].toDouble() - a[i][1].toDouble(), -3.5, 1e-4) << f;
        EXPECT_NEAR(phaseDifference(b[i][2].toDouble(), a[i][2].toDouble() + 180.0 - 360.0 * f * 0.001), 0.0, 0.05)
            << f;
        EXPECT_NEAR(b[i][3].toDouble() - a[i][3].toDouble(), 1.0, 1e-3) << f;
    }
}

// The sum's group delay column: two equal ways sum to the group delay of either.
TEST_F(CliMeasured, SumWithGroupDelay)
{
    const CliResult r = runCorvanaCli({"xover", "sum", hp, hp, "--group-delay"});
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    const auto rows = table(r.out);
    ASSERT_EQ(rows[0], QStringList({"f_hz", "db", "phase_deg", "group_delay_ms"}));
    const CliResult one = runCorvanaCli({"xover", "simulate", hp, "--group-delay"});
    const auto single = table(one.out);
    ASSERT_EQ(rows.size(), single.size());
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_NEAR(rows[i][3].toDouble(), single[i][3].toDouble(), 1e-3) << i;
}

TEST_F(CliMeasured, UsageAndRefusals)
{
    EXPECT_EQ(runCorvanaCli({"xover", "simulate", hp, "--frd", frd}).status, 2);
    EXPECT_EQ(runCorvanaCli({"xover", "simulate", hp, "--polarity", "up"}).status, 2);
    const CliResult missing = runCorvanaCli({"xover", "simulate", hp, "--frd", folder.file("no.frd"), "--zma", zma});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.startsWith("error: ")) << qPrintable(missing.err);
    EXPECT_TRUE(missing.out.isEmpty());
}

// Way 1 measured only from 100 Hz to 5 kHz (its measurement file with the ZMA beside it), way 2
// the same crossover on the resistor but inverted: the sum covers way 1's range and cancels.
TEST_F(CliMeasured, ProjectSimulateUsesTheWaysMeasuredFiles)
{
    folder.write("woofer.frd", flatCurve(100, 5000, 90.0));
    folder.write("woofer.zma", flatCurve(10, 30000, 4.0));
    folder.write("inv.fwd", crossover("1"));
    const QByteArray rest = "Volumen=0.0\r\nGeh-Typ=255\r\nGeh-Info=\r\nLsp-Typ=\r\n";
    const QString pr = folder.write(
        "box.pr", "[LSP1]\r\nTreiber=W1\r\nFW-Datei=hp.fwd\r\nMessdatei=woofer.frd\r\n" + rest +
                      "[LSP2]\r\nTreiber=W2\r\nFW-Datei=inv.fwd\r\nMessdatei=\r\n" + rest +
                      "[Gehaeuse]\r\nDatei=?\r\n[Messung]\r\nDatei=\r\n[EQ]\r\nLinks=\r\nRechts=\r\n"
                      "[Projekt]\r\nVerzeichnis=\r\n[Info]\r\nZeile0=\r\n");
    const CliResult r = runCorvanaCli({"project", "simulate", pr, "--group-delay"});
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    const auto rows = table(r.out);
    ASSERT_EQ(rows[0], QStringList({"f_hz", "db_1", "phase_deg_1", "db_2", "phase_deg_2", "db", "phase_deg",
                                    "group_delay_ms"}));
    EXPECT_EQ(rows[1][0], "100");
    EXPECT_EQ(rows.last()[0], "4901");
    for (const QStringList& row : rows.mid(1)) {
        EXPECT_NEAR(row[1].toDouble(), row[3].toDouble(), 0.01) << qPrintable(row[0]);
        EXPECT_LT(row[5].toDouble(), row[1].toDouble() - 40.0) << qPrintable(row[0]);
    }

    const QString empty = folder.write("empty.pr", "[LSP1]\r\nTreiber=?\r\nFW-Datei=\r\nMessdatei=\r\n" + rest);
    const CliResult none = runCorvanaCli({"project", "simulate", empty});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.startsWith("error: ")) << qPrintable(none.err);
}

} // namespace
