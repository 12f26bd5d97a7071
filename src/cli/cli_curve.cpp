/*
 * Holds the curve subcommands: convert, smooth, scale, math and plot. convert reads a single file
 * directly. The other commands load their files into numbered channels of a fresh diagram with the
 * curve mathematics installed, run the diagram's own routine, and print the result. Curves go out
 * as CSV on standard output, or as files whose kind follows the extension of --out. Scale limits
 * are printed as JSON, and plots are drawn by writeDiagramPlot.
 */
#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "diagram/channel_smoothing.h"
#include "diagram/curve_file.h"
#include "diagram/curve_math.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_scaling.h"
#include "diagram/diagram_scene.h"

#include <QFileInfo>

namespace {

// Values that are single floats (everything that passed a channel) in the float's shortest form.
QString number(double value)
{
    // A value read from a float channel survives the round trip: the double of 0.1f converts back
    // to 0.1f and is printed as that float, not as its 17-digit double. A double such as 0.1,
    // which no float holds exactly, keeps its double form.
    const float single = static_cast<float>(value);
    return static_cast<double>(single) == value ? Json::number(single).toString()
                                                : Json::number(value).toString();
}

// The name of the y column of a file: ohm for an impedance file, dB otherwise.
QString yNameOf(const QString& path)
{
    // Only a Zma file counts as impedance; every other kind, CSV included, is labelled db.
    return curveFileKindOf(path) == CurveFileKind::Zma ? QStringLiteral("ohm") : QStringLiteral("db");
}

void printCurve(CliContext& cli, const CurveData& curve, const QString& yName)
{
    // The phase column appears only when the curve has phase, and the rows follow the same test,
    // so the header and the rows always match.
    cli.out << "f_hz," << yName << (curve.hasPhase() ? ",phase_deg" : "") << '\n';
    for (std::size_t i = 0; i < curve.size(); ++i) {
        cli.out << number(curve.x[i]) << ',' << number(curve.y[i]);
        if (curve.hasPhase())
            cli.out << ',' << number(curve.phase[i]);
        cli.out << '\n';
    }
}

void printChannel(CliContext& cli, const tdata& channel, const QString& yName)
{
    cli.out << "f_hz," << yName << '\n';
    // A channel carries only x and y, so no phase column is written here.
    for (std::uint32_t i = 0; i < channel.DATAxCount; ++i)
        cli.out << number(channel.DATAx[i]) << ',' << number(channel.DATAy[i]) << '\n';
}

// The curve goes to --out (its kind by extension) or as CSV to stdout.
int emit(CliContext& cli, const CurveData& curve, const QString& yName, const QString& title)
{
    if (!cli.has(QStringLiteral("out"))) {
        printCurve(cli, curve, yName);
        return ExitDone;
    }
    const QString out = cli.option(QStringLiteral("out"));
    // The title and y name reach the file writer; convert passes an empty title.
    return writeCurveFile(out, curve, curveFileKindOf(out), cli.dialogs, title, yName) ? ExitDone
                                                                                       : ExitFailed;
}

std::unique_ptr<DiagramModel> diagramFor(CliContext& cli)
{
    auto diagram = DiagramModel::create();
    installDiagramMathematics(*diagram, cli.dialogs);
    return diagram;
}

int convert(CliContext& cli)
{
    // Read failures are reported through the dialogs and end the command with ExitFailed.
    const std::optional<CurveData> curve = readCurveFile(cli.args[0], cli.dialogs);
    if (!curve)
        return ExitFailed;
    return emit(cli, *curve, yNameOf(cli.args[0]), QString());
}

int smooth(CliContext& cli)
{
    bool ok = false;
    // --octave gives the fraction's denominator. The loop finds the list index from 1 to 6 whose
    // smoothingFraction equals it; if several match, the last one wins. 0 means none matched.
    const int fraction = cli.option(QStringLiteral("octave")).toInt(&ok);
    int listIndex = 0;
    for (int i = 1; i <= 6; ++i)
        listIndex = smoothingFraction(i) == fraction ? i : listIndex;
    if (!ok || listIndex == 0)
        return cli.usage(QStringLiteral("--octave takes 3, 6, 9, 12, 16 or 32"));
    auto diagram = diagramFor(cli);
    if (!importCurveIntoChannel(*diagram, 1, cli.args[0], cli.dialogs))
        return ExitFailed;
    // Channel 1 is smoothed in place and then converted back into a curve for output.
    smoothproc(*diagram, 1, listIndex, true, cli.dialogs);
    const QString title = QStringLiteral("1/%1 octave smoothed").arg(fraction);
    return emit(cli, curveFromChannel(diagram->channel(1)), yNameOf(cli.args[0]), title);
}

int scale(CliContext& cli)
{
    auto diagram = diagramFor(cli);
    if (!importCurveIntoChannel(*diagram, 1, cli.args[0], cli.dialogs))
        return ExitFailed;
    // Auto-scaling sets the axes from the loaded channel. The left y axis and the x axis are
    // reported, with x.Lines given as "decades".
    diagram->onAutoScale();
    const tachse& y = diagram->YAchse[0];
    const tachse& x = diagram->xAchse;
    Json result = Json::object();
    result.add(QStringLiteral("yMin"), Json::number(y.MIN)).add(QStringLiteral("yMax"), Json::number(y.MAX));
    result.add(QStringLiteral("xMin"), Json::number(x.MIN)).add(QStringLiteral("xMax"), Json::number(x.MAX));
    result.add(QStringLiteral("decades"), Json::number(static_cast<int>(x.Lines)));
    cli.out << result.toString() << '\n';
    return ExitDone;
}

int math(CliContext& cli)
{
    static const QStringList operations = {QStringLiteral("add"), QStringLiteral("subtract"),
                                           QStringLiteral("add-db"), QStringLiteral("subtract-db"),
                                           QStringLiteral("average")};
    const QString operation = cli.args[0];
    // The registration allows three to six arguments: the operation plus two to five files.
    const QStringList files = cli.args.mid(1);
    if (!operations.contains(operation))
        return cli.usage(QStringLiteral("the operation is add, subtract, add-db, subtract-db or average"));
    const bool average = operation == QLatin1String("average");
    // average accepts two to five files; the other operations need exactly two.
    if (files.size() < 2 || (!average && files.size() != 2))
        return cli.usage(average ? QStringLiteral("average takes two to five files")
                                 : QStringLiteral("%1 takes two files").arg(operation));
    auto diagram = diagramFor(cli);
    for (int k = 1; k <= files.size(); ++k) {
        if (!importCurveIntoChannel(*diagram, k, files[k - 1], cli.dialogs))
            return ExitFailed;
    }
    CurveMathematics tools(*diagram);
    // The result goes to the channel after the last file: two files give channel 3, five files
    // give channel 6.
    const int target = static_cast<int>(files.size()) + 1;
    tools.fieldC = QString::number(target);
    bool done = false;
    if (average) {
        // The source channels are concatenated as digits, so three files give "123"; each channel
        // number has one digit because there are at most five files.
        for (int k = 1; k < target; ++k)
            tools.fieldA += QString::number(k);
        done = tools.average(cli.dialogs);
    } else {
        tools.fieldA = QStringLiteral("1");
        tools.fieldB = QStringLiteral("2");
        // A name starting with "add" selects addition, and a name ending with "db" selects the dB
        // variant; "subtract-db", for example, subtracts in dB.
        done = tools.addSubtract(operation.startsWith(QLatin1String("add")),
                                 operation.endsWith(QLatin1String("db")), cli.dialogs);
    }
    if (!done)
        return ExitFailed;
    const QString yName =
        operation.endsWith(QLatin1String("db")) ? QStringLiteral("db") : QStringLiteral("y");
    printChannel(cli, diagram->channel(target), yName);
    return ExitDone;
}

// WxH with both between 200 and 8000 pixels.
std::optional<QSize> plotSize(const QString& text)
{
    // The text is lowercased, so "1920X1080" works. The height may go down to 150, as the usage
    // text says; "300x100" fails on its height.
    const QStringList parts = text.toLower().split(QLatin1Char('x'));
    if (parts.size() != 2)
        return std::nullopt;
    bool okW = false;
    bool okH = false;
    const int w = parts[0].toInt(&okW);
    const int h = parts[1].toInt(&okH);
    if (!okW || !okH || w < 200 || h < 150 || w > 8000 || h > 8000)
        return std::nullopt;
    return QSize(w, h);
}

// `curve plot`: up to five curve files into channels 1..5 of a diagram, scaled to fit (or to
// --y-range), drawn by the diagram's own painter.
int plot(CliContext& cli)
{
    const QString out = cli.option(QStringLiteral("out"));
    if (out.isEmpty() || !isPlotFile(out))
        return cli.usage(QStringLiteral("--out names a .png, .svg or .pdf file"));
    // This repeats the registration's limit of five files.
    if (cli.args.size() > 5)
        return cli.usage(QStringLiteral("curve plot takes one to five files"));
    // Without --size, the plot is 800 by 500 pixels.
    const std::optional<QSize> size = plotSize(cli.option(QStringLiteral("size"), QStringLiteral("800x500")));
    if (!size)
        return cli.usage(QStringLiteral("--size is WxH, from 200x150 to 8000x8000 pixels"));
    std::optional<std::pair<double, double>> yRange;
    if (cli.has(QStringLiteral("y-range"))) {
        const QStringList ends = cli.option(QStringLiteral("y-range")).split(QLatin1Char(':'));
        bool okA = false;
        bool okB = false;
        // "-40:10" gives a = -40 and b = 10. Any other number of parts leaves both ok flags false.
        // "10:10" fails because A must be below B.
        const double a = ends.size() == 2 ? ends[0].toDouble(&okA) : 0;
        const double b = ends.size() == 2 ? ends[1].toDouble(&okB) : 0;
        if (!okA || !okB || !(a < b))
            return cli.usage(QStringLiteral("--y-range is A:B with A below B"));
        yRange = {a, b};
    }
    auto diagram = diagramFor(cli);
    for (int k = 1; k <= cli.args.size(); ++k) {
        if (!importCurveIntoChannel(*diagram, k, cli.args[k - 1], cli.dialogs))
            return ExitFailed;
    }
    // The left axis names the unit when all files hold the same kind of values; no curve is
    // drawn against the right axis, so it goes without labels.
    QStringList kinds;
    for (const QString& file : cli.args)
        kinds << yNameOf(file);
    // Mixed kinds, for example one .zma with one .frd, leave the left axis label as the diagram
    // set it.
    kinds.removeDuplicates();
    if (kinds == QStringList{QStringLiteral("ohm")})
        diagram->YAchse[0].INFO = QStringLiteral("Z/Ohm");
    else if (kinds == QStringList{QStringLiteral("db")})
        diagram->YAchse[0].INFO = QStringLiteral("Vu/dB");
    diagram->YAchse[1].ACHSEOFF = true;
    // Auto-scaling runs first, so --y-range overrides only the left axis limits and the x axis
    // stays auto-scaled.
    diagram->onAutoScale();
    if (yRange) {
        diagram->YAchse[0].MIN = static_cast<float>(yRange->first);
        diagram->YAchse[0].MAX = static_cast<float>(yRange->second);
    }
    // Without --title the title text is empty.
    return writeDiagramPlot(cli, *diagram, out, *size, cli.option(QStringLiteral("title"))) ? ExitDone
                                                                                         : ExitFailed;
}

} // namespace

