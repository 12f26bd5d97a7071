#pragma once

#include <array>
#include <complex>
#include <cstdint>

// The nodal solver of the box simulation. The driver and the box are an acoustic network in the
// impedance analogy: node potentials are sound pressures (Pa), branch currents volume velocities
// (m³/s), masses are inductors (kg/m⁴), compliances capacitors (m⁵/N), resistances in N·s/m⁵. The
// electrical side enters through the gyrator of the motor, so an electrical series element appears
// here as its dual to ground (see enclosure_simulation_models.h).
//
// The network is solved at one frequency at a time, as an admittance matrix with the right-hand
// side beside it, by Gaussian elimination with the pivot rule described at SolveNetwork. Storage is
// fixed: 50 nodes, 51 elements.

// Element kinds and the admittance each puts between its two nodes (ω = 2πf).
enum class ElementKind : std::int32_t {
    Resistance = 0,       // real 1/v
    MutualInductance = 1, // between the inductor elements whose indices stand in From and To
    Mass = 2,             // 1/(jωv)
    Compliance = 3,       // jωv
    ControlledSource = 4, // a current v·(V(c1) − V(c2)) into node b; From = a·1000 + c1, To = b·1000 + c2
    LineSection = 5,      // lossless line of length v (m), with extraZ0 and extraVF
    PowerResistance = 6,  // resistance v·f^extraExp
};

struct Netlist {
    static constexpr int maxElements = 51;
    static constexpr int maxNodes = 50;

    // Index 1..51 as the element numbers; index 0 is unused.
    std::array<std::int32_t, maxElements + 1> From{};
    std::array<std::int32_t, maxElements + 1> To{};
    std::array<std::int32_t, maxElements + 1> Kind{};
    std::array<double, maxElements + 1> Value{};

    double Frequency = 0;       // Hz
    std::complex<double> Out{}; // result of the last solution
    // Shared by every line section and every frequency-dependent resistance.
    double ExtraZ0 = 0;  // characteristic impedance, N·s/m⁵
    double ExtraVF = 1;  // velocity factor
    double ExtraExp = 0; // exponent of f
    // Element K is the drive: a unit pressure source behind the resistance Value[K] from node From[K]
    // to node To[K]. Element K + 1 is the output load; Out is the potential across it.
    int K = 0;
    int N = 0; // nodes 1..N; 0 is ground

    // Puts element i; the kind as its number so that the codes the network builders write stay visible.
    void set(int i, int from, int to, ElementKind kind, double value)
    {
        From[i] = from;
        To[i] = to;
        Kind[i] = static_cast<std::int32_t>(kind);
        Value[i] = value;
    }
};

enum class SolveStatus {
    Ok,
    // An element of an unknown kind, a node outside 0..N, an element index out of range: the
    // network itself is wrong ("General Circuit Error!").
    CircuitError,
    // A pivot of exactly zero, or a result that is not finite: no solution at this frequency.
    Singular,
};

// The working storage of one solution: one complex matrix of 51 rows × 52 columns, rows and
// columns 0..N for the nodes, column N + 1 for the right-hand side. Kept outside the netlist so
// that a sweep reuses it without allocating.
struct NetworkMatrix {
    std::array<std::array<std::complex<double>, Netlist::maxNodes + 2>, Netlist::maxNodes + 1> a{};
    std::array<std::complex<double>, Netlist::maxNodes + 1> x{};
};

// Solves the netlist at net.Frequency and stores the potential across element K + 1 in net.Out.
//
// Assembly: every element 1..K + 1 adds its admittance in the two-terminal pattern; a line
// section adds its series admittance −j/(Z0·sin βl) in that pattern and j·tan(βl/2)/Z0 at each
// end (the exact π equivalent of a lossless line, βl = ωl/(343·VF)); a controlled source adds g at
// (a, c1) and (b, c2) and −g at (b, c1) and (a, c2); a mutual inductance M between inductors L1
// and L2 completes their self terms to those of the inverse inductance matrix and couples them
// (o = −M/(ω(L1L2 − M²)): self patterns += o·M/L1 and o·M/L2, cross pattern −o, all imaginary).
// The drive puts −1/R into row From[K] and +1/R into row To[K] of the right-hand side.
//
// Elimination runs over columns 1..N − 1. The pivot row starts at the diagonal and moves to a
// lower row only when that row's squared modulus in the column is at least ten times that of the
// current choice, so nearly equal rows keep their order. Back substitution gives x(1..N), x(0) = 0.
SolveStatus SolveNetwork(Netlist& net, NetworkMatrix& work);
