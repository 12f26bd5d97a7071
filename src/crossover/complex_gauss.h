#pragma once

#include <array>
#include <complex>

// The complex Gaussian elimination of the circuit engines, in two forms: one system at a time, and
// several systems of one size side by side, one per vector lane, for a frequency sweep. Both give
// the same numbers bit for bit.

using Complex = std::complex<double>;

// A square complex system a·x = b of up to five unknowns, numbered 1..n as the nodes are; index 0
// of each array holds node 1.
struct ComplexSystem {
    static constexpr int maxSize = 5;
    std::array<std::array<Complex, maxSize>, maxSize> a{};
    std::array<Complex, maxSize> b{};
};

// A pivot whose squared magnitude lies below this is reported.
inline constexpr double gaussPivotLimit = 1e-12;

// Solves the first n unknowns of the system in place by Gaussian elimination with diagonal
// pivoting: the remaining diagonal element of largest squared magnitude is eliminated next (ties
// keep the earlier node of the order array); rows whose entry in the pivot column is zero are
// skipped. The solution replaces b in node order; a is destroyed. Returns 0, or the node number of
// the last pivot whose squared magnitude was below gaussPivotLimit — including the last remaining
// diagonal element — in which case the solve still runs to the end and b holds what came out.
// n is 1..maxSize; any other n solves nothing and returns 0.
int SolveComplexGauss(ComplexSystem& system, int n);

// How many systems SolveComplexGaussLanes solves at once.
inline constexpr int gaussLanes = 16;

// One complex value per lane, real and imaginary parts apart, so that each part of a whole row of
// lanes is one vector.
struct LaneComplex {
    std::array<double, gaussLanes> re{};
    std::array<double, gaussLanes> im{};

    Complex lane(int l) const { return {re[l], im[l]}; }
    void setLane(int l, Complex z)
    {
        re[l] = z.real();
        im[l] = z.imag();
    }
    static LaneComplex broadcast(Complex z)
    {
        LaneComplex v;
        v.re.fill(z.real());
        v.im.fill(z.imag());
        return v;
    }
    friend LaneComplex operator+(const LaneComplex& x, const LaneComplex& y)
    {
        LaneComplex sum;
        for (int l = 0; l < gaussLanes; ++l) {
            sum.re[l] = x.re[l] + y.re[l];
            sum.im[l] = x.im[l] + y.im[l];
        }
        return sum;
    }
    friend LaneComplex operator-(const LaneComplex& x)
    {
        LaneComplex negated;
        for (int l = 0; l < gaussLanes; ++l) {
            negated.re[l] = -x.re[l];
            negated.im[l] = -x.im[l];
        }
        return negated;
    }
};

// gaussLanes systems of one size, lane l of every entry belonging to system l.
struct alignas(64) ComplexSystemLanes {
    std::array<std::array<LaneComplex, ComplexSystem::maxSize>, ComplexSystem::maxSize> a{};
    std::array<LaneComplex, ComplexSystem::maxSize> b{};

    ComplexSystem lane(int l) const;
    void setLane(int l, const ComplexSystem& system);
};

// SolveComplexGauss on each lane's system: the solution of lane l replaces lane l of b, and
// element l of the answer is what SolveComplexGauss returns for that system. Each lane makes the
// pivot choices the single solve makes; while all lanes choose alike they are eliminated
// together. Where they part, the lanes of the most common choice stay together and the others go
// on together on a copy of the systems, parting again where their choices do.
// The lanes run in the widest vector registers the machine offers (AVX-512 or AVX2 where
// present), or at most AVX2, or in the x86-64 baseline (SSE2) as asked; all give the same results
// bit for bit.
enum class GaussLaneCode { Widest, Avx2, Baseline };
std::array<int, gaussLanes> SolveComplexGaussLanes(ComplexSystemLanes& systems, int n,
                                                   GaussLaneCode code = GaussLaneCode::Widest);
