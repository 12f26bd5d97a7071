/*
 * Computes, over frequency, the current, voltage and heat of every resistor, inductor and
 * capacitor in a crossover grid and of the driver, plus the impedance and EPDR the amplifier sees.
 * The document-level computePowerTable validates the drive, picks the driver admittance (given, or
 * built from the document) and passes volts and the simulation frequencies on. The grid-level
 * computePowerTable loads the grid into a LadderNetwork, solves it once per frequency and scales
 * every result to the drive. partsOf lays out the rows, the branch and impedance helpers turn a
 * solved position into per-part figures, and peakOf condenses each curve.
 */
#include "crossover/power_load.h"

#include "crossover/fw_document.h"
#include "crossover/ladder_network.h"
#include "crossover/measured_driver.h"
#include "crossover/measured_texts.h"
#include "crossover/network_loader.h"
#include "crossover/power_texts.h"
#include "diagram/curve_file.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double radiansPerDegree = std::numbers::pi / 180.0;
// The response run's source; the node voltages are scaled to the drive, so it only has to be small.
constexpr double sourceResistance = 0.01;

bool carriesPower(quint8 kind)
{
    return kind == PartKind::Resistor || kind == PartKind::AirCoreInductor ||
           kind == PartKind::FerriteCoreInductor || kind == PartKind::FilmCapacitor ||
           kind == PartKind::ElectrolyticCapacitor;
}

bool isInductor(quint8 kind)
{
    return kind == PartKind::AirCoreInductor || kind == PartKind::FerriteCoreInductor;
}

bool isCapacitor(quint8 kind)
{
    return kind == PartKind::FilmCapacitor || kind == PartKind::ElectrolyticCapacitor;
}

// The current of the part's own branch of its position. A series position is one branch; in a
// parallel one the capacitor sits beside the R–L branch.
Complex branchCurrent(const LadderNetwork& network, const PartPower& part, double f)
{
    const LadderNetwork::Position& p = network.position(part.position);
    if (p.form == PositionForm::Series)
        return network.NetPositionCurrent(part.position);
    // In a parallel position the voltage is shared, so each part's current is that voltage times
    // its own branch admittance. The capacitor uses C alone; a resistor or inductor uses the
    // position's R and L together.
    const Complex v = network.NetPositionVoltage(part.position);
    const Complex y = isCapacitor(part.kind) ? SeriesRLCAdmittance(0.0, 0.0, p.C, f)
                                             : ParallelRLCAdmittance(p.R, p.L, 0.0, f);
    return y * v;
}

// The part's own impedance: what turns its current into the voltage across it.
Complex partImpedance(const PartPower& part, double f)
{
    const double w = twoPi * f;
    if (isInductor(part.kind))
        return {part.dcResistance, w * part.value / 1000.0};
    if (isCapacitor(part.kind))
        return {0.0, -1.0 / (w * part.value / 1e6)};
    return {part.value, 0.0};
}

double lossResistance(const PartPower& part)
{
    if (isInductor(part.kind))
        return part.dcResistance;
    return part.kind == PartKind::Resistor ? part.value : 0.0;
}

std::vector<PartPower> partsOf(const FWArray& grid, std::size_t points)
{
    std::vector<PartPower> parts;
    for (int column = 1; column <= FWArray::columns; ++column) {
        for (int row = 1; row <= FWArray::rows; ++row) {
            const TFWBauteil& cell = grid.at(column, row);
            if (!carriesPower(cell.kind))
                continue;
            PartPower part;
            part.label = labelPrefixOf(cell.kind) + QString::number(cell.number);
            part.kind = cell.kind;
            part.column = column;
            part.row = row;
            part.position = cell.networkPosition;
            part.value = cell.value;
            part.dcResistance = isInductor(cell.kind) ? double(cell.value2) / 1000.0 : 0.0;
            parts.push_back(std::move(part));
        }
    }
    // The driver row goes last, with an empty label and cell 0, 0; the solve loop recognises it by
    // its kind.
    PartPower driver;
    driver.kind = PartKind::Driver;
    driver.position = LadderNetwork::driverPosition;
    parts.push_back(std::move(driver));
    for (PartPower& part : parts) {
        part.current.resize(points);
        part.voltage.resize(points);
        part.power.resize(points);
    }
    return parts;
}

