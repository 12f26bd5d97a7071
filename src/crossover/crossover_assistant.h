#pragma once

#include "crossover/filter_calculation.h"
#include "crossover/fw_document.h"

#include <QString>

#include <optional>
#include <utility>

struct AppConfig;
class UserDialogs;

// The crossover assistant without its window: the checks of its pages, the Linkwitz-Riley rule,
// the section builders, the build of a complete crossover from a template, and reading the
// driver's impedance from a simulated curve.

// Filter types by their code in the document (Filtertyp, FW-Typ); templates are named by the
// prefixes "HP", "TP" and "BP".
enum class AssistFilterType { HighPass = 1, LowPass = 2, BandPass = 4 };
// "---", "RC (Z)", "RC (Z) + RLC (fr)".
enum class AssistEqualizer { None = 0, RC = 1, RCandLCR = 2 };

// What the pages hold. Numbers stay the texts as typed (either decimal mark) and are read where
// they are used, with the decimals the assistant reads them with.
struct AssistantInputs {
    AssistFilterType type = AssistFilterType::HighPass;
    int order = 2;          // 1..4
    int family = 0;         // 0..5 as filterFamilies
    QString f1, f2, z1, z2; // Hz and ohm; f2 and z2 are the band-pass's upper edge
    AssistEqualizer equalizer = AssistEqualizer::None;
    QString re, le, fmc, qmc, qec; // ohm, mH, Hz and the two Q of the driver in its enclosure
    bool levelDivider = false;
    QString attenuation = QStringLiteral("-4");         // dB text of the chosen item
    QString inductorResistance = QStringLiteral("100"); // mOhm text
    bool autoPolarity = false;
    int currentWay = 1; // the project's current way (polarity rule)
};

inline constexpr int linkwitzRileyFamily = 5;
// The level divider is calculated for a nominal 5 ohm whatever Z1 is.
inline constexpr double levelDividerImpedance = 5.0;
inline constexpr int defaultInductorResistance = 100; // mOhm, for a field that holds no integer

// Leaving page 1: f1 must be at least 1 Hz, a band-pass's f2 at least f1 (and not negative).
// Leaving page 3: Z1, and for a band-pass Z2, must be numbers. Each fault adds a line
// ("fg/Lower(Hz) invalid,", "f Upper(Hz) invalid,", "Z1 invalid,", "Z2 invalid,"); the lines
// are joined by line breaks. Empty when the page is fine.
QString checkFrequencyPage(const AssistantInputs& in);
QString checkImpedancePage(const AssistantInputs& in);

// Linkwitz-Riley (family 5) allows orders 2 and 4 only. With order 1 or 3 the order becomes 2
// and the message to show is returned: the slope wording when the slope was just changed
// (`slopeChanged`), the family wording when the family was. nullopt when nothing was corrected.
std::optional<QString> linkwitzRileyRule(int family, int& order, bool slopeChanged);

// "HP", "TP" or "BP".
QString assistantTemplatePrefix(AssistFilterType type);
// The template of a type and order: directory + prefix + order + ".fwv" ("…/TP2.fwv"). A
// directory without a trailing "/" gets one.
QString assistantTemplateFile(const QString& directory, AssistFilterType type, int order);
// Where the shipped templates are: the data folder's "templates/".
QString assistantTemplateDirectory();

// The inductor resistance field: its whole number of milliohm; a text that is no whole number
// shows "L default resistor value wrong" (error) and gives 100.
int inductorResistanceOf(const QString& text, UserDialogs& dialogs);

// Section builders. Each moves what the template has at column g to the right and draws its
// parts and wires there through SetzeBauteil, so every part gets its kind's unit text, the next
// free number of its group and value 0. g must leave room: g + 3 (divider), g + 1 (RC) and
// g + 2 (LCR) must lie on the grid.
//
// Level divider at g: columns g and g + 1 move to g + 2 and g + 3; R1 lies in the top line at g,
// R2 stands at (g + 1, 3) between the top line and the rail.
void LevelDividerSection(FWDocument& document, int g, UserDialogs& dialogs);
// Zobel at g: column g moves to g + 1; a resistor over a capacitor from the top line to the
// rail. Returns the numbers the two parts got.
RcEqualizerParts RcSection(FWDocument& document, int g, UserDialogs& dialogs);
// Zobel and resonance branch at g: column g moves to g + 2; the Zobel in column g, the series
// resistor, capacitor and coil of the resonance branch to its right. Returns the numbers of the
// Zobel's parts and of the resonance branch's parts.
std::pair<RcEqualizerParts, LcrEqualizerParts> LcrSection(FWDocument& document, int g, UserDialogs& dialogs);

struct AssistBuild {
    bool built = false;
    bool templateMissing = false;
    int showPage = 0;                   // the page whose field could not be read (1 or 3), else 0
    bool attenuationUnreadable = false; // the attenuation was taken as -1 dB; the field shows "-1"
};

// The build ("Schematic") on the document, everything but the window's part (display choice,
// caption, channel, simulation, change flag):
//  1. the inductor resistance field becomes DefaultInductorResistance (negative → 0);
//  2. Z1 and Z2 (1 decimal; a band-pass's empty Z2 takes Z1's text, other types use Z1), f1 and
//     a band-pass's f2 (0 decimals) must be above 0; what is not is collected under "Input
//     missed data:" (error box) and the build stops. A field that is no number stops it at once
//     with that field's page message, and showPage names its page;
//  3. the document is cleared, keeping its SPL text and model choice;
//  4. the template is read ("Crossover template missing <file> !" when there is none; the
//     document then stays cleared);
//  5. level divider at column 6 (band-pass 8), the equalizer after it, every label rebuilt;
//  6. the values are calculated; a refused or incomplete routine shows "Parameter issue! Please
//     check the inputs." after its own message and the build stops there;
//  7. coils above the configuration's L threshold become ferrite-core, ferrite-core ones below
//     it air-core, capacitors likewise with the C threshold; a value equal to a threshold keeps
//     its kind (the realizer already switches at the threshold);
//  8. polarity (inverted for an even way above 1 with "Auto" and order 2), the design figures,
//     and the resistive driver model's R = Z1 as typed.
// Returns built = false when it stopped; the message was shown.
AssistBuild buildCrossover(FWDocument& document, const AssistantInputs& in, const QString& templateDirectory,
                           const AppConfig& config, UserDialogs& dialogs);
// The same with the template file named directly (the command line's own templates).
AssistBuild buildCrossoverFromTemplate(FWDocument& document, const AssistantInputs& in,
                                       const QString& templateFile, const AppConfig& config,
                                       UserDialogs& dialogs);

// Read Z: the impedance at f on a simulated impedance curve of `count` points (x in Hz,
// ascending; y in ohm). The first point at or above f is interpolated linearly with the point
// before it. nullopt with `problem` (when given) OutOfRange when every point lies below f (or
// there are none), NoPreviousPoint when the point found is the first or shares its frequency
// with the one before.
enum class ReadZProblem { None, OutOfRange, NoPreviousPoint };
std::optional<double> impedanceAt(const float* x, const float* y, int count, double f, ReadZProblem* problem);

// The messages of Read Z: for a curve without points the three lines of id 1325..1327; for a
// problem at f1 (`upperEdge` false) or f2 "Frequency out of range", or the interpolation message
// of that edge. Empty for ReadZProblem::None.
QString readZNoValuesText();
QString readZProblemText(ReadZProblem problem, bool upperEdge);
