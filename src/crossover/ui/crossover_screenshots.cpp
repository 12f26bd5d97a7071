/*
 * Produces PNG pictures of the crossover editor, its diagram and the assistant by filling them
 * with sample content and grabbing the windows. takeCrossoverScreenshots clears the editor, draws
 * the sample low-pass with drawSampleLowPass, and grabs the editor and the diagram after
 * simulating. It then switches the driver to the measured model, fed by files that
 * writeSampleMeasurements creates in a temporary folder. After the second pair of grabs it
 * restores the resistive driver. Every grab follows settle(), so pending events are processed
 * first, and only files that saved are returned.
 */
#include "crossover/ui/crossover_screenshots.h"

#include "crossover/ui/crossover_assistant_window.h"
#include "crossover/ui/crossover_window.h"
#include "diagram/curve_file.h"
#include "diagram/ui/diagram_window.h"
#include "shell/scripted_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QPixmap>
#include <QTemporaryDir>

#include <cmath>
#include <complex>
#include <numbers>

namespace {

// Runs a few rounds of event processing so layouts and repaints are done before a window is
// grabbed.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// One grid cell of the sample: its column and row, the part kind and orientation passed to
// SetzeBauteil, and the values and network position copied into the cell; wires leave them at
// zero.
struct Piece {
    int column, row;
    quint8 kind;
    quint8 orientation;
    float value = 0, value2 = 0;
    NetworkPosition position = 0;
};

// A woofer's measurements as the measured model reads them: its response (a 2nd-order roll-off at
// 55 Hz and a 2nd-order one at 3.5 kHz, 88 dB) and its impedance (Re 6.2 ohm, resonance at 45 Hz,
// 0.6 mH), 1/24 octave from 20 Hz to 20 kHz.
void writeSampleMeasurements(const QString& frdFile, const QString& zmaFile)
{
    CurveData frd, zma;
    // Steps by a factor of 2^(1/24) from 20 Hz up to 20 kHz, about 240 points.
    for (double f = 20.0; f <= 20000.0; f *= std::pow(2.0, 1.0 / 24)) {
        // jω normalized to the 55 Hz and 3.5 kHz corners.
        const std::complex<double> s(0, f / 55.0), p(0, f / 3500.0);
        // A second-order high-pass times a second-order low-pass, with 1.2 and 1.3 as the damping
        // terms, scaled to the stated level.
        const auto h = 25118.9 * s * s / (s * s + 1.2 * s + 1.0) / (p * p + 1.3 * p + 1.0);
        const double w = 2 * std::numbers::pi * f, Lces = 38.0 / (2 * std::numbers::pi * 45 * 3.2);
        // Cmes is chosen so that Cmes and Lces resonate at exactly 45 Hz.
        const double Cmes = 1.0 / (std::pow(2 * std::numbers::pi * 45, 2) * Lces);
        // Re plus jωLe in series with a parallel tank of 38 ohm, Cmes and Lces. At 45 Hz the
        // tank's reactance cancels, so |z| peaks near 6.2 + 38 ohm.
        const std::complex<double> z =
            6.2 + std::complex<double>(0, w * 0.6e-3) + 1.0 / std::complex<double>(1.0 / 38.0, w * Cmes - 1.0 / (w * Lces));
        frd.x.push_back(f);
        // Magnitude in dB, phase in degrees.
        frd.y.push_back(20 * std::log10(std::abs(h)));
        frd.phase.push_back(std::arg(h) * 180 / std::numbers::pi);
        zma.x.push_back(f);
        zma.y.push_back(std::abs(z));
        zma.phase.push_back(std::arg(z) * 180 / std::numbers::pi);
    }
    // Both files are written with a ScriptedDialogs object as the dialogs.
    ScriptedDialogs quiet;
    writeCurveFile(frdFile, frd, CurveFileKind::Frd, quiet);
    writeCurveFile(zmaFile, zma, CurveFileKind::Zma, quiet);
}

} // namespace

