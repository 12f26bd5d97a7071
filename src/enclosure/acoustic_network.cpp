/*
 * Solves a Netlist at one frequency by stamping each element's admittance into a caller-owned
 * NetworkMatrix and running Gaussian elimination on rows 1..N. SolveNetwork checks the sizes and
 * load nodes, assemble clears rows 0..N, puts the drive into column N + 1 and lets addElement
 * stamp elements 1..K + 1, and eliminate fills x. Row and column 0 (ground) are stamped like any
 * node but never eliminated, which is how ground drops out. Out is the potential difference across
 * the load.
 */
#include "enclosure/acoustic_network.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Complex = std::complex<double>;

constexpr double kSpeedOfSound = 343.0; // the line section's fixed c, m/s

// The squared modulus without a square root is enough for the pivot comparison and the zero tests.
double norm2(Complex z)
{
    return z.real() * z.real() + z.imag() * z.imag();
}

// a / b without the library's handling of infinities, which the elimination never meets and
// which costs a call per division.
Complex divide(Complex a, Complex b)
{
    // Example: a = 1, b = 2j gives a scale of 0.25 and a result of (0, −0.5), which is 1/(2j).
    const double scale = 1.0 / norm2(b);
    return {(a.real() * b.real() + a.imag() * b.imag()) * scale,
            (a.imag() * b.real() - a.real() * b.imag()) * scale};
}

bool validNode(const Netlist& net, int node)
{
    // Node 0 is ground and counts as valid.
    return node >= 0 && node <= net.N;
}

// The two-terminal pattern of admittance y between nodes a and b.
void addBranch(NetworkMatrix& m, int a, int b, Complex y)
{
    // Example: y between node 1 and ground adds y at [1][1] and [0][0] and subtracts it at [1][0]
    // and [0][1]; only the [1][1] term reaches the solved system.
    m.a[a][a] += y;
    m.a[b][b] += y;
    m.a[a][b] -= y;
    m.a[b][a] -= y;
}

// The coupling term y between branch (a1, b1) and branch (a2, b2), both ways.
void addCoupling(NetworkMatrix& m, int a1, int b1, int a2, int b2, Complex y)
{
    // The second pass swaps the roles of the two branches, so the coupling is entered
    // symmetrically.
    for (const auto& [r1, r2, c1, c2] : {std::array{a1, b1, a2, b2}, std::array{a2, b2, a1, b1}}) {
        m.a[r1][c1] += y;
        m.a[r2][c2] += y;
        m.a[r1][c2] -= y;
        m.a[r2][c1] -= y;
    }
}

bool addControlledSource(const Netlist& net, NetworkMatrix& m, int i)
{
    // Node pairs are packed in thousands: From = 3002 gives a = 3 and c1 = 2.
    const int a = net.From[i] / 1000, c1 = net.From[i] % 1000;
    const int b = net.To[i] / 1000, c2 = net.To[i] % 1000;
    if (!validNode(net, a) || !validNode(net, b) || !validNode(net, c1) || !validNode(net, c2))
        return false;
    const double g = net.Value[i];
    // Only the controlling columns receive terms, so this is the one stamp without a mirrored
    // partner.
    m.a[a][c1] += g;
    m.a[b][c1] -= g;
    m.a[a][c2] -= g;
    m.a[b][c2] += g;
    return true;
}

bool isInductor(const Netlist& net, int e)
{
    // The index is range-checked before Kind is read.
    return e >= 1 && e <= net.K + 1 && net.Kind[e] == static_cast<std::int32_t>(ElementKind::Mass);
}

bool addMutualInductance(const Netlist& net, NetworkMatrix& m, int i, double w)
{
    const int e1 = net.From[i], e2 = net.To[i];
    if (!isInductor(net, e1) || !isInductor(net, e2) || e1 == e2)
        return false;
    const double L1 = net.Value[e1], L2 = net.Value[e2], M = net.Value[i];
    // Example: L1 = L2 = 1, M = 0.5, ω = 1 gives o = −2/3, self terms of −j/3 added to each
    // inductor's −j and a cross term of 2j/3, so each self term becomes −j·4/3, which is
    // −jL2/(ω(L1L2 − M²)).
    const double o = -M / (w * (L1 * L2 - M * M));
    addBranch(m, net.From[e1], net.To[e1], Complex(0.0, o * M / L1));
    addBranch(m, net.From[e2], net.To[e2], Complex(0.0, o * M / L2));
    addCoupling(m, net.From[e1], net.To[e1], net.From[e2], net.To[e2], Complex(0.0, -o));
    return true;
}

