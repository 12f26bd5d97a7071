/*
 * Computes crossover part values and writes them into the grid cells whose labels match: ladder
 * low-, high- and band-pass filters from coefficient tables, a resistive level divider and RC and
 * LCR impedance equalizers. Each public Calc routine calls startRoutine first, which resets the
 * per-kind label counters and the write log, then checks its inputs and refuses bad ones. The
 * filters and the divider collect PlannedValue lists that writeAll stores only when every value
 * fits a float. The equalizers write part by part through writeOrReport, which reports each
 * failure on its own, and SetValueByLabel finds the cells and logs each write.
 */
#include "crossover/filter_calculation.h"

#include "shell/number_text.h"
#include "shell/user_dialogs.h"

namespace {

bool isPositive(double value)
{
    return value > 0.0; // false for NaN too
}

// A cell carries its label only while drawn, so it is rebuilt from kind and number; drivers,
// wires and empty cells have none and match nothing.
QString labelOf(const TFWBauteil& cell)
{
    const QString prefix = labelPrefixOf(cell.kind);
    return prefix.isEmpty() ? QString() : prefix + QString::number(cell.number);
}

QString valueUnitOf(quint8 kind)
{
    // Kinds with no number group fall back to R and so get ohm.
    switch (numberGroupOf(kind).value_or(NumberGroup::R)) {
    case NumberGroup::L:
        return QStringLiteral("mH");
    case NumberGroup::C:
        return QStringLiteral("µF");
    case NumberGroup::R:
        break;
    }
    return QStringLiteral("ohm");
}

QString numbered(const char* prefix, int number)
{
    return QLatin1String(prefix) + QString::number(number);
}

QString lcrFailure(const char* value)
{
    // Names the LCR part whose value could not be held.
    return QStringLiteral("System error: Calculation %1. Check the values for Re ,Le, Qec, Qmc, or fmc.")
        .arg(QLatin1String(value));
}

// Fixed positions 5 to 9 follow the ladder positions 1 to 4 used by the filters.
constexpr NetworkPosition dividerSeriesPosition = 5;
constexpr NetworkPosition dividerShuntPosition = 6;
constexpr NetworkPosition zobelResistorPosition = 7;
constexpr NetworkPosition zobelCapacitorPosition = 8;
constexpr NetworkPosition resonancePosition = 9;

float tableValue(const LadderCoefficients& table, int position, int order)
{
    // Positions and orders outside the table give coefficient 0 instead of reading past it.
    if (order < 1 || order > maxFilterOrder || position < 1 || position > order)
        return 0.0f;
    return table[order - 1][position - 1];
}

} // namespace

FilterCalculator::FilterCalculator(UserDialogs& dialogs) : m_dialogs(dialogs)
{
    // Starts with family 0's coefficients, so the Calc routines can run before any family is
    // chosen.
    SelectFilterFamily(0);
}

void FilterCalculator::SelectFilterFamily(int index)
{
    // An unknown index falls back to family 0.
    const bool known = index >= 0 && index < filterFamilyCount;
    const LadderCoefficients& table = filterFamilies[known ? index : 0].coefficients;
    // Both tables take the same family's coefficients.
    m_inductorTable = table;
    m_capacitorTable = table;
}

float FilterCalculator::inductorCoefficient(int position, int order) const
{
    return tableValue(m_inductorTable, position, order);
}

float FilterCalculator::capacitorCoefficient(int position, int order) const
{
    return tableValue(m_capacitorTable, position, order);
}

std::vector<PartWrite> FilterCalculator::SetValueByLabel(quint8 kind, const std::optional<QString>& label,
                                                         NetworkPosition position, FWArray& grid, float value)
{
    QString wanted;
    // A given label is used as it stands; otherwise the kind's counter numbers the part, so the
    // second coil planned after startRoutine gets number 2, and kinds outside L and C get number
    // 0.
    if (label) {
        wanted = *label;
    } else {
        int number = 0;
        const auto group = numberGroupOf(kind);
        if (group == NumberGroup::L)
            number = ++m_inductorLabels;
        else if (group == NumberGroup::C)
            number = ++m_capacitorLabels;
        wanted = labelPrefixOf(kind) + QString::number(number);
    }

    std::vector<PartWrite> written;
    // A kind without a label prefix matches no cell and writes nothing.
    if (wanted.isEmpty())
        return written;
    // Every cell with the label is written, so duplicate labels all receive the value.
    for (int row = 1; row <= FWArray::rows; ++row) {
        for (int column = 1; column <= FWArray::columns; ++column) {
            TFWBauteil& cell = grid.at(column, row);
            if (labelOf(cell) != wanted)
                continue;
            cell.value = value;
            cell.value2 = static_cast<float>(m_defaultInductorResistance);
            cell.networkPosition = position;
            written.push_back(
                {column, row, wanted, cell.kind, cell.value, cell.value2, valueUnitOf(cell.kind), position});
        }
    }
    // The log grows over all writes until the next startRoutine clears it.
    m_writes.insert(m_writes.end(), written.begin(), written.end());
    return written;
}

