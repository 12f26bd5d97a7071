/*
 * Runs the crossover simulation over a fixed frequency grid and writes the result into diagram
 * channels. StartSimu first loads the network, then builds a driver setup (resistor, parametric
 * model or measured files) and, for level runs, the way's acoustics. It then sweeps the network
 * with the driver's admittance at each point and turns the driver-node voltage into a level or
 * impedance curve. Phases go into the shared phase store, which showPhaseCurve and the channel-6
 * sum read back later. CopyTSData and driverAdmittanceOf fill and read the same driver settings
 * outside a run.
 */
#include "crossover/simulation_run.h"

#include "crossover/acoustic_sum.h"
#include "crossover/crossover_texts.h"
#include "crossover/ladder_network.h"
#include "crossover/measured_driver.h"
#include "crossover/measured_texts.h"
#include "shell/vector_state.h"
#include "crossover/network_loader.h"
#include "diagram/diagram_model.h"
#include "shell/language_texts.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <span>

namespace {

// Source resistances handed to loadNetwork: tiny for level runs, large for impedance runs, where
// StartSimu multiplies the node voltage by this same constant, so both uses must change together.
constexpr double kResponseSourceResistance = 0.01;
constexpr double kImpedanceSourceResistance = 10000.0;

// The parametric driver: Re', the motional branch and the parabola of the inductive rise.
struct ParametricDriver {
    // Re', Rm, Lm and Cm are derived in readParametricModel; a, b and c come from the parabola
    // fitted in readImpedanceTable.
    double rePrime = 0;
    double Rm = 0, Lm = 0, Cm = 0;
    double a = 0, b = 0, c = 0; // reactance of the voice coil above the first table point
    double firstTableFrequency = 0;

    // Sums Re', the coil reactance and the motional impedance in series, then inverts the total.
    // At fres the motional admittance is 1/Rm, so the impedance there is Re' + Rm, which equals
    // Zres by construction (with no coil reactance below the first table point). f must be above
    // zero, as w divides here.
    std::complex<double> admittance(double f) const
    {
        const double w = 2 * std::numbers::pi * f;
        const double coilReactance = f > firstTableFrequency ? a * f * f + b * f + c : 0.0;
        // Rm, Lm and Cm in parallel, through their admittance, which stays finite at fres.
        const std::complex<double> motional = reciprocal({1.0 / Rm, w * Cm - 1.0 / (w * Lm)});
        return reciprocal(std::complex<double>(rePrime, coilReactance) + motional);
    }

