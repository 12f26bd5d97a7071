#include "crossover/ui/crossover_screenshots.h"

#include "crossover/ui/crossover_assistant_window.h"
#include "crossover/ui/crossover_window.h"
#include "diagram/ui/diagram_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QPixmap>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

struct Piece {
    int column, row;
    quint8 kind;
    quint8 orientation;
    float value = 0, value2 = 0;
    NetworkPosition position = 0;
};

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
    editor.edit(QStringLiteral("Sample low-pass"), [&](FWDocument& d) {
        for (const Piece& p : pieces) {
            editor.SetzeBauteil(CellRef{p.column, p.row}, p.kind, p.orientation);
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
    return written;
}

QStringList takeAssistantScreenshot(CrossoverAssistantWindow& assistant, const QString& folder, const QString& suffix)
{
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
    assistant.hide();
    return written;
}
