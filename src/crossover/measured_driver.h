#pragma once

#include "crossover/minimum_phase.h"

#include <QString>

#include <complex>
#include <optional>
#include <vector>

class FWDocument;
class UserDialogs;
struct CurveData;

// The measured driver model: the driver position of the ladder takes 1/Z(f) from the driver's
// impedance measurement (ZMA), and the sound at each frequency is the driver-node voltage times
// the complex response of its frequency response measurement (FRD).
//
// Both curves are interpolated between their points on a logarithmic frequency axis: the level
// (dB; an impedance as 20·lg|Z|) and the unwrapped phase each linearly in ln f, then put together
// as a complex value. A curve gives nothing outside its first and last frequency: the measured
// model's curves end where a measurement ends, nothing is extrapolated.

// A complex curve measured at discrete frequencies.
class MeasuredCurve {
public:
    MeasuredCurve() = default;
    // Frequencies in Hz (strictly increasing; points at 0 Hz or below are left out), levels in dB
    // and phases in degrees, one per frequency.
    MeasuredCurve(std::span<const double> frequencies, std::span<const double> levelDb,
                  std::span<const double> phaseDeg);

    // The value at f, or nothing when f lies outside the measured range or the curve has fewer
    // than two points.
    std::optional<std::complex<double>> at(double f) const;
    bool covers(double f) const { return m_logF.size() >= 2 && f >= m_lowest && f <= m_highest; }
    double lowest() const { return m_lowest; }
    double highest() const { return m_highest; }
    std::size_t size() const { return m_logF.size(); }

private:
    std::vector<double> m_logF;
    std::vector<double> m_db;
    std::vector<double> m_phase; // radians, unwrapped
    double m_lowest = 0, m_highest = 0; // Hz, the first and the last point as given
};

// How the measured phase of the FRD is used.
struct MeasuredPhaseOptions {
    // The phase computed from the level (see minimum_phase.h) instead of the file's; an FRD without
    // a phase column always gets it.
    bool minimumPhase = false;
    MinimumPhaseTails tails;
    // The measured phase with its excess delay over the minimum phase taken out (fitted over the
    // file's range within 200 Hz..10 kHz); ignored with minimumPhase.
    bool removeExcessDelay = false;
};

struct MeasuredDriver {
    MeasuredCurve impedance; // ohm as dB re 1 ohm, phase of Z
    MeasuredCurve response;  // the FRD
    double excessDelay = 0;  // seconds taken out of the FRD phase, when asked

    // 1/Z(f), nothing outside the ZMA's range.
    std::optional<std::complex<double>> admittance(double f) const;
    // The FRD's complex response at f, nothing outside its range.
    std::optional<std::complex<double>> acoustic(double f) const { return response.at(f); }
    // Whether both measurements reach f.
    bool covers(double f) const { return impedance.covers(f) && response.covers(f); }
};

// The model from the two curves. An impedance with a point of 0 ohm or less, or a curve of fewer
// than two points above 0 Hz, gives nothing and the reason in *problem (user's language). A ZMA
// without phase gets the minimum phase of its magnitude (a passive impedance is minimum-phase).
std::optional<MeasuredDriver> measuredDriverFromCurves(const CurveData& frd, const CurveData& zma,
                                                       const MeasuredPhaseOptions& options = {},
                                                       QString* problem = nullptr);

// Reads both files and builds the model; every failure is reported with the error box naming the
// file, and gives nothing.
std::optional<MeasuredDriver> loadMeasuredDriver(const QString& frdPath, const QString& zmaPath,
                                                 const MeasuredPhaseOptions& options, UserDialogs& dialogs);

// The measured files of a project way: its measurement file when that is a response file (any
// extension but .zma) and the impedance file of the same name with the extension .zma (or .ZMA)
// in the same folder. Nothing unless both exist.
struct MeasuredFiles {
    QString frd;
    QString zma;
};
std::optional<MeasuredFiles> wayMeasuredFiles(const QString& measurementFile);

// A way's crossover simulated with the way's measured files: when wayMeasuredFiles finds both, the
// document's driver model becomes the measured one with them (true); otherwise it stays (false).
bool useWayMeasurements(FWDocument& document, const QString& measurementFile);
