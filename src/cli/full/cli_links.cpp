/*
 * Registers the "link meas" and "link dcx" command groups with the full program. Each group builds
 * its link object from the default endpoint with --port applied, then dispatches on the first
 * argument to a subcommand. Measurement subcommands fetch a curve or a list of Thiele-Small values
 * and print them as CSV, a curve file or a JSON object. DCX subcommands check the connection, send
 * an EQ file, or load a project's crossover and send its setting. Failures are reported through
 * cli.dialogs, and malformed arguments through cli.usage.
 */
#include "cli/cli_app.h"
#include "cli/cli_start.h"
#include "cli/json_writer.h"

#include "diagram/channel_store.h"
#include "diagram/curve_file.h"
#include "eq/eq_file.h"
#include "eq/eq_texts.h"
#include "links/dcx_bridge.h"
#include "links/measurement_link.h"
#include "links/measurement_reply.h"
#include "project/project_document.h"
#include "shell/config_io.h"
#include "shell/number_text.h"

#include <memory>
#include <optional>

namespace {

const QString portOption = QStringLiteral("port");

// The endpoint with --port applied; nullopt (usage reported) for a bad port.
std::optional<LinkEndpoint> endpointFor(CliContext& cli, LinkEndpoint endpoint)
{
    // Without --port the default endpoint is returned unchanged.
    if (!cli.has(portOption))
        return endpoint;
    bool ok = false;
    const uint port = cli.option(portOption).toUInt(&ok);
    // toUInt fails on text such as "-1" or "80x". Zero and values above 65535 are refused so that
    // the cast below never truncates; 70000, for example, would otherwise become 4464.
    if (!ok || port == 0 || port > 65535) {
        cli.usage(QStringLiteral("--port takes a TCP port 1..65535"));
        return std::nullopt;
    }
    endpoint.port = static_cast<quint16>(port);
    return endpoint;
}

// Loads the stored configuration afresh on each call; commands that need it call this themselves.
AppConfig cliConfig()
{
    ConfigContext context = ConfigContext::system();
    context.enterProgramDir = false; // relative file arguments stay relative to the caller
    return loadStartupConfiguration(context, false);
}

int measImport(CliContext& cli, MeasurementLink& link)
{
    // args[0] is the subcommand word, so exactly one more argument, the channel number, is
    // expected.
    if (cli.args.size() != 2)
        return cli.usage(QStringLiteral("usage: corvana-cli link meas import CHANNEL [--out FILE.frd]"));
    bool ok = false;
    const int channel = cli.args[1].toInt(&ok);
    // The channel range is checked before the link is contacted.
    if (!ok || channel < 1 || channel > 6)
        return cli.usage(QStringLiteral("CHANNEL is Akustra's channel 1..6"));
    // The link fills this raw channel buffer, which is then converted to CurveData; on failure it
    // is discarded.
    auto curve = std::make_unique<tdata>();
    if (!link.ImportAkustrabuAkustra(channel, *curve, cli.dialogs)) {
        cli.dialogs.showErrorBox(GetText(texts::EqImportFailed1) + QString::number(channel) +
                                 GetText(texts::EqImportFailed2));
        return ExitFailed;
    }
    const CurveData data = curveFromChannel(*curve);
    // With --out the curve file kind follows from the output name; without it the curve goes to
    // standard output as CSV with a header line.
    if (cli.has(QStringLiteral("out"))) {
        const QString out = cli.option(QStringLiteral("out"));
        return writeCurveFile(out, data, curveFileKindOf(out), cli.dialogs) ? ExitDone : ExitFailed;
    }
    cli.out << "f_hz,db\n";
    // Each value is narrowed to float so that Json::number prints its shortest float text, for
    // example "1000" rather than a long double expansion.
    for (std::size_t i = 0; i < data.size(); ++i)
        cli.out << Json::number(static_cast<float>(data.x[i])).toString() << ','
                << Json::number(static_cast<float>(data.y[i])).toString() << '\n';
    return ExitDone;
}

int measThs(CliContext& cli, MeasurementLink& link)
{
    if (cli.args.size() != 1)
        return cli.usage(QStringLiteral("usage: corvana-cli link meas ths"));
    QStringList values;
    if (!link.ImportAkustraTHS(values, cli.dialogs)) {
        cli.dialogs.showErrorBox(QStringLiteral("Audio Analyzer Akustra not found. Note: Start the analyzer "
                                                "manually to import the measurement."));
        return ExitFailed;
    }
    const std::optional<double> first = parseNumberText(values.value(0));
    // A first value that does not parse, or parses as zero, is taken to mean that no T-S
    // measurement exists.
    if (!first || *first == 0) {
        cli.dialogs.showErrorBox(
            QStringLiteral("No T-S data. Check the T-S measurement results in Akustra."));
        return ExitFailed;
    }
    Json result = Json::object();
    const QStringList& names = thieleSmallReplyNames();
    // Keys follow thieleSmallReplyNames in order. Values that are missing or unparsable become
    // null, so every name appears in the object.
    for (int i = 0; i < names.size(); ++i) {
        const std::optional<double> value = parseNumberText(values.value(i));
        result.add(names[i], value ? Json::number(*value) : Json::null());
    }
    cli.out << result.toString() << '\n';
    return ExitDone;
}

int meas(CliContext& cli)
{
    // A bad --port was already reported by endpointFor, so only the exit code is returned here.
    const std::optional<LinkEndpoint> endpoint = endpointFor(cli, MeasurementLink::defaultEndpoint());
    if (!endpoint)
        return ExitUsage;
    MeasurementLink link(*endpoint);
    if (cli.args[0] == QLatin1String("import"))
        return measImport(cli, link);
    if (cli.args[0] == QLatin1String("ths"))
        return measThs(cli, link);
    return cli.usage(QStringLiteral("link meas takes import or ths"));
}

// Stored target indices are copied only when they lie within the bridge's ranges. Negative or
// too-large stored values leave the bridge's current targets in place.
void setStoredTargets(DcxBridge& bridge, const AppConfig& config)
{
    if (config.eq.DCX2496In1 >= 0 && config.eq.DCX2496In1 < DcxTargets::firstCount)
        bridge.targets.first = config.eq.DCX2496In1;
    if (config.eq.DCX2496In2 >= 0 && config.eq.DCX2496In2 < DcxTargets::secondCount)
        bridge.targets.second = config.eq.DCX2496In2;
}

int dcxCheck(CliContext& cli, DcxBridge& bridge)
{
    if (cli.args.size() != 1)
        return cli.usage(QStringLiteral("usage: corvana-cli link dcx check"));
    // Stored targets are applied before the connection is checked.
    setStoredTargets(bridge, cliConfig());
    const DcxConnection connection = bridge.CheckDCXConnection(cli.dialogs);
    // When the connection is not ready, nothing is printed and the command fails.
    if (!connection.ready())
        return ExitFailed;
    Json result = Json::object();
    result.add(QStringLiteral("input"), Json::number(connection.input));
    result.add(QStringLiteral("output"), Json::number(connection.output));
    result.add(QStringLiteral("noteInput"), Json::string(bridge.noteInput));
    result.add(QStringLiteral("noteOutput"), Json::string(bridge.noteOutput));
    cli.out << result.toString() << '\n';
    return ExitDone;
}

int dcxSendEq(CliContext& cli, DcxBridge& bridge)
{
    if (cli.args.size() != 2 || !cli.has(QStringLiteral("target")))
        return cli.usage(
            QStringLiteral("usage: corvana-cli link dcx send-eq FILE.eqs --target ITEM [--second "
                           "ITEM] [--eq-on]"));
    // --target must name a first-target item. --second defaults to "Off", and its true argument is
    // what admits Off as a choice.
    const std::optional<int> first = dcxTargetPosition(cli.option(QStringLiteral("target")), false);
    const std::optional<int> second =
        dcxTargetPosition(cli.option(QStringLiteral("second"), QStringLiteral("Off")), true);
    if (!first || !second)
        return cli.usage(QStringLiteral("ITEM is one of ") +
                         dcxFirstTargetItems().join(QStringLiteral(", ")) +
                         QStringLiteral("; --second also Off"));
    TEQSetup setup;
    if (!readEqFile(cli.args[1], setup)) {
        cli.dialogs.showErrorBox(QStringLiteral("Can not open %1").arg(cli.args[1]));
        return ExitFailed;
    }
    // send-eq takes its targets only from the command line and never reads stored ones. EQ is
    // marked on only when --eq-on is present.
    bridge.targets.first = *first;
    bridge.targets.second = *second;
    bridge.targets.eqOn = cli.has(QStringLiteral("eq-on"));
    return bridge.transmitEq(setup, cli.dialogs) ? ExitDone : ExitFailed;
}

int dcxSendXover(CliContext& cli, DcxBridge& bridge)
{
    if (cli.args.size() != 2)
        return cli.usage(QStringLiteral("usage: corvana-cli link dcx send-xover PROJECT.pr"));
    ProjectDocument project;
    if (!readProject(cli.args[1], project, cli.dialogs))
        return ExitFailed;
    const AppConfig config = cliConfig();
    setStoredTargets(bridge, config);
    // Loading the project fills setupLines, infoLines and DCXWayCount, which are printed before
    // DCXFWSetting sends the setting. The JSON therefore appears even when sending then fails.
    bridge.DCXLoadCrossoverProjectFiles(project, config.fwEditor.Pfad, cli.dialogs);
    Json setup = Json::array();
    for (const QString& line : bridge.setupLines)
        setup.append(Json::string(line));
    Json info = Json::array();
    for (const QString& line : bridge.infoLines)
        info.append(Json::string(line));
    Json result = Json::object();
    result.add(QStringLiteral("wayCount"), Json::number(bridge.DCXWayCount));
    result.add(QStringLiteral("setup"), std::move(setup));
    result.add(QStringLiteral("info"), std::move(info));
    cli.out << result.toString() << '\n';
    return bridge.DCXFWSetting(cli.dialogs) ? ExitDone : ExitFailed;
}

int dcx(CliContext& cli)
{
    const std::optional<LinkEndpoint> endpoint = endpointFor(cli, DcxBridge::defaultEndpoint());
    if (!endpoint)
        return ExitUsage;
    DcxBridge bridge(*endpoint);
    const QString& what = cli.args[0];
    if (what == QLatin1String("check"))
        return dcxCheck(cli, bridge);
    if (what == QLatin1String("send-eq"))
        return dcxSendEq(cli, bridge);
    if (what == QLatin1String("send-xover"))
        return dcxSendXover(cli, bridge);
    return cli.usage(QStringLiteral("link dcx takes check, send-eq or send-xover"));
}

// This runs during static initialisation. Because of the &&, "link dcx" is registered only if
// registering "link meas" returned true.
const bool registered =
    registerFullProgramCommand("link meas", meas) && registerFullProgramCommand("link dcx", dcx);

} // namespace
