#pragma once

#include <QWidget>

#include <functional>

class DcxBridge;
class QListWidget;
class QProgressBar;
class UserDialogs;
struct ProjectDocument;

// The DCX2496 page of the crossover editor: "Read all x-over files from project", the lists
// "DCX2496 Info" and "DCX2496 Setup" (red after an error) and "Transmit to DCX2496 " with its
// progress bar.
class DcxCrossoverPage : public QWidget {
public:
    DcxCrossoverPage(DcxBridge& bridge, std::function<const ProjectDocument&()> project,
                     std::function<QString()> crossoverDir, UserDialogs& dialogs, QWidget* parent = nullptr);

    void readProjectFiles();
    void transmit();

    QListWidget* infoList() const { return m_info; }
    QListWidget* setupList() const { return m_setup; }
    QProgressBar* progressBar() const { return m_progress; }

private:
    void showLists();

    DcxBridge& m_bridge;
    std::function<const ProjectDocument&()> m_project;
    std::function<QString()> m_crossoverDir;
    UserDialogs& m_dialogs;
    QListWidget* m_info;
    QListWidget* m_setup;
    QProgressBar* m_progress;
};
