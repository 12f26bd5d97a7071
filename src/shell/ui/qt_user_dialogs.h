#pragma once

#include "shell/user_dialogs.h"

class QWidget;
class QProgressDialog;

// UserDialogs shown as real Qt dialogs. Each opens centred on the window the user works in (the
// active window), else on `parent` (task-modal when null).
class QtUserDialogs : public UserDialogs {
public:
    explicit QtUserDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    ~QtUserDialogs() override;

    void showErrorBox(const QString& text) override;
    Button message(Kind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& preset) override;
    std::optional<QString> openFileName(const QString& caption, const QString& directory,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& caption, const QString& directory,
                                        const QString& filter) override;
    std::optional<QString> folderName(const QString& caption, const QString& directory) override;
    void progress(const QString& text) override;
    void processEvents() override;

    // The window a dialog opens on: the active window, else the parent.
    QWidget* dialogParent() const;

private:
    QWidget* m_parent;
    QProgressDialog* m_progress = nullptr;
};
