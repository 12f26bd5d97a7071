#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "diagram/channel_smoothing.h"
#include "diagram/curve_file.h"
#include "diagram/curve_math.h"
#include "diagram/diagram_model.h"
#include "diagram/diagram_scaling.h"

namespace {

// Values that are single floats (everything that passed a channel) in the float's shortest form.
QString number(double value)
{
    const float single = static_cast<float>(value);
    return static_cast<double>(single) == value ? Json::number(single).toString()
                                                : Json::number(value).toString();
}

// The name of the y column of a file: ohm for an impedance file, dB otherwise.
QString yNameOf(const QString& path)
{
    return curveFileKindOf(path) == CurveFileKind::Zma ? QStringLiteral("ohm") : QStringLiteral("db");
}

void printCurve(CliContext& cli, const CurveData& curve, const QString& yName)
{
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
    const std::optional<CurveData> curve = readCurveFile(cli.args[0], cli.dialogs);
    if (!curve)
        return ExitFailed;
    return emit(cli, *curve, yNameOf(cli.args[0]), QString());
}

int smooth(CliContext& cli)
{
    bool ok = false;
    const int fraction = cli.option(QStringLiteral("octave")).toInt(&ok);
    int listIndex = 0;
    for (int i = 1; i <= 6; ++i)
        listIndex = smoothingFraction(i) == fraction ? i : listIndex;
    if (!ok || listIndex == 0)
        return cli.usage(QStringLiteral("--octave takes 3, 6, 9, 12, 16 or 32"));
    auto diagram = diagramFor(cli);
    if (!importCurveIntoChannel(*diagram, 1, cli.args[0], cli.dialogs))
        return ExitFailed;
    smoothproc(*diagram, 1, listIndex, true, cli.dialogs);
    const QString title = QStringLiteral("1/%1 octave smoothed").arg(fraction);
    return emit(cli, curveFromChannel(diagram->channel(1)), yNameOf(cli.args[0]), title);
}

int scale(CliContext& cli)
{
    auto diagram = diagramFor(cli);
    if (!importCurveIntoChannel(*diagram, 1, cli.args[0], cli.dialogs))
        return ExitFailed;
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
    const QStringList files = cli.args.mid(1);
    if (!operations.contains(operation))
        return cli.usage(QStringLiteral("the operation is add, subtract, add-db, subtract-db or average"));
    const bool average = operation == QLatin1String("average");
    if (files.size() < 2 || (!average && files.size() != 2))
        return cli.usage(average ? QStringLiteral("average takes two to five files")
                                 : QStringLiteral("%1 takes two files").arg(operation));
    auto diagram = diagramFor(cli);
    for (int k = 1; k <= files.size(); ++k) {
        if (!importCurveIntoChannel(*diagram, k, files[k - 1], cli.dialogs))
            return ExitFailed;
    }
    CurveMathematics tools(*diagram);
    const int target = static_cast<int>(files.size()) + 1;
    tools.fieldC = QString::number(target);
    bool done = false;
    if (average) {
        for (int k = 1; k < target; ++k)
            tools.fieldA += QString::number(k);
        done = tools.average(cli.dialogs);
    } else {
        tools.fieldA = QStringLiteral("1");
        tools.fieldB = QStringLiteral("2");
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

} // namespace

void addCurveCommands(std::vector<CliCommand>& commands)
{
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
