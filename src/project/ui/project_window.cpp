#include "project/ui/project_window.h"

#include "project/project_document.h"
#include "shell/shell_window_texts.h"

ProjectWindow::ProjectWindow(ProjectDocument& project, QWidget* parent)
    : ModuleWindow(QStringLiteral("TProjekt"), QString(), QSize(530, 300), parent), m_project(project)
{
    setCentralWidget(new QWidget(this));
    renewCaption();
}

void ProjectWindow::renewCaption()
{
    setWindowTitle(GetText(texts::ProjectCaption) + m_project.fileName + QLatin1Char(' '));
}

// The project's operations (and with them its Save / Don't save / Cancel question) come with
// the window's own work; until then nothing in it can change.
bool ProjectWindow::confirmDropChanges()
{
    return true;
}
