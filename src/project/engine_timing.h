#pragma once

#include "eq/eq_curve.h"

#include <QString>

#include <functional>
#include <vector>

// The hot engines on fixed sample inputs, timed where they run: the benchmarks use them to show
// that the engines keep their speed in a thread that has used QtSql before, and the desktop
// program's measurement mode (CORVANA_MEASURE_ENGINES) times the same work after its normal
// start-up.
namespace engine_timing {

// A ragged horn response of 1000 points, 10 Hz..24 kHz, for the equalizer's fitting.
EqCurve sampleHornCurve();

// One kind of work on fixed inputs. `measure` prepares its inputs, runs the work `runs` times
// on the calling thread and returns the seconds of one run (preparation untimed).
struct Workload {
    QString name;
    std::function<double(int runs)> measure;
};

// The single workloads (engine_timing_crossover.cpp, engine_timing_box.cpp, engine_timing.cpp).
double timeCrossoverRun(int runs);
double timeVentedBox(int runs, bool stepResponse);
double timeRefinement(int runs);

// The crossover run, the vented sweep, the step response and the equalizer refinement.
std::vector<Workload> hotWorkloads();

// Seconds per run of the workload in a fresh thread; with `touchQtSql` that thread first opens an SQLite database through
// QtSql and runs a few queries, as the desktop program does at start.
double timeInFreshThread(const Workload& workload, int runs, bool touchQtSql);
// Opens a scratch SQLite database through QtSql on the calling thread and runs a few queries.
void touchQtSql();

} // namespace engine_timing
