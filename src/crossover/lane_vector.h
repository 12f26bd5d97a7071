#pragma once

#include "crossover/complex_gauss.h"

#include <cstdint>
#include <cstring>

// The vector types of the engines' lane code: four doubles, one per lane, held as two pairs of
// the GCC/Clang vector extensions. A pair is what one SSE2 register holds, the x86-64 baseline,
// so every operation here is one or two native instructions (a four-wide vector type would be
// taken apart into single values for comparisons and selects on that baseline).

namespace lanes {

static_assert(gaussLanes == 4, "the vector types hold four lanes");

using Pair = double __attribute__((vector_size(16)));
using PairMask = std::int64_t __attribute__((vector_size(16)));

struct Doubles {
    Pair lo;
    Pair hi;
    double operator[](int l) const { return l < 2 ? lo[l] : hi[l - 2]; }
};

// All ones in a lane for true, zero for false; or a small integer per lane.
struct Mask {
    PairMask lo;
    PairMask hi;
    std::int64_t operator[](int l) const { return l < 2 ? lo[l] : hi[l - 2]; }
};

inline Doubles broadcast(double x)
{
    return {Pair{x, x}, Pair{x, x}};
}

inline Mask broadcastMask(std::int64_t x)
{
    return {PairMask{x, x}, PairMask{x, x}};
}

// clang-format off
inline Doubles operator+(Doubles x, Doubles y) { return {x.lo + y.lo, x.hi + y.hi}; }
inline Doubles operator-(Doubles x, Doubles y) { return {x.lo - y.lo, x.hi - y.hi}; }
inline Doubles operator*(Doubles x, Doubles y) { return {x.lo * y.lo, x.hi * y.hi}; }
inline Doubles operator/(Doubles x, Doubles y) { return {x.lo / y.lo, x.hi / y.hi}; }
inline Doubles operator-(Doubles x) { return {-x.lo, -x.hi}; }
inline Doubles operator+(double x, Doubles y) { return broadcast(x) + y; }
inline Doubles operator-(double x, Doubles y) { return broadcast(x) - y; }
inline Doubles operator*(double x, Doubles y) { return broadcast(x) * y; }
inline Doubles operator/(double x, Doubles y) { return broadcast(x) / y; }
inline Doubles operator*(Doubles x, double y) { return x * broadcast(y); }

inline Mask operator<(Doubles x, Doubles y) { return {x.lo < y.lo, x.hi < y.hi}; }
inline Mask operator>(Doubles x, Doubles y) { return {x.lo > y.lo, x.hi > y.hi}; }
inline Mask operator!=(Doubles x, double y) { return {x.lo != Pair{y, y}, x.hi != Pair{y, y}}; }
inline Mask operator&(Mask x, Mask y) { return {x.lo & y.lo, x.hi & y.hi}; }
inline Mask operator|(Mask x, Mask y) { return {x.lo | y.lo, x.hi | y.hi}; }
// clang-format on

inline Doubles select(Mask m, Doubles ifTrue, Doubles ifFalse)
{
    return {m.lo ? ifTrue.lo : ifFalse.lo, m.hi ? ifTrue.hi : ifFalse.hi};
}

inline Mask select(Mask m, Mask ifTrue, Mask ifFalse)
{
    return {m.lo ? ifTrue.lo : ifFalse.lo, m.hi ? ifTrue.hi : ifFalse.hi};
}

// Whether a comparison's mask (all ones or zero per lane) holds true in any lane: the sign bits,
// gathered in one instruction.
inline bool any(Mask m)
{
    return __builtin_ia32_movmskpd(Pair(m.lo | m.hi)) != 0;
}

// Whether every lane holds the same value.
inline bool allEqual(Mask m)
{
    return m.lo[0] == m.lo[1] && m.lo[0] == m.hi[0] && m.lo[0] == m.hi[1];
}

inline Doubles load(const std::array<double, gaussLanes>& v)
{
    Doubles d;
    std::memcpy(&d.lo, v.data(), sizeof d.lo);
    std::memcpy(&d.hi, v.data() + 2, sizeof d.hi);
    return d;
}

inline void store(Doubles d, std::array<double, gaussLanes>& v)
{
    std::memcpy(v.data(), &d.lo, sizeof d.lo);
    std::memcpy(v.data() + 2, &d.hi, sizeof d.hi);
}

struct Complexes {
    Doubles re;
    Doubles im;
};

inline Complexes load(const LaneComplex& z)
{
    return {load(z.re), load(z.im)};
}

inline void store(const Complexes& z, LaneComplex& out)
{
    store(z.re, out.re);
    store(z.im, out.im);
}

inline Complexes select(Mask m, const Complexes& ifTrue, const Complexes& ifFalse)
{
    return {select(m, ifTrue.re, ifFalse.re), select(m, ifTrue.im, ifFalse.im)};
}

inline Complexes operator+(const Complexes& x, const Complexes& y)
{
    return {x.re + y.re, x.im + y.im};
}

inline Complexes operator-(const Complexes& x)
{
    return {-x.re, -x.im};
}

inline Complexes broadcast(Complex z)
{
    return {broadcast(z.real()), broadcast(z.imag())};
}

} // namespace lanes

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define CORVANA_LANES_AVX2 1
// The same types for machines with AVX2: four doubles in one register, and three-operand
// instructions. Everything in this region is compiled for AVX2; code that uses it must itself be
// compiled for AVX2 (the same pragma) and only be called when lanes::machineHasAvx2() says so.
// FMA stays off, so every operation rounds as the baseline's does and the results agree bit for
// bit. The compiler leaves AVX2 functions with VZEROUPPER, so the SSE code after them pays no
// transition penalty.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace lanes_avx2 {

