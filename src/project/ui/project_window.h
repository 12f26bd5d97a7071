#pragma once

#include "project/project_editor.h"
#include "shell/ui/module_window.h"
#include "shell/unsaved_changes.h"

#include <array>
#include <functional>
#include <vector>

class LoudspeakerPicture;
class PrintJobs;
class ProjectWayPanel;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QTimer;
struct Seitenparameter;

// One way of the summed response: its crossover file and the driver named in the channel.
struct WaySimulation {
    int way = 0;
    QString crossoverFile;
    QString driverName;
};

// What the project window reaches of the other module windows; each hook may be left unset.
struct ProjectWindowLinks {
    std::function<void(int way)> showDriver;        // the driver database on the way's driver, take-over offered
    std::function<void(int way)> openCrossover;     // the crossover editor on the way's crossover
    std::function<void(int way)> openBoxCalculator; // the box calculator with the way's driver
    std::function<void()> openEnclosure;            // the enclosure editor on the project's enclosure
    // Simulates each way into its channel and the sum into channel 6; false when nothing ran.
    std::function<bool(const std::vector<WaySimulation>& ways)> simulateSum;
    // The project schematics and, with `partLists`, each way's parts list onto an open report.
    std::function<void(PrintJobs& jobs, const Seitenparameter& page, const QString& author, bool partLists)>
        printCrossovers;
    std::function<void(const QString& file)> viewMeasurement;
    std::function<void(const QString& file)> openEqualizerFile;
    std::function<void()> minimiseOthers;
};

// The project window (TProjekt): the hub of a loudspeaker's ways, with the pages "Project",
// "Cost", "Files", "Notes" and "Cloud Files". It owns the project for the whole run; its
// ProjectEditor holds every operation on it.
class ProjectWindow : public ModuleWindow, public UnsavedChanges {
    Q_OBJECT
public:
    ProjectWindow(ProjectDocument& project, AppConfig& config, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~ProjectWindow() override;

    ProjectDocument& project() { return m_editor.project(); }
    ProjectEditor& editor() { return m_editor; }
    void setLinks(ProjectWindowLinks links) { m_links = std::move(links); }
    // The "Cloud Files" page (the remote file store); the window owns it from here on.
    void setCloudPage(QWidget* page);

    // "Project: " + the project file name + " ".
    void renewCaption();
    bool confirmDropChanges() override;

    // Shows every way, the labels of the files and the cost table again.
    void refresh();
    // The timer's second: a requested cost calculation, the total, the ways.
    void timerTick();
    // "Freq. response": every way's crossover into its channel, the sum into channel 6.
    void ZeigeFrequenzgangSummeAllerFW();
    // "Print" with its three options.
    void Print();
    // The project print onto an open report, with the options of the selection (bits 0..2).
    void printProject(PrintJobs& jobs, const Seitenparameter& page, int options, const QString& author);

    QTabWidget* pages() const { return m_pages; }
    ProjectWayPanel* wayPanel(int way) const { return m_ways.at(way - 1); }
    QComboBox* wayCountChoice() const { return m_wayCount; }
    QTableWidget* costTable() const { return m_cost; }
    QLabel* totalLabel() const { return m_total; }
    QPlainTextEdit* notes() const { return m_notes; }
    QLabel* fileLabel(const QString& name) const;
    QAction* action(const QString& name) const;
    QTimer* timer() const { return m_timer; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    QWidget* buildProjectPage();
    QWidget* buildCostPage();
    QWidget* buildFilesPage();
    QWidget* buildNotesPage();
    void showWays();
    void showCostTable();
    void showFiles();
    void showNotes();
    void wayCountChosen(int index);
    void driverButton(int way);
    void crossoverButton(int way);
    void volumeButton(int way);
    void askDelete(int way, const std::function<void()>& remove);
    void measurementNew();
    void eqNew(bool right);
    void folderNew();
    void enclosureButton();
    void refreshRecentMenu();

    ProjectEditor m_editor;
    AppConfig& m_config;
    UserDialogs& m_dialogs;
    ProjectWindowLinks m_links;
    QTabWidget* m_pages = nullptr;
    LoudspeakerPicture* m_picture = nullptr;
    std::array<ProjectWayPanel*, ProjectDocument::wayCount> m_ways{};
    QComboBox* m_wayCount = nullptr;
    QLabel* m_enclosureLabel = nullptr;
    QTableWidget* m_cost = nullptr;
    QLabel* m_total = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QMenu* m_recentMenu = nullptr;
    QTimer* m_timer = nullptr;
    bool m_showing = false;
};
