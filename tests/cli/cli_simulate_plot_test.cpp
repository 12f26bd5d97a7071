#include "test_support.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QImage>

// `--plot FILE` on `xover simulate` and `project simulate`: the printed table stays as it is and
// the same curves come out as a picture drawn like `curve plot` draws.

namespace {

// A high-pass of one capacitor before a 4 ohm resistor, SPL 90 dB.
QByteArray crossover(const char* polarity)
{
    return QByteArray("[Simu]\r\nR=4\r\nTyp=0\r\nSPL=90\r\n[Main]\r\nBuild=200500\r\nPolung=") + polarity +
           "\r\n[2,1]\r\nBauteil=12\r\nIndex=1\r\nWert=10,00\r\nEinheit=\xB5"
           "F\r\nG=1\r\n";
}

// Pixels of each channel colour in the plot area (the legend strip below it left out).
struct ColourCount {
    int red = 0;   // channel 1
    int green = 0; // channel 2
    int blue = 0;  // channel 3
    int olive = 0; // channel 6
    int dark = 0;
};

ColourCount countColours(const QImage& image)
{
    ColourCount n;
    const int plotBottom = image.height() - 74;
    for (int y = 0; y < plotBottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n.red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            n.green += c.red() < 60 && c.green() > 100 && c.green() < 160 && c.blue() < 60;
            n.blue += c.red() < 60 && c.green() < 60 && c.blue() > 200;
            n.olive += c.red() > 100 && c.red() < 160 && c.green() > 100 && c.green() < 160 && c.blue() < 60;
            n.dark += c.lightness() < 100;
        }
    }
    return n;
}

class CliSimulatePlot : public ::testing::Test {
protected:
    TestFolder folder;
    QString hp = folder.write("hoch pass.fwd", crossover("0"));
};

// The level in channel 1's red on the left axis, the phase in channel 2's green on the right.
TEST_F(CliSimulatePlot, XoverSimulateDrawsLevelAndPhase)
{
    const CliResult plain = runCorvanaCli({"xover", "simulate", hp});
    ASSERT_EQ(plain.status, 0) << qPrintable(plain.err);
    const QString png = folder.file("hp.png");
    const CliResult plotted = runCorvanaCli({"xover", "simulate", hp, "--plot", png});
    ASSERT_EQ(plotted.status, 0) << qPrintable(plotted.err);
    EXPECT_EQ(plotted.out, plain.out);
    EXPECT_EQ(plotted.err, "");

    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(800, 500));
    const ColourCount n = countColours(image);
    EXPECT_GT(n.red, 400);   // the level across the whole width
    EXPECT_GT(n.green, 200); // the phase, a thin line
    EXPECT_GT(n.dark, 2000); // frame, grid, numbers, title
    EXPECT_EQ(n.blue, 0);

    for (const auto& [name, start] :
         {std::pair{"hp.svg", QByteArray("<?xml")}, {"hp.pdf", QByteArray("%PDF")}}) {
        const CliResult other =
            runCorvanaCli({"xover", "simulate", hp, "--display", "impedance", "--plot=" + folder.file(name)});
        EXPECT_EQ(other.status, 0) << name << qPrintable(other.err);
        EXPECT_TRUE(folder.read(name).startsWith(start)) << name;
    }
}

// Both ways and their sum in channels 1, 2 and 6 on the left axis, the sum's phase in channel 3.
TEST_F(CliSimulatePlot, ProjectSimulateDrawsTheWaysAndTheSum)
{
    const QByteArray rest = "Volumen=0.0\r\nGeh-Typ=255\r\nGeh-Info=\r\nLsp-Typ=\r\n";
    const QString pr = folder.write(
        "box.pr", "[LSP1]\r\nTreiber=W1\r\nFW-Datei=hoch pass.fwd\r\nMessdatei=\r\n" + rest +
                      "[LSP2]\r\nTreiber=W2\r\nFW-Datei=hoch pass.fwd\r\nMessdatei=\r\n" + rest +
                      "[Gehaeuse]\r\nDatei=?\r\n[Messung]\r\nDatei=\r\n[EQ]\r\nLinks=\r\nRechts=\r\n"
                      "[Projekt]\r\nVerzeichnis=\r\n[Info]\r\nZeile0=\r\n");
    const CliResult plain = runCorvanaCli({"project", "simulate", pr, "--group-delay"});
    ASSERT_EQ(plain.status, 0) << qPrintable(plain.err);
    const QString png = folder.file("box.png");
    const CliResult plotted = runCorvanaCli({"project", "simulate", pr, "--plot", png, "--group-delay"});
    ASSERT_EQ(plotted.status, 0) << qPrintable(plotted.err);
    EXPECT_EQ(plotted.out, plain.out);

    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(800, 500));
    const ColourCount n = countColours(image);
    EXPECT_GT(n.olive, 300); // the sum, 6 dB above the equal ways
    EXPECT_GT(n.blue, 200);  // the sum's phase, a thin line
    // Way 2 is drawn over way 1 where they are equal: green all along, red nowhere.
    EXPECT_GT(n.green, 300);
}

// A picture of another kind is a usage error before anything runs; a file that cannot be written
// fails after the table was printed and leaves nothing behind.
TEST_F(CliSimulatePlot, RefusalsAndFailures)
{
    const struct {
        QStringList arguments;
        int status;
    } cases[] = {
        {{"xover", "simulate", hp, "--plot", folder.file("hp.bmp")}, 2},
        {{"xover", "simulate", hp, "--plot", folder.file("hp")}, 2},
        {{"project", "simulate", folder.file("none.pr"), "--plot", folder.file("p.gif")}, 2},
        {{"xover", "sum", hp, "--plot", folder.file("sum.png")}, 2}, // not an option of sum
        {{"xover", "simulate", hp, "--plot", folder.file("no/such/folder/hp.png")}, 1},
    };
    for (const auto& c : cases) {
        const CliResult result = runCorvanaCli(c.arguments);
        EXPECT_EQ(result.status, c.status) << qPrintable(c.arguments.join(' '));
        EXPECT_TRUE(result.err.startsWith("error: ")) << qPrintable(result.err);
        if (c.status == 2)
            EXPECT_EQ(result.out, "") << qPrintable(c.arguments.join(' '));
    }
    EXPECT_FALSE(QFileInfo::exists(folder.file("hp.bmp")));
}

// Without --plot the simulate commands draw nothing and start without the GUI side of Qt: a
// platform that does not exist does not stop them. With --plot they need it.
TEST_F(CliSimulatePlot, OnlyAPlotStartsTheGuiSide)
{
    const QStringList noPlatform = {"QT_QPA_PLATFORM=no-such-platform"};
    const CliResult plain = runCorvanaCli({"xover", "simulate", hp}, noPlatform);
    EXPECT_EQ(plain.status, 0) << qPrintable(plain.err);
    EXPECT_FALSE(plain.out.isEmpty());
    const CliResult plotted =
        runCorvanaCli({"xover", "simulate", hp, "--plot", folder.file("x.png")}, noPlatform);
    EXPECT_NE(plotted.status, 0);
    EXPECT_FALSE(QFileInfo::exists(folder.file("x.png")));
}

} // namespace
