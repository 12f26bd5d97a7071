#pragma once

#include <QString>
#include <QStringList>

class DiagramWindow;
class DriverDatabase;
class EnclosureCalculatorWindow;

// The calculator's pictures: the vented page with its results for a woofer of the driver database
// ("enclosure_calculator"), and the diagram with that box's response and excursion
// ("enclosure_simulation"). Returns the files written.
QStringList takeEnclosureCalculatorScreenshots(EnclosureCalculatorWindow& window, DiagramWindow& diagram,
                                               DriverDatabase* drivers, const QString& folder,
                                               const QString& suffix);
