#pragma once

#include "shell/setup_rules.h"
#include "shell/ui/module_window.h"

class QComboBox;

// The article database window (TBauteildb): the purchasable parts with their prices.
class ArticleDatabaseWindow : public ModuleWindow, public DatabaseWindowLink {
public:
    explicit ArticleDatabaseWindow(QWidget* parent = nullptr);

    // "Article database", followed by " (Sync Cloud)" while synchronisation is on and possible.
    void renewCaption(bool cloudSync);

    // The view choice: "Grouped", "List", "Table".
    QComboBox* viewChoice() const { return m_view; }
    QString databaseFile() const { return m_file; }
    bool cloudSyncEnabled() const { return m_cloudSync; }

    bool SetDataBaseFile(const QString& fileName) override;
    void setCloudSyncEnabled(bool enabled) override { m_cloudSync = enabled; }
    void showAll() override;

private:
    QComboBox* m_view;
    QString m_file;
    bool m_cloudSync = false;
};
