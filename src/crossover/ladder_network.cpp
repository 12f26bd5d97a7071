#include "crossover/ladder_network.h"

#include "crossover/lane_vector.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

// The formulas and the sweep for the x86-64 baseline; the single solves use this copy too.
namespace baseline {
using namespace lanes;
#include "crossover/ladder_lanes_impl.h"
} // namespace baseline

#ifdef CORVANA_LANES_WIDE
// The same for machines with AVX2 and with AVX-512 (see lane_vector.h), only called after the
// check in NetSweep.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
using namespace lanes_avx2;
#include "crossover/ladder_lanes_impl.h"
} // namespace avx2
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq")
namespace avx512 {
using namespace lanes_avx512;
#include "crossover/ladder_lanes_impl.h"
} // namespace avx512
#pragma GCC pop_options
#endif

constexpr std::array<PositionForm, LadderNetwork::positionCount> positionForms = {
    PositionForm::Parallel, // 0  source resistance
    PositionForm::Series,   // 1  filter, series
    PositionForm::Parallel, // 2  filter, shunt
    PositionForm::Series,   // 3  filter, series
    PositionForm::Parallel, // 4  filter, shunt
    PositionForm::Parallel, // 5  level divider R1
    PositionForm::Parallel, // 6  level divider R2
    PositionForm::Parallel, // 7  RC equalizer, R
    PositionForm::Parallel, // 8  RC equalizer, C
    PositionForm::Series,   // 9  LCR equalizer
    PositionForm::Parallel, // 10 driver, admittance given directly
};

} // namespace

// Both formulas divide once: the reciprocal of the common denominator is taken and multiplied in.
Complex SeriesRLCAdmittance(double R, double L, double C, double f)
{
    double re, im;
    baseline::seriesRLC(R, L, C, f, re, im);
    return {re, im};
}

Complex ParallelRLCAdmittance(double R, double L, double C, double f)
{
    double re, im;
    baseline::parallelRLC(R, L, C, f, re, im);
    return {re, im};
}

std::array<double, 2> PolarForm(Complex value)
{
    const double re = value.real();
    const double im = value.imag();
    const double magnitude = std::sqrt(re * re + im * im);
    double phase = 0.0;
    if (re != 0.0) {
        phase = std::atan(im / re) * degreesPerRadian;
        if (re < 0.0)
            phase += 180.0;
    } else if (im > 0.0) {
        phase = 90.0;
    } else if (im < 0.0) {
        phase = -90.0;
    }
    return {magnitude, phase};
}

std::optional<std::array<double, 3>> FitParabola3(const std::array<std::pair<double, double>, 3>& points)
{
    // The solver pivots on the diagonal only: points at -1, 0, 1 in this order leave it a zero
    // pivot although they fix a parabola. With the points ordered by falling |x| every pivot it
    // picks is non-zero for three distinct x.
    auto sorted = points;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& l, const auto& r) { return std::abs(l.first) > std::abs(r.first); });
    ComplexSystem s;
    for (int i = 0; i < 3; ++i) {
        const auto [x, y] = sorted[i];
        s.a[i][0] = x * x;
        s.a[i][1] = x;
        s.a[i][2] = 1.0;
        s.b[i] = y;
    }
    if (SolveComplexGauss(s, 3) != 0)
        return std::nullopt;
    return std::array<double, 3>{s.b[0].real(), s.b[1].real(), s.b[2].real()};
}

PositionForm LadderNetwork::formOf(int position)
{
    return positionForms[position];
}

void LadderNetwork::resetPosition(int index)
{
    Position& p = m_positions[index];
    p.form = positionForms[index];
    if (p.form == PositionForm::Series) {
        p.R = shortR;
        p.L = shortL;
        p.C = shortC;
    } else {
        p.R = openR;
        p.L = openL;
        p.C = openC;
    }
    p.admittanceGiven = index == driverPosition;
    p.admittance = Complex();
}

void LadderNetwork::NetInit(double sourceResistance)
{
    for (int i = 0; i < positionCount; ++i)
        resetPosition(i);
    m_positions[0].R = sourceResistance;
    m_positions[5].R = shortR; // the level divider's R1 is a link until one is placed
    m_positions[7].R = openR;
    m_positions[9].R = openR; // a series position, yet absent: the LCR equalizer is a shunt
    m_voltages = {};
}

