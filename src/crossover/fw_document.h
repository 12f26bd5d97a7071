#pragma once

#include <QRgb>
#include <QString>

#include <array>
#include <optional>

class UserDialogs;

// The figures a crossover was calculated from; written to and read from the file's Main section.
struct TFWBasis {
    float fo = 0.0f; // Hz, upper edge of a band-pass
    float fu = 0.0f; // Hz, the crossover frequency of a high- or low-pass, lower edge of a band-pass
    float Zo = 0.0f; // ohm, impedance at the upper edge of a band-pass (equals Zu otherwise)
    float Zu = 0.0f; // ohm, impedance the filter was calculated for
    float db = 0.0f; // dB, attenuation of the level divider: 0 (none) or negative
    QString Lsp_Name = QStringLiteral("unknown");
    QString Preis = QStringLiteral("0"); // price of the parts as text, set by the realizer
    quint8 Polung = 0;                   // driver polarity: 0 normal, 1 inverted
    int Filterart = -1;       // filter family: 0 Butterworth, 1 Bessel, 2..4 Chebyshev, 5 Linkwitz-Riley
    int Filtertyp = -1;       // 1 high-pass, 2 low-pass, 4 band-pass
    int FilterOrdnungdB = -1; // slope in dB per octave (order × 6)
};

// Part kinds as stored in a cell (file key Bauteil). A cell keeps the raw byte, so a kind this
// version does not know survives loading and saving.
namespace PartKind {
inline constexpr quint8 Empty = 0;
inline constexpr quint8 Driver = 1;
inline constexpr quint8 Resistor = 10;
inline constexpr quint8 AirCoreInductor = 11;
inline constexpr quint8 FilmCapacitor = 12;
inline constexpr quint8 FerriteCoreInductor = 13;
inline constexpr quint8 ElectrolyticCapacitor = 14;
inline constexpr quint8 TPiece = 20;
inline constexpr quint8 Line = 21;
inline constexpr quint8 Corner = 22;
inline constexpr quint8 Junction = 23;
} // namespace PartKind

// Resistors, inductors and capacitors are numbered 1..8 each; both inductor kinds share the
// "L" numbers and both capacitor kinds the "C" numbers, so "L1" may be either kind of coil.
enum class NumberGroup { R = 0, L = 1, C = 2 };
inline constexpr int numbersPerGroup = 8;

std::optional<NumberGroup> numberGroupOf(quint8 kind); // nullopt for drivers, wires and unknown kinds
QString labelPrefix(NumberGroup group);                // "R", "L" or "C"
QString labelPrefixOf(quint8 kind);                    // empty outside the three groups
QString unitTextOf(quint8 kind);                       // "R", "mH", "µF" or empty

// The place of a part in the fixed ladder network of the circuit engine, 0..10.
using NetworkPosition = quint8;

// One cell of the schematic.
struct TFWBauteil {
    static constexpr int maxUnitLength = 10;
    static constexpr int maxLabelLength = 10;
    static constexpr int maxNoteLength = 80;

    quint16 x = 15; // pixels, centre of the cell on the drawing (set when the editor draws)
    quint16 y = 15;
    quint8 kind = PartKind::Empty;
    quint8 number = 0;      // 1..8 within the kind's numbering group; 0 before one is given
    float value = 0.0f;     // ohm, mH or µF by kind
    float value2 = 0.0f;    // inductors: DC resistance in milliohm; carried along for the others
    QString unit{};         // at most maxUnitLength characters
    quint8 orientation = 0; // 0..3 = 0°, 90°, 180°, 270°
    QString label{};        // label prefix + number, rebuilt whenever the cell is drawn
    QString note{};         // at most maxNoteLength characters, usually the article text
    quint8 marking = 0;     // bit 0: marked for deletion; bit 1: already counted in the parts list
    NetworkPosition networkPosition = 0;

    bool isEmpty() const { return kind == PartKind::Empty; }
};

// The schematic grid: 13 columns by 6 rows, addressed from 1 as the file names its cells.
class FWArray {
public:
    static constexpr int columns = 13;
    static constexpr int rows = 6;
    static constexpr int cellPixels = 55; // a cell picture is 55 × 55 pixels

    TFWBauteil& at(int column, int row);
    const TFWBauteil& at(int column, int row) const;

private:
    static int indexOf(int column, int row);
    std::array<TFWBauteil, columns * rows> m_cells;
};