CurvePeak peakOf(const std::vector<double>& values, std::span<const double> frequencies, bool smallest)
{
    CurvePeak peak;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool better = smallest ? values[i] < peak.value : values[i] > peak.value;
        // The first point seeds the peak, and the strict comparison keeps the earliest of equal
        // extremes. An empty curve leaves both value and frequency at 0.
        if (i == 0 || better)
            peak = {values[i], frequencies[i]};
    }
    return peak;
}

} // namespace

double PowerDrive::volts() const
{
    // For example, 1 W into 8 Ω gives √8 ≈ 2.83 V, the default volts value.
    return kind == Kind::Volts ? value : std::sqrt(value * nominalImpedance);
}

double epdrOf(double magnitude, double phaseDegrees)
{
    // The phase is clamped to 90°. Example at 60°: sin 50° ≈ 0.766 and 1 − sin(−10°) ≈ 1.174 give
    // a denominator of about 3.6, so EPDR ≈ |Z|/3.6.
    const double phi = std::min(std::abs(phaseDegrees), 90.0) * radiansPerDegree;
    const double thirty = std::numbers::pi / 6.0;
    return magnitude / (4.0 * std::sin(thirty + phi / 3.0) * (1.0 - std::sin(thirty - 2.0 * phi / 3.0)));
}

std::optional<PowerTable> computePowerTable(const FWArray& grid, const DriverAdmittance& driver, double volts,
                                            std::span<const double> frequencies, UserDialogs& dialogs)
{
    LadderNetwork network(sourceResistance);
    if (!loadNetwork(network, grid, sourceResistance, dialogs))
        return std::nullopt;
    PowerTable table;
    table.volts = volts;
    for (double f : frequencies) {
        const Complex y = driver(f);
        // Frequencies where the admittance is NaN or infinite, as a measured model returns outside
        // its file's range, are dropped before any row is sized.
        if (std::isfinite(y.real()) && std::isfinite(y.imag()))
            table.frequencies.push_back(f);
    }
    // From here the span refers to table.frequencies, which does not change again, so all curves
    // share its indices.
    frequencies = table.frequencies;
    table.parts = partsOf(grid, frequencies.size());
    AmplifierLoad& load = table.load;
    load.magnitude.resize(frequencies.size());
    load.phase.resize(frequencies.size());
    load.epdr.resize(frequencies.size());

    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const double f = frequencies[i];
        const Complex y = driver(f);
        network.NetSetAdmittance(LadderNetwork::driverPosition, y.real(), y.imag());
        // The returned code is not checked here; solveNetwork has already shown any failure, and
        // the loop goes on.
        solveNetwork(network, f, dialogs);
        // Node 1 is the amplifier terminal; everything downstream scales with it.
        const auto [re1, im1] = network.NetNodeVoltage(false, 1);
        const Complex v1(re1, im1);
        // The network is linear, so multiplying by volts/v1 gives the state in which node 1 holds
        // exactly volts, as with an ideal amplifier.
        const Complex scale = volts / v1;
        // The input impedance is the terminal voltage over the current of position 0; being a
        // ratio, it needs no scaling.
        const Complex zIn = v1 / network.NetPositionCurrent(0);
        load.magnitude[i] = std::abs(zIn);
        load.phase[i] = std::arg(zIn) / radiansPerDegree;
        load.epdr[i] = epdrOf(load.magnitude[i], load.phase[i]);

        for (PartPower& part : table.parts) {
            if (part.kind == PartKind::Driver) {
                const Complex v = network.NetPositionVoltage(part.position) * scale;
                const Complex current = network.NetPositionCurrent(part.position) * scale;
                part.current[i] = std::abs(current);
                part.voltage[i] = std::abs(v);
                part.power[i] = (v * std::conj(current)).real();
                continue;
            }
            const double current = std::abs(branchCurrent(network, part, f) * scale);
            part.current[i] = current;
            part.voltage[i] = current * std::abs(partImpedance(part, f));
            // Voltage and heat follow from the scaled current alone: |I|·|Z| for the voltage, and
            // I² times the loss resistance for the heat.
            part.power[i] = current * current * lossResistance(part);
        }
    }
    for (PartPower& part : table.parts) {
        part.peakCurrent = peakOf(part.current, frequencies, false);
        part.peakVoltage = peakOf(part.voltage, frequencies, false);
        part.peakPower = peakOf(part.power, frequencies, false);
    }
    load.minimumImpedance = peakOf(load.magnitude, frequencies, true);
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        // The peak's frequency was copied from this array, so exact equality finds its point (the
        // first one if a frequency repeats).
        if (frequencies[i] == load.minimumImpedance.frequency) {
            load.phaseAtMinimum = load.phase[i];
            break;
        }
    }
    load.minimumEpdr = peakOf(load.epdr, frequencies, true);
    return table;
}

