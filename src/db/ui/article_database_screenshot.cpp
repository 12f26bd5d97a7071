/*
 * Enlarges the window to at least 820×640 and shows it. When nothing is selected, it puts the
 * first listed article into the editor and shows the All view. Five event-loop passes let layout
 * and painting settle before the grab.
 */
#include "db/ui/article_database_screenshot.h"

#include "db/ui/article_database_window.h"
#include "db/ui/article_list_view.h"

#include <QApplication>
#include <QPixmap>

void takeArticleDatabaseScreenshot(ArticleDatabaseWindow& window, const QString& file)
{
    window.resize(QSize(820, 640).expandedTo(window.size()));
    window.show();
    ArticleListView* list = window.listView();
    const QStringList shown = list->shownOrderIds();
    if (!shown.isEmpty() && list->selectedOrderIds().isEmpty()) {
        window.database().selectEntry(shown.front());
        window.showAll();
    }
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    window.grab().save(file, "PNG");
}