void FilterCalculator::startRoutine()
{
    m_inductorLabels = 0;
    m_capacitorLabels = 0;
    m_writes.clear();
}

CalcResult FilterCalculator::refuse(const QString& message)
{
    ShowErrorBox(m_dialogs, message);
    return CalcResult::Refused;
}

CalcResult FilterCalculator::writeAll(FWArray& grid, const std::vector<PlannedValue>& values,
                                      const QString& message)
{
    // These routines have no message of their own for a single value, so inputs that lead to a
    // value no part can hold (an overflow far outside any loudspeaker) fail their input check.
    for (const PlannedValue& v : values) {
        // All values are checked before any is written, so a refused routine leaves the grid
        // unchanged.
        if (!fitsSingle(v.value))
            return refuse(message);
    }
    for (const PlannedValue& v : values)
        SetValueByLabel(v.kind, v.label, v.position, grid, static_cast<float>(v.value));
    return CalcResult::Done;
}

bool FilterCalculator::writeOrReport(FWArray& grid, const PlannedValue& value, const QString& failure)
{
    // A value that does not fit is reported and skipped while the routine goes on with its other
    // parts.
    if (!fitsSingle(value.value)) {
        m_dialogs.error(failure);
        return false;
    }
    SetValueByLabel(value.kind, value.label, value.position, grid, static_cast<float>(value.value));
    return true;
}

CalcResult FilterCalculator::ladder(int order, FWArray& grid, bool highPass, double f, double z,
                                    const QString& message)
{
    const double omega = angularFrequency(f);
    std::vector<PlannedValue> values;
    for (int h = 1; h <= order; ++h) {
        const auto position = static_cast<NetworkPosition>(h);
        // Odd positions are series, even ones shunt. A low-pass puts coils in series and
        // capacitors in shunt, and a high-pass swaps them: order 3 low-pass gives coil, capacitor,
        // coil at positions 1, 2, 3.
        const bool series = h % 2 == 1;
        const bool inductor = series != highPass;
        if (inductor) {
            const double k = inductorCoefficient(h, order);
            values.push_back({PartKind::AirCoreInductor, std::nullopt, position,
                              highPass ? highPassInductorMh(k, omega, z) : lowPassInductorMh(k, omega, z)});
        } else {
            const double k = capacitorCoefficient(h, order);
            values.push_back({PartKind::FilmCapacitor, std::nullopt, position,
                              highPass ? highPassCapacitorUf(k, omega, z) : lowPassCapacitorUf(k, omega, z)});
        }
    }
    return writeAll(grid, values, message);
}

CalcResult FilterCalculator::CalcLowPass(int order, FWArray& grid, double f, double z)
{
    startRoutine();
    const QString faulty = QStringLiteral("Abort low-pass calculation: fg or Z faulty");
    // isPositive rejects zero, negatives and NaN alike.
    if (!isPositive(f) || !isPositive(z))
        return refuse(faulty);
    // Order 5 and above is refused with the order in the message.
    if (order >= 5)
        return refuse(QStringLiteral("Abort low-pass calculation (N>Maximum), Order ") +
                      QString::number(order));
    return ladder(order, grid, false, f, z, faulty);
}

CalcResult FilterCalculator::CalcHighPass(int order, FWArray& grid, double f, double z)
{
    startRoutine();
    const QString faulty = QStringLiteral("Abort high-pass calculation: f1 or Z faulty.");
    if (!isPositive(f) || !isPositive(z))
        return refuse(faulty);
    if (order >= 5)
        return refuse(QStringLiteral("Abort high-pass calculation (N>Maximum), Order ") +
                      QString::number(order));
    return ladder(order, grid, true, f, z, faulty);
}

CalcResult FilterCalculator::CalcBandPass(int order, FWArray& grid, double fUpper, double fLower,
                                          double zUpper, double zLower)
{
    startRoutine();
    const QString title = QStringLiteral("Abort calculation bandpass.\n");
    const QString frequencyFaulty = title + QStringLiteral("Cut-off frequency f1 or f2 faulty.");
    // fLower > 0 and fLower <= fUpper, written so that NaN fails as well.
    if (!isPositive(fLower) || !(fLower <= fUpper))
        return refuse(frequencyFaulty);
    if (!isPositive(zLower) || !isPositive(zUpper))
        return refuse(title + QStringLiteral("Impedance Z faulty."));
    // The tables end at order 4; there is no message for more because no caller offers it.
    if (order > maxFilterOrder)
        return CalcResult::Refused;

    const double omegaLower = angularFrequency(fLower);
    const double omegaUpper = angularFrequency(fUpper);
    std::vector<PlannedValue> values;
    for (int h = 1; h <= order; ++h) {
        const auto position = static_cast<NetworkPosition>(h);
        const double kc = capacitorCoefficient(h, order);
        const double kl = inductorCoefficient(h, order);
        // Each position gets two parts, so order 2 plans four values.
        if (h % 2 == 1) {
            // One series position: the high-pass edge's capacitor and the low-pass edge's coil.
            values.push_back({PartKind::FilmCapacitor, std::nullopt, position,
                              highPassCapacitorUf(kc, omegaLower, zLower)});
            values.push_back({PartKind::AirCoreInductor, std::nullopt, position,
                              lowPassInductorMh(kl, omegaUpper, zUpper)});
        } else {
            // One shunt position: the low-pass edge's capacitor beside the high-pass edge's coil.
            values.push_back({PartKind::FilmCapacitor, std::nullopt, position,
                              lowPassCapacitorUf(kc, omegaUpper, zUpper)});
            values.push_back({PartKind::AirCoreInductor, std::nullopt, position,
                              highPassInductorMh(kl, omegaLower, zLower)});
        }
    }
    // An overflow is reported under the frequency message.
    return writeAll(grid, values, frequencyFaulty);
}

