#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The curve records of the response diagram. Every module writes its curves straight into
// these fixed records and then asks the diagram to show them.

inline constexpr int maxCurvePoints = 32768;
inline constexpr int shortTextLength = 100; // channel names and unit texts are cut to this

using tdataxy = std::array<float, maxCurvePoints>;

// Colours are kept as the program stores them everywhere: blue·65536 + green·256 + red.
constexpr std::int32_t bgrColor(int red, int green, int blue)
{
    return blue * 65536 + green * 256 + red;
}

// One curve channel.
struct tdata {
    tdataxy DATAx{}; // ascending; Hz for every curve of this program
    tdataxy DATAy{};
    std::uint32_t DATAxCount = 0; // valid points, 0 = empty
    std::int32_t DATACOLOR = 0;
    std::uint8_t DATAPENSTYLE = 0; // 0 solid .. 8 alternate; channels use 0
    std::uint8_t DATAPENwidth = 1; // pixels
    std::uint8_t DATAMODE = 1;     // y axis: 1 left, 2 right
    QString DATASHORTTXT;          // legend name, at most shortTextLength characters
    bool DATAVISIBLE = false;
    std::uint8_t DATATAG = 0;
    float DATADUMMY = 0.0f;
    QString dataeinheit; // unit text, at most shortTextLength characters

    void setShortText(const QString& text) { DATASHORTTXT = text.left(shortTextLength); }
};

// One axis of the diagram.
struct tachse {
    float MIN = 0.0f;
    float MAX = 100.0f;
    std::uint8_t Lines = 10; // grid divisions (y: 1..20) or decades of a logarithmic x axis (1..4)
    bool LOGMODE = false;
    QString INFO; // unit text
    bool ACHSEOFF = false;
    std::int32_t TXTCOLOR = 0;
    float Amax = 32767.0f; // the axis may not be set beyond these
    float AMin = -32767.0f;
    float StdMin = 0.0f;
    float StdMax = 100.0f;
    bool LineMode = false;
};

// A scratch copy of one channel, used by the cursors and by smoothing.
struct TMessdatentyp {
    tdataxy x{};
    tdataxy y{};
    std::uint32_t eintraege = 0;
    std::uint8_t tag = 0;
    QString XYGrafikText;
};

// Linear interpolation in a curve. Mode 0 gives y at x = v, mode 1 the x at which the curve
// reaches y = v. GetyValuexTDATA gives 99999.0 where the curve has no value (v below 0 in mode
// 0, or beyond the last point); GetyValuex gives 0 there. Fewer than two points give 0.
inline constexpr double noCurveValue = 99999.0;
double GetyValuexTDATA(const tdata& channel, int mode, double v);
double GetyValuex(const TMessdatentyp& scratch, int mode, double v);