// Measured: the driver's impedance and response measurement files (see measured_driver.h).
enum class DriverModel : quint8 { Resistive = 0, Parametric = 1, Measured = 2 };
// Indexed by DriverModel; the third item is shown in the user's language.
inline constexpr std::array<const char*, 3> driverModelItems = {"R ", "Z", "Measured"};

// One row of the impedance table of the parametric driver model; texts as typed.
struct ImpedancePoint {
    QString frequency; // Hz
    QString impedance; // ohm
};

// The driver model of the simulation. Values stay the texts the user typed (any decimal mark);
// the simulation reads them through NormalizeNumberText.
struct DriverModelSettings {
    static constexpr int tableRows = 3;

    QString R = QStringLiteral("4");  // ohm, resistance of the resistive model
    QString Re = QStringLiteral("4"); // ohm, DC resistance of the voice coil
    QString Qms = QStringLiteral("5");
    QString Zres = QStringLiteral("33"); // ohm, impedance at resonance
    QString fres = QStringLiteral("40"); // Hz
    QString SPL = QStringLiteral("0");   // dB added to the response curve
    DriverModel model = DriverModel::Resistive;
    std::array<ImpedancePoint, tableRows> impedanceTable;

    // The measured model's files: the response (FRD) and the impedance (ZMA) measurement.
    QString frdFile;
    QString zmaFile;
    bool minimumPhase = false; // the FRD's phase computed from its level instead of its own
    // The way in the acoustic sum, for every model: dB added to the response, and the acoustic
    // centre's distance behind the reference plane in mm (a delay of mm / 343 ms). The polarity
    // is the document's Polung.
    QString levelDb = QStringLiteral("0");
    QString offsetMm = QStringLiteral("0");

    // Fills the empty table cells with the defaults of the parametric model: frequencies 500,
    // 10000 and 20000 Hz; impedances Re / 3 (fixed-point, 2 decimals, user's locale), 10 and
    // 20 ohm. Cells holding text are kept; row 1's impedance stays empty when Re is no number.
    void fillImpedanceTableDefaults();
};

// Re / 3 as the table shows it: fixed-point with 2 decimals in the user's locale; empty when
// Re cannot be read.
QString impedanceFromRe(const QString& re);

// The crossover document: design figures, schematic and driver model. There is one of them for
// the whole run; loading a file replaces it.
class FWDocument {
public:
    TFWBasis basis;
    quint8 filterTypeByte = 0; // 1 high-pass, 2 low-pass, 4 band-pass, 0 unset; file key FW-Typ
    FWArray grid;
    DriverModelSettings simu;

    // Bit n - 1 set when number n of the group is in use.
    quint8 numberMask(NumberGroup group) const { return m_numberMasks[static_cast<int>(group)]; }
    // Rebuilds the three masks from the numbers 1..8 of the parts in the grid.
    void rebuildNumberMasks();
    // Takes the lowest free number of the kind's group and marks it used. Kinds outside the
    // three groups always get 1. When all eight are taken, shows "Max. qty. of objects
    // achieved! Type:  " + the label prefix as an error and gives nullopt.
    std::optional<quint8> allocateNumber(quint8 kind, UserDialogs& dialogs);
    // Gives a number back to its group, e.g. when a part is replaced.
    void releaseNumber(quint8 kind, quint8 number);

    // Empties every cell (kind, number, orientation, value, second value and marking become 0)
    // and the number masks, and resets Preis to "0". Each cell keeps its network position, unit
    // and note; the driver model and the other design figures stay.
    void clear();

private:
    std::array<quint8, 3> m_numberMasks{};
};

// Puts a part into a cell without any dialog (SetzeBauteil): kind and orientation as given, the
// unit text of the kind, the lowest free number of its group (a part already in the cell gives
// its number back first), value 0; second value, note and network position stay. Returns the
// number, 0 when the group is full (reported with "Max. qty. of objects achieved!").
quint8 SetzeBauteil(FWDocument& document, int column, int row, quint8 kind, quint8 orientation,
                    UserDialogs& dialogs);

// Colours of the ways 1..6 in the project and the diagram: red, green, blue, teal, orange, olive.
inline constexpr std::array<QRgb, 6> wayColours = {
    qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x00, 0x00, 0xFF),
    qRgb(0x00, 0x80, 0x80), qRgb(0xFF, 0x8C, 0x00), qRgb(0x80, 0x80, 0x00),
};