// The suffix is compared in lowercase, so "plot.PNG" is accepted. This function sits outside the
// unnamed namespace and so can be used from other files.
bool isPlotFile(const QString& path)
{
    return QStringList({QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")})
        .contains(QFileInfo(path).suffix().toLower());
}

void addCurveCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("curve"),
                        QStringLiteral("plot"),
                        QStringLiteral("curve plot FILE... --out FILE.png|.svg|.pdf [--title T] [--size WxH] "
                                       "[--y-range A:B]"),
                        1,
                        5,
                        {QStringLiteral("out"), QStringLiteral("title"), QStringLiteral("size"),
                         QStringLiteral("y-range")},
                        {},
                        plot});
    // convert and smooth share this option name.
    const QString out = QStringLiteral("out");
    commands.push_back({QStringLiteral("curve"),
                        QStringLiteral("convert"),
                        QStringLiteral("curve convert FILE [--out FILE.frd|.zma|.csv]"),
                        1,
                        1,
                        {out},
                        {},
                        convert});
    commands.push_back({QStringLiteral("curve"),
                        QStringLiteral("smooth"),
                        QStringLiteral("curve smooth FILE --octave 3|6|9|12|16|32 [--out FILE]"),
                        1,
                        1,
                        {QStringLiteral("octave"), out},
                        {},
                        smooth});
    commands.push_back({QStringLiteral("curve"),
                        QStringLiteral("scale"),
                        QStringLiteral("curve scale FILE"),
                        1,
                        1,
                        {},
                        {},
                        scale});
    // Three to six arguments: the operation word followed by two to five files.
    commands.push_back(
        {QStringLiteral("curve"),
         QStringLiteral("math"),
         QStringLiteral("curve math add|subtract|add-db|subtract-db|average FILE1 FILE2 [FILE3..5]"),
         3,
         6,
         {},
         {},
         math});
}
