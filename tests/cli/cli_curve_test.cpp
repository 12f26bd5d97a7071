/*
 * Runs the command-line program's curve commands (convert, smooth, scale, math, plot) as a child
 * process through runCorvanaCli and checks its exit status, stdout and stderr word for word. Each
 * test writes its input files into its own TestFolder, so the files last only for that test. The
 * status codes split the same way throughout: 0 for success, 1 when a file is missing or a line in
 * it is bad, and 2 for wrong options or an unknown operation. Curves printed on stdout are CSV
 * with LF endings, while files written with --out use CRLF.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>

namespace {

// Splits the output into lines and drops empty parts, so the trailing newline adds no empty last
// row; indexing such as lines[0] assumes the command printed something.
QStringList rows(const QString& text)
{
    return text.split('\n', Qt::SkipEmptyParts);
}

// A flat 85 dB from 20 Hz to 20 kHz, 100 points a decade, phase falling.
QByteArray flatResponse()
{
    QByteArray text = "* Export\r\nFreq(Hz);SPL(dB);Phase(deg)\r\n";
    // Writes 301 points, i = 0..300, at f = 20·10^(i/100): i = 0 gives 20 Hz and i = 300 gives 20
    // kHz. The frequency uses a decimal comma and the fields are split by semicolons, so the
    // reader must tell the two apart. The phase drops by one degree per point.
    for (int i = 0; i <= 300; ++i) {
        const double f = 20 * std::pow(10.0, i / 100.0);
        text += QByteArray::number(f, 'f', 3).replace('.', ',') + ";85;" + QByteArray::number(-i) + "\r\n";
    }
    return text;
}

TEST(CliCurve, ConvertPrintsAndWrites)
{
    TestFolder folder;
    // The input mixes a text header, a space-separated line with a decimal comma, a tab-separated
    // line and a comma-separated line. All three rows must come out in the same shape: '80,5'
    // reads as 80.5, while '1000,90,-30' reads as three fields.
    const QString in = folder.write("mess 1.txt", "Header line\n20 80,5 10\n100\t85\t-20\n1000,90,-30\n");
    const CliResult printed = runCorvanaCli({"curve", "convert", in});
    EXPECT_EQ(printed.status, 0) << qPrintable(printed.err);
    EXPECT_EQ(printed.out, "f_hz,db,phase_deg\n20,80.5,10\n100,85,-20\n1000,90,-30\n");
    EXPECT_EQ(printed.err, "");

    const QString zma = folder.write("imp.zma", "10 6.2\n100 5.8\n");
    // A two-column .zma file prints an f_hz,ohm header instead of db and phase.
    EXPECT_EQ(runCorvanaCli({"curve", "convert", zma}).out, "f_hz,ohm\n10,6.2\n100,5.8\n");

    const QString out = folder.file("kurve.csv");
    const CliResult written = runCorvanaCli({"curve", "convert", in, "--out", out});
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.out, "");
    // The same CSV written with --out gets CRLF endings and leaves stdout empty.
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
    // The first smoothed point lies at 20·10/9 ≈ 22.2222 Hz, not at the first input frequency.
    EXPECT_NEAR(lines[1].split(',')[0].toDouble(), 20 * (1 + 1.0 / 9), 1e-4);
    // Smoothing a constant must give the constant back: every row, the last one included, prints
    // exactly 85.
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].split(',')[1], "85") << i;
    EXPECT_TRUE(lines.last().startsWith("20000,"));

    const QString out = folder.file("glatt.frd");
    EXPECT_EQ(runCorvanaCli({"curve", "smooth", in, "--octave", "6", "--out", out}).status, 0);
    // With --out the result becomes a tab-separated file headed by two '*' comment lines, the
    // first naming the smoothing width.
    EXPECT_TRUE(folder.read("glatt.frd").startsWith("* 1/6 octave smoothed\r\n* Freq(Hz)\tSPL(dB)\r\n"));

    // 1/5 octave is not one of the offered widths, so this is a usage error with status 2.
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
    // For a curve spanning 85..95 dB and 100 Hz..10 kHz, the scale is 70..120 dB and
    // log10(10000/100) = 2 decades.
    EXPECT_EQ(scaled.out, "{\"yMin\":70,\"yMax\":120,\"xMin\":100,\"xMax\":10000,\"decades\":2}\n");

    const CliResult sum = runCorvanaCli({"curve", "math", "add-db", a, b});
    ASSERT_EQ(sum.status, 0) << qPrintable(sum.err);
    const QStringList lines = rows(sum.out);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "f_hz,db");
    // Adding two equal curves in dB sums them as amplitudes: 85 + 20·log10(2) ≈ 91.0206 dB at 100
    // Hz.
    EXPECT_NEAR(lines[1].split(',')[1].toDouble(), 85 + 20 * std::log10(2.0), 1e-4);

    const QString c = folder.write("c.frd", "100 91\n1000 101\n10000 96\n");
    // average and subtract work point by point on equal frequencies, giving (85+91)/2 = 88 and
    // 91−85 = 6. Their header names the column y, not db.
    EXPECT_EQ(runCorvanaCli({"curve", "math", "average", a, c}).out, "f_hz,y\n100,88\n1000,98\n10000,93\n");
    EXPECT_EQ(runCorvanaCli({"curve", "math", "subtract", c, a}).out, "f_hz,y\n100,6\n1000,6\n10000,6\n");
    // An unknown operation name is a usage error.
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
    // --lang de comes before the command and translates the same message; smooth fails on the same
    // line as convert.
    const CliResult german = runCorvanaCli({"--lang", "de", "curve", "smooth", bad, "--octave", "3"});
    EXPECT_EQ(german.status, 1);
    EXPECT_EQ(german.err,
              "error: " + bad + ", Zeile 3: die Frequenz 20 Hz liegt nicht über der vorigen (20 Hz)\n");
    // A missing input file is a failure (1), not a usage error.
    EXPECT_EQ(runCorvanaCli({"curve", "scale", folder.file("fehlt.frd")}).status, 1);
}

} // namespace

namespace {

// A real impedance measurement plotted the way the diagram window draws it: the picture has the
// asked size, a drawn grid and the curve in channel 1's colour; SVG and PDF come out too.
TEST(CliCurvePlot, PlotsARealMeasurement)
{
    TestFolder folder;
    // CORVANA_SOURCE_DIR is pasted in front of the literal, so the path points into the source
    // tree's test data.
    const QString zma = QStringLiteral(CORVANA_SOURCE_DIR "/tests/data/real/L16RNX_0g_242_27mV.zma");
    const QString png = folder.file("plot.png");
    const CliResult result =
        runCorvanaCli({"curve", "plot", zma, "--out", png, "--size", "640x400", "--title", "L16RNX"});
    ASSERT_EQ(result.status, 0) << qPrintable(result.err);
    EXPECT_EQ(result.out, "");
    // Loading the PNG back checks both that it is a readable image and that it has the exact asked
    // size.
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(640, 400));
    // Counts dark pixels (lightness under 128) and strongly red pixels over the whole picture. The
    // thresholds only show that grid, text and curve were drawn, not where they are.
    int dark = 0;
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            dark += c.lightness() < 128 ? 1 : 0;
            red += c.red() > 180 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 2000);  // grid, axis numbers, title
    EXPECT_GT(red, 300);    // the curve (and its legend box)

    // The output format follows the file extension: the SVG must start with an XML declaration and
    // the PDF with its '%PDF' signature, both drawn with --y-range 0:40.
    for (const auto& [name, start] : {std::pair{"plot.svg", QByteArray("<?xml")}, {"plot.pdf", QByteArray("%PDF")}}) {
        const CliResult other = runCorvanaCli({"curve", "plot", zma, "--out", folder.file(name), "--y-range", "0:40"});
        EXPECT_EQ(other.status, 0) << name << qPrintable(other.err);
        EXPECT_TRUE(folder.read(name).startsWith(start)) << name;
    }
    // The left axis names the impedance's unit.
    EXPECT_TRUE(folder.read("plot.svg").contains("Z/Ohm"));
}

// Wrong options are usage errors; a file that cannot be read fails and leaves an existing
// picture as it was.
TEST(CliCurvePlot, RefusesBadOptionsAndKeepsTheOldPicture)
{
    TestFolder folder;
    const QString zma = QStringLiteral(CORVANA_SOURCE_DIR "/tests/data/real/L16RNX_0g_242_27mV.zma");
    // old.png holds plain text rather than a picture, so any write to it would change its bytes.
    const QString png = folder.write("old.png", "old picture");
    // Every case is a usage error: a .bmp extension, a 10x10 size, a size that is not WxH, a
    // y-range whose first bound is above the second, and no --out at all.
    const struct {
        QStringList arguments;
        int status;
    } cases[] = {
        {{"--out", folder.file("plot.bmp")}, 2},
        {{"--out", png, "--size", "10x10"}, 2},
        {{"--out", png, "--size", "wide"}, 2},
        {{"--out", png, "--y-range", "5:1"}, 2},
        {{}, 2},
    };
    for (const auto& c : cases) {
        const CliResult result = runCorvanaCli(QStringList{"curve", "plot", zma} + c.arguments);
        EXPECT_EQ(result.status, c.status) << qPrintable(c.arguments.join(' '));
    }
    // A missing input fails with status 1. The check after it, made once all cases have run, shows
    // that neither the usage errors nor this failure touched old.png.
    const CliResult missing = runCorvanaCli({"curve", "plot", folder.file("none.zma"), "--out", png});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(folder.read("old.png"), "old picture");
}

} // namespace
