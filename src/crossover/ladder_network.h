#pragma once

#include "crossover/complex_gauss.h"

#include <array>
#include <complex>
#include <optional>
#include <span>
#include <utility>

// The circuit engine of the crossover simulation. A crossover is not analysed as a free netlist:
// every part names one of eleven positions of a fixed ladder, driven by a 1 V source through the
// source resistance (position 0):
//
//   source -[0]- 1 -[1]- 2 -[3]- 3 -[5]- 4 -[7]- 5
//                        |       |       |       |
//                       [2]     [4]    [6][10] [8][9]      shunt positions go to ground
//
// Node 4 is the driver node; position 10 is the driver's admittance, given directly. At each
// frequency the positions become complex admittances, the 5 × 5 nodal system is assembled and
// solved by SolveComplexGauss. Everything, matrix included, is held in double: with values from
// 1e-12 to 1e12 side by side it keeps the driver node exact far below what a curve can show, and
// it is the same type on every platform, which an extended type is not.
//
// Units throughout: ohm, henry, farad, hertz, siemens, volt, degrees.

// How R, L and C of a position combine.
enum class PositionForm {
    Series,   // R, L and C in series
    Parallel, // R and L in series, the pair in parallel with C
};

// The quantity argument of LadderNetwork::NetSetValue.
namespace NetQuantity {
inline constexpr int R = 1;
inline constexpr int L = 2;
inline constexpr int C = 3;
} // namespace NetQuantity

// 1 / (R + jωL + 1/(jωC)), expanded to ω²RC²/F + j(ωC − ω³LC²)/F with D = 1 − ω²LC and
// F = D² + (ωRC)²: one real division, and still 0 at f = 0 where 1/(jωC) is not defined.
Complex SeriesRLCAdmittance(double R, double L, double C, double f);
// 1/(R + jωL) + jωC = R/(R² + ω²L²) + j(ωC − ωL/(R² + ω²L²)). f > 0.
Complex ParallelRLCAdmittance(double R, double L, double C, double f);

// Magnitude and phase of a complex value. The phase is arctan(im/re) in degrees, plus 180 when
// re < 0; for re = 0 it is +90 (im > 0), −90 (im < 0) or 0 (zero). It lies in −90..270, the range
// the response curves are drawn in.
std::array<double, 2> PolarForm(Complex value);

// {a, b, c} of y = a·x² + b·x + c through three points {x, y}, solved as a 3 × 3 system (one row
// [x², x, 1] per point, largest |x| first) by SolveComplexGauss. Nothing when the solver reports a
// small pivot: two points at the same x, or x values so small that x² falls below the pivot limit.
std::optional<std::array<double, 3>> FitParabola3(const std::array<std::pair<double, double>, 3>& points);

// The eleven positions and the solved node voltages. Fixed-size: nothing is allocated while
// solving, so one object serves a whole frequency sweep.
class LadderNetwork {
public:
    static constexpr int positionCount = 11; // 0..10
    static constexpr int nodeCount = 5;      // 1..5
    static constexpr int driverNode = 4;
    static constexpr int driverPosition = 10;
    static constexpr double valueError = -9999.0; // NetSetValue's answer to a bad quantity or position

    // The defaults that make a position electrically absent.
    static constexpr double shortR = 0.001, shortL = 1e-12, shortC = 1e12; // series form
    static constexpr double openR = 1e6, openL = 1e-12, openC = 1e-12;     // parallel form

    struct Position {
        PositionForm form = PositionForm::Parallel;
        double R = openR;
        double L = openL;
        double C = openC;
        // The admittance of the last NetSolve, or the one NetSetAdmittance gave; admittanceGiven
        // then tells NetSolve to keep it instead of computing it from R, L and C.
        bool admittanceGiven = false;
        Complex admittance{};
    };

    // 0.01 ohm is the output of a typical amplifier, the response simulation's source.
    explicit LadderNetwork(double sourceResistance = 0.01) { NetInit(sourceResistance); }

    // Every position to the default of its form; position 0 gets R = source resistance, 5 a
    // 0.001 ohm link, 7 and 9 R = 1e6 ohm; the driver admittance (10) becomes 0.
    void NetInit(double sourceResistance);
    // Positions 1..4, the filter, back to their defaults; level divider, equalizers and driver stay.
    void NetResetFilter();
    // Sets R, L or C (quantity 1, 2, 3) of a position 0..10 and returns the value; a position 0..9
    // is computed from its values again from now on (10 is always given directly, so values set
    // there have no effect). Any other quantity or position sets nothing and returns valueError.
    double NetSetValue(int position, int quantity, double value);
    // Gives the admittance G + jB (siemens) of a position 0..10 directly, chiefly the driver at 10;
    // NetSolve keeps it until NetSetValue, NetInit or NetResetFilter touches the position again.
    // Other positions are ignored.
    void NetSetAdmittance(int position, double G, double B);
    // Computes the admittances at f (> 0 Hz), assembles the nodal system and solves it. Returns 0,
    // or the node number of a pivot that was too small (the node voltages are then unreliable).
    // Showing the failure is the caller's business.
    int NetSolve(double f);
    // The nodal system NetSolve solves at f (> 0 Hz), node r + 1 in row r.
    ComplexSystem nodalSystem(double f) const;
    // The voltages of nodes 1..5 at one frequency; index 0 holds node 1.
    using NodeVoltages = std::array<Complex, nodeCount>;
    // A whole sweep: for every point i, the node voltages and the answer that NetSetAdmittance of
    // driverAdmittance[i] at the driver position followed by NetSolve(frequencies[i]) would give,
    // bit for bit. The points are solved gaussLanes at a time side by side (the last group is
    // filled up with its last point), so a sweep costs a fraction of the single solves. The
    // network itself is left as it is. Points beyond the shortest of the four spans are not
    // touched. code chooses the vector code as for SolveComplexGaussLanes; both give the same
    // numbers.
    void NetSweep(std::span<const double> frequencies, std::span<const Complex> driverAdmittance,
                  std::span<NodeVoltages> voltages, std::span<int> errors,
                  GaussLaneCode code = GaussLaneCode::Widest) const;
    // The voltage of node 1..5 from the last NetSolve: {re, im}, or with polar set {magnitude,
    // phase in degrees} as PolarForm gives it. {0, 0} for another node.
    std::array<double, 2> NetNodeVoltage(bool polar, int node) const;
    // The two nodes a position 0..10 joins, {from, to}; 0 is ground, and the source behind
    // position 0 counts as node 0 too. {0, 0} for another position.
    static std::array<int, 2> positionNodes(int position);
    // From the last NetSolve: the voltage across a position 0..10 (from-node minus to-node, with
    // the 1 V source in place of position 0's from-node) and the current through it in that
    // direction, its admittance times the voltage. 0 for another position.
    Complex NetPositionVoltage(int position) const;
    Complex NetPositionCurrent(int position) const;

    const Position& position(int index) const { return m_positions[index]; }
    static PositionForm formOf(int position);

private:
    void resetPosition(int index);
    // Each position's admittance at f: the given one, or computed from R, L and C.
    std::array<Complex, positionCount> admittancesAt(double f) const;

    std::array<Position, positionCount> m_positions;
    std::array<Complex, nodeCount> m_voltages{};
};
