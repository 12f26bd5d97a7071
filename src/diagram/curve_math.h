#pragma once

#include <QString>

#include <array>
#include <vector>

class DiagramModel;
class UserDialogs;

// The curve mathematics of the diagram's "Tools" dialog: operations that combine and correct the
// curves of channels 1..6. Each checks its input before it changes a channel and reports a failure
// as an error box with an Abort button, its text led by the dialog caption ("Tools: Source=Target"),
// in German when the user interface is German. The dialog window only shows the fields and calls
// these.

enum class CurveOperation {
    None = 0,
    SubtractLinear = 1,
    AddLinear = 2,
    Average = 3,
    AddDb = 4,
    SubtractDb = 5,
    Offset = 11,
    Absolute = 13,
    Normalise = 14,
};

// Which inputs an operation shows (the bits of iopanel: 0 field A, 1 field B, 2 field C, 3 "All
// Channels", 4 list A, 5 list B, 6 list C, 7 list A with multiple selection; a label shows with its
// field or list), their labels and the panel title, in the user's language.
struct CurvePanel {
    int mask = 0;
    QString labelA;
    QString labelB;
    QString labelC;
    QString title;
};
CurvePanel curvePanel(CurveOperation operation);

// The texts page: headline, axis units and channel names.
struct DiagramTexts {
    QString headline;
    QString xUnit;
    QString y1Unit;
    QString y2Unit;
    std::array<QString, 6> names;
};
DiagramTexts readDiagramTexts(const DiagramModel& diagram);
// Stores them back (units and names cut to 100 characters) and repaints.
void writeDiagramTexts(DiagramModel& diagram, const DiagramTexts& texts);

// The digits a click into a channel list writes into its field: the selected entries (1..6) run
// together in list order.
QString channelDigits(const std::vector<int>& selectedEntries);

// The dialog's state and its operations; it lives for the whole run, so the chosen operation and
// "All Channels" persist. Fields A, B and C hold channel numbers and values as typed; numbers are
// read with a decimal comma or point. Where a field names channels of Offset, Absolute or
// Normalise, every digit of it is one channel ("135"), as the multiple selection of its list
// writes them.
class CurveMathematics {
public:
    explicit CurveMathematics(DiagramModel& diagram) : m_diagram(diagram) {}

    static QString caption() { return QStringLiteral("Tools"); }

    CurveOperation selected = CurveOperation::None;
    bool allchannel = false;
    QString fieldA;
    QString fieldB;
    QString fieldC;

    // "Execute": runs the selected operation. False when it reported a failure or was cancelled.
    bool SpeedButtonCalc(UserDialogs& dialogs);

    // C = A + B or A - B point by point on A's grid (B read at A's x, 0 outside B); in dB the levels
    // add as amplitudes, and the dB subtraction takes A from B with a floor of -140 dB.
    bool addSubtract(bool add, bool inDecibels, UserDialogs& dialogs);
    // C = the mean of the channels of field A, on the grid of the first.
    bool average(UserDialogs& dialogs);
    // Adds the value of field C to the channels of field A (or all).
    bool f_offset(UserDialogs& dialogs);
    // Shifts the channels of field A (or all) so that their value at x = field B is field C.
    bool f_absolut(UserDialogs& dialogs);
    // Shifts the channels of field A (or all) to the value of the reference channel (field B) at
    // x = field C; the reference itself stays.
    bool normalise(UserDialogs& dialogs);
    // The sign of the current channel (or of all) turns; runs at once.
    void inverse();

    // The diagram's "Chart+"/"Chart-": the current channel moves by `delta` through the offset.
    bool chartStep(int delta, UserDialogs& dialogs);
    // The measurement-values window's "0": channel `channel` made 0 at x = `xText` through
    // Absolute.
    bool zeroAt(int channel, const QString& xText, UserDialogs& dialogs);

private:
    DiagramModel& m_diagram;

    bool takeTarget(int target, UserDialogs& dialogs);
    void fail(UserDialogs& dialogs, const QString& text) const;
    void inputError(UserDialogs& dialogs, bool englishOnly = false) const;
};