using Doubles = double __attribute__((vector_size(32)));
using Mask = std::int64_t __attribute__((vector_size(32)));

struct Complexes {
    Doubles re;
    Doubles im;
};

inline Doubles broadcast(double x)
{
    return Doubles{x, x, x, x};
}

inline Mask broadcastMask(std::int64_t x)
{
    return Mask{x, x, x, x};
}

inline Doubles select(Mask m, Doubles ifTrue, Doubles ifFalse)
{
    return m ? ifTrue : ifFalse;
}

inline Mask select(Mask m, Mask ifTrue, Mask ifFalse)
{
    return m ? ifTrue : ifFalse;
}

inline Complexes select(Mask m, const Complexes& ifTrue, const Complexes& ifFalse)
{
    return {select(m, ifTrue.re, ifFalse.re), select(m, ifTrue.im, ifFalse.im)};
}

// As lanes::any, of a comparison's mask.
inline bool any(Mask m)
{
    return __builtin_ia32_movmskpd256(Doubles(m)) != 0;
}

inline bool allEqual(Mask m)
{
    const Mask first = __builtin_shufflevector(m, m, 0, 0, 0, 0);
    return __builtin_ia32_movmskpd256(Doubles(m == first)) == 0xf;
}

inline Doubles load(const std::array<double, gaussLanes>& v)
{
    Doubles d;
    std::memcpy(&d, v.data(), sizeof d);
    return d;
}

inline void store(Doubles d, std::array<double, gaussLanes>& v)
{
    std::memcpy(v.data(), &d, sizeof d);
}

inline Complexes load(const LaneComplex& z)
{
    return {load(z.re), load(z.im)};
}

inline void store(const Complexes& v, LaneComplex& z)
{
    store(v.re, z.re);
    store(v.im, z.im);
}

inline Complexes operator+(const Complexes& x, const Complexes& y)
{
    return {x.re + y.re, x.im + y.im};
}

inline Complexes operator-(const Complexes& x)
{
    return {-x.re, -x.im};
}

inline Complexes broadcast(Complex z)
{
    return {broadcast(z.real()), broadcast(z.imag())};
}

} // namespace lanes_avx2
#pragma GCC pop_options
#endif

namespace lanes {

// Whether the AVX2 copies of the lane code may run here. Asked once; the compiler's own CPU
// detection is made to run first, since this may be asked from a static initialiser.
inline bool machineHasAvx2()
{
#ifdef CORVANA_LANES_AVX2
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

} // namespace lanes