std::optional<DriverAdmittance> measuredImpedanceAdmittance(const QString& zmaPath, UserDialogs& dialogs)
{
    const auto zma = readCurveFile(zmaPath, dialogs);
    if (!zma)
        return std::nullopt;
    // The measured model with a flat response over the impedance's range: the response plays no
    // part in what the network carries.
    CurveData flat;
    if (!zma->x.empty()) {
        // The flat curve spans the impedance's own range, or at least an octave when that range is
        // shorter. Example: a ZMA holding only 100 Hz gives 100 to 200 Hz.
        flat.x = {zma->x.front(), std::max(zma->x.back(), zma->x.front() * 2)};
        flat.y = {0.0, 0.0};
        flat.phase = {0.0, 0.0};
    }
    QString problem;
    auto measured = measuredDriverFromCurves(flat, *zma, {}, &problem);
    if (!measured) {
        dialogs.showErrorBox(GetText(texts::MeasuredFileProblem).arg(zmaPath, problem));
        return std::nullopt;
    }
    // The model sits in a shared pointer, so copies of the DriverAdmittance share one model. Out
    // of range it yields NaN, which the grid-level computePowerTable filters out.
    return DriverAdmittance([model = std::make_shared<const MeasuredDriver>(std::move(*measured))](double f) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return model->admittance(f).value_or(Complex(nan, nan));
    });
}

std::optional<PowerTable> computePowerTable(const FWDocument& document, PowerDrive drive,
                                            UserDialogs& dialogs, const DriverAdmittance& driver)
{
    if (drive.kind == PowerDrive::Kind::Watts && drive.nominalImpedance == 0.0)
        drive.nominalImpedance = readNumber(document.simu.R, 2).value_or(0.0);
    // Written as !(value > 0) so that a NaN drive is refused too.
    if (!(drive.value > 0.0) || !std::isfinite(drive.value)) {
        dialogs.showErrorBox(GetText(texts::PowerDriveNotPositive));
        return std::nullopt;
    }
    if (drive.kind == PowerDrive::Kind::Watts && !(drive.nominalImpedance > 0.0)) {
        dialogs.showErrorBox(GetText(texts::PowerNominalNotPositive));
        return std::nullopt;
    }
    DriverAdmittance admittance = driver;
    if (!admittance) {
        auto own = driverAdmittanceOf(document.simu, dialogs);
        if (!own)
            return std::nullopt;
        admittance = std::move(*own);
    }
    const auto grid = simulationFrequencies();
    auto table = computePowerTable(document.grid, admittance, drive.volts(), grid, dialogs);
    // An empty table means the driver had an admittance at none of the simulation frequencies.
    if (table && table->frequencies.empty()) {
        dialogs.showErrorBox(GetText(texts::MeasuredNoOverlap));
        return std::nullopt;
    }
    return table;
}
