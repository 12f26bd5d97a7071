#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QStringList rows(const QString& text)
{
    return text.split('\n', Qt::SkipEmptyParts);
}

// A flat 85 dB from 20 Hz to 20 kHz, 100 points a decade, phase falling.
QByteArray flatResponse()
{
    QByteArray text = "* Export\r\nFreq(Hz);SPL(dB);Phase(deg)\r\n";
    for (int i = 0; i <= 300; ++i) {
        const double f = 20 * std::pow(10.0, i / 100.0);
        text += QByteArray::number(f, 'f', 3).replace('.', ',') + ";85;" + QByteArray::number(-i) + "\r\n";
    }
    return text;
}

TEST(CliCurve, ConvertPrintsAndWrites)
{
    TestFolder folder;
    const QString in = folder.write("mess 1.txt", "Header line\n20 80,5 10\n100\t85\t-20\n1000,90,-30\n");
    const CliResult printed = runCorvanaCli({"curve", "convert", in});
    EXPECT_EQ(printed.status, 0) << qPrintable(printed.err);
    EXPECT_EQ(printed.out, "f_hz,db,phase_deg\n20,80.5,10\n100,85,-20\n1000,90,-30\n");
    EXPECT_EQ(printed.err, "");

    const QString zma = folder.write("imp.zma", "10 6.2\n100 5.8\n");
    EXPECT_EQ(runCorvanaCli({"curve", "convert", zma}).out, "f_hz,ohm\n10,6.2\n100,5.8\n");

    const QString out = folder.file("kurve.csv");
    const CliResult written = runCorvanaCli({"curve", "convert", in, "--out", out});
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(folder.read("kurve.csv"), "f_hz,db,phase_deg\r\n20,80.5,10\r\n100,85,-20\r\n1000,90,-30\r\n");
}

TEST(CliCurve, SmoothAFlatCurveStaysFlat)
{
    TestFolder folder;
    const QString in = folder.write("flach.frd", flatResponse());
    const CliResult result = runCorvanaCli({"curve", "smooth", in, "--octave", "3"});
    ASSERT_EQ(result.status, 0) << qPrintable(result.err);
    const QStringList lines = rows(result.out);
    EXPECT_EQ(lines[0], "f_hz,db");
    // Windows start at 20·(4/3)^k up to 20000·2/3: k = 0..22, then the last point.
    ASSERT_EQ(lines.size(), 1 + 23 + 1);
    EXPECT_NEAR(lines[1].split(',')[0].toDouble(), 20 * (1 + 1.0 / 9), 1e-4);
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].split(',')[1], "85") << i;
    EXPECT_TRUE(lines.last().startsWith("20000,"));

    const QString out = folder.file("glatt.frd");
    EXPECT_EQ(runCorvanaCli({"curve", "smooth", in, "--octave", "6", "--out", out}).status, 0);
    EXPECT_TRUE(folder.read("glatt.frd").startsWith("* 1/6 octave smoothed\r\n* Freq(Hz)\tSPL(dB)\r\n"));

    const CliResult wrong = runCorvanaCli({"curve", "smooth", in, "--octave", "5"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "error: --octave takes 3, 6, 9, 12, 16 or 32\n");
}

TEST(CliCurve, ScaleAndMath)
{
    TestFolder folder;
    const QString a = folder.write("a.frd", "100 85\n1000 95\n10000 90\n");
    const QString b = folder.write("b.frd", "100 85\n1000 95\n10000 90\n");
    const CliResult scaled = runCorvanaCli({"curve", "scale", a});
    EXPECT_EQ(scaled.out, "{\"yMin\":70,\"yMax\":120,\"xMin\":100,\"xMax\":10000,\"decades\":2}\n");

    const CliResult sum = runCorvanaCli({"curve", "math", "add-db", a, b});
    ASSERT_EQ(sum.status, 0) << qPrintable(sum.err);
    const QStringList lines = rows(sum.out);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "f_hz,db");
    EXPECT_NEAR(lines[1].split(',')[1].toDouble(), 85 + 20 * std::log10(2.0), 1e-4);

    const QString c = folder.write("c.frd", "100 91\n1000 101\n10000 96\n");
    EXPECT_EQ(runCorvanaCli({"curve", "math", "average", a, c}).out, "f_hz,y\n100,88\n1000,98\n10000,93\n");
    EXPECT_EQ(runCorvanaCli({"curve", "math", "subtract", c, a}).out, "f_hz,y\n100,6\n1000,6\n10000,6\n");
    EXPECT_EQ(runCorvanaCli({"curve", "math", "divide", a, c}).status, 2);
}

TEST(CliCurve, BadFilesFailWithTheirLine)
{
    TestFolder folder;
    const QString bad = folder.write("bad.frd", "* x\n20 85\n20 86\n");
    const CliResult english = runCorvanaCli({"curve", "convert", bad});
    EXPECT_EQ(english.status, 1);
    EXPECT_EQ(english.out, "");
    EXPECT_EQ(english.err,
              "error: " + bad +
                  ", line 3: the frequency 20 Hz is not above the frequency before it (20 Hz)\n");
    const CliResult german = runCorvanaCli({"--lang", "de", "curve", "smooth", bad, "--octave", "3"});
    EXPECT_EQ(german.status, 1);
    EXPECT_EQ(german.err,
              "error: " + bad + ", Zeile 3: die Frequenz 20 Hz liegt nicht über der vorigen (20 Hz)\n");
    EXPECT_EQ(runCorvanaCli({"curve", "scale", folder.file("fehlt.frd")}).status, 1);
}

} // namespace
