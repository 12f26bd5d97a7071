#pragma once

#include "db/driver_database.h"
#include "shell/setup_rules.h"
#include "shell/ui/module_window.h"

#include <functional>

class QComboBox;
class RemoteDeletions;

// The driver database window (Tdbeditor): the catalogue of drivers, shown from the driver
// database it owns.
class DriverDatabaseWindow : public ModuleWindow, public DatabaseWindowLink {
public:
    // `selected` is the shell's selected driver, filled by every move to a record.
    DriverDatabaseWindow(const AppConfig& config, UserDialogs& dialogs, LSPtyp& selected, QWidget* parent = nullptr);

    DriverDatabase& database() { return m_database; }
    // Runs after the file has opened, before the All view: the remote synchronisation.
    void setSynchronisation(std::function<void()> synchronise) { m_synchronise = std::move(synchronise); }
    void setRemoteDeletions(RemoteDeletions* remote) { m_database.setRemoteDeletions(remote); }

    // The view choice: "Grouped", "List", "Table".
    QComboBox* viewChoice() const { return m_view; }
    QString databaseFile() const { return m_database.databaseFile(); }
    bool cloudSyncEnabled() const { return m_cloudSync; }

    // Opens the file, synchronises it and shows the All view; false when it did not open.
    bool SetDataBaseFile(const QString& fileName) override;
    void setCloudSyncEnabled(bool enabled) override { m_cloudSync = enabled; }
    void showAll() override;

protected:
    // Refreshes what the window shows from the database.
    virtual void refresh() {}

private:
    DriverDatabase m_database;
    std::function<void()> m_synchronise;
    QComboBox* m_view;
    bool m_cloudSync = false;
};
