#pragma once

#include "db/driver_database.h"
#include "links/dde_link.h"
#include "shell/setup_rules.h"
#include "shell/ui/module_window.h"

#include <functional>
#include <map>

class DdeStatusPanels;
class DriverFilterPanel;
class DriverListView;
class DriverValueGrid;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class RemoteDeletions;

// The driver database window (Tdbeditor): the catalogue of drivers, shown from the driver
// database it owns. The list with its groups, the trees and filter boxes, the value editor with
// the note, the EBP gauge, the actions, the calculators, the imports and the panels of the
// measurement-program link.
class DriverDatabaseWindow : public ModuleWindow, public DatabaseWindowLink {
public:
    // `selected` is the shell's selected driver, filled by every move to a record.
    DriverDatabaseWindow(const AppConfig& config, UserDialogs& dialogs, LSPtyp& selected,
                         QWidget* parent = nullptr);
    ~DriverDatabaseWindow() override;

    DriverDatabase& database() { return m_database; }
    // Runs after the file has opened, before the All view: the remote synchronisation.
    void setSynchronisation(std::function<void()> synchronise) { m_synchronise = std::move(synchronise); }
    void setRemoteDeletions(RemoteDeletions* remote) { m_database.setRemoteDeletions(remote); }
    // The name in the project's current driver slot; the editor moves to it on activation.
    void setProjectDriverSource(std::function<QString()> source) { m_projectDriver = std::move(source); }

    // Shows the measurement file of the "Chart" action (the project window's measurement view).
    void setMeasurementViewer(std::function<void(const QString& file)> viewer)
    {
        m_viewMeasurement = std::move(viewer);
    }
    // The measurement program "Get T-S data (Akustra)" asks for its latest Thiele-Small result.
    void setMeasurementLink(class MeasurementLink* link) { m_link = link; }
    // "Get T-S data (Akustra)".
    void importThieleSmall();

    // Makes the "Take over" button visible for one take-over: pressing it hands the selected
    // driver to `takeOver` (after the question "Copy driver to project <name> ?" when `askFirst`
    // is set and answered Yes), then hides the button and minimises the window either way.
    void offerTakeOver(std::function<void(const LSPtyp& driver)> takeOver, bool askFirst);

    // The view choice: "Grouped", "List", "Table".
    QComboBox* viewChoice() const { return m_view; }
    QString databaseFile() const { return m_database.databaseFile(); }
    bool cloudSyncEnabled() const { return m_cloudSync; }

    // Opens the file, synchronises it and shows the All view; false when it did not open.
    bool SetDataBaseFile(const QString& fileName) override;
    void setCloudSyncEnabled(bool enabled) override;
    void showAll() override;

    // What every activation does: caption, "Cloud Sync" action, on the first one the table
    // description, then the move to the project's driver.
    void activate();

    // The actions by name: "All", "View Trash", "Only Passive", "Filter", "&SQL", "New", "Copy",
    // "Save", "Delete", "Un-Delete", "Check", "Print", "Web", "PDF", "Chart", "Take over",
    // "Cloud Sync", "Get T-S data (Akustra)", the calculator
    // captions ("&Qts" ...) and the imports (".spk", ".sdrv", ".wdr").
    QAction* action(const QString& name) const;

    DriverListView* listView() const { return m_list; }
    QLabel* countLabel() const { return m_count; }
    DriverValueGrid* valueGrid() const { return m_grid; }
    QPlainTextEdit* noteBox() const { return m_note; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* cloudPanel() const { return m_cloudPanel; }
    QProgressBar* ebpGauge() const { return m_ebpGauge; }
    QWidget* ebpBox() const { return m_ebpBox; }
    DriverFilterPanel* filterPanel() const { return m_filter; }
    QLineEdit* sqlLine() const { return m_sqlLine; }
    DdeStatusPanels* ddePanels() const { return m_ddePanels; }

    // The list is read in parts: the first page at once (shown and painted at once), the rest
    // in slices from the event loop. Defaults 300 and 5000; a first page of 0 reads every list
    // whole.
    void setListPaging(int firstPage, int slice);
    // Reads the rest of the list now and shows it.
    void finishListRead();
    AkustraDdeLink& ddeLink() { return m_dde; }

protected:
    // Refreshes what the window shows from the database.
    void refresh();
    bool event(QEvent* event) override;

private:
    void buildActions();
    QWidget* buildEditorSide();
    QAction* addAction(class QToolBar* bar, const QString& name, const QString& caption,
                       std::function<void()> run);
    void showEditorPart();
    void showEbpGauge();
    // Settles an edit of the shown record before the editor leaves it (see settleDriverEdit);
    // false keeps the edited record.
    bool leaveEditedRecord();
    void chooseEntry(const QString& name);
    void readListSlice();
    void editValue(int row, const QString& text);
    void runFilter();
    void runSqlLine();
    void untickAndShow(bool trash);
    void printSelected();
    void runCalculator(int index);
    void importFiles(int format);
    void showChart();
    void takeOver();

    const AppConfig& m_config;
    UserDialogs& m_dialogs;
    DriverDatabase m_database;
    AkustraDdeLink m_dde;
    QString m_ddeExecutable;
    std::function<void()> m_synchronise;
    std::function<QString()> m_projectDriver;
    std::function<void(const QString&)> m_viewMeasurement;
    class MeasurementLink* m_link = nullptr;
    std::function<void(const LSPtyp&)> m_takeOver;
    bool m_askBeforeTakeOver = false;
    QComboBox* m_view;
    bool m_cloudSync = false;
    bool m_firstActivation = true;
    bool m_offering = false;

    std::map<QString, QAction*> m_actions;
    DriverListView* m_list = nullptr;
    class QTimer* m_listReader = nullptr;
    int m_listSlice = 5000;
    QLabel* m_count = nullptr;
    DriverValueGrid* m_grid = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_cloudPanel = nullptr;
    QProgressBar* m_ebpGauge = nullptr;
    QWidget* m_ebpBox = nullptr;
    DriverFilterPanel* m_filter = nullptr;
    QLineEdit* m_sqlLine = nullptr;
    DdeStatusPanels* m_ddePanels = nullptr;
};
