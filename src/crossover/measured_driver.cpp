#include "crossover/measured_driver.h"

#include "crossover/fw_document.h"
#include "crossover/measured_texts.h"
#include "diagram/curve_file.h"
#include "shell/user_dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

constexpr double degree = std::numbers::pi / 180.0;

// The file's points above 0 Hz (ln f needs them).
struct PositivePoints {
    std::vector<double> f, y, phase;
};

PositivePoints positivePoints(const CurveData& curve)
{
    PositivePoints p;
    for (std::size_t i = 0; i < curve.size(); ++i) {
        if (!(curve.x[i] > 0))
            continue;
        p.f.push_back(curve.x[i]);
        p.y.push_back(curve.y[i]);
        if (curve.hasPhase())
            p.phase.push_back(curve.phase[i]);
    }
    return p;
}

// The band the excess delay is fitted over: where a measurement's phase is trustworthy and its
// minimum phase is not yet dominated by the tails.
constexpr double delayFitLow = 200.0, delayFitHigh = 10000.0;

} // namespace

MeasuredCurve::MeasuredCurve(std::span<const double> frequencies, std::span<const double> levelDb,
                             std::span<const double> phaseDeg)
{
    const std::size_t n = std::min({frequencies.size(), levelDb.size(), phaseDeg.size()});
    std::vector<double> phase;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(frequencies[i] > 0))
            continue;
        if (m_logF.empty())
            m_lowest = frequencies[i];
        m_highest = frequencies[i];
        m_logF.push_back(std::log(frequencies[i]));
        m_db.push_back(levelDb[i]);
        phase.push_back(phaseDeg[i]);
    }
    phase = unwrapDegrees(phase);
    m_phase.reserve(phase.size());
    for (double p : phase)
        m_phase.push_back(p * degree);
}

std::optional<std::complex<double>> MeasuredCurve::at(double f) const
{
    if (!covers(f))
        return std::nullopt;
    const double u = std::log(f);
    // The interval [i − 1, i] holding u; the first point belongs to the first interval.
    auto upper = std::lower_bound(m_logF.begin(), m_logF.end(), u);
    std::size_t i = std::size_t(upper - m_logF.begin());
    if (i == 0)
        i = 1;
    if (i >= m_logF.size())
        i = m_logF.size() - 1;
    const double t = std::clamp((u - m_logF[i - 1]) / (m_logF[i] - m_logF[i - 1]), 0.0, 1.0);
    const double db = m_db[i - 1] + t * (m_db[i] - m_db[i - 1]);
    const double phase = m_phase[i - 1] + t * (m_phase[i] - m_phase[i - 1]);
    return std::polar(std::pow(10.0, db / 20.0), phase);
}

std::optional<std::complex<double>> MeasuredDriver::admittance(double f) const
{
    const auto z = impedance.at(f);
    if (!z)
        return std::nullopt;
    return 1.0 / *z;
}

std::optional<MeasuredDriver> measuredDriverFromCurves(const CurveData& frd, const CurveData& zma,
                                                       const MeasuredPhaseOptions& options, QString* problem)
{
    const auto fail = [problem](const QString& why) -> std::optional<MeasuredDriver> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const PositivePoints z = positivePoints(zma);
    const PositivePoints r = positivePoints(frd);
    if (z.f.size() < 2 || r.f.size() < 2)
        return fail(GetText(texts::MeasuredTooFewPoints));

    std::vector<double> zDb(z.f.size());
    for (std::size_t i = 0; i < z.f.size(); ++i) {
        if (!(z.y[i] > 0) || !std::isfinite(z.y[i]))
            return fail(GetText(texts::MeasuredImpedanceNotPositive).arg(z.f[i]));
        zDb[i] = 20.0 * std::log10(z.y[i]);
    }
    const std::vector<double> zPhase = z.phase.empty() ? minimumPhaseDegrees(z.f, zDb) : z.phase;

    MeasuredDriver driver;
    driver.impedance = MeasuredCurve(z.f, zDb, zPhase);
    std::vector<double> phase = r.phase;
    if (options.minimumPhase || phase.empty()) {
        phase = minimumPhaseDegrees(r.f, r.y, options.tails);
    } else if (options.removeExcessDelay) {
        const std::vector<double> minimum = minimumPhaseDegrees(r.f, r.y, options.tails);
        driver.excessDelay = excessDelaySeconds(r.f, phase, minimum, delayFitLow, delayFitHigh);
        phase = removeDelay(r.f, phase, driver.excessDelay);
    }
    driver.response = MeasuredCurve(r.f, r.y, phase);
    return driver;
}