void drawSampleLowPass(CrossoverWindow& window)
{
    CrossoverEditor& editor = window.editor();
    const std::vector<Piece> pieces = {
        {1, 1, PartKind::Line, 0},           {2, 1, PartKind::Line, 0},
        {3, 1, PartKind::AirCoreInductor, 0, 0.82f, 250.0f, 1},
        {4, 1, PartKind::TPiece, 0},         {5, 1, PartKind::Line, 0},
        {6, 1, PartKind::Line, 0},           {7, 1, PartKind::Corner, 0},
        {4, 2, PartKind::FilmCapacitor, 1, 10.0f, 0, 2},
        {4, 3, PartKind::Line, 1},           {4, 4, PartKind::Line, 1},
        {4, 5, PartKind::Line, 1},           {7, 2, PartKind::Line, 1},
        {7, 3, PartKind::Driver, 1},         {7, 4, PartKind::Line, 1},
        {7, 5, PartKind::Line, 1},           {1, 6, PartKind::Line, 0},
        {2, 6, PartKind::Line, 0},           {3, 6, PartKind::Line, 0},
        {4, 6, PartKind::TPiece, 2},         {5, 6, PartKind::Line, 0},
        {6, 6, PartKind::Line, 0},           {7, 6, PartKind::Corner, 1},
    };
    // All parts and figures go in as one edit. Filtertyp 2 and 12 dB are what presetFromDocument
    // later reads as a second-order woofer.
    editor.edit(QStringLiteral("Sample low-pass"), [&](FWDocument& d) {
        for (const Piece& p : pieces) {
            editor.SetzeBauteil(CellRef{p.column, p.row}, p.kind, p.orientation);
            // The cell is fetched after SetzeBauteil has placed the part, so the values land on
            // that part.
            TFWBauteil& cell = d.grid.at(p.column, p.row);
            cell.value = p.value;
            cell.value2 = p.value2;
            cell.networkPosition = p.position;
        }
        d.basis.Lsp_Name = QStringLiteral("Example woofer 6.5");
        d.basis.fu = 2000;
        d.basis.Zu = 8;
        d.basis.Filterart = 0;
        d.basis.Filtertyp = 2;
        d.basis.FilterOrdnungdB = 12;
        d.filterTypeByte = 2;
        d.simu.model = DriverModel::Resistive;
        d.simu.R = QStringLiteral("8");
        d.simu.SPL = QStringLiteral("88");
        editor.ZeigeBauteile();
    });
    // Selects the inductor's cell.
    editor.setSelectedCell(CellRef{3, 1});
}

QStringList takeCrossoverScreenshots(CrossoverWindow& window, DiagramWindow& diagram, const QString& folder,
                                     const QString& suffix)
{
    QStringList written;
    window.resize(1180, 640);
    bringWindowUp(&window, true);
    window.editor().acNewExecute(); // an empty drawing and empty diagram channels
    drawSampleLowPass(window);
    window.StartSimu();
    settle();
    const QString editorFile = folder + QStringLiteral("/crossover_editor") + suffix + QStringLiteral(".png");
    if (window.grab().save(editorFile, "PNG"))
        written << editorFile;
    bringWindowUp(&diagram, true);
    settle();
    const QString diagramFile = folder + QStringLiteral("/crossover_diagram") + suffix + QStringLiteral(".png");
    if (diagram.grab().save(diagramFile, "PNG"))
        written << diagramFile;

    // The same low-pass on the woofer's measurements, 20 mm behind the reference plane.
    QTemporaryDir scratch;
    const QString frd = scratch.filePath(QStringLiteral("woofer.frd"));
    const QString zma = scratch.filePath(QStringLiteral("woofer.zma"));
    writeSampleMeasurements(frd, zma);
    // Kept so the resistive driver can be put back at the end.
    const DriverModelSettings resistive = window.document().simu;
    DriverModelSettings measured = resistive;
    measured.model = DriverModel::Measured;
    measured.frdFile = frd;
    measured.zmaFile = zma;
    measured.offsetMm = QStringLiteral("20");
    window.editor().setDriverModel(measured);
    bringWindowUp(&window, true);
    window.StartSimu();
    settle();
    const QString measuredFile = folder + QStringLiteral("/crossover_measured") + suffix + QStringLiteral(".png");
    if (window.grab().save(measuredFile, "PNG"))
        written << measuredFile;
    bringWindowUp(&diagram, true);
    settle();
    const QString measuredDiagram =
        folder + QStringLiteral("/crossover_measured_diagram") + suffix + QStringLiteral(".png");
    if (diagram.grab().save(measuredDiagram, "PNG"))
        written << measuredDiagram;
    // The measurement files go with the scratch folder: later pictures use the resistive driver.
    window.editor().setDriverModel(resistive);
    return written;
}

QStringList takeAssistantScreenshot(CrossoverAssistantWindow& assistant, const QString& folder, const QString& suffix)
{
    // openForEditor may preset the fields from the editor's document; the choices and fields set
    // afterwards override that.
    assistant.openForEditor();
    assistant.typeChoice()->setCurrentIndex(1);
    assistant.familyChoice()->setCurrentIndex(5);
    assistant.slopeChoice()->setCurrentIndex(1);
    assistant.field(QStringLiteral("edF1"))->setText(QStringLiteral("2500"));
    assistant.field(QStringLiteral("edZ1"))->setText(QStringLiteral("8"));
    assistant.resize(460, 360);
    settle();
    QStringList written;
    const QString file = folder + QStringLiteral("/crossover_assistant") + suffix + QStringLiteral(".png");
    if (assistant.grab().save(file, "PNG"))
        written << file;
    // Hidden after the grab.
    assistant.hide();
    return written;
}
