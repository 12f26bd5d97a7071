/*
 * Runs the equalizer's operations on the band set and draws their curves into three diagram
 * channels. An import fetches a measurement through the injected importer, keeps it as the
 * imported curve and copies it to the working curve. Band simulation, fitting or refinement then
 * change the working curve, and the last band response is kept beside it. The window copies its
 * control values into the public fields before calling an operation, and every error goes to the
 * passed dialogs. Snapshots of the band set, the curves and the response let the caller undo an
 * operation; restore redraws only when the curves differ.
 */
#include "eq/equalizer_document.h"

#include "diagram/diagram_model.h"
#include "eq/eq_file.h"
#include "eq/eq_refine.h"
#include "eq/eq_texts.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Channel numbers the document draws into; restore and the screenshot code rely on the same three.
constexpr int kResultChannel = 1;
constexpr int kImportChannel = 5;
constexpr int kTargetChannel = 6;

// Copies at most maxCurvePoints points, so a longer curve is cut at its end. DATAxCount tells the
// diagram how many entries of the fixed arrays are valid.
void copyInto(const EqCurve& curve, tdata& channel)
{
    const int n = std::min(curve.count(), maxCurvePoints);
    std::copy_n(curve.x.begin(), n, channel.DATAx.begin());
    std::copy_n(curve.y.begin(), n, channel.DATAy.begin());
    channel.DATAxCount = static_cast<std::uint32_t>(n);
}

// Parses a range field into whole Hz, rounding to the nearest value (99.6 gives 100). Text that
// readNumber rejects, or a magnitude above 1e9, gives nothing, which keeps the cast to int in
// range.
std::optional<int> rangeField(const QString& text)
{
    const std::optional<double> value = readNumber(text, 0);
    if (!value || std::abs(*value) > 1e9)
        return std::nullopt;
    return static_cast<int>(std::nearbyint(*value));
}

} // namespace

// Only binds the diagram. No importer is set yet, so every import fails with its message until
// setImporter is called.
EqualizerDocument::EqualizerDocument(DiagramModel& diagram) : m_diagram(diagram)
{
}

// Lets the GUI handle pending events during long calculations. It is passed as the callback to
// applyBands, refineBands and the automatic fit.
void EqualizerDocument::tick(UserDialogs& dialogs)
{
    dialogs.processEvents();
}

// Returns the curve only when it has two points or more. With no importer, a failed import, or
// zero or one point, it shows the two-piece message with the channel number between and returns
// nothing.
std::optional<EqCurve> EqualizerDocument::import(UserDialogs& dialogs, const TextDef& failed1,
                                                 const TextDef& failed2)
{
    std::optional<EqCurve> curve = m_importer ? m_importer(xyChannel) : std::nullopt;
    if (!curve || curve->count() < 2) {
        dialogs.showErrorBox(GetText(failed1) + QString::number(xyChannel) + GetText(failed2));
        return std::nullopt;
    }
    return curve;
}

// The imported measurement into channel 5, which becomes current, shown and scaled.
void EqualizerDocument::showImport()
{
    tdata& channel = m_diagram.channel(kImportChannel);
    copyInto(m_working, channel);
    channel.setShortText(QStringLiteral("Akustra Import"));
    channel.DATAPENwidth = 2;
    m_diagram.xykanal = kImportChannel;
    m_diagram.StdDaten();
    // The autoscale hook is optional; without it the axes keep their scale.
    if (m_diagram.onAutoScale)
        m_diagram.onAutoScale();
}

// The working curve after a band simulation into channel 1, on the y1 axis around the target.
void EqualizerDocument::showResult()
{
    tdata& channel = m_diagram.channel(kResultChannel);
    copyInto(m_working, channel);
    channel.DATAPENwidth = 2;
    channel.setShortText(QStringLiteral("Result"));
    m_diagram.YAchse[0].INFO = QStringLiteral("Vu/dB");
    // The y1 axis spans 50 dB centred on the target; Target 85 gives 60..110 dB.
    m_diagram.YAchse[0].MIN = m_setup.Target - 25.0f;
    m_diagram.YAchse[0].MAX = m_setup.Target + 25.0f;
    m_diagram.xykanal = kResultChannel;
    m_diagram.StdDaten();
}