CalcResult FilterCalculator::CalcLevelDivider(FWArray& grid, double z, double attenuationDb)
{
    startRoutine();
    const QString title = QStringLiteral("Abort calculation level divider.\n");
    // Formatted with two decimals in a field of 15 characters.
    const QString attenuationFaulty = title + QStringLiteral("Attentuation faulty  (") +
                                      formatFixed(attenuationDb, 15, 2) + QStringLiteral(")dB");
    // Attenuation must be strictly negative; zero and NaN are refused.
    if (!(attenuationDb < 0.0))
        return refuse(attenuationFaulty);
    if (!isPositive(z))
        return refuse(title + QStringLiteral("Z <= 0 Ohm, (") + formatFixed(z, 15, 1) + QLatin1Char(')'));

    // An attenuation too small to tell g from 1 leaves no finite shunt resistor.
    const LevelDividerValues divider = levelDividerValues(z, attenuationDb);
    // Labels are fixed: R1 in series at position 5, R2 in shunt at 6.
    return writeAll(grid,
                    {{PartKind::Resistor, QStringLiteral("R1"), dividerSeriesPosition, divider.seriesOhm},
                     {PartKind::Resistor, QStringLiteral("R2"), dividerShuntPosition, divider.shuntOhm}},
                    attenuationFaulty);
}

bool FilterCalculator::writeZobel(FWArray& grid, double leMh, double re, RcEqualizerParts parts)
{
    // Two separate calls, so a resistor that fails still lets the capacitor be written.
    const bool resistor =
        writeOrReport(grid, {PartKind::Resistor, numbered("R", parts.resistor), zobelResistorPosition, re},
                      QStringLiteral("Re faulty."));
    const bool capacitor = writeOrReport(grid,
                                         {PartKind::FilmCapacitor, numbered("C", parts.capacitor),
                                          zobelCapacitorPosition, zobelCapacitorUf(leMh, re)},
                                         QStringLiteral("Ce faulty"));
    return resistor && capacitor;
}

CalcResult FilterCalculator::CalcImpedanceRC(FWArray& grid, double leMh, double re, RcEqualizerParts parts)
{
    startRoutine();
    if (!isPositive(re) || !isPositive(leMh))
        return refuse(QStringLiteral("Abort calculation impedance EQ (RC).\nParameter faulty Re and/or Le"));
    // ValuesSkipped means one part did not fit while the other may have been written.
    return writeZobel(grid, leMh, re, parts) ? CalcResult::Done : CalcResult::ValuesSkipped;
}

CalcResult FilterCalculator::CalcResonanceLCR(FWArray& grid, double fmc, double qmc, double qec, double leMh,
                                              double re, RcEqualizerParts rcParts, LcrEqualizerParts lcrParts)
{
    startRoutine();
    if (!isPositive(re) || !isPositive(leMh) || !isPositive(qec) || !isPositive(qmc) || !isPositive(fmc))
        return refuse(
            QStringLiteral("Abort calculation impedance EQ (LCR)\nParameter faulty Re,Le,Qec,Qmc or fmc"));

    // Using &= instead of && runs every writeOrReport, so each failing part is reported and the
    // rest are still written.
    bool complete = writeZobel(grid, leMh, re, rcParts);
    // The LCR values come from Re, fmc, Qmc and Qec; Le feeds only the RC part.
    const ResonanceEqualizerValues lcr = resonanceEqualizerValues(re, fmc, qmc, qec);
    complete &= writeOrReport(
        grid,
        {PartKind::AirCoreInductor, numbered("L", lcrParts.inductor), resonancePosition, lcr.inductorMh},
        lcrFailure("Lm"));
    complete &= writeOrReport(
        grid,
        {PartKind::FilmCapacitor, numbered("C", lcrParts.capacitor), resonancePosition, lcr.capacitorUf},
        lcrFailure("Cm"));
    complete &= writeOrReport(
        grid, {PartKind::Resistor, numbered("R", lcrParts.resistor), resonancePosition, lcr.resistorOhm},
        lcrFailure("Rm"));
    // Done only when all five parts were written.
    return complete ? CalcResult::Done : CalcResult::ValuesSkipped;
}
