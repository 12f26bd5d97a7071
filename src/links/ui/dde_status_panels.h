#pragma once

#include <QWidget>

class AkustraDdeLink;
class QLabel;

// The conversation's state in the driver database window: "DDE Busy" (red busy, green not),
// "DDE Command" (red error, green ok), "DDE Online" (green online, plain offline), the last
// value and Akustra's version. A double click on "DDE Online" opens the conversation.
class DdeStatusPanels : public QWidget {
public:
    DdeStatusPanels(AkustraDdeLink& link, QString& executablePath, QWidget* parent = nullptr);

    // Repaints the panels from the link's state; the window calls it after every item.
    void showState();

    QLabel* busyPanel() const { return m_busy; }
    QLabel* commandPanel() const { return m_command; }
    QLabel* onlinePanel() const { return m_online; }
    QLabel* valueLabel() const { return m_value; }
    QLabel* versionLabel() const { return m_version; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AkustraDdeLink& m_link;
    QString& m_executablePath;
    QLabel* m_busy;
    QLabel* m_command;
    QLabel* m_online;
    QLabel* m_value;
    QLabel* m_version;
};