    // 1 / z for the finite, non-zero values of the model, without the library's checks for
    // infinities on every division.
    static std::complex<double> reciprocal(std::complex<double> z)
    {
        // Computes 1/|z|² once and returns the conjugate scaled by it. A zero z gives infinities.
        const double scale = 1.0 / (z.real() * z.real() + z.imag() * z.imag());
        return {z.real() * scale, -z.imag() * scale};
    }
};

// Only one of these models is used per setup; driverAdmittance checks the measured model first,
// then the parametric flag, and otherwise falls back to R.
struct DriverSetup {
    bool parametric = false;
    // R is read and must be positive for every model, even when the parametric or measured model
    // replaces it.
    double R = 0;
    ParametricDriver model;
    std::shared_ptr<const MeasuredDriver> measured; // the measured model, when chosen
};

void showError(UserDialogs& dialogs, const TextDef& text)
{
    dialogs.showErrorBox(GetText(text));
}

void showError(UserDialogs& dialogs, const TextDef& first, const TextDef& second)
{
    dialogs.showErrorBox(GetText(first) + GetText(second));
}

// Checks every row for emptiness before parsing any row, so an empty row is reported by its
// 1-based number ahead of any parse error.
bool readImpedanceTable(const DriverModelSettings& simu, ParametricDriver& model, UserDialogs& dialogs)
{
    std::array<std::pair<double, double>, 3> points;
    for (int row = 1; row <= DriverModelSettings::tableRows; ++row) {
        const ImpedancePoint& p = simu.impedanceTable[row - 1];
        if (p.frequency.trimmed().isEmpty() || p.impedance.trimmed().isEmpty()) {
            dialogs.showErrorBox(GetText(texts::SimuTableEmpty) + QString::number(row));
            return false;
        }
    }
    for (int row = 1; row <= DriverModelSettings::tableRows; ++row) {
        const ImpedancePoint& p = simu.impedanceTable[row - 1];
        const auto z = readNumber(p.impedance, 4);
        const auto f = readNumber(p.frequency, 1);
        if (!z || !f) {
            dialogs.showErrorBox(QStringLiteral("Abort: Error in Z value table. Check the data."));
            return false;
        }
        points[row - 1] = {*f, *z};
    }
    // The first row's impedance is scaled before the fit, so the parabola does not pass through
    // that row's typed value. A third frequency of exactly 20000 is moved before fitting.
    points[0].second /= 2.7;
    if (points[2].first == 20000.0)
        points[2].first = 21000.0;
    const auto parabola = FitParabola3(points);
    if (!parabola) {
        // Two rows at one frequency leave no parabola through the three points.
        dialogs.showErrorBox(QStringLiteral("Abort: Error in Z value table. Check the data."));
        return false;
    }
    model.a = (*parabola)[0];
    model.b = (*parabola)[1];
    model.c = (*parabola)[2];
    // The coil reactance stays zero up to this frequency and follows the parabola above it.
    model.firstTableFrequency = points[0].first;
    return true;
}

bool readParametricModel(const DriverModelSettings& simu, ParametricDriver& model, UserDialogs& dialogs)
{
    const auto re = readNumber(simu.Re, 2);
    const auto zres = readNumber(simu.Zres, 2);
    const auto fres = readNumber(simu.fres, 0);
    const auto qms = readNumber(simu.Qms, 3);
    if (!re || !zres || !fres || !qms) {
        showError(dialogs, texts::SimuDriverDataFaulty);
        return false;
    }
    // Example: Re 6 gives Re' 7.2; Zres must then exceed 7.2.
    model.rePrime = 1.2 * *re;
    if (model.rePrime <= 0) {
        showError(dialogs, texts::SimuReFaulty, texts::SimuNotPossibleDriver);
        return false;
    }
    // Zres must lie above Re', or the motional branch has no positive resistance.
    if (*zres <= 0 || *zres <= model.rePrime) {
        showError(dialogs, texts::SimuZresFaulty, texts::SimuNotPossibleDriver);
        return false;
    }
    if (*fres <= 0) {
        showError(dialogs, texts::SimuFresFaulty, texts::SimuNotPossibleLoudspeaker);
        return false;
    }
    if (*qms <= 0) {
        showError(dialogs, texts::SimuQmsFaulty, texts::SimuNotPossibleLoudspeaker);
        return false;
    }
    // Example: Zres 40, Re' 7.2, fres 50, Qms 4 give Rm 32.8, w 314.16, Lm 32.8/1256.6 ≈ 0.0261 H
    // and Cm ≈ 388 µF, which resonate at 50 Hz.
    const double w = 2 * std::numbers::pi * *fres;
    model.Rm = *zres - model.rePrime;
    model.Lm = model.Rm / (w * *qms);
    model.Cm = 1.0 / (w * w * model.Lm);
    return readImpedanceTable(simu, model, dialogs);
}

// Returns nothing when a value fails its check or the measured files do not load; the loader or
// showError has already shown the reason.
std::optional<DriverSetup> readDriverSetup(const DriverModelSettings& simu, UserDialogs& dialogs)
{
    DriverSetup setup;
    const auto r = readNumber(simu.R, 2);
    if (!r) {
        showError(dialogs, texts::SimuZUnreadable);
        return std::nullopt;
    }
    if (*r <= 0) {
        showError(dialogs, texts::SimuZNotPositive);
        return std::nullopt;
    }
    setup.R = *r;
    setup.parametric = simu.model == DriverModel::Parametric;
    if (setup.parametric && !readParametricModel(simu, setup.model, dialogs))
        return std::nullopt;
    if (simu.model == DriverModel::Measured) {
        MeasuredPhaseOptions phase;
        phase.minimumPhase = simu.minimumPhase;
        auto measured = loadMeasuredDriver(simu.frdFile, simu.zmaFile, phase, dialogs);
        if (!measured)
            return std::nullopt;
        // Held by shared pointer, so copies of the setup, such as the one captured in
        // driverAdmittanceOf, share the loaded data.
        setup.measured = std::make_shared<const MeasuredDriver>(std::move(*measured));
    }
    return setup;
}

// The way's polarity, level and acoustic offset; nothing (after the message) when level or offset
// is no number.
std::optional<WayAcoustics> readWayAcoustics(const FWDocument& document, UserDialogs& dialogs)
{
    const auto level = readNumber(document.simu.levelDb, 2);
    const auto offset = readNumber(document.simu.offsetMm, 1);
    if (!level || !offset) {
        showError(dialogs, texts::MeasuredOffsetFaulty);
        return std::nullopt;
    }
    // The polarity comes from the basis settings, not the simulation settings.
    return WayAcoustics{document.basis.Polung == 1, *level, *offset};
}

// The measured model outside its files' range has no admittance: not a number, so that nothing
// computed from it passes for a value.
std::complex<double> driverAdmittance(const DriverSetup& setup, double f)
{
    if (setup.measured) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return setup.measured->admittance(f).value_or(std::complex<double>(nan, nan));
    }
    if (setup.parametric)
        return setup.model.admittance(f);
    return ParallelRLCAdmittance(setup.R, 1e-12, 1e-12, f);
}

} // namespace

