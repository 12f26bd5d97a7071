#pragma once

#include "crossover/filter_design.h"
#include "crossover/fw_document.h"

#include <QString>

#include <optional>
#include <vector>

class UserDialogs;

// One part value a calculation put into the grid.
struct PartWrite {
    int column = 0;
    int row = 0;
    QString label;
    quint8 kind = PartKind::Empty; // the cell's kind, e.g. a ferrite-core coil labelled "L1"
    float value = 0.0f;
    float value2 = 0.0f;
    QString unit; // unit of value: "ohm", "mH" or "µF"
    NetworkPosition position = 0;
};

enum class CalcResult {
    Done,          // every value was computed and handed on (a label found nowhere is no failure)
    Refused,       // an input check failed: the error box was shown and nothing was written
    ValuesSkipped, // a value could not be computed: its message was shown, its part kept its value
};

// The numbers the section builder gave the parts of an equalizer section; the routines write
// into the cells labelled with them ("R" + resistor, ...).
struct RcEqualizerParts {
    int resistor = 0;
    int capacitor = 0;
};
struct LcrEqualizerParts {
    int inductor = 0;
    int capacitor = 0;
    int resistor = 0;
};

// Computes the part values of a crossover and writes them into a grid that already holds the
// parts, labelled as the templates and section builders label them: each value goes into the
// cell whose label matches, together with its network position. The routines take frequencies
// in Hz, impedances and resistances in ohm, inductances in mH and attenuations in dB, and write
// mH, µF and ohm. Every routine checks its inputs first; a failed check shows the error box and
// writes nothing.
class FilterCalculator {
public:
    explicit FilterCalculator(UserDialogs& dialogs);

    // Loads the coefficient tables of family 0..5 (filterFamilies); any other index loads
    // Butterworth, which is also what a new calculator starts with.
    void SelectFilterFamily(int index);
    // The loaded tables for ladder position 1..4 and order 1..4; 0 outside.
    float inductorCoefficient(int position, int order) const;
    float capacitorCoefficient(int position, int order) const;

    // Milliohm, written as second value into every part the routines set; the simulation takes
    // it as the DC resistance of the inductors.
    int DefaultInductorResistance() const { return m_defaultInductorResistance; }
    void setDefaultInductorResistance(int milliohm) { m_defaultInductorResistance = milliohm; }

    // Writes value, DefaultInductorResistance and position into every cell of the grid whose
    // label (label prefix of its kind + its number) equals `label`. Without a label, the label is
    // the kind's prefix + the next number of its counter: the inductor counter for inductor
    // kinds, the capacitor counter for capacitor kinds, 0 for any other kind. Returns the cells
    // written, in grid order, row by row; a label found nowhere changes nothing.
    std::vector<PartWrite> SetValueByLabel(quint8 kind, const std::optional<QString>& label,
                                           NetworkPosition position, FWArray& grid, float value);

    // Ladders of order 1..4 at the crossover frequency f in Hz for the impedance z in ohm: the
    // series elements at odd positions (L1, L2 for the low-pass; C1, C2 for the high-pass), the
    // shunt elements at even ones; position h goes to network position h.
    CalcResult CalcLowPass(int order, FWArray& grid, double f, double z);
    CalcResult CalcHighPass(int order, FWArray& grid, double f, double z);
    // Band-pass from the lower edge (fLower, zLower) to the upper edge (fUpper, zUpper): a
    // capacitor and an inductor per position, capacitor first (C1, L1 at position 1, C2, L2 at
    // 2, ...). Orders above 4 are refused without a message; callers offer 1..4 only.
    CalcResult CalcBandPass(int order, FWArray& grid, double fUpper, double fLower, double zUpper,
                            double zLower);
    // L-pad for the attenuation in dB (negative) at the impedance z: R1 at position 5, R2 at 6.
    CalcResult CalcLevelDivider(FWArray& grid, double z, double attenuationDb);
    // Zobel: R = re at position 7, C = leMh / re² at position 8.
    CalcResult CalcImpedanceRC(FWArray& grid, double leMh, double re, RcEqualizerParts parts);
    // The Zobel, then the series L, C and R of the resonance equalizer, all at position 9.
    CalcResult CalcResonanceLCR(FWArray& grid, double fmc, double qmc, double qec, double leMh, double re,
                                RcEqualizerParts rcParts, LcrEqualizerParts lcrParts);

    // Every cell the last routine wrote, in the order it wrote them.
    const std::vector<PartWrite>& writes() const { return m_writes; }

private:
    struct PlannedValue {
        quint8 kind;
        std::optional<QString> label; // none: the kind's next counter label
        NetworkPosition position;
        double value;
    };

    void startRoutine();
    CalcResult refuse(const QString& message); // shows the error box
    // Writes the values in order when all of them can be stored; refuses with `message` otherwise.
    CalcResult writeAll(FWArray& grid, const std::vector<PlannedValue>& values, const QString& message);
    // Writes one value, or reports `failure` and skips it when the value cannot be stored.
    bool writeOrReport(FWArray& grid, const PlannedValue& value, const QString& failure);
    bool writeZobel(FWArray& grid, double leMh, double re, RcEqualizerParts parts);
    CalcResult ladder(int order, FWArray& grid, bool highPass, double f, double z, const QString& message);

    UserDialogs& m_dialogs;
    LadderCoefficients m_inductorTable{};
    LadderCoefficients m_capacitorTable{};
    int m_defaultInductorResistance = 100;
    int m_inductorLabels = 0;
    int m_capacitorLabels = 0;
    std::vector<PartWrite> m_writes;
};
