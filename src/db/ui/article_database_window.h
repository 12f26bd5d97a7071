#pragma once

#include "db/article_database.h"
#include "shell/setup_rules.h"
#include "shell/ui/module_window.h"

#include <functional>

class QComboBox;
class RemoteDeletions;

// The article database window (TBauteildb): the purchasable parts with their prices, shown from
// the article database it owns.
class ArticleDatabaseWindow : public ModuleWindow, public DatabaseWindowLink {
public:
    ArticleDatabaseWindow(const AppConfig& config, UserDialogs& dialogs, QWidget* parent = nullptr);

    ArticleDatabase& database() { return m_database; }
    // Runs after the file has opened, before the All view: the remote synchronisation.
    void setSynchronisation(std::function<void()> synchronise) { m_synchronise = std::move(synchronise); }
    void setRemoteDeletions(RemoteDeletions* remote) { m_database.setRemoteDeletions(remote); }

    // "Article database", followed by " (Sync Cloud)" while synchronisation is on and possible.
    void renewCaption(bool cloudSync);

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
    ArticleDatabase m_database;
    std::function<void()> m_synchronise;
    QComboBox* m_view;
    bool m_cloudSync = false;
};