QString displayChoiceText(SimuDisplay display)
{
    // The German item list replaces the English one when the German texts are loaded.
    const bool german = languageTexts().isLoaded();
    if (display == SimuDisplay::Response)
        return german ? QStringLiteral("Frequenzgang") : QStringLiteral("Resp. filter");
    if (display == SimuDisplay::Phase)
        return GetText(texts::MeasuredPhaseItem);
    if (display == SimuDisplay::GroupDelay)
        return GetText(texts::MeasuredGroupDelayItem);
    return german ? QStringLiteral("Impedanz Z") : QStringLiteral("Z Impedance");
}

// Starts at 20 Hz and picks the step from the current value, so 100 steps by 1 to 101, and 1001
// steps by 100 to 1101, ending at 20101 after 363 points.
std::array<double, simulationPointCount> simulationFrequencies()
{
    std::array<double, simulationPointCount> grid{};
    double f = 20.0;
    for (double& point : grid) {
        point = f;
        f += f <= 100.0 ? 1.0 : (f <= 1000.0 ? 10.0 : 100.0);
    }
    return grid;
}

CrossoverSimulation::CrossoverSimulation(DiagramModel& diagram)
    : m_diagram(diagram), m_network(std::make_unique<LadderNetwork>()),
      m_phase(std::make_unique<FWPhaseStore>()), m_dde(std::make_unique<tDDEData>())
{
}

CrossoverSimulation::~CrossoverSimulation() = default;

