#include "crossover/ladder_network.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

// Spelled out: std::complex's operators check for infinities and NaN on every product, which the
// elimination does not need.
Complex multiply(Complex x, Complex y)
{
    return {x.real() * y.real() - x.imag() * y.imag(), x.real() * y.imag() + x.imag() * y.real()};
}

double squaredMagnitude(Complex z)
{
    return z.real() * z.real() + z.imag() * z.imag();
}

bool isZero(Complex z)
{
    return z.real() == 0.0 && z.imag() == 0.0;
}

using NodeOrder = std::array<int, ComplexSystem::maxSize>;

// Chooses among order[0..k] the node whose diagonal element is largest (squared magnitudes in
// size) and moves it to order[k]; a later candidate wins only when strictly larger, so ties keep
// the earlier one.
int choosePivot(const std::array<double, ComplexSystem::maxSize>& size, NodeOrder& order, int k)
{
    int best = 0;
    for (int i = 1; i <= k; ++i) {
        if (size[order[i]] > size[order[best]])
            best = i;
    }
    std::swap(order[best], order[k]);
    return order[k];
}

// Row order[i] only involves the nodes order[0..i] once the elimination is done; b of a solved
// node is no longer needed, so the solution takes its place.
template <int N>
void backSubstitute(ComplexSystem& s, const NodeOrder& order,
                    const std::array<Complex, ComplexSystem::maxSize>& inverse)
{
    for (int i = 0; i < N; ++i) {
        const int r = order[i];
        Complex sum = s.b[r];
        for (int j = 0; j < i; ++j) {
            const int c = order[j];
            if (!isZero(s.a[r][c])) // also keeps a failed node's NaN out of the nodes not tied to it
                sum -= multiply(s.a[r][c], s.b[c]);
        }
        s.b[r] = multiply(sum, inverse[r]);
    }
}

// The elimination for a system of N unknowns; N is a constant so that the short loops over the
// nodes unroll.
template <int N> int solveComplexGaussOfSize(ComplexSystem& s)
{
    NodeOrder order{};
    std::array<double, ComplexSystem::maxSize> size{}; // squared magnitude of each diagonal element
    for (int i = 0; i < N; ++i) {
        order[i] = i;
        size[i] = squaredMagnitude(s.a[i][i]);
    }

    // k runs down to the last remaining node too: its element is the final pivot, and a singular
    // system shows up there, so it is checked like the others.
    std::array<Complex, ComplexSystem::maxSize> inverse;
    int error = 0;
    for (int k = N - 1; k >= 0; --k) {
        const int p = choosePivot(size, order, k);
        if (size[p] < gaussPivotLimit)
            error = p + 1;
        // One division per pivot; the reciprocal serves the elimination and the back-substitution.
        const double scale = 1.0 / size[p];
        inverse[p] = Complex(s.a[p][p].real() * scale, -s.a[p][p].imag() * scale);

        // The ladder is sparse: the pivot row has few entries and few rows one in the pivot column.
        NodeOrder columns;
        int columnCount = 0;
        for (int j = 0; j < k; ++j) {
            if (!isZero(s.a[p][order[j]]))
                columns[columnCount++] = order[j];
        }
        for (int i = 0; i < k; ++i) {
            const int r = order[i];
            if (isZero(s.a[r][p]))
                continue;
            const Complex factor = multiply(s.a[r][p], inverse[p]);
            for (int j = 0; j < columnCount; ++j)
                s.a[r][columns[j]] -= multiply(factor, s.a[p][columns[j]]);
            s.b[r] -= multiply(factor, s.b[p]);
            size[r] = squaredMagnitude(s.a[r][r]);
        }
    }
    backSubstitute<N>(s, order, inverse);
    return error;
}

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
    const double w = twoPi * f;
    const double wC = w * C;
    const double D = 1.0 - w * L * wC; // 1 − ω²LC
    const double wRC = R * wC;
    const double invF = 1.0 / (D * D + wRC * wRC);
    // ω²RC² / F and (ωC − ω³LC²) / F = ωC·D / F
    return {wC * wRC * invF, wC * D * invF};
}

Complex ParallelRLCAdmittance(double R, double L, double C, double f)
{
    const double w = twoPi * f;
    const double wL = w * L;
    const double invM = 1.0 / (R * R + wL * wL);
    return {R * invM, w * C - wL * invM};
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

int SolveComplexGauss(ComplexSystem& s, int n)
{
    switch (n) {
    case 1:
        return solveComplexGaussOfSize<1>(s);
    case 2:
        return solveComplexGaussOfSize<2>(s);
    case 3:
        return solveComplexGaussOfSize<3>(s);
    case 4:
        return solveComplexGaussOfSize<4>(s);
    case 5:
        return solveComplexGaussOfSize<5>(s);
    default:
        return 0;
    }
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

int LadderNetwork::NetSolve(double f)
{
    std::array<Complex, positionCount> Y;
    for (int k = 0; k < positionCount; ++k) {
        Position& p = m_positions[k];
        if (!p.admittanceGiven) {
            p.admittance = p.form == PositionForm::Series ? SeriesRLCAdmittance(p.R, p.L, p.C, f)
                                                          : ParallelRLCAdmittance(p.R, p.L, p.C, f);
        }
        Y[k] = p.admittance;
    }

    // Node equations with every current leaving the node counted, negated; the source is 1 V
    // behind position 0, so it appears on the right-hand side of node 1 only.
    ComplexSystem s;
    auto& a = s.a;
    a[0][0] = -(Y[0] + Y[1]);
    a[0][1] = Y[1];
    s.b[0] = -Y[0];
    a[1][0] = Y[1];
    a[1][1] = -(Y[1] + Y[2] + Y[3]);
    a[1][2] = Y[3];
    a[2][1] = Y[3];
    a[2][2] = -(Y[3] + Y[4] + Y[5]);
    a[2][3] = Y[5];
    a[3][2] = Y[5];
    a[3][3] = -(Y[5] + Y[6] + Y[7] + Y[10]);
    a[3][4] = Y[7];
    a[4][3] = Y[7];
    a[4][4] = -(Y[7] + Y[8] + Y[9]);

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
