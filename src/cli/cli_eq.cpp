/*
 * Registers the eq commands. fit turns a measured curve into equalizer bands, show prints a stored
 * .eqs file, and export writes its bands as filter text or biquad coefficients. fit reads the
 * curve through a scratch diagram channel. It then either runs bestFit against a refined baseline,
 * or drives an EqualizerDocument with autoFit, rms and an optional refine. Both fit paths print
 * one JSON object and may save the setup with --out; show and export read the file with readEqFile
 * instead. Options are checked before any file is read.
 */
#include "cli/cli_app.h"
#include "cli/json_writer.h"

#include "diagram/curve_file.h"
#include "diagram/diagram_model.h"
#include "eq/eq_best_fit.h"
#include "eq/eq_export.h"
#include "eq/eq_file.h"
#include "eq/equalizer_document.h"
#include "shell/number_text.h"
#include "shell/scripted_dialogs.h"

#include <QFileInfo>

#include <cmath>

namespace {

// An absent option gives the fallback. A value that does not parse, is not above 0 or is above 1e6
// gives nullopt. A valid one is rounded to whole Hz, so 99.6 becomes 100.
std::optional<int> frequencyOption(CliContext& cli, const QString& name, int fallback)
{
    if (!cli.has(name))
        return fallback;
    const std::optional<double> value = readNumber(cli.option(name), 3);
    if (!value || *value <= 0 || *value > 1e6)
        return std::nullopt;
    return static_cast<int>(std::nearbyint(*value));
}

// The measurement read as the equalizer would import it: through a diagram channel, so the
// file reader's messages and the channel's point limit apply.
std::optional<EqCurve> readMeasurement(CliContext& cli, const QString& path)
{
    // Channel 1 of a throwaway model receives the import. Only its first DATAxCount points are
    // copied into the curve, for x and y alike, so entries past the count in the channel arrays
    // are left out.
    auto scratch = DiagramModel::create();
    if (!importCurveIntoChannel(*scratch, 1, path, cli.dialogs))
        return std::nullopt;
    const tdata& channel = scratch->channel(1);
    EqCurve curve;
    curve.x.assign(channel.DATAx.begin(), channel.DATAx.begin() + channel.DATAxCount);
    curve.y.assign(channel.DATAy.begin(), channel.DATAy.begin() + channel.DATAxCount);
    return curve;
}

// n is the 1-based band number. On is stored as a number and printed as true when it is non-zero.
Json bandJson(int n, const TEQBand& band)
{
    Json j = Json::object();
    j.add(QStringLiteral("n"), Json::number(n));
    j.add(QStringLiteral("fo"), Json::number(band.fo));
    j.add(QStringLiteral("Q"), Json::number(band.Q));
    j.add(QStringLiteral("Vu"), Json::number(band.Vu));
    j.add(QStringLiteral("On"), Json::boolean(band.On != 0));
    j.add(QStringLiteral("fLow"), Json::number(band.fLow));
    j.add(QStringLiteral("fHigh"), Json::number(band.fHigh));
    return j;
}

// The shelf kind is written as its name through shelfTypeName, and the gain as gainDb.
Json shelfJson(const EqShelf& shelf)
{
    Json j = Json::object();
    j.add(QStringLiteral("type"), Json::string(shelfTypeName(shelf.kind)));
    j.add(QStringLiteral("fc"), Json::number(shelf.fc));
    j.add(QStringLiteral("gain"), Json::number(shelf.gainDb));
    j.add(QStringLiteral("Q"), Json::number(shelf.q));
    return j;
}

// --best: the refined automatic fit first, as the baseline the best fit must beat, then the
// best fit over the whole of fmin..fmax. The baseline's messages are not the user's concern.
int bestFitCommand(CliContext& cli, const EqCurve& measured, int fmin, int fmax)
{
    // With --no-auto-range the baseline is built without the automatic range. An empty baseline is
    // passed on to bestFit as it is, and then no rmsAfterRefine key is written.
    const std::optional<EqBestFitBaseline> baseline =
        refinedBaseline(measured, fmin, fmax, !cli.has(QStringLiteral("no-auto-range")));
    const EqBestFitOutcome best = bestFit(measured, fmin, fmax, baseline);

    Json bands = Json::array();
    // activeBands yields 1-based band numbers, hence Band[n - 1].
    for (int n : activeBands(best.setup))
        bands.append(bandJson(n, best.setup.Band[n - 1]));
    Json shelves = Json::array();
    for (const EqShelf& shelf : best.shelves)
        shelves.append(shelfJson(shelf));
    Json text = Json::array();
    for (const QString& line : exportFilterText(best.setup, best.shelves))
        text.append(Json::string(line));
    Json result = Json::object();
    result.add(QStringLiteral("target"), Json::number(best.setup.Target));
    result.add(QStringLiteral("fmin"), Json::number(best.setup.fmin));
    result.add(QStringLiteral("fmax"), Json::number(best.setup.fmax));
    result.add(QStringLiteral("bands"), std::move(bands));
    result.add(QStringLiteral("rmsBefore"), Json::number(best.rms.before));
    result.add(QStringLiteral("rmsAfter"), Json::number(best.rms.after));
    result.add(QStringLiteral("shelves"), std::move(shelves));
    if (baseline)
        result.add(QStringLiteral("rmsAfterRefine"), Json::number(best.baselineRms));
    result.add(QStringLiteral("refineKept"), Json::boolean(best.baselineKept));
    result.add(QStringLiteral("filterText"), std::move(text));
    // The .eqs file holds only the band setup, so shelves the fit found survive only in
    // filterText, and the warning counts how many were left out.
    if (cli.has(QStringLiteral("out"))) {
        if (!best.shelves.empty())
            cli.dialogs.warning(QStringLiteral("The equalizer file holds no shelving filters; %1 of them left out "
                                               "of %2 (see filterText).")
                                    .arg(best.shelves.size())
                                    .arg(cli.option(QStringLiteral("out"))));
        // A fresh diagram and document serve only to carry the setup to saveTo. A failed save
        // returns ExitFailed without printing the result.
        auto diagram = DiagramModel::create();
        EqualizerDocument document(*diagram);
        document.setup() = best.setup;
        if (!document.saveTo(cli.option(QStringLiteral("out")), cli.dialogs))
            return ExitFailed;
    }
    cli.out << result.toString() << '\n';
    return ExitDone;
}

int fit(CliContext& cli)
{
    // The defaults are 100 and 20000 Hz. Equal or inverted bounds, for example --fmin 500 --fmax
    // 500, are a usage error.
    const std::optional<int> fmin = frequencyOption(cli, QStringLiteral("fmin"), 100);
    const std::optional<int> fmax = frequencyOption(cli, QStringLiteral("fmax"), 20000);
    if (!fmin || !fmax || *fmin >= *fmax)
        return cli.usage(QStringLiteral("--fmin and --fmax take frequencies in Hz, fmin below fmax"));
    // offset starts at 0 so that a missing option passes the check. A given value that fails to
    // parse empties it, and is rejected together with anything beyond 5 dB either way.
    std::optional<double> offset = 0.0;
    if (cli.has(QStringLiteral("offset")))
        offset = readNumber(cli.option(QStringLiteral("offset")), 1);
    if (!offset || std::abs(*offset) > 5.0)
        return cli.usage(QStringLiteral("--offset takes -5..5 dB"));
    if (cli.has(QStringLiteral("best")) && cli.has(QStringLiteral("offset")))
        return cli.usage(QStringLiteral("--best places the target itself; it takes no --offset"));

    const std::optional<EqCurve> measured = readMeasurement(cli, cli.args[0]);
    if (!measured)
        return ExitFailed;
    // A curve with zero or one point is refused here, before either fit path runs.
    if (measured->count() < 2) {
        cli.dialogs.showErrorBox(QStringLiteral("%1 holds fewer than two points.").arg(cli.args[0]));
        return ExitFailed;
    }
    if (cli.has(QStringLiteral("best")))
        return bestFitCommand(cli, *measured, *fmin, *fmax);

    auto diagram = DiagramModel::create();
    EqualizerDocument document(*diagram);
    // The importer hands back the curve already read, whatever channel is asked for, so autoFit
    // never reads the file again. The lambda captures measured by reference and must not outlive
    // this function.
    document.setImporter([&measured](int) { return measured; });
    document.rangeStart = QString::number(*fmin);
    document.rangeStop = QString::number(*fmax);
    document.autoRange = !cli.has(QStringLiteral("no-auto-range"));
    // The offset goes to the slider in tenths of a dB: -2.5 dB becomes -25.
    document.targetOffsetSlider = static_cast<int>(std::nearbyint(*offset * 10));
    // autoFit returning 0 ends the command. rms is taken right after the fit, before any refine
    // changes the bands.
    if (document.autoFit(cli.dialogs) == 0)
        return ExitFailed;
    const RmsPair rms = document.rms();
    std::optional<EqualizerDocument::Refinement> refinement;
    // With --refine, rmsAfter reports the refined value, rmsAfterFit the value before refinement,
    // and refined whether the refinement was accepted.
    if (cli.has(QStringLiteral("refine")))
        refinement = document.refine(cli.dialogs);

    const TEQSetup& setup = document.setup();
    Json bands = Json::array();
    // Only bands that are not free are listed, each with its 1-based number.
    for (int n = 1; n <= eqBandCount; ++n) {
        if (!setup.Band[n - 1].isFree())
            bands.append(bandJson(n, setup.Band[n - 1]));
    }
    Json result = Json::object();
    result.add(QStringLiteral("target"), Json::number(setup.Target));
    result.add(QStringLiteral("fmin"), Json::number(setup.fmin));
    result.add(QStringLiteral("fmax"), Json::number(setup.fmax));
    result.add(QStringLiteral("bands"), std::move(bands));
    result.add(QStringLiteral("rmsBefore"), Json::number(rms.before));
    result.add(QStringLiteral("rmsAfter"), Json::number(refinement ? refinement->rmsRefined : rms.after));
    if (refinement) {
        result.add(QStringLiteral("rmsAfterFit"), Json::number(refinement->rmsFit));
        result.add(QStringLiteral("refined"), Json::boolean(refinement->accepted));
    }
    // The save comes before the print, so a failed save prints no JSON.
    if (cli.has(QStringLiteral("out")) && !document.saveTo(cli.option(QStringLiteral("out")), cli.dialogs))
        return ExitFailed;
    cli.out << result.toString() << '\n';
    return ExitDone;
}

int show(CliContext& cli)
{
    const QString path = cli.args[0];
    TEQSetup setup;
    if (!readEqFile(path, setup)) {
        cli.dialogs.showErrorBox(QStringLiteral("Can not open %1").arg(path));
        return ExitFailed;
    }
    Json bands = Json::array();
    // Every band is printed, free or not, with all its stored fields, and the keys keep the
    // setup's member names.
    for (const TEQBand& b : setup.Band) {
        Json j = Json::object();
        j.add(QStringLiteral("fStart"), Json::number(b.fStart));
        j.add(QStringLiteral("fStop"), Json::number(b.fStop));
        j.add(QStringLiteral("Wide"), Json::boolean(b.Wide != 0));
        j.add(QStringLiteral("Extreme"), Json::number(b.Extreme));
        j.add(QStringLiteral("fo"), Json::number(b.fo));
        j.add(QStringLiteral("Q"), Json::number(b.Q));
        j.add(QStringLiteral("fLow"), Json::number(b.fLow));
        j.add(QStringLiteral("fHigh"), Json::number(b.fHigh));
        j.add(QStringLiteral("Vu"), Json::number(b.Vu));
        j.add(QStringLiteral("On"), Json::boolean(b.On != 0));
        bands.append(std::move(j));
    }
    Json result = Json::object();
    result.add(QStringLiteral("fmin"), Json::number(setup.fmin));
    result.add(QStringLiteral("fmax"), Json::number(setup.fmax));
    result.add(QStringLiteral("RangeMargin"), Json::number(setup.RangeMargin));
    result.add(QStringLiteral("Tolerance"), Json::number(setup.Tolerance));
    result.add(QStringLiteral("Band"), std::move(bands));
    result.add(QStringLiteral("Target"), Json::number(setup.Target));
    cli.out << result.toString() << '\n';
    return ExitDone;
}

// The band set as filter text or biquad coefficients for other equalizer programs.
int exportBands(CliContext& cli)
{
    const QString format = cli.option(QStringLiteral("format"));
    // Any format other than text or biquad is a usage error.
    if (format != QLatin1String("text") && format != QLatin1String("biquad"))
        return cli.usage(QStringLiteral("--format takes text or biquad"));
    std::optional<int> rate;
    // --rate is accepted only with biquad and must round to a rate isBiquadExportRate accepts.
    // Without it, rate stays empty and exportBiquadText gets nullopt.
    if (cli.has(QStringLiteral("rate"))) {
        if (format != QLatin1String("biquad"))
            return cli.usage(QStringLiteral("--rate goes with --format biquad"));
        const std::optional<double> value = readNumber(cli.option(QStringLiteral("rate")), 0);
        if (!value || !isBiquadExportRate(static_cast<int>(std::nearbyint(*value))))
            return cli.usage(QStringLiteral("--rate takes 44100, 48000 or 96000"));
        rate = static_cast<int>(std::nearbyint(*value));
    }
    const QString path = cli.args[0];
    TEQSetup setup;
    if (!readEqFile(path, setup)) {
        cli.dialogs.showErrorBox(QStringLiteral("Can not open %1").arg(path));
        return ExitFailed;
    }
    const QStringList lines = format == QLatin1String("text") ? exportFilterText(setup) : exportBiquadText(setup, rate);
    for (const QString& line : lines)
        cli.out << line << '\n';
    return ExitDone;
}

} // namespace

void addEqCommands(std::vector<CliCommand>& commands)
{
    // no-auto-range, refine and best are bare flags; fmin, fmax, offset and out take a value.
    commands.push_back(
        {QStringLiteral("eq"),
         QStringLiteral("fit"),
         QStringLiteral("eq fit CURVE [--fmin F --fmax F] [--no-auto-range] [--offset DB] [--refine] "
                        "[--best] [--out FILE.eqs]"),
         1,
         1,
         {QStringLiteral("fmin"), QStringLiteral("fmax"), QStringLiteral("offset"), QStringLiteral("out")},
         {QStringLiteral("no-auto-range"), QStringLiteral("refine"), QStringLiteral("best")},
         fit});
    commands.push_back({QStringLiteral("eq"),
                        QStringLiteral("show"),
                        QStringLiteral("eq show FILE.eqs"),
                        1,
                        1,
                        {},
                        {},
                        show});
    commands.push_back({QStringLiteral("eq"),
                        QStringLiteral("export"),
                        QStringLiteral("eq export FILE.eqs --format text|biquad [--rate R]"),
                        1,
                        1,
                        {QStringLiteral("format"), QStringLiteral("rate")},
                        {},
                        exportBands});
}
