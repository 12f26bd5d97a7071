// The admittance formulas, the nodal equations and the sweep over blocks of lanes, included three
// times by ladder_network.cpp: for the x86-64 baseline, for AVX2 and for AVX-512, each time
// inside a namespace that defines the lane types Doubles and Complexes with their operators and
// the helpers broadcast, load and store (lane_vector.h). No include guard, on purpose.
//
// The formulas are written once for one frequency (double) and for one frequency per lane
// (Doubles): the same operations in the same order either way, so a lane gives the single
// solve's numbers bit for bit.

// 1 / (R + jωL + 1/(jωC)) with one division, see SeriesRLCAdmittance.
template <class F> void seriesRLC(double R, double L, double C, const F& f, F& re, F& im)
{
    const F w = twoPi * f;
    const F wC = w * C;
    const F D = 1.0 - w * L * wC; // 1 − ω²LC
    const F wRC = R * wC;
    const F invF = 1.0 / (D * D + wRC * wRC);
    // ω²RC² / F and (ωC − ω³LC²) / F = ωC·D / F
    re = wC * wRC * invF;
    im = wC * D * invF;
}

template <class F> void parallelRLC(double R, double L, double C, const F& f, F& re, F& im)
{
    const F w = twoPi * f;
    const F wL = w * L;
    const F invM = 1.0 / (R * R + wL * wL);
    re = R * invM;
    im = w * C - wL * invM;
}

inline void put(Complex& entry, Complex value, int)
{
    entry = value;
}

// Lanes first.. of a stored entry.
inline void put(LaneComplex& entry, const Complexes& value, int first)
{
    store(value, entry, first);
}

// Node equations with every current leaving the node counted, negated; the source is 1 V behind
// position 0, so it appears on the right-hand side of node 1 only. For one system (Complex values
// into a ComplexSystem) or one per lane (Complexes into the lanes first.. of a
// ComplexSystemLanes); the other entries are left as they are.
template <class System, class Value>
void assembleNodalSystem(System& s, const std::array<Value, LadderNetwork::positionCount>& Y, int first = 0)
{
    auto& a = s.a;
    put(a[0][0], -(Y[0] + Y[1]), first);
    put(a[0][1], Y[1], first);
    put(s.b[0], -Y[0], first);
    put(a[1][0], Y[1], first);
    put(a[1][1], -(Y[1] + Y[2] + Y[3]), first);
    put(a[1][2], Y[3], first);
    put(a[2][1], Y[3], first);
    put(a[2][2], -(Y[3] + Y[4] + Y[5]), first);
    put(a[2][3], Y[5], first);
    put(a[3][2], Y[5], first);
    put(a[3][3], -(Y[5] + Y[6] + Y[7] + Y[10]), first);
    put(a[3][4], Y[7], first);
    put(a[4][3], Y[7], first);
    put(a[4][4], -(Y[7] + Y[8] + Y[9]), first);
}

// The systems of the points from first on, gaussLanes of them; the group is filled up with the
// last point. Admittances and nodal systems are built in the lane types, a run of lanes at a
// time, so the systems are born in lane form.
void buildGroup(const LadderNetwork& network, std::span<const double> frequencies,
                std::span<const Complex> driverAdmittance, std::size_t first, std::size_t n,
                ComplexSystemLanes& s)
{
    constexpr int positionCount = LadderNetwork::positionCount;
    std::array<double, gaussLanes> f;
    LaneComplex driver;
    for (int l = 0; l < gaussLanes; ++l) {
        const std::size_t point = std::min(first + l, n - 1);
        f[l] = frequencies[point];
        driver.setLane(l, driverAdmittance[point]);
    }
    const Complexes zero = broadcast(Complex());
    for (int lane = 0; lane < gaussLanes; lane += laneCount) {
        const Doubles fLanes = load(f, lane);
        std::array<Complexes, positionCount> Y;
        for (int k = 0; k < positionCount; ++k) {
            const LadderNetwork::Position& p = network.position(k);
            if (k == LadderNetwork::driverPosition)
                Y[k] = load(driver, lane);
            else if (p.admittanceGiven)
                Y[k] = broadcast(p.admittance);
            else if (p.form == PositionForm::Series)
                seriesRLC(p.R, p.L, p.C, fLanes, Y[k].re, Y[k].im);
            else
                parallelRLC(p.R, p.L, p.C, fLanes, Y[k].re, Y[k].im);
        }
        // Cleared entry by entry in vector stores: a string store of the whole block starts slowly.
        for (auto& row : s.a) {
            for (LaneComplex& entry : row)
                put(entry, zero, lane);
        }
        for (LaneComplex& entry : s.b)
            put(entry, zero, lane);
        assembleNodalSystem(s, Y, lane);
    }
}

// NetSweep's work on the first n points, gaussLanes at a time.
void sweepLanes(const LadderNetwork& network, std::span<const double> frequencies,
                std::span<const Complex> driverAdmittance, std::span<LadderNetwork::NodeVoltages> voltages,
                std::span<int> errors, std::size_t n, GaussLaneCode code)
{
    ComplexSystemLanes s;
    for (std::size_t first = 0; first < n; first += gaussLanes) {
        buildGroup(network, frequencies, driverAdmittance, first, n, s);
        const auto solved = SolveComplexGaussLanes(s, LadderNetwork::nodeCount, code);
        for (int l = 0; l < gaussLanes && first + l < n; ++l) {
            for (int node = 0; node < LadderNetwork::nodeCount; ++node)
                voltages[first + l][node] = s.b[node].lane(l);
            errors[first + l] = solved[l];
        }
    }
}