// Writes a two-point horizontal line at level from fmin to fmax. A false wide leaves the channel's
// earlier pen width as it was instead of resetting it.
void EqualizerDocument::drawTargetLine(int fmin, int fmax, float level, bool wide)
{
    tdata& channel = m_diagram.channel(kTargetChannel);
    channel.DATAx[0] = float(fmin);
    channel.DATAy[0] = level;
    channel.DATAx[1] = float(fmax);
    channel.DATAy[1] = level;
    channel.DATAxCount = 2;
    channel.setShortText(QStringLiteral("Target"));
    if (wide)
        channel.DATAPENwidth = 2;
}

// The order matters. The measurement is shown and the target taken from it before any band is
// applied, so applyBands always starts from a fresh copy of the imported curve, not from an
// already equalised one.
bool EqualizerDocument::showWithEq(UserDialogs& dialogs)
{
    std::optional<EqCurve> curve = import(dialogs, texts::EqImportFailed1, texts::EqImportFailed2);
    if (!curve)
        return false;
    m_imported = *curve;
    m_working = std::move(*curve);
    showImport();
    // The target comes from the unequalised working curve. The line drawn next spans 20 Hz..20 kHz
    // whatever fmin and fmax are.
    setManualTarget(m_working, m_setup);
    m_diagram.Longtxt = QStringLiteral("EQ manual");
    drawTargetLine(20, 20000, m_setup.Target, false);
    const std::vector<int> bands = activeBands(m_setup);
    if (bands.empty()) {
        // Straight across, keeping channel 1's colour; the copy buffer may hold the user's curve.
        tdata& result = m_diagram.channel(kResultChannel);
        // Channel 1 receives a whole copy of channel 5 (points, text and pen) with only its own
        // colour put back, so it shows the plain measurement.
        const std::int32_t colour = result.DATACOLOR;
        result = m_diagram.channel(kImportChannel);
        result.DATACOLOR = colour;
    } else {
        // The bands are applied in the order activeBands returns them, and the response of the
        // last one is kept for lastResponse().
        m_lastResponse = applyBands(m_working, m_setup, bands, [&] { tick(dialogs); });
        showResult();
    }
    // Channel 1 is made current when it holds points; otherwise the diagram falls back to the
    // measurement channel.
    m_diagram.xykanal = m_diagram.channel(kResultChannel).DATAxCount > 0 ? kResultChannel : kImportChannel;
    m_diagram.showOnlyCurrent(true);
    if (m_diagram.onAutoScale)
        m_diagram.onAutoScale();
    return true;
}

