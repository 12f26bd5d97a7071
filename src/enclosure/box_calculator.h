#pragma once

#include "enclosure/calculator_fields.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

struct AppConfig;
class UserDialogs;

// The pages of the calculator. The index is also the enclosure type handed to the project.
enum class BoxPage : int { Sealed = 0, Vented = 1, Radiator = 2, TransmissionLine = 3 };

// The driver fields the parameter check reads, in the order it reads them.
enum class DriverField : int { Qts, Vas, fs, Qes, Qms, Sd, Xmax, Re, Power, Le };
inline constexpr int driverFieldCount = 10;

// How the window paints a driver field: its normal window colour, red for a value that is not
// above 0 (or cannot be read), yellow for such an Xmax and for the values "2 driver parallel"
// halved.
enum class FieldMark { Normal, Red, Yellow };

// Result of the parameter check. Only `fatal` stops a calculation; `warning` means that Qes
// or Qms is unusable.
struct ParameterCheck {
    bool warning = false;
    bool fatal = false;
    std::array<FieldMark, driverFieldCount> marks{};

    FieldMark mark(DriverField field) const { return marks[static_cast<int>(field)]; }
};

// The simulation that follows each successful sealed, vented or radiator calculation
// (`GehSimulation`): it runs the page's model for the view `cbSimulationR` into the diagram
// channel `cbxyKanalRE` and reads everything else from the state's fields. It returns false
// when a check stopped the run (its message was shown). Empty: no simulation (command line).
using BoxSimulationRun =
    std::function<bool(BoxPage page, EnclosureCalculatorState& state, UserDialogs& dialogs)>;

// Unrounded results of the calculations, for callers that want the numbers rather than the
// field texts (the command line). The fields hold the same values formatted as the window
// shows them.
struct SealedResult {
    float volume = 0;    // l, gross volume ("Volume with damping")
    float netVolume = 0; // l
    float fr = 0;        // Hz
    float qtc = 0;
};

struct VentedResult {
    float vb = 0;                // l
    float fb = 0;                // Hz, port tuning
    float fu = 0;                // Hz, lower -3 dB point
    float portArea = 0;          // cm²
    float portLength = 0;        // cm
    std::optional<float> ripple; // dB, only for a volume the user entered
};

struct LineResult {
    float outerWidth = 0;  // cm, enclosure width outside
    float innerWidth = 0;  // cm
    float areaExit = 0;    // cm², line area at the exit (= Sd)
    float areaDriver = 0;  // cm², line area behind the driver
    float depthExit = 0;   // cm
    float depthDriver = 0; // cm
    float boxDepth = 0;    // cm, two line depths and three panels
    float lineLength = 0;  // m
};

// What the driver database hands over for a passive radiator: the value-editor rows as texts,
// the record's name and frame.
struct RadiatorTakeOver {
    QString name;
    QString fs;  // Hz
    QString Mms; // g
    QString Qms;
    QString SD;                                    // cm²
    QString Xmax;                                  // mm
    QString innerDimension, outerDimension, depth; // mm, texts
    int shapeIndex = -1;
};

// The enclosure calculator's operations on its fields. The window owns the state and shows
// the results; everything it tells or asks the user goes through `dialogs`. Failures are
// reported with their message and leave the fields as they were at that step.
class BoxCalculator {
public:
    BoxCalculator(EnclosureCalculatorState& state, UserDialogs& dialogs, BoxSimulationRun simulate = {});

    EnclosureCalculatorState& state() { return m_state; }

    // Start values of a new window from the settings, and the settings written back at exit.
    void applySettings(const AppConfig& config);
    void storeSettings(AppConfig& config) const;

    // Fills the working copy and the driver fields from a driver record (the part of `Reload`
    // after the database has found the record).
    void Reload(const LSPtyp& record);

    // Reads the driver fields into `CalculatorDriver.THS` and marks them.
    ParameterCheck SetTHSParameter();
    const ParameterCheck& lastCheck() const { return m_check; }

    // Runs the calculation of a page.
    void CalcGeh(BoxPage page);
    std::optional<SealedResult> CalcGeschlossen();
    std::optional<VentedResult> CalcBassreflex();
    // False when a check stopped it or a simulation run failed.
    bool CalcPassiv();
    std::optional<LineResult> CalcTransmission();
    // The calculator button of the enclosure width: outside width from the driver width and the
    // panel thickness. False when it showed a message.
    bool calculateEnclosureWidth();

    // The Qts adjustment: runs when the check box is clicked (`byUser`) or Re changes. True
    // when Qts was adjusted.
    bool CheckBoxQtsKorrekturClick(bool byUser);
    // A changed `Editre`.
    void EditreChange();
    // "Rg" menu: asks for the stored Rg; the answer goes into `storedRg` and `EditRl`.
    bool askDefaultRg(QString& storedRg);
    // "2 driver parallel": Vas and Re halved; the window paints both fields yellow.
    void zweiTreiberParallel();

    // Vented page: a new port shape (0 round, 1 square, 2 area) and the "Input volume" button.
    void selectPortShape(int shape);
    void toggleInputVolume();

    // Transmission line: the factors shown on activation (false when one cannot be shown), the
    // "Default" button, and a valid edit of a factor field stored into the state and settings.
    bool showLineFactors();
    void setLineDefaults();
    void storeLineFactors(AppConfig& config);

    // Radiator page: "From driver DB" (false when no driver is active), the take-over of a
    // radiator, and the way "From project" looks at.
    bool prepareRadiatorFromDatabase();
    void DatenUebernahmePassiv(const RadiatorTakeOver& radiator, LSPtyp* currentWay);
    // The first way 1..5 whose type code is RADIATOR; 0 when there is none.
    static int findRadiatorWay(const std::array<LSPtyp, 6>& ways);

    // "to Project": the page's volume into the current way. True when the way was changed
    // (the project is then marked changed).
    bool acTransfer2ProjExecute(BoxPage page, LSPtyp& currentWay);

    // "Assistent": true when the user agreed to remove the enclosure.
    bool confirmAssistant();

private:
    std::optional<double> dampingPercent();
    float qtsCorrectionResistance() const;
    bool simulate(BoxPage page);
    std::optional<double> ventedPortArea();
    void describeVentedBox(double area, double vb);
    bool readLineFactors();

    EnclosureCalculatorState& m_state;
    UserDialogs& m_dialogs;
    BoxSimulationRun m_simulate;
    ParameterCheck m_check;
};

// Text of a number as the window shows it: fixed point with `decimals` in the user's locale.
QString boxFieldText(double value, int decimals);
// The value of a text rounded to `decimals` (decimal comma or point), as the calculator reads
// its fields.
std::optional<double> boxFieldValue(const QString& text, int decimals);
