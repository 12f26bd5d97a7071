// The lane types over native vector parts, included three times by lane_vector.h: for the x86-64
// baseline (SSE2 pairs), for AVX2 (quads) and for AVX-512 (eights), each time inside a namespace
// that first defines Part and PartMask (GCC/Clang vector extensions of one register), partLanes
// (the doubles one part holds), laneCount (the lanes of a value: as many as keep the registers
// busy without running out of them) and signBits (the sign bits of a part, one instruction). No
// include guard, on purpose.
//
// A value holds laneCount of the gaussLanes lanes of the stored systems: the lane code runs over
// the stored lanes in runs of laneCount, each beginning at its first lane.
//
// A value spans several parts: the operations on the parts are independent of one another, so a
// chain of dependent operations on one group of lanes runs beside the same chain on the others
// and the processor's pipelines stay full where one register's worth would wait on latencies.

inline constexpr int partCount = laneCount / partLanes;
static_assert(partCount * partLanes == laneCount, "the lanes fill whole registers");
static_assert(gaussLanes % laneCount == 0, "the stored lanes are whole runs");

struct Doubles {
    Part part[partCount];
    double operator[](int l) const { return part[l / partLanes][l % partLanes]; }
};

// All ones in a lane for true, zero for false; or a small integer per lane.
struct Mask {
    PartMask part[partCount];
    std::int64_t operator[](int l) const { return part[l / partLanes][l % partLanes]; }
};

[[gnu::always_inline]] inline Doubles broadcast(double x)
{
    // Lane by lane rather than 0.0 + x, which would turn −0 into +0.
    Part p;
    for (int l = 0; l < partLanes; ++l)
        p[l] = x;
    Doubles d;
    for (Part& each : d.part)
        each = p;
    return d;
}

[[gnu::always_inline]] inline Mask broadcastMask(std::int64_t x)
{
    Mask m;
    for (PartMask& p : m.part)
        p = PartMask{} + x;
    return m;
}

// Each operation part by part; the compiler unrolls the loops into one instruction per part.
// Written out rather than through lambdas, which would not be compiled for the region's target.
// clang-format off
#define CORVANA_PARTWISE(Result, x, y, expression)                                                  \
    Result r;                                                                                     \
    for (int i = 0; i < partCount; ++i)                                                           \
        r.part[i] = x.part[i] expression y.part[i];                                               \
    return r
[[gnu::always_inline]] inline Doubles operator+(const Doubles& x, const Doubles& y) { CORVANA_PARTWISE(Doubles, x, y, +); }
[[gnu::always_inline]] inline Doubles operator-(const Doubles& x, const Doubles& y) { CORVANA_PARTWISE(Doubles, x, y, -); }
[[gnu::always_inline]] inline Doubles operator*(const Doubles& x, const Doubles& y) { CORVANA_PARTWISE(Doubles, x, y, *); }
[[gnu::always_inline]] inline Doubles operator/(const Doubles& x, const Doubles& y) { CORVANA_PARTWISE(Doubles, x, y, /); }
[[gnu::always_inline]] inline Mask operator<(const Doubles& x, const Doubles& y) { CORVANA_PARTWISE(Mask, x, y, <); }
[[gnu::always_inline]] inline Mask operator>(const Doubles& x, const Doubles& y) { CORVANA_PARTWISE(Mask, x, y, >); }
[[gnu::always_inline]] inline Mask operator==(const Mask& x, const Mask& y) { CORVANA_PARTWISE(Mask, x, y, ==); }
[[gnu::always_inline]] inline Mask operator&(const Mask& x, const Mask& y) { CORVANA_PARTWISE(Mask, x, y, &); }
[[gnu::always_inline]] inline Mask operator|(const Mask& x, const Mask& y) { CORVANA_PARTWISE(Mask, x, y, |); }
#undef CORVANA_PARTWISE
[[gnu::always_inline]] inline Mask operator!=(const Doubles& x, double y)
{
    const Doubles value = broadcast(y);
    Mask r;
    for (int i = 0; i < partCount; ++i)
        r.part[i] = x.part[i] != value.part[i];
    return r;
}
[[gnu::always_inline]] inline Doubles operator+(double x, const Doubles& y) { return broadcast(x) + y; }
[[gnu::always_inline]] inline Doubles operator-(double x, const Doubles& y) { return broadcast(x) - y; }
[[gnu::always_inline]] inline Doubles operator*(double x, const Doubles& y) { return broadcast(x) * y; }
[[gnu::always_inline]] inline Doubles operator/(double x, const Doubles& y) { return broadcast(x) / y; }
[[gnu::always_inline]] inline Doubles operator*(const Doubles& x, double y) { return x * broadcast(y); }
// clang-format on