void LadderNetwork::NetResetFilter()
{
    for (int i = 1; i <= 4; ++i)
        resetPosition(i);
}

double LadderNetwork::NetSetValue(int position, int quantity, double value)
{
    if (position < 0 || position >= positionCount)
        return valueError;
    Position& p = m_positions[position];
    switch (quantity) {
    case NetQuantity::R:
        p.R = value;
        break;
    case NetQuantity::L:
        p.L = value;
        break;
    case NetQuantity::C:
        p.C = value;
        break;
    default:
        return valueError;
    }
    p.admittanceGiven = position == driverPosition;
    return value;
}

void LadderNetwork::NetSetAdmittance(int position, double G, double B)
{
    if (position < 0 || position >= positionCount)
        return;
    m_positions[position].admittanceGiven = true;
    m_positions[position].admittance = Complex(G, B);
}

std::array<Complex, LadderNetwork::positionCount> LadderNetwork::admittancesAt(double f) const
{
    std::array<Complex, positionCount> Y;
    for (int k = 0; k < positionCount; ++k) {
        const Position& p = m_positions[k];
        if (p.admittanceGiven)
            Y[k] = p.admittance;
        else
            Y[k] = p.form == PositionForm::Series ? SeriesRLCAdmittance(p.R, p.L, p.C, f)
                                                  : ParallelRLCAdmittance(p.R, p.L, p.C, f);
    }
    return Y;
}

ComplexSystem LadderNetwork::nodalSystem(double f) const
{
    ComplexSystem s;
    baseline::assembleNodalSystem(s, admittancesAt(f));
    return s;
}

int LadderNetwork::NetSolve(double f)
{
    const std::array<Complex, positionCount> Y = admittancesAt(f);
    for (int k = 0; k < positionCount; ++k)
        m_positions[k].admittance = Y[k];
    ComplexSystem s;
    baseline::assembleNodalSystem(s, Y);
    const int error = SolveComplexGauss(s, nodeCount);
    m_voltages = s.b;
    return error;
}

std::array<double, 2> LadderNetwork::NetNodeVoltage(bool polar, int node) const
{
    if (node < 1 || node > nodeCount)
        return {0.0, 0.0};
    const Complex v = m_voltages[node - 1];
    return polar ? PolarForm(v) : std::array<double, 2>{v.real(), v.imag()};
}

std::array<int, 2> LadderNetwork::positionNodes(int position)
{
    // The joins the nodal system of NetSolve is assembled from.
    static constexpr std::array<std::array<int, 2>, positionCount> nodes = {{
        {0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 0}, {3, 4}, {4, 0}, {4, 5}, {5, 0}, {5, 0}, {4, 0},
    }};
    if (position < 0 || position >= positionCount)
        return {0, 0};
    return nodes[position];
}

Complex LadderNetwork::NetPositionVoltage(int position) const
{
    if (position < 0 || position >= positionCount)
        return {};
    const auto [from, to] = positionNodes(position);
    const Complex vFrom = position == 0 ? Complex(1.0) : (from > 0 ? m_voltages[from - 1] : Complex());
    const Complex vTo = to > 0 ? m_voltages[to - 1] : Complex();
    return vFrom - vTo;
}

Complex LadderNetwork::NetPositionCurrent(int position) const
{
    if (position < 0 || position >= positionCount)
        return {};
    return m_positions[position].admittance * NetPositionVoltage(position);
}

void LadderNetwork::NetSweep(std::span<const double> frequencies, std::span<const Complex> driverAdmittance,
                             std::span<NodeVoltages> voltages, std::span<int> errors, GaussLaneCode code) const
{
    const std::size_t n =
        std::min({frequencies.size(), driverAdmittance.size(), voltages.size(), errors.size()});
    switch (lanes::codeToRun(code)) {
#ifdef CORVANA_LANES_WIDE
    case lanes::Code::Avx512:
        avx512::sweepLanes(*this, frequencies, driverAdmittance, voltages, errors, n, code);
        return;
    case lanes::Code::Avx2:
        avx2::sweepLanes(*this, frequencies, driverAdmittance, voltages, errors, n, code);
        return;
#endif
    default:
        baseline::sweepLanes(*this, frequencies, driverAdmittance, voltages, errors, n, code);
    }
}