// Both range fields are checked before the import, so a bad field fetches no measurement. The fit
// runs on a local copy of the working curve, while afterPass copies each pass that applied bands
// into m_working and channel 1, so the chart follows the run.
int EqualizerDocument::autoFit(UserDialogs& dialogs)
{
    const std::optional<int> lo = rangeField(rangeStart);
    const std::optional<int> hi = rangeField(rangeStop);
    if (!lo || !hi) {
        dialogs.showErrorBox(GetText(texts::EqRangeInvalid));
        return 0;
    }
    std::optional<EqCurve> curve = import(dialogs, texts::EqAutoImportFailed1, texts::EqAutoImportFailed2);
    if (!curve)
        return 0;
    m_imported = *curve;
    m_working = std::move(*curve);
    showImport();

    EqFitOptions options;
    options.lo = *lo;
    options.hi = *hi;
    options.autoRange = autoRange;
    // The slider holds tenths of dB; position -25 gives an offset of -2.5 dB.
    options.offset = targetOffsetSlider / 10.0f;
    EqFitHooks hooks;
    hooks.tick = [&] { tick(dialogs); };
    // Called after every pass. It shows the pass's range as the diagram's long text and as
    // progress, and only passes that applied bands replace the working curve and redraw the
    // result.
    hooks.afterPass = [&](const TEQSetup& setup, const EqCurve& working, bool bandsApplied) {
        m_diagram.Longtxt = QStringLiteral("Auto EQ fstart=") + QString::number(setup.fmin) +
                            QStringLiteral(" fstop=") + QString::number(setup.fmax);
        dialogs.progress(m_diagram.Longtxt);
        if (bandsApplied) {
            m_working = working;
            showResult();
        }
    };
    EqCurve working = m_working;
    const EqFitOutcome outcome = runAutomaticFit(working, m_setup, options, hooks);
    m_working = std::move(working);
    // A response whose sample rate is 0 is not taken, so the previous lastResponse stays.
    if (outcome.lastResponse.sampleRate != 0)
        m_lastResponse = outcome.lastResponse;
    dialogs.progress(QString());
    // The fit counts range errors instead of showing them. Each one is reported here with its own
    // box, after the progress text is cleared.
    for (int i = 0; i < outcome.rangeErrors; ++i)
        dialogs.showErrorBox(GetText(texts::EqCursorRange));

    // The target line uses the setup's range even when the fit failed, so the chart shows the
    // range that was tried.
    drawTargetLine(m_setup.fmin, m_setup.fmax, m_setup.Target, true);
    if (outcome.result == 0) {
        dialogs.showErrorBox(GetText(texts::EqCannotCalculate));
        return 0;
    }
    m_diagram.xykanal = kResultChannel;
    m_diagram.showOnlyCurrent(true);
    if (m_diagram.onZoomToMax)
        m_diagram.onZoomToMax();
    // The window enables the offset slider only for a positive target level; refreshAll reads this
    // flag.
    targetOffsetEnabled = m_setup.Target > 0;
    return outcome.result;
}

bool EqualizerDocument::setBandFromCursors(std::optional<double> cursor1, std::optional<double> cursor2,
                                           UserDialogs& dialogs)
{
    if (m_working.count() < 2) {
        dialogs.showErrorBox(GetText(texts::EqNoMeasurement));
        return false;
    }
    if (!selected) {
        dialogs.showErrorBox(GetText(texts::EqSelectFromList));
        return false;
    }
    // The checks run in order, each with its own message: a working curve, a selected band, then
    // two cursors. The negated comparisons reject a position of 0 or below and also NaN.
    if (!cursor1 || !cursor2 || !(*cursor1 > 0) || !(*cursor2 > 0)) {
        dialogs.showErrorBox(GetText(texts::EqSetCursors));
        return false;
    }
    TEQBand& band = m_setup.Band.at(*selected);
    // The cursors may be placed in either order; 2400.4 and 1800.6 give fStart 1801 and fStop
    // 2400.
    band.fStart = static_cast<std::int32_t>(std::nearbyint(std::min(*cursor1, *cursor2)));
    band.fStop = static_cast<std::int32_t>(std::nearbyint(std::max(*cursor1, *cursor2)));
    band.On = 1;
    // estimateBand takes the band number 1..9, hence selected + 1.
    estimateBand(m_working, m_setup, *selected + 1);
    // Re-imports and re-applies every active band so the chart shows the new band. The return
    // value stays true once the band was set, whatever showWithEq returns.
    showWithEq(dialogs);
    return true;
}

void EqualizerDocument::clearSelectedBand(UserDialogs& dialogs)
{
    if (!selected) {
        dialogs.showErrorBox(GetText(texts::EqSelectChannel));
        return;
    }
    // Clearing one band sets setEqOn, while clearing all resets it. The window mirrors this flag
    // into the DCX panel's box.
    clearBand(m_setup.Band.at(*selected));
    setEqOn = true;
}