namespace {

// What identifies a model already built: both files as they are on the disk and the phase options.
struct MeasuredDriverKey {
    QString frdPath, zmaPath;
    std::uintmax_t frdSize = 0, zmaSize = 0;
    std::filesystem::file_time_type frdModified{}, zmaModified{};
    bool minimumPhase = false, removeExcessDelay = false;
    TailKind tails = TailKind::MeasuredSlope;
    double slopeBelow = 0, slopeAbove = 0;

    MeasuredDriverKey(const QString& frd, const QString& zma, const MeasuredPhaseOptions& options)
        : frdPath(frd), zmaPath(zma), minimumPhase(options.minimumPhase),
          removeExcessDelay(options.removeExcessDelay), tails(options.tails.kind),
          slopeBelow(options.tails.slopeBelowDbPerOctave), slopeAbove(options.tails.slopeAboveDbPerOctave)
    {
        // Nanosecond times: a file written again within a millisecond is still told apart.
        std::error_code ignored;
        const std::filesystem::path frdFile(frd.toStdString()), zmaFile(zma.toStdString());
        frdSize = std::filesystem::file_size(frdFile, ignored);
        zmaSize = std::filesystem::file_size(zmaFile, ignored);
        frdModified = std::filesystem::last_write_time(frdFile, ignored);
        zmaModified = std::filesystem::last_write_time(zmaFile, ignored);
    }
    bool operator==(const MeasuredDriverKey&) const = default;
};

// The models last built on this thread, one for each way of a project and the newest first: live
// tuning and the project's sum run the same files again and again, and reading, parsing and (for an
// FRD without phase) the minimum-phase transform are nearly all of a measured run's time. A
// changed file (size or time) is read again.
struct BuiltMeasuredDriver {
    MeasuredDriverKey key;
    MeasuredDriver driver;
};
constexpr std::size_t kBuiltMeasuredDrivers = 6;
thread_local std::vector<BuiltMeasuredDriver> builtMeasuredDrivers;

} // namespace

std::optional<MeasuredDriver> loadMeasuredDriver(const QString& frdPath, const QString& zmaPath,
                                                 const MeasuredPhaseOptions& options, UserDialogs& dialogs)
{
    if (frdPath.trimmed().isEmpty() || zmaPath.trimmed().isEmpty()) {
        dialogs.showErrorBox(GetText(texts::MeasuredFilesMissing));
        return std::nullopt;
    }
    const MeasuredDriverKey key(frdPath, zmaPath, options);
    const auto built = std::find_if(builtMeasuredDrivers.begin(), builtMeasuredDrivers.end(),
                                    [&key](const BuiltMeasuredDriver& b) { return b.key == key; });
    if (built != builtMeasuredDrivers.end()) {
        std::rotate(builtMeasuredDrivers.begin(), built, built + 1);
        return builtMeasuredDrivers.front().driver;
    }
    const auto frd = readCurveFile(frdPath, dialogs);
    if (!frd)
        return std::nullopt;
    const auto zma = readCurveFile(zmaPath, dialogs);
    if (!zma)
        return std::nullopt;
    QString problem;
    auto driver = measuredDriverFromCurves(*frd, *zma, options, &problem);
    if (!driver) {
        // The message names the file at fault: the FRD only when it is too short.
        const bool frdShort = positivePoints(*frd).f.size() < 2;
        dialogs.showErrorBox(GetText(texts::MeasuredFileProblem).arg(frdShort ? frdPath : zmaPath, problem));
        return std::nullopt;
    }
    if (builtMeasuredDrivers.size() == kBuiltMeasuredDrivers)
        builtMeasuredDrivers.pop_back();
    builtMeasuredDrivers.insert(builtMeasuredDrivers.begin(), BuiltMeasuredDriver{key, *driver});
    return driver;
}

std::optional<MeasuredFiles> wayMeasuredFiles(const QString& measurementFile)
{
    const QFileInfo frd(measurementFile);
    if (measurementFile.trimmed().isEmpty() || !frd.isFile() || curveFileKindOf(measurementFile) == CurveFileKind::Zma)
        return std::nullopt;
    for (const char* extension : {".zma", ".ZMA"}) {
        const QString zma = frd.dir().filePath(frd.completeBaseName() + QLatin1String(extension));
        if (QFileInfo(zma).isFile())
            return MeasuredFiles{frd.filePath(), zma};
    }
    return std::nullopt;
}

bool useWayMeasurements(FWDocument& document, const QString& measurementFile)
{
    const auto files = wayMeasuredFiles(measurementFile);
    if (!files)
        return false;
    document.simu.model = DriverModel::Measured;
    document.simu.frdFile = files->frd;
    document.simu.zmaFile = files->zma;
    return true;
}
