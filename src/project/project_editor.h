#pragma once

#include "project/project_document.h"
#include "project/project_review.h"
#include "shell/unsaved_changes.h"
#include "shell/user_dialogs.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

struct AppConfig;
class ArticlePriceSource;
class DriverDatabase;
class DriverPriceSource;

// What the project editor reaches beyond its project. Everything may be left unset.
struct ProjectEditorLinks {
    DriverDatabase* drivers = nullptr;               // looks the ways' drivers up when a project opens
    const DriverPriceSource* driverPrices = nullptr; // prices the drivers
    const ArticlePriceSource* articles = nullptr;    // prices the enclosure's wood
};

// The project window without its window: the project, the number of ways, the change flag,
// every edit as a command on the undo stack, files, the cost table and the review, and the texts
// the ways show. The change flag is the stack not being clean, or the project marked changed by
// another module (the crossover editor storing a way's file, the driver database's take-over).
class ProjectEditor : public QObject, public UnsavedChanges {
    Q_OBJECT
public:
    ProjectEditor(ProjectDocument& project, AppConfig& config, UserDialogs& dialogs, QObject* parent = nullptr);
    ~ProjectEditor() override;

    ProjectDocument& project() { return m_project; }
    const ProjectDocument& project() const { return m_project; }
    QUndoStack& undoStack() { return m_undo; }
    void setLinks(ProjectEditorLinks links) { m_links = links; }
    UserDialogs& dialogs() { return m_dialogs; }
    AppConfig& config() { return m_config; }

    bool Aenderungsflag() const { return !m_undo.isClean() || m_project.changed; }
    // Number of ways 1..5 (the stored choice index + 1).
    int wayCount() const;
    void setWayCount(int ways);
    int currentWay() const { return m_project.currentWay; }
    void setCurrentWay(int way);
    // Any edit of the project as one named command.
    void edit(const QString& name, const std::function<void(ProjectDocument&)>& change, int mergeId = -1);

    // Files.
    void newProject();
    void open();
    bool openFile(const QString& fileName);
    bool save();
    bool saveAs();
    UserDialogs::Button CheckAenderungsflag();
    bool confirmDropChanges() override;
    QString caption() const;
    QStringList recentFiles() const;

    // Ways.
    bool hasDriver(int way) const;
    void clearWay(int way);
    void deleteDriverName(int way);
    void deleteVolume(int way);
    void deleteCrossover(int way);
    enum class Removal { Driver, Enclosure, Crossover };
    // The popup "Remove" on the current way.
    void removeFromCurrentWay(Removal what);
    // The driver database's take-over: the whole driver entry into the current way; the cost
    // table is recalculated by the next timer tick.
    void takeOverDriver(const LSPtyp& driver);
    // Closes gaps between ways and orders them by the drivers' inner dimension.
    void rearrange();

    // What a way shows.
    static bool volumeApplies(const LSPtyp& way);
    static bool crossoverApplies(const LSPtyp& way);
    QString volumeLine(int way) const;
    // "fu /¯\ fo", "fu /¯" or "¯\ fu" from the way's crossover file; empty when none.
    QString crossoverSummary(int way) const;
    // A way's crossover file as opened: a bare name in the project folder, else the crossover
    // directory (`againstProjectFolder` false: the crossover directory alone).
    QString crossoverPath(int way, bool againstProjectFolder) const;

    // Cost table.
    void Kostenberechnung();
    double costTotal() const;
    QString totalText() const;
    int calculatedRows() const { return m_calculatedRows; }
    void requestCostCalculation() { m_costRequest = true; }
    bool costRequested() const { return m_costRequest; }
    void insertCostRow();
    void removeCostRow();
    void setCostCell(int row, int column, const QString& text);

    // Notes and review.
    void setNotes(const QStringList& lines);
    void review();
    void restoreNotes();
    bool holdsNotesBackup() const { return m_backup.lines.has_value(); }

    // Box-wide files.
    void setMeasurementFile(const QString& file);
    void setEqFile(bool right, const QString& file);
    void setFolder(const QString& folder);
    void setEnclosureFile(const QString& file);

Q_SIGNALS:
    void projectChanged();
    void captionChanged(const QString& caption);

private:
    friend class ProjectEdit;
    void restore(const ProjectDocument& state);
    void afterLoad();
    void rememberRecent(const QString& fileName);
    std::optional<QString> askFileName(bool saving);

    ProjectDocument& m_project;
    AppConfig& m_config;
    UserDialogs& m_dialogs;
    ProjectEditorLinks m_links;
    QUndoStack m_undo;
    NotesBackup m_backup;
    int m_calculatedRows = 0;
    bool m_costRequest = false;
};

// Two projects hold the same stored values (what the project file keeps).
bool sameProject(const ProjectDocument& a, const ProjectDocument& b);
