#pragma once

#include "remote/remote_file_store.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

// The "Cloud Files" page of the project window: the files of the remote file store, grouped
// "?", "Project", "Enclosure", "X-Over", shown as large icons or, with "Table" pressed, as a
// table of name, upload date and type. Every operation is the store's; the page lists, keeps
// the selected record number and shows the busy cursor while the server is asked.
class CloudFilesPage : public QWidget {
public:
    CloudFilesPage(const AppConfig& config, RemoteConnectionValues remote, UserDialogs& dialogs,
                   QWidget* parent = nullptr);
    ~CloudFilesPage() override;

    // The page became the active page: lists the stored files. With the cloud service off in
    // the setup or without internet it does nothing and shows nothing. Showing the page calls
    // it, so a tab widget holding the page needs no call of its own.
    void activatePage();

    // The buttons' actions: "Refresh", "Upload", "Download", "Delete", "Table".
    void refresh();
    void upload();
    void download();
    void deleteSelected();
    void setTableMode(bool table);

    bool tableMode() const;
    // The record number of the selected entry; 0 = none.
    int selectedId() const { return m_selectedId; }
    // The entries listed, in list order (grouped).
    const std::vector<CloudFileEntry>& entries() const { return m_entries; }

    QTreeWidget* tableView() const { return m_table; }
    QListWidget* iconView() const { return m_icons; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CursorAwareDialogs;

    QPushButton* addButton(const QString& objectName, const QString& text,
                           const std::function<void()>& action);
    // The store's guard lets operations run (without its message).
    bool serviceOn() const;
    void fillViews();
    void selectEntry(int id);
    void showSelection();
    void fitGroupHeaders();

    const AppConfig& m_config;
    std::unique_ptr<CursorAwareDialogs> m_dialogs;
    RemoteFileStore m_store;
    std::vector<CloudFileEntry> m_entries;
    int m_selectedId = 0;

    QStackedWidget* m_views;
    QTreeWidget* m_table;
    QListWidget* m_icons;
    QPushButton* m_tableButton = nullptr;
};