bool CrossoverSimulation::StartSimu(const FWDocument& document, const SimulationChoice& choice,
                                    UserDialogs& dialogs)
{
    const int c = choice.channel;
    m_diagram.xykanal = static_cast<std::uint8_t>(c);
    m_diagram.xAchse.LOGMODE = true;
    // Every curve is hidden first; later steps only fill and show the target channel (the sum sets
    // channel 6 visible itself).
    for (tdata& line : m_diagram.Intervall)
        line.DATAVISIBLE = false;

    const bool impedance = choice.display == SimuDisplay::Impedance;
    const double sourceResistance = impedance ? kImpedanceSourceResistance : kResponseSourceResistance;
    if (!loadNetwork(*m_network, document.grid, sourceResistance, dialogs))
        return false;
    const auto driver = readDriverSetup(document.simu, dialogs);
    if (!driver)
        return false;
    WayAcoustics acoustics;
    // Impedance runs never read level or offset, so a faulty value there does not block them.
    if (!impedance) {
        const auto read = readWayAcoustics(document, dialogs);
        if (!read)
            return false;
        acoustics = *read;
    }
    const MeasuredDriver* measured = driver->measured.get();
    const auto grid = simulationFrequencies();
    // Refuses the run when the measured files cover no grid point, as the sweep would have no
    // points.
    if (measured && std::none_of(grid.begin(), grid.end(), [measured](double f) { return measured->covers(f); })) {
        showError(dialogs, texts::MeasuredNoOverlap);
        return false;
    }

    const auto spl = readNumber(document.simu.SPL, 1);
    // An unreadable SPL does not stop the run: it is flagged for response runs without a measured
    // model, and the offset falls back to 0. Measured data already carries its level, so SPL is
    // ignored then.
    m_splFaulty = !impedance && !measured && !spl;
    const double splOffset = measured ? 0.0 : spl.value_or(0.0);
    const double level = acoustics.levelDb;
    const double delay = acoustics.delaySeconds();

    tdata& channel = m_diagram.channel(c);
    // The measured model's curve ends where one of its files ends.
    std::array<double, simulationPointCount> frequencies;
    std::array<std::complex<double>, simulationPointCount> driverY;
    std::uint32_t count = 0;
    // Points outside the measured range are skipped, so index i counts kept points only and no
    // longer matches the grid position.
    for (const double f : grid) {
        if (measured && !measured->covers(f))
            continue;
        frequencies[count] = f;
        driverY[count] = driverAdmittance(*driver, f);
        ++count;
    }
    // Impedance runs prepare the network one of two ways, depending on the impedance option. Level
    // runs call neither.
    if (impedance && choice.impedanceOption == ImpedanceOption::WithEqualizers)
        m_network->NetResetFilter();
    else if (impedance)
        m_network->NetInit(sourceResistance);
    std::array<LadderNetwork::NodeVoltages, simulationPointCount> voltages;
    std::array<int, simulationPointCount> errors;
    clearUpperVectorState(); // the sweep and the loop below are pure SSE arithmetic
    m_network->NetSweep(std::span(frequencies).first(count), std::span(driverY).first(count),
                        std::span(voltages).first(count), std::span(errors).first(count));

    for (std::uint32_t i = 0; i < count; ++i) {
        const double f = frequencies[i];
        reportSolveFailure(errors[i], dialogs);
        // Nodes are numbered from 1, the voltage array from 0.
        const std::complex<double> driverVoltage = voltages[i][LadderNetwork::driverNode - 1];
        auto [magnitude, phase] = PolarForm(driverVoltage);

        channel.DATAx[i] = static_cast<float>(f);
        if (impedance) {
            // Example: a node magnitude of 0.0008 is drawn as 8 ohms. The same value goes to DDE
            // row 4, whose count ends equal to count.
            channel.DATAy[i] = static_cast<float>(magnitude * kImpedanceSourceResistance);
            m_dde->rows[4][i] = channel.DATAy[i];
            m_dde->count[4] = i + 1;
        } else {
            if (measured) {
                // The sound: the voltage at the driver times the measured response.
                const auto sound = PolarForm(driverVoltage * *measured->acoustic(f));
                magnitude = sound[0];
                phase = sound[1];
            }
            // Example: magnitude 0.5 gives −6.02 dB; with SPL 88 and level 0 the point is 81.98
            // dB.
            channel.DATAy[i] = static_cast<float>(20.0 * std::log10(magnitude) + splOffset + level);
            // The acoustic delay is a phase that grows linearly with f: 0.1 ms at 1000 Hz removes
            // 36 degrees.
            phase -= 360.0 * f * delay;
        }
        // Inverted polarity adds 180 degrees in every mode, impedance included; the phase is
        // stored unwrapped.
        m_phase->at(c, int(i)) = static_cast<float>(document.basis.Polung == 1 ? phase + 180.0 : phase);
    }

    channel.DATAxCount = count;
    channel.setShortText(displayChoiceText(choice.display));
    channel.DATAPENwidth = 2;
    channel.DATAMODE = 1;
    tachse& y1 = m_diagram.YAchse[0];
    if (impedance) {
        y1.MIN = 0.0f;
        y1.MAX = 100.0f;
        y1.INFO = QStringLiteral("Z/Ohm");
    } else {
        // Measured curves take the axis top from their own peak, the others from the SPL. Example:
        // SPL 88 gives an axis of 48..98 dB.
        const double top =
            measured ? *std::max_element(channel.DATAy.begin(), channel.DATAy.begin() + count) : splOffset;
        y1.MIN = static_cast<float>(top - 40.0);
        y1.MAX = static_cast<float>(top + 10.0);
        y1.INFO = QStringLiteral("Vu/dB");
    }
    // Must run after the level curve and phases are complete, as it overwrites DATAy from them.
    showPhaseCurve(c, choice.display);
    m_diagram.xAchse.Lines = 3;
    m_diagram.StdDaten();
    if (choice.autoY && m_diagram.onAutoScale)
        m_diagram.onAutoScale();
    return true;
}