bool addElement(const Netlist& net, NetworkMatrix& m, int i, double w)
{
    const auto kind = static_cast<ElementKind>(net.Kind[i]);
    const double v = net.Value[i];
    if (kind == ElementKind::ControlledSource)
        return addControlledSource(net, m, i);
    if (kind == ElementKind::MutualInductance)
        return addMutualInductance(net, m, i, w);
    // Controlled sources and mutual inductances carry packed values or element indices in From/To
    // and check them themselves.
    const int a = net.From[i], b = net.To[i];
    if (!validNode(net, a) || !validNode(net, b))
        return false;
    switch (kind) {
    case ElementKind::Resistance:
        addBranch(m, a, b, Complex(1.0 / v, 0.0));
        return true;
    case ElementKind::Mass:
        addBranch(m, a, b, Complex(0.0, -1.0 / (w * v)));
        return true;
    case ElementKind::Compliance:
        addBranch(m, a, b, Complex(0.0, w * v));
        return true;
    case ElementKind::LineSection: {
        // Example: ω = 1000, length 0.343 m and VF = 1 give βl = 1 rad.
        const double bl = w * v / (kSpeedOfSound * net.ExtraVF);
        addBranch(m, a, b, Complex(0.0, -1.0 / (net.ExtraZ0 * std::sin(bl))));
        const Complex end(0.0, std::tan(bl / 2.0) / net.ExtraZ0);
        m.a[a][a] += end;
        m.a[b][b] += end;
        return true;
    }
    case ElementKind::PowerResistance:
        addBranch(m, a, b, Complex(1.0 / (v * std::pow(net.Frequency, net.ExtraExp)), 0.0));
        return true;
    default:
        return false;
    }
}

bool assemble(const Netlist& net, NetworkMatrix& m)
{
    // Columns 0..N + 1 cover the nodes and the right-hand side; rows above N are never touched.
    const int columns = net.N + 2;
    for (int r = 0; r <= net.N; ++r)
        std::fill_n(m.a[r].begin(), columns, Complex());
    const double w = 2.0 * std::numbers::pi * net.Frequency;

    const int from = net.From[net.K], to = net.To[net.K];
    if (!validNode(net, from) || !validNode(net, to))
        return false;
    // The unit source behind R enters as the current 1/R. The loop below also stamps element K by
    // its own kind.
    const double unitSource = 1.0 / net.Value[net.K];
    m.a[from][net.N + 1] -= unitSource;
    m.a[to][net.N + 1] += unitSource;

    // A failing element aborts with the matrix partly stamped; the caller then gets CircuitError.
    for (int i = 1; i <= net.K + 1; ++i) {
        if (!addElement(net, m, i, w))
            return false;
    }
    return true;
}

// Forward elimination and back substitution; false at a zero pivot.
bool eliminate(int n, NetworkMatrix& m)
{
    const int rhs = n + 1;
    // The last row has nothing below it, so the loop stops at n − 1.
    for (int i = 1; i <= n - 1; ++i) {
        int h = i;
        for (int j = i + 1; j <= n; ++j) {
            // Compared with the current choice h, not the diagonal. With a diagonal of 1, a row of
            // 5 keeps the diagonal and a row of 10 takes over.
            if (norm2(m.a[j][i]) >= 10.0 * norm2(m.a[h][i]))
                h = j;
        }
        if (h != i) {
            // Entries left of column i are never cleared below the diagonal. Back substitution
            // reads only columns right of it, so those stale values are harmless.
            for (int c = i; c <= rhs; ++c)
                std::swap(m.a[i][c], m.a[h][c]);
        }
        if (norm2(m.a[i][i]) == 0.0)
            return false;
        for (int k = i + 1; k <= n; ++k) {
            // An exact zero needs no elimination.
            if (m.a[k][i] == Complex())
                continue;
            const Complex factor = divide(m.a[k][i], m.a[i][i]);
            for (int c = i + 1; c <= rhs; ++c)
                m.a[k][c] -= factor * m.a[i][c];
        }
    }
    // Ground is the reference potential.
    m.x[0] = Complex();
    for (int i = n; i >= 1; --i) {
        Complex sum = m.a[i][rhs];
        for (int j = i + 1; j <= n; ++j)
            sum -= m.a[i][j] * m.x[j];
        // The forward loop never tests a[n][n]; this check covers it.
        if (norm2(m.a[i][i]) == 0.0)
            return false;
        m.x[i] = divide(sum, m.a[i][i]);
    }
    return true;
}

} // namespace

SolveStatus SolveNetwork(Netlist& net, NetworkMatrix& work)
{
    // Element K + 1 must fit the 51 slots.
    if (net.N < 1 || net.N > Netlist::maxNodes || net.K < 1 || net.K + 1 > Netlist::maxElements)
        return SolveStatus::CircuitError;
    const int load = net.K + 1;
    if (!validNode(net, net.From[load]) || !validNode(net, net.To[load]))
        return SolveStatus::CircuitError;
    if (!assemble(net, work))
        return SolveStatus::CircuitError;
    if (!eliminate(net.N, work))
        return SolveStatus::Singular;
    const Complex out = work.x[net.To[load]] - work.x[net.From[load]];
    // A pivot that passes the exact-zero test can still be tiny enough to give a non-finite
    // result.
    if (!std::isfinite(out.real()) || !std::isfinite(out.imag()))
        return SolveStatus::Singular;
    // Out is written only on success; otherwise it keeps the last value.
    net.Out = out;
    return SolveStatus::Ok;
}
