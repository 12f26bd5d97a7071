#pragma once

#include "crossover/complex_gauss.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

// The vector types of the engines' lane code: a run of the gaussLanes lanes, one double per lane,
// held in as many native registers as they need (lane_wide_impl.h): eight lanes in four SSE2
// pairs or two AVX2 quads, all sixteen in two AVX-512 registers. On the x86-64 baseline every
// operation on a pair is one native instruction (a wider vector type would be taken apart into
// single values for comparisons and selects there).

namespace lanes {

using Part = double __attribute__((vector_size(16)));
using PartMask = std::int64_t __attribute__((vector_size(16)));
inline constexpr int partLanes = 2;
inline constexpr int laneCount = 8;

// The sign bits of a part's two lanes, gathered in one instruction.
inline int signBits(PartMask m)
{
    return __builtin_ia32_movmskpd(Part(m));
}

#include "crossover/lane_wide_impl.h"

} // namespace lanes

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define CORVANA_LANES_WIDE 1
// The same types for machines with AVX2: four doubles in a register, and three-operand
// instructions. Everything in this region is compiled for AVX2; code that uses it must itself be
// compiled for AVX2 (the same pragma) and only be called when lanes::codeToRun says so.
// FMA stays off, so every operation rounds as the baseline's does and the results agree bit for
// bit. The compiler leaves AVX2 functions with VZEROUPPER, so the SSE code after them pays no
// transition penalty.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace lanes_avx2 {

using Part = double __attribute__((vector_size(32)));
using PartMask = std::int64_t __attribute__((vector_size(32)));
inline constexpr int partLanes = 4;
inline constexpr int laneCount = 8;

inline int signBits(PartMask m)
{
    return __builtin_ia32_movmskpd256(Part(m));
}

#include "crossover/lane_wide_impl.h"

} // namespace lanes_avx2
#pragma GCC pop_options

// The same for machines with AVX-512: eight doubles in a register, sixteen lanes in two. The
// rules of the AVX2 region hold here too.
#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq")
namespace lanes_avx512 {

using Part = double __attribute__((vector_size(64)));
using PartMask = std::int64_t __attribute__((vector_size(64)));
inline constexpr int partLanes = 8;
inline constexpr int laneCount = 16;

inline int signBits(PartMask m)
{
    return _mm512_movepi64_mask(__m512i(m));
}

#include "crossover/lane_wide_impl.h"

} // namespace lanes_avx512
#pragma GCC pop_options
#endif

namespace lanes {

// Which copy of the lane code runs: the one asked for where the machine runs it, else the next
// narrower. The machine is asked once; the compiler's own CPU detection is made to run first,
// since this may be asked from a static initialiser.
enum class Code { Baseline, Avx2, Avx512 };

inline Code codeToRun(GaussLaneCode asked)
{
#ifdef CORVANA_LANES_WIDE
    static const Code widest = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"))
            return Code::Avx512;
        return __builtin_cpu_supports("avx2") ? Code::Avx2 : Code::Baseline;
    }();
    switch (asked) {
    case GaussLaneCode::Widest:
        return widest;
    case GaussLaneCode::Avx2:
        return widest == Code::Baseline ? Code::Baseline : Code::Avx2;
    case GaussLaneCode::Baseline:
        break;
    }
#else
    (void)asked;
#endif
    return Code::Baseline;
}

} // namespace lanes

