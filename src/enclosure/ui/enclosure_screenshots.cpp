/*
 * Takes two screenshots of the enclosure calculator and returns the paths that were saved. First
 * it clears every user channel of the diagram. If the driver lookup succeeds, it loads the example
 * woofer. Then it calculates the vented page twice with two sets of field values, so the diagram
 * holds both curves. It puts the first field values back and saves the calculator window. Finally
 * it saves the diagram with channel 1 selected and hides both windows.
 */
#include "enclosure/ui/enclosure_screenshots.h"

#include "db/driver_database.h"
#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "enclosure/ui/enclosure_calculator_window.h"

#include <QApplication>

namespace {

void settle()
{
    // A fixed five passes of the event loop, so that pending resizes, layouts and repaints are
    // handled before a widget is grabbed.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

bool save(QWidget& widget, const QString& file)
{
    settle();
    return widget.grab().save(file, "PNG");
}

} // namespace

QStringList takeEnclosureCalculatorScreenshots(EnclosureCalculatorWindow& window, DiagramWindow& diagram,
                                               DriverDatabase* drivers, const QString& folder,
                                               const QString& suffix)
{
    QStringList written;
    DiagramModel& model = diagram.diagram();
    // Curves left from earlier calculations would otherwise appear in the diagram picture.
    for (int k = DiagramModel::firstUserChannel; k <= DiagramModel::lastUserChannel; ++k)
        model.del(k);
    window.resize(900, 560);
    bringWindowUp(&window, true);
    settle();
    // The driver is taken over only when the lookup reports success; otherwise the calculator
    // keeps whatever driver it already had.
    if (drivers && drivers->GeheZumDatensatz(QStringLiteral("BEZ"),
                                             QStringLiteral("Example WO200 paper cone"), true, false))
        window.takeOverDriver(drivers->selectedDriver());
    window.setPage(BoxPage::Vented);
    EnclosureCalculatorFields& f = window.state().fields;
    f.cbSimulationR = 0;
    f.cbxyKanalRE = 1;
    window.showFields();
    window.calculate();
    // The excursion of the same box beside the response.
    f.cbSimulationR = 2;
    f.cbxyKanalRE = 2;
    window.showFields();
    window.calculate();
    // The first field values are restored after the second calculation, so the calculator picture
    // shows the response settings.
    f.cbSimulationR = 0;
    f.cbxyKanalRE = 1;
    window.showFields();
    bringWindowUp(&window, true);
    const QString calculator =
        folder + QStringLiteral("/enclosure_calculator") + suffix + QStringLiteral(".png");
    // A failed save leaves the path out of the returned list, so callers get only files that
    // exist.
    if (save(window, calculator))
        written << calculator;

    // The diagram shows both curves; the excursion's own scale is its limit line.
    diagram.resize(900, 560);
    bringWindowUp(&diagram, true);
    diagram.selectChannel(1);
    diagram.redraw();
    const QString simulation =
        folder + QStringLiteral("/enclosure_simulation") + suffix + QStringLiteral(".png");
    if (save(diagram, simulation))
        written << simulation;
    window.hide();
    diagram.hide();
    return written;
}
