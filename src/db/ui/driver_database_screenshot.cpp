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
    if (list->topLevelItemCount() > 0) {
        QTreeWidgetItem* first = list->topLevelItem(0);
        if (first->childCount() > 0)
            first = first->child(0);
        list->clearSelection();
        list->setCurrentItem(first);
        Q_EMIT list->itemClicked(first, 0);
        list->scrollToTop();
    }
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    window.grab().save(file, "PNG");
}
