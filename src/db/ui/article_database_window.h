#pragma once

#include "db/article_database.h"
#include "shell/setup_rules.h"
#include "shell/ui/module_window.h"

#include <functional>

class ArticleListView;
class ArticleValueGrid;
class QAction;
class QComboBox;
class QLabel;
class RemoteDeletions;

// The article database window (TBauteildb): the purchasable parts with their prices, shown from
// the article database it owns: the article list above, the value editor of the chosen article
// below, the operations in the tool bar.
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
    void setCloudSyncEnabled(bool enabled) override;
    void showAll() override;

    ArticleListView* listView() const { return m_list; }
    ArticleValueGrid* valueGrid() const { return m_grid; }
    QLabel* countLabel() const { return m_count; }
    bool trashShown() const { return m_trash; }

    // The window's operations, as their buttons run them.
    void newArticle();
    void copyArticle();
    void saveArticle();
    void deleteSelected();
    void unDeleteSelected();
    void showTrash();
    void showTypesHelp();
    // Asks for an ".art" file and imports it.
    void importArticles();
    // Synchronises with the remote database ("Cloud") and shows the All view.
    void synchronise();

protected:
    // Refreshes what the window shows from the database.
    virtual void refresh();
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildActions();
    void enableActions();
    void entryChosen(const QString& orderId);
    // Settles an edited record before it is left (Save / Discard / Cancel); false stays on it.
    bool leaveEditedRecord();

    const AppConfig& m_config;
    ArticleDatabase m_database;
    UserDialogs& m_dialogs;
    std::function<void()> m_synchronise;
    QComboBox* m_view;
    ArticleListView* m_list;
    ArticleValueGrid* m_grid;
    QLabel* m_count;
    QAction* m_new = nullptr;
    QAction* m_cloud = nullptr;
    bool m_cloudSync = false;
    bool m_trash = false;
    bool m_offering = false; // the leave question is shown
};
