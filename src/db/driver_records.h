#pragma once

#include <QString>

// The two records in which every module exchanges a loudspeaker driver. Plain values: copying a
// driver copies both records whole. A field of 0 means "not known".
struct THSTyp {
    float fms = 0;         // Hz, free-air resonance fs
    float Qms = 0;         // mechanical Q at fs
    float Qes = 0;         // electrical Q at fs
    float Qts = 0;         // total Q at fs
    float Vas = 0;         // litre, air volume of the suspension compliance
    float Re = 0;          // ohm, voice-coil DC resistance
    float Res = 0;         // ohm, impedance at resonance as the measurement program gives it
    float Le = 0;          // mH, voice-coil inductance
    float Cms = 0;         // mm/N, suspension compliance
    float Mms = 0;         // g, moving mass
    float Rms = 0;         // kg/s, mechanical resistance
    float Xmax = 0;        // mm one way, usable excursion
    float SD = 0;          // cm², effective diaphragm area
    float SPL = 0;         // dB at 1 W / 1 m
    float Nref = 0;        // %, reference efficiency
    float BL = 0;          // T·m, force factor
    float EBP = 0;         // Hz, fs / Qes
    float Power_Sinus = 0; // W, rated continuous power
    float fmc = 0;         // Hz, resonance in the closed test box (carried along, not computed with)
    float qec = 0;         // electrical Q in the closed test box
    float qmc = 0;         // mechanical Q in the closed test box
    float volc = 0;        // volume of the closed test box, as delivered
};

// Frame shapes; the index is stored in WandlerParTyp::Form.
enum class DriverShape : int { None = -1, Round = 0, Rectangle = 1, Other = 2, RectangleRectangle = 3 };

// Type code, frame shape and frame dimensions. The dimensions are decimal texts in mm, at most
// dimensionLength characters ("0" for a value the database does not have).
struct WandlerParTyp {
    static constexpr int dimensionLength = 10;

    QString A = QStringLiteral("0"); // cut-out Ø, or inner width (RECTANGLE-RECTANGLE)
    QString B = QStringLiteral("0"); // outer Ø (ROUND) or outer width
    QString C = QStringLiteral("0"); // mounting depth
    QString D = QStringLiteral("0"); // outer height (RECTANGLE, OTHER, RECTANGLE-RECTANGLE)
    QString E = QStringLiteral("0"); // inner height (RECTANGLE-RECTANGLE)
    QString Typ;                     // type code, e.g. "WOOFER300"
    int Form = static_cast<int>(DriverShape::None);

    // Stores a dimension text cut to its first dimensionLength characters.
    static QString dimension(const QString& text) { return text.left(dimensionLength); }
};

// The shape index of a shape word (compared after FoldUmlautsUpper); -1 for anything else.
int shapeIndexFromWord(const QString& word);
// The shape word of an index; empty for -1.
QString shapeWord(int index);

// Driver families: the first two letters of the type code, upper-cased.
QString driverFamily(const QString& typeCode);
// Families a record may be saved with: TW, DM, MI, WO, CO, RA, AI.
bool isKnownDriverFamily(const QString& typeCode);

// The help text of the type codes, as the driver database shows it.
QString driverTypeHelpText();
