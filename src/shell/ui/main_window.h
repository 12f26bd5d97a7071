#pragma once

#include <QMainWindow>

class QLabel;

// The main window: a slim bar whose caption names the program and the user ID.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    void setUserId(const QString& userId);

Q_SIGNALS:
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_status;
};

// "Corvana V25, UserId: " + the user ID.
QString mainWindowCaption(const QString& userId);