void EqualizerDocument::clearAll(UserDialogs& dialogs)
{
    if (!dialogs.askYesNo(GetText(texts::EqClearAll)))
        return;
    clearAllBands();
}

void EqualizerDocument::clearAllBands()
{
    ::clearAllBands(m_setup);
    setEqOn = false;
}

void EqualizerDocument::moveTargetOffset(int position)
{
    // Only the drawn line moves; Target itself keeps its value. Position 15 with Target 80 draws
    // the line at 81.5 dB over fmin..fmax, with the result hidden and the measurement shown.
    drawTargetLine(m_setup.fmin, m_setup.fmax, m_setup.Target + position / 10.0f, false);
    m_diagram.channel(kTargetChannel).DATAVISIBLE = true;
    m_diagram.channel(kImportChannel).DATAVISIBLE = true;
    m_diagram.channel(kResultChannel).DATAVISIBLE = false;
    if (m_diagram.onZoomToMax)
        m_diagram.onZoomToMax();
}

// Works on a trial copy of the setup and starts again from the imported curve, so the refined
// bands are judged as applied to the raw measurement. Nothing in the document changes unless the
// trial's RMS is lower than the current one.
EqualizerDocument::Refinement EqualizerDocument::refine(UserDialogs& dialogs)
{
    Refinement refinement;
    // Both values start at the present RMS, so a refused refinement reports no change.
    refinement.rmsFit = refinement.rmsRefined = rms().after;
    std::vector<int> bands;
    // Bands are numbered 1..9 here; only those with a positive fo that are on take part.
    for (int n = 1; n <= eqBandCount; ++n) {
        if (m_setup.Band[n - 1].fo > 0 && m_setup.Band[n - 1].On)
            bands.push_back(n);
    }
    if (bands.empty() || m_imported.count() < 2)
        return refinement;
    TEQSetup trial = m_setup;
    refineBands(m_imported, trial, bands, [&] { tick(dialogs); });
    EqCurve working = m_imported;
    const BandResponse last = applyBands(working, trial, bands, [&] { tick(dialogs); });
    const double after = rmsDeviation(m_imported, working, trial.Target, trial.fmin, trial.fmax).after;
    // An equal RMS is refused, and so is a NaN, since the comparison is negated.
    if (!(after < refinement.rmsFit))
        return refinement;
    refinement.accepted = true;
    refinement.rmsRefined = after;
    // When accepted, the setup, the working curve and the last response are replaced together,
    // then channel 1 is redrawn.
    m_setup = trial;
    m_working = std::move(working);
    m_lastResponse = last;
    showResult();
    m_diagram.showOnlyCurrent(true);
    return refinement;
}

RmsPair EqualizerDocument::rms() const
{
    return rmsDeviation(m_imported, m_working, m_setup.Target, m_setup.fmin, m_setup.fmax);
}

EqualizerDocument::Snapshot EqualizerDocument::snapshot() const
{
    return Snapshot{m_setup, m_imported, m_working, m_lastResponse, targetOffsetEnabled};
}

// The setups are compared through encodeEqSetup, that is, as the file would store them.
// lastResponse and targetOffsetEnabled are left out, so an operation that changes only these adds
// no undo step.
bool EqualizerDocument::sameContent(const Snapshot& a, const Snapshot& b)
{
    return encodeEqSetup(a.setup) == encodeEqSetup(b.setup) && a.imported.x == b.imported.x &&
           a.imported.y == b.imported.y && a.working.x == b.working.x && a.working.y == b.working.y;
}