void CrossoverSimulation::showPhaseCurve(int c, SimuDisplay display)
{
    if (display != SimuDisplay::Phase && display != SimuDisplay::GroupDelay)
        return;
    tdata& channel = m_diagram.channel(c);
    const std::size_t n = channel.DATAxCount;
    std::vector<double> f(n), phase(n);
    for (std::size_t i = 0; i < n; ++i) {
        f[i] = channel.DATAx[i];
        phase[i] = m_phase->at(c, int(i));
    }
    tachse& y2 = m_diagram.YAchse[1];
    if (display == SimuDisplay::Phase) {
        for (std::size_t i = 0; i < n; ++i)
            channel.DATAy[i] = static_cast<float>(std::remainder(phase[i], 360.0));
        y2.MIN = -180.0f;
        y2.MAX = 180.0f;
        y2.INFO = QStringLiteral("Phase/deg");
    } else {
        // Computed from the unwrapped stored phases and converted to milliseconds.
        const std::vector<double> delay = groupDelaySeconds(f, phase);
        for (std::size_t i = 0; i < delay.size(); ++i)
            channel.DATAy[i] = static_cast<float>(delay[i] * 1000.0);
        y2.MIN = -1.0f;
        y2.MAX = 10.0f;
        y2.INFO = QStringLiteral("tau/ms");
    }
    y2.ACHSEOFF = false;
    // Mode 2 marks a phase or delay curve; the sum uses this to leave such channels out.
    channel.DATAMODE = 2;
}

bool CrossoverSimulation::sbSummeClick(const FWDocument& document, SimulationChoice choice,
                                       UserDialogs& dialogs)
{
    // The five question texts are joined with line breaks into one yes/no prompt.
    const QString question = GetText(texts::SumQuestion1) + QLatin1Char('\n') + GetText(texts::SumQuestion2) +
                             QLatin1Char('\n') + GetText(texts::SumQuestion3) + QLatin1Char('\n') +
                             GetText(texts::SumQuestion4) + QLatin1Char('\n') + GetText(texts::SumQuestion5);
    if (!dialogs.askYesNo(question))
        return false;
    return ZeigeSummenFrequenzganz(document, choice, dialogs);
}