[[gnu::always_inline]] inline Doubles operator-(const Doubles& x)
{
    Doubles d;
    for (int i = 0; i < partCount; ++i)
        d.part[i] = -x.part[i];
    return d;
}

[[gnu::always_inline]] inline Doubles select(const Mask& m, const Doubles& ifTrue, const Doubles& ifFalse)
{
    Doubles d;
    for (int i = 0; i < partCount; ++i)
        d.part[i] = m.part[i] ? ifTrue.part[i] : ifFalse.part[i];
    return d;
}

[[gnu::always_inline]] inline Mask select(const Mask& m, const Mask& ifTrue, const Mask& ifFalse)
{
    Mask r;
    for (int i = 0; i < partCount; ++i)
        r.part[i] = m.part[i] ? ifTrue.part[i] : ifFalse.part[i];
    return r;
}

// Whether a comparison's mask (all ones or zero per lane) holds true in any lane.
[[gnu::always_inline]] inline bool any(const Mask& m)
{
    PartMask all = m.part[0];
    for (int i = 1; i < partCount; ++i)
        all |= m.part[i];
    return signBits(all) != 0;
}

// The lanes in which a comparison's mask holds true, one bit per lane.
[[gnu::always_inline]] inline unsigned lanesTrue(const Mask& m)
{
    unsigned bits = 0;
    for (int i = 0; i < partCount; ++i)
        bits |= unsigned(signBits(m.part[i])) << (i * partLanes);
    return bits;
}

// The mask of the lanes whose bits are set.
inline Mask lanesIn(unsigned bits)
{
    Mask m;
    for (int l = 0; l < laneCount; ++l)
        m.part[l / partLanes][l % partLanes] = (bits >> l) & 1u ? -1 : 0;
    return m;
}

// The lanes first.. of stored values.
[[gnu::always_inline]] inline Doubles load(const std::array<double, gaussLanes>& v, int first)
{
    // Part by part: one copy of the whole array would be made in narrower pieces, and reading
    // those back as whole registers stalls.
    Doubles d;
    for (int i = 0; i < partCount; ++i)
        std::memcpy(&d.part[i], v.data() + first + i * partLanes, sizeof(Part));
    return d;
}

[[gnu::always_inline]] inline void store(const Doubles& d, std::array<double, gaussLanes>& v, int first)
{
    for (int i = 0; i < partCount; ++i)
        std::memcpy(v.data() + first + i * partLanes, &d.part[i], sizeof(Part));
}

struct Complexes {
    Doubles re;
    Doubles im;
};

[[gnu::always_inline]] inline Complexes load(const LaneComplex& z, int first)
{
    return {load(z.re, first), load(z.im, first)};
}

[[gnu::always_inline]] inline void store(const Complexes& z, LaneComplex& out, int first)
{
    store(z.re, out.re, first);
    store(z.im, out.im, first);
}

[[gnu::always_inline]] inline Complexes select(const Mask& m, const Complexes& ifTrue, const Complexes& ifFalse)
{
    return {select(m, ifTrue.re, ifFalse.re), select(m, ifTrue.im, ifFalse.im)};
}

[[gnu::always_inline]] inline Complexes operator+(const Complexes& x, const Complexes& y)
{
    return {x.re + y.re, x.im + y.im};
}

[[gnu::always_inline]] inline Complexes operator-(const Complexes& x)
{
    return {-x.re, -x.im};
}

[[gnu::always_inline]] inline Complexes broadcast(Complex z)
{
    return {broadcast(z.real()), broadcast(z.imag())};
}