void EqualizerDocument::restore(const Snapshot& snapshot)
{
    // Computed before the members are overwritten. A restore that changes only the band set leaves
    // the diagram untouched.
    const bool curvesChanged = snapshot.imported.x != m_imported.x || snapshot.imported.y != m_imported.y ||
                               snapshot.working.x != m_working.x || snapshot.working.y != m_working.y;
    m_setup = snapshot.setup;
    m_imported = snapshot.imported;
    m_working = snapshot.working;
    m_lastResponse = snapshot.lastResponse;
    targetOffsetEnabled = snapshot.targetOffsetEnabled;
    if (!curvesChanged)
        return;
    // The snapshot holds no measurement (from before any import), so the three channels are
    // deleted instead of drawn.
    if (m_imported.count() < 2) {
        for (int k : {kResultChannel, kImportChannel, kTargetChannel})
            m_diagram.del(k);
        m_diagram.redraw();
        return;
    }
    // Draws like showImport but neither makes channel 5 current nor autoscales; showResult then
    // makes channel 1 current.
    tdata& imported = m_diagram.channel(kImportChannel);
    copyInto(m_imported, imported);
    imported.setShortText(QStringLiteral("Akustra Import"));
    imported.DATAPENwidth = 2;
    drawTargetLine(m_setup.fmin, m_setup.fmax, m_setup.Target, true);
    showResult();
    m_diagram.showOnlyCurrent(true);
}

QStringList EqualizerDocument::bandList() const
{
    QStringList lines;
    for (int n = 1; n <= eqBandCount; ++n)
        lines << bandListLine(n, m_setup.Band[n - 1]);
    return lines;
}

int EqualizerDocument::gainSliderPosition(const TEQBand& band)
{
    // Vu in tenths of dB clamped to the slider: Vu 3.46 gives 35, Vu -20 gives -150, and NaN or
    // infinity gives 0.
    return std::isfinite(band.Vu)
               ? static_cast<int>(std::clamp(std::nearbyint(band.Vu * 10.0), -150.0, 150.0))
               : 0;
}

int EqualizerDocument::qSliderPosition(const TEQBand& band)
{
    // Q 0.04 gives 1 (rounded 0, clamped up), Q 12.5 gives 100, and a non-finite Q gives 1.
    return std::isfinite(band.Q) ? static_cast<int>(std::clamp(std::nearbyint(band.Q * 10.0), 1.0, 100.0))
                                 : 1;
}

bool EqualizerDocument::FileRead(const QString& fileName, UserDialogs& dialogs, const QString& folder)
{
    QString name = fileName;
    if (name.isEmpty()) {
        const std::optional<QString> chosen =
            dialogs.openFileName(GetText(texts::EqOpenCaption), folder,
                                 GetText(texts::EqFileFilter) + QStringLiteral(";;All / Alle (*.*)"));
        // A cancelled dialog or an empty name returns false before the setup is touched.
        if (!chosen || chosen->isEmpty())
            return false;
        name = *chosen;
    }
    // The selection moves to the first band only after a successful read.
    if (!readEqFile(name, m_setup))
        return false;
    selected = 0;
    return true;
}

bool EqualizerDocument::FileSave(UserDialogs& dialogs, const QString& folder)
{
    std::optional<QString> chosen =
        dialogs.saveFileName(GetText(texts::EqSaveCaption), folder,
                             GetText(texts::EqFileFilter) + QStringLiteral(";;All / Alle (*.*)"));
    if (!chosen || chosen->isEmpty())
        return false;
    QString name = *chosen;
    // Adds .eqs only when the chosen name has no suffix, so a name that already ends in .bak keeps
    // it.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".eqs");
    return saveTo(name, dialogs);
}

bool EqualizerDocument::saveTo(const QString& fileName, UserDialogs& dialogs)
{
    const AtomicWriteResult written = writeEqFile(fileName, m_setup);
    if (!written.ok) {
        dialogs.showErrorBox(GetText(texts::EqWriteFailed) + fileName);
        return false;
    }
    // modified is cleared only when the write succeeded; a failure names the file in its message.
    modified = false;
    return true;
}
