// The lane solver, included three times by complex_gauss.cpp: for the x86-64 baseline, for AVX2
// and for AVX-512, each time inside a namespace that defines the vector types Doubles, Mask
// and Complexes with their operators and the helpers broadcast, broadcastMask, select, any,
// lanesTrue, lanesIn, load and store. No include guard, on purpose.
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
    int first; // the run's first lane in s
    Doubles size[N];
    Complexes inverse[N];
    NodeOrder order{};
    Mask error{};

    // The state of another run between two steps, over a copy of its systems.
    LaneRun(const LaneRun& from, ComplexSystemLanes& copy)
        : s(copy), first(from.first), order(from.order), error(from.error)
    {
        for (int r = 0; r < N; ++r) {
            size[r] = from.size[r];
            inverse[r] = from.inverse[r];
        }
    }

    LaneRun(ComplexSystemLanes& systems, int firstLane) : s(systems), first(firstLane)
    {
        for (int r = 0; r < N; ++r) {
            inverse[r] = Complexes{broadcast(0.0), broadcast(0.0)};
            order[r] = r;
            size[r] = squaredMagnitude(a(r, r));
        }
    }

    Complexes a(int r, int c) const { return load(s.a[r][c], first); }
    Complexes b(int r) const { return load(s.b[r], first); }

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
                      s.a[r][c], first);
            }
            store(select(rowNonZero, subtract(b(r), multiply(factor, bp)), b(r)), s.b[r], first);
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
            store(multiply(sum, inverse[r]), s.b[r], first);
        }
    }
};

// The choice most of the active lanes make; of equally many, the one of the earliest lane.
int majorityChoice(const Mask& best, unsigned active)
{
    int choice = 0;
    int most = 0;
    for (int l = 0; l < laneCount; ++l) {
        if (!(active & (1u << l)))
            continue;
        const int count = __builtin_popcount(lanesTrue(best == broadcastMask(best[l])) & active);
        if (count > most) {
            most = count;
            choice = int(best[l]);
        }
    }
    return choice;
}

// Steps k..0 and the back-substitution of run for the active lanes (bits); the others are carried
// along without being looked at. Where the active lanes' choices part, the lanes of the most
// common choice go on here and the others on a copy of the systems, where they may part again;
// their solutions and reports are put into their lanes at the end. Each copy takes at least one
// lane away, so the copies nest at most laneCount deep.
template <int N> void finishLanes(LaneRun<N>& run, int k, unsigned active)
{
    Mask parted = broadcastMask(0);
    Complexes partedSolution[N]{};
    Mask partedError = broadcastMask(0);
    for (; k >= 0; --k) {
        const Mask best = run.choices(k);
        int choice = int(best[__builtin_ctz(active)]);
        if ((lanesTrue(best == broadcastMask(choice)) & active) != active) {
            choice = majorityChoice(best, active);
            const unsigned others = active & ~lanesTrue(best == broadcastMask(choice));
            ComplexSystemLanes copy = run.s;
            LaneRun<N> other(run, copy);
            finishLanes(other, k, others);
            const Mask moved = lanesIn(others);
            for (int r = 0; r < N; ++r)
                partedSolution[r] = select(moved, load(copy.b[r], run.first), partedSolution[r]);
            partedError = select(moved, other.error, partedError);
            parted = parted | moved;
            active &= ~others;
        }
        run.step(k, choice);
    }
    run.backSubstitute();
    if (any(parted)) {
        for (int r = 0; r < N; ++r)
            store(select(parted, partedSolution[r], run.b(r)), run.s.b[r], run.first);
        run.error = select(parted, partedError, run.error);
    }
}

template <int N> std::array<int, gaussLanes> solveLanesOfSize(ComplexSystemLanes& systems)
{
    std::array<int, gaussLanes> errors;
    for (int first = 0; first < gaussLanes; first += laneCount) {
        LaneRun<N> run(systems, first);
        finishLanes(run, N - 1, (1u << laneCount) - 1);
        for (int l = 0; l < laneCount; ++l)
            errors[first + l] = int(run.error[l]);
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
