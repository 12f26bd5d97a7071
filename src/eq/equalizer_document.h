#pragma once

#include "eq/biquad.h"
#include "eq/eq_curve.h"
#include "eq/eq_fitting.h"
#include "eq/eq_setup.h"
#include "shell/text_catalog.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DiagramModel;
class UserDialogs;

// The equalizer's document: the band set, the working curve (the measurement with the active
// bands applied so far) and the operations of the equalizer window, which draw into the
// diagram: channel 5 the imported measurement ("Akustra Import"), channel 1 the equalised
// curve ("Result"), channel 6 the target line ("Target").
class EqualizerDocument {
public:
    // Fetches the measurement of a measurement-program channel (1..6); nothing on failure.
    using Importer = std::function<std::optional<EqCurve>(int channel)>;

    explicit EqualizerDocument(DiagramModel& diagram);

    void setImporter(Importer importer) { m_importer = std::move(importer); }

    TEQSetup& setup() { return m_setup; }
    const TEQSetup& setup() const { return m_setup; }
    const EqCurve& workingCurve() const { return m_working; }
    // The last measurement imported, as it came.
    const EqCurve& importedCurve() const { return m_imported; }
    // The response of the last band simulated.
    const BandResponse& lastResponse() const { return m_lastResponse; }

    // The window's controls the operations read.
    int xyChannel = 1;
    bool autoRange = true;
    QString rangeStart = QStringLiteral("100");
    QString rangeStop = QStringLiteral("20000");
    int targetOffsetSlider = 0; // -50..50, tenths of dB
    bool targetOffsetEnabled = false;
    bool setEqOn = false;        // the DCX transfer's "Set EQ On"
    std::optional<int> selected; // list position 0..8
    bool modified = false;

    // "Import" / "Show measurement with EQ": import, target from the measurement, every active
    // band applied in order. False when the import failed (message shown).
    bool showWithEq(UserDialogs& dialogs);
    // "Import + EQ Auto": the automatic fitting. Returns the last pass result, 0 when no EQ
    // could be calculated (message shown) or the import or the range fields failed.
    int autoFit(UserDialogs& dialogs);
    // "Set EQ via chart + Cursor 1/2": the selected band from the two placed cursor positions.
    bool setBandFromCursors(std::optional<double> cursor1, std::optional<double> cursor2,
                            UserDialogs& dialogs);
    // "EQ x" and "EQ All" (asks first); clearAllBands without asking (first activation).
    void clearSelectedBand(UserDialogs& dialogs);
    void clearAll(UserDialogs& dialogs);
    void clearAllBands();
    // The target offset slider: the target line moved by position/10 dB.
    void moveTargetOffset(int position);

    // The refinement after an automatic fit: fo, Q and Vu of the bands found, fitted by least
    // squares against the target and applied to the imported measurement. Kept only when the
    // equalised curve comes closer to the target than the fitting's own.
    struct Refinement {
        bool accepted = false;
        double rmsFit = 0;     // RMS deviation after the fitting
        double rmsRefined = 0; // after the refined bands (as measured, not as modelled)
    };
    Refinement refine(UserDialogs& dialogs);

    // RMS deviation from the target over fmin..fmax of the imported and the working curve.
    RmsPair rms() const;

    // What an edit of the window changes: the band set and the two curves. restore() puts a
    // snapshot back and, when its curves differ from the present ones, draws them again into
    // channels 5 (measurement), 1 (result) and 6 (target line), as the edit that made them did.
    struct Snapshot {
        TEQSetup setup;
        EqCurve imported;
        EqCurve working;
        BandResponse lastResponse;
        bool targetOffsetEnabled = false;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& snapshot);
    // The band set and the curves are the same (the selection and the controls are not compared).
    static bool sameContent(const Snapshot& a, const Snapshot& b);

    QStringList bandList() const;
    // Slider positions showing a band: tenths of dB (-150..150) and of Q (1..100).
    static int gainSliderPosition(const TEQBand& band);
    static int qSliderPosition(const TEQBand& band);

    // Loads an equalizer file; an empty name asks for one first. Selects band 1.
    bool FileRead(const QString& fileName, UserDialogs& dialogs, const QString& folder = QString());
    // Asks for a name (default extension .eqs) and writes the file.
    bool FileSave(UserDialogs& dialogs, const QString& folder);
    bool saveTo(const QString& fileName, UserDialogs& dialogs);

private:
    std::optional<EqCurve> import(UserDialogs& dialogs, const TextDef& failed1, const TextDef& failed2);
    void showImport();
    void showResult();
    void drawTargetLine(int fmin, int fmax, float level, bool wide);
    void tick(UserDialogs& dialogs);

    DiagramModel& m_diagram;
    Importer m_importer;
    TEQSetup m_setup;
    EqCurve m_imported;
    EqCurve m_working;
    BandResponse m_lastResponse;
};
