// The lane solver, included twice by complex_gauss.cpp: once for the x86-64 baseline and once
// for machines with AVX2, each time inside a namespace that defines the vector types Doubles, Mask
// and Complexes with their operators and the helpers broadcast, broadcastMask, select, any,
// allEqual, load and store. No include guard, on purpose.
//
// The lane form of the same elimination. Every operation on a lane is the one the single solve
// makes on its system, in the same order, so the results agree bit for bit; where the single
// solve skips a zero entry, the lane keeps its old value through a select, and loops run over the
// entries that are non-zero in any lane.
[[gnu::always_inline]] inline Complexes multiply(const Complexes& x, const Complexes& y)
{
    return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}

[[gnu::always_inline]] inline Complexes subtract(const Complexes& x, const Complexes& y)
{
    return {x.re - y.re, x.im - y.im};
}

[[gnu::always_inline]] inline Doubles squaredMagnitude(const Complexes& z)
{
    return z.re * z.re + z.im * z.im;
}

[[gnu::always_inline]] inline Mask isNonZero(const Complexes& z)
{
    return (z.re != 0.0) | (z.im != 0.0);
}

// Works on the systems in place: the entries are read where the elimination needs them, so the
// ladder's many zeros are looked at once and never copied.
template <int N> struct LaneRun {
    ComplexSystemLanes& s;
    Doubles size[N];
    Complexes inverse[N];
    NodeOrder order{};
    Mask error{};

    explicit LaneRun(ComplexSystemLanes& systems) : s(systems)
    {
        for (int r = 0; r < N; ++r) {
            inverse[r] = Complexes{broadcast(0.0), broadcast(0.0)};
            order[r] = r;
            size[r] = squaredMagnitude(a(r, r));
        }
    }

    Complexes a(int r, int c) const { return load(s.a[r][c]); }
    Complexes b(int r) const { return load(s.b[r]); }

    // Each lane's choice of step k as choosePivot makes it: the position in order.
    Mask choices(int k) const
    {
        Mask best = broadcastMask(0);
        Doubles bestSize = size[order[0]];
        for (int i = 1; i <= k; ++i) {
            const Mask larger = size[order[i]] > bestSize;
            best = select(larger, broadcastMask(i), best);
            bestSize = select(larger, size[order[i]], bestSize);
        }
        return best;
    }

    // Step k with the pivot at position best of order, the same for every lane.
    void step(int k, int best)
    {
        // Spelled out rather than std::swap: no library template is instantiated in the AVX2 copy.
        const int p = order[best];
        order[best] = order[k];
        order[k] = p;
        error = select(size[p] < broadcast(gaussPivotLimit), broadcastMask(p + 1), error);
        const Doubles scale = 1.0 / size[p];
        const Complexes pivot = a(p, p);
        inverse[p] = {pivot.re * scale, -pivot.im * scale};

        // Only the column numbers are kept: the entries are read again where they are, since a
        // copy of them would be written and read back in different widths, which stalls.
        std::array<int, maxSize> columns;
        int columnCount = 0;
        for (int j = 0; j < k; ++j) {
            if (any(isNonZero(a(p, order[j]))))
                columns[columnCount++] = order[j];
        }
        const Complexes bp = b(p);
        for (int i = 0; i < k; ++i) {
            const int r = order[i];
            const Complexes entry = a(r, p);
            const Mask rowNonZero = isNonZero(entry);
            if (!any(rowNonZero))
                continue;
            const Complexes factor = multiply(entry, inverse[p]);
            for (int j = 0; j < columnCount; ++j) {
                const int c = columns[j];
                const Complexes pivotRowEntry = a(p, c);
                const Complexes old = a(r, c);
                store(select(rowNonZero & isNonZero(pivotRowEntry),
                             subtract(old, multiply(factor, pivotRowEntry)), old),
                      s.a[r][c]);
            }
            store(select(rowNonZero, subtract(b(r), multiply(factor, bp)), b(r)), s.b[r]);
            size[r] = squaredMagnitude(a(r, r));
        }
    }

    void backSubstitute()
    {
        for (int i = 0; i < N; ++i) {
            const int r = order[i];
            Complexes sum = b(r);
            for (int j = 0; j < i; ++j) {
                const int c = order[j];
                const Complexes entry = a(r, c);
                const Mask nonZero = isNonZero(entry);
                if (any(nonZero))
                    sum = select(nonZero, subtract(sum, multiply(entry, b(c))), sum);
            }
            store(multiply(sum, inverse[r]), s.b[r]);
        }
    }

    // Lane l goes on alone from step k as the single solve; its solution is left in single.b.
    int finishLaneAlone(int l, int k, ComplexSystem& single) const
    {
        single = s.lane(l);
        GaussRun run{single};
        for (int r = 0; r < N; ++r) {
            run.size[r] = size[r][l];
            run.inverse[r] = Complex(inverse[r].re[l], inverse[r].im[l]);
        }
        run.order = order;
        run.error = int(error[l]);
        return finishFrom<N>(run, k);
    }
};

// The choice most of the lanes still on the vector path make (the lanes set in alone have left
// it); of equally many, the one of the earliest lane.
int majorityChoice(const Mask& best, unsigned alone)
{
    int choice = 0;
    int most = 0;
    for (int l = 0; l < gaussLanes; ++l) {
        if (alone & (1u << l))
            continue;
        int count = 0;
        for (int m = 0; m < gaussLanes; ++m)
            count += !(alone & (1u << m)) && best[m] == best[l];
        if (count > most) {
            most = count;
            choice = int(best[l]);
        }
    }
    return choice;
}

// Where the lanes' choices part, the lanes of the most common choice stay together and only the
// others go on alone; a lane that has left the vector path is carried along there without being
// looked at again, and gets its own solution back at the end.
template <int N> std::array<int, gaussLanes> solveLanesOfSize(ComplexSystemLanes& systems)
{
    LaneRun<N> run(systems);
    std::array<int, gaussLanes> errors{};
    unsigned alone = 0;
    double aloneSolution[gaussLanes][N][2]; // {re, im}; only read for the lanes in alone
    for (int k = N - 1; k >= 0; --k) {
        const Mask best = run.choices(k);
        int choice = int(best[0]);
        if (alone != 0 || !allEqual(best)) {
            choice = majorityChoice(best, alone);
            for (int l = 0; l < gaussLanes; ++l) {
                if ((alone & (1u << l)) || best[l] == choice)
                    continue;
                ComplexSystem single;
                errors[l] = run.finishLaneAlone(l, k, single);
                for (int r = 0; r < N; ++r) {
                    aloneSolution[l][r][0] = single.b[r].real();
                    aloneSolution[l][r][1] = single.b[r].imag();
                }
                alone |= 1u << l;
            }
        }
        run.step(k, choice);
    }
    run.backSubstitute();
    for (int l = 0; l < gaussLanes; ++l) {
        if (alone & (1u << l)) {
            for (int r = 0; r < N; ++r)
                systems.b[r].setLane(l, Complex(aloneSolution[l][r][0], aloneSolution[l][r][1]));
        } else {
            errors[l] = int(run.error[l]);
        }
    }
    return errors;
}

std::array<int, gaussLanes> solveLanes(ComplexSystemLanes& systems, int n)
{
    switch (n) {
    case 1:
        return solveLanesOfSize<1>(systems);
    case 2:
        return solveLanesOfSize<2>(systems);
    case 3:
        return solveLanesOfSize<3>(systems);
    case 4:
        return solveLanesOfSize<4>(systems);
    case 5:
        return solveLanesOfSize<5>(systems);
    default:
        return {};
    }
}
