/*
 * Prepares the driver window for a picture and saves it as a PNG. It enlarges the window to at
 * least 1180 by 720 and selects the first view. It makes the first row current, or that row's
 * first child when grouped, and emits clicked so the editor loads it. Five event rounds then let
 * layout and repaint settle.
 */
#include "db/ui/driver_database_screenshot.h"

#include "db/ui/driver_database_window.h"
#include "db/ui/driver_list_view.h"

#include <QApplication>
#include <QComboBox>
#include <QPixmap>

void takeDriverDatabaseScreenshot(DriverDatabaseWindow& window, const QString& file)
{
    window.resize(QSize(1180, 720).expandedTo(window.size()));
    window.show();
    window.activate();
    window.viewChoice()->setCurrentIndex(0);
    DriverListView* list = window.listView();
    QAbstractItemModel* rows = list->model();
    if (rows->rowCount() > 0) {
        QModelIndex first = rows->index(0, 0);
        if (rows->hasChildren(first))
            first = rows->index(0, 0, first);
        list->clearSelection();
        list->setCurrentIndex(first);
        Q_EMIT list->clicked(first);
        list->scrollToTop();
    }
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    window.grab().save(file, "PNG");
}
