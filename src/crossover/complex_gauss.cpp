#include "crossover/complex_gauss.h"

#include "crossover/lane_vector.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr int maxSize = ComplexSystem::maxSize;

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

using NodeOrder = std::array<int, maxSize>;

// One elimination between two of its steps.
struct GaussRun {
    ComplexSystem& s;
    NodeOrder order{};
    std::array<double, maxSize> size{}; // squared magnitude of each remaining diagonal element
    std::array<Complex, maxSize> inverse{};
    int error = 0;
};

// Chooses among order[0..k] the node whose diagonal element is largest (squared magnitudes in
// size) and moves it to order[k]; a later candidate wins only when strictly larger, so ties keep
// the earlier one.
int choosePivot(const std::array<double, maxSize>& size, NodeOrder& order, int k)
{
    int best = 0;
    for (int i = 1; i <= k; ++i) {
        if (size[order[i]] > size[order[best]])
            best = i;
    }
    std::swap(order[best], order[k]);
    return order[k];
}

// Step k of the elimination: the pivot becomes order[k] and leaves the rows order[0..k-1].
void eliminationStep(GaussRun& run, int k)
{
    ComplexSystem& s = run.s;
    const int p = choosePivot(run.size, run.order, k);
    if (run.size[p] < gaussPivotLimit)
        run.error = p + 1;
    // One division per pivot; the reciprocal serves the elimination and the back-substitution.
    const double scale = 1.0 / run.size[p];
    run.inverse[p] = Complex(s.a[p][p].real() * scale, -s.a[p][p].imag() * scale);

    // The ladder is sparse: the pivot row has few entries and few rows one in the pivot column.
    NodeOrder columns;
    int columnCount = 0;
    for (int j = 0; j < k; ++j) {
        if (!isZero(s.a[p][run.order[j]]))
            columns[columnCount++] = run.order[j];
    }
    for (int i = 0; i < k; ++i) {
        const int r = run.order[i];
        if (isZero(s.a[r][p]))
            continue;
        const Complex factor = multiply(s.a[r][p], run.inverse[p]);
        for (int j = 0; j < columnCount; ++j)
            s.a[r][columns[j]] -= multiply(factor, s.a[p][columns[j]]);
        s.b[r] -= multiply(factor, s.b[p]);
        run.size[r] = squaredMagnitude(s.a[r][r]);
    }
}

// Row order[i] only involves the nodes order[0..i] once the elimination is done; b of a solved
// node is no longer needed, so the solution takes its place.
template <int N> void backSubstitute(GaussRun& run)
{
    ComplexSystem& s = run.s;
    for (int i = 0; i < N; ++i) {
        const int r = run.order[i];
        Complex sum = s.b[r];
        for (int j = 0; j < i; ++j) {
            const int c = run.order[j];
            if (!isZero(s.a[r][c])) // also keeps a failed node's NaN out of the nodes not tied to it
                sum -= multiply(s.a[r][c], s.b[c]);
        }
        s.b[r] = multiply(sum, run.inverse[r]);
    }
}

// The steps k..0 and the back-substitution. k runs down to the last remaining node too: its
// element is the final pivot, and a singular system shows up there, so it is checked like the
// others.
template <int N> int finishFrom(GaussRun& run, int k)
{
    for (; k >= 0; --k)
        eliminationStep(run, k);
    backSubstitute<N>(run);
    return run.error;
}

// N is a constant so that the short loops over the nodes unroll.
template <int N> int solveComplexGaussOfSize(ComplexSystem& s)
{
    GaussRun run{s};
    for (int i = 0; i < N; ++i) {
        run.order[i] = i;
        run.size[i] = squaredMagnitude(s.a[i][i]);
    }
    return finishFrom<N>(run, N - 1);
}

// The lane solver for the baseline: pairs of doubles in SSE2 registers.
namespace baseline {
using namespace lanes;
#include "crossover/gauss_lanes_impl.h"
} // namespace baseline

#ifdef CORVANA_LANES_WIDE
// The same solver for machines with AVX2 (see lane_vector.h), only called after the check in
// SolveComplexGaussLanes.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
using namespace lanes_avx2;
#include "crossover/gauss_lanes_impl.h"
} // namespace avx2
#pragma GCC pop_options

// And for machines with AVX-512.
#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq")
namespace avx512 {
using namespace lanes_avx512;
#include "crossover/gauss_lanes_impl.h"
} // namespace avx512
#pragma GCC pop_options
#endif

} // namespace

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

ComplexSystem ComplexSystemLanes::lane(int l) const
{
    ComplexSystem s;
    for (int r = 0; r < ComplexSystem::maxSize; ++r) {
        for (int c = 0; c < ComplexSystem::maxSize; ++c)
            s.a[r][c] = a[r][c].lane(l);
        s.b[r] = b[r].lane(l);
    }
    return s;
}

void ComplexSystemLanes::setLane(int l, const ComplexSystem& s)
{
    for (int r = 0; r < ComplexSystem::maxSize; ++r) {
        for (int c = 0; c < ComplexSystem::maxSize; ++c)
            a[r][c].setLane(l, s.a[r][c]);
        b[r].setLane(l, s.b[r]);
    }
}

std::array<int, gaussLanes> SolveComplexGaussLanes(ComplexSystemLanes& systems, int n, GaussLaneCode code)
{
    switch (lanes::codeToRun(code)) {
#ifdef CORVANA_LANES_WIDE
    case lanes::Code::Avx512:
        return avx512::solveLanes(systems, n);
    case lanes::Code::Avx2:
        return avx2::solveLanes(systems, n);
#endif
    default:
        return baseline::solveLanes(systems, n);
    }
}