bool CrossoverSimulation::ZeigeSummenFrequenzganz(const FWDocument& document, SimulationChoice choice,
                                                  UserDialogs& dialogs)
{
    constexpr int sumChannel = 6;
    // Below the smallest level a float dB shows: what cancels completely.
    constexpr double silence = -999.0;
    choice.channel = sumChannel;
    // The run into channel 6 sets its grid, axes and texts; its curve is then overwritten below.
    if (!StartSimu(document, choice, dialogs))
        return false;
    tdata& sum = m_diagram.channel(sumChannel);
    // Every point starts at silence, so a channel without ways keeps the run's grid but shows only
    // silence.
    for (int j = 0; j < maxCurvePoints; ++j) {
        sum.DATAy[j] = static_cast<float>(silence);
        m_phase->at(sumChannel, j) = 0.0f;
    }
    // The level curves of channels 1..5 (a phase or group delay curve is no level to add), as
    // complex values, summed where every one of them has a point.
    const double toRad = std::numbers::pi / 180.0;
    std::vector<ComplexResponse> ways;
    for (int k = 1; k <= 5; ++k) {
        const tdata& way = m_diagram.channel(k);
        // Channels with one point or fewer, or holding a phase or delay curve, are left out.
        if (way.DATAxCount <= 1 || way.DATAMODE == 2)
            continue;
        ComplexResponse& response = ways.emplace_back();
        for (std::uint32_t j = 0; j < way.DATAxCount; ++j) {
            response.f.push_back(way.DATAx[j]);
            // Stored dB (with SPL and level) back to linear magnitude, degrees to radians, so the
            // ways add with their phases.
            response.value.push_back(std::polar(std::pow(10.0, way.DATAy[j] / 20.0), m_phase->at(k, int(j)) * toRad));
        }
    }
    if (!ways.empty()) {
        const ComplexResponse total = sumResponses(ways);
        for (std::size_t j = 0; j < total.f.size(); ++j) {
            // The floor keeps log10 finite: a full cancellation shows as −999 dB instead of minus
            // infinity.
            const double magnitude = std::max(std::abs(total.value[j]), std::pow(10.0, silence / 20.0));
            sum.DATAx[j] = static_cast<float>(total.f[j]);
            sum.DATAy[j] = static_cast<float>(20.0 * std::log10(magnitude));
            m_phase->at(sumChannel, int(j)) = static_cast<float>(std::arg(total.value[j]) / toRad);
        }
        sum.DATAxCount = static_cast<std::uint32_t>(total.f.size());
        sum.DATAMODE = 1;
        showPhaseCurve(sumChannel, choice.display);
        // The display name is added only when showPhaseCurve turned the sum into a phase or delay
        // curve.
        sum.setShortText(sum.DATAMODE == 2 ? QStringLiteral("Sum ") + displayChoiceText(choice.display)
                                           : QStringLiteral("Sum "));
    }
    m_diagram.xykanal = sumChannel;
    sum.DATAVISIBLE = true;
    sum.DATAPENwidth = 2;
    m_diagram.StdDaten();
    if (choice.autoY && m_diagram.onZoomToMax)
        m_diagram.onZoomToMax();
    return true;
}

void CopyTSData(FWDocument& document, const DriverModelSource& driver)
{
    DriverModelSettings& simu = document.simu;
    document.basis.Lsp_Name = driver.name;
    simu.SPL = formatShortest(static_cast<float>(driver.SPL));
    simu.R = formatShortest(static_cast<float>(driver.Z));
    simu.Re = formatShortest(static_cast<float>(driver.Re));
    simu.Zres = formatShortest(static_cast<float>(driver.Zres));
    simu.Qms = formatShortest(static_cast<float>(driver.Qms));
    simu.fres = formatShortest(static_cast<float>(driver.fs));

    // The voice coil's rise: woofers and midranges rise less than the pure inductance.
    double k2 = 1.0, k3 = 1.0;
    // Other type codes keep the factor 1 for both rows.
    if (driver.type.startsWith(QLatin1Char('W'))) {
        k2 = 0.55;
        k3 = 0.45;
    } else if (driver.type.startsWith(QLatin1Char('M'))) {
        k2 = 0.9;
        k3 = 0.8;
    }
    const std::array<std::pair<int, double>, 2> rows = {{{2, k2}, {3, k3}}};
    for (const auto& [row, k] : rows) {
        ImpedancePoint& point = simu.impedanceTable[row - 1];
        if (point.frequency.trimmed().isEmpty())
            point.frequency = row == 2 ? QStringLiteral("10000") : QStringLiteral("20000");
        // An unreadable frequency counts as 0, which gives an impedance of 0.
        const double f = parseNumberText(point.frequency).value_or(0.0);
        // Le is in mH, so it is divided by 1000 to get henry. Example: Le 0.5 mH at 10000 Hz gives
        // 31.42 ohms; a woofer's 0.55 makes it 17.28.
        point.impedance = formatFixed(2 * std::numbers::pi * f * driver.Le / 1000.0 * k, 15, 2);
    }
}

std::optional<DriverAdmittance> driverAdmittanceOf(const DriverModelSettings& simu, UserDialogs& dialogs)
{
    const auto setup = readDriverSetup(simu, dialogs);
    if (!setup)
        return std::nullopt;
    // The lambda owns a copy of the setup; a measured model is shared through its pointer, not
    // reloaded.
    return DriverAdmittance([setup = *setup](double f) { return driverAdmittance(setup, f); });
}
