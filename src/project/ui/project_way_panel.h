#pragma once

#include <QIcon>
#include <QWidget>

class QLabel;
class QPushButton;
struct LSPtyp;

// One way of the project page: its number in the way's colour, the driver name, the buttons
// "driver", "x-over" and "volume" (each showing whether its item is assigned), the volume line,
// "Clear" and the crossover summary. A right click on a way button asks to delete its item.
class ProjectWayPanel : public QWidget {
    Q_OBJECT
public:
    ProjectWayPanel(int way, QWidget* parent = nullptr);

    int way() const { return m_way; }
    // Shows the way: driver name, button states and visibility, volume line, summary, hint.
    void show(const LSPtyp& entry, bool volumeApplies, bool crossoverApplies, const QString& volumeLine,
              const QString& summary, const QString& crossoverHint);

    QPushButton* driverButton() const { return m_driver; }
    QPushButton* crossoverButton() const { return m_crossover; }
    QPushButton* volumeButton() const { return m_volume; }
    QPushButton* clearButton() const { return m_clear; }
    QLabel* driverLabel() const { return m_name; }
    QLabel* volumeLabel() const { return m_volumeLine; }
    QLabel* summaryLabel() const { return m_summary; }

    // The picture of a way button: a filled dot in the way's colour when assigned, a ring otherwise.
    static QIcon stateIcon(bool assigned, const QColor& colour);

Q_SIGNALS:
    void driverClicked(int way);
    void crossoverClicked(int way);
    void volumeClicked(int way);
    void clearClicked(int way);
    void deleteDriverRequested(int way);
    void deleteCrossoverRequested(int way);
    void deleteVolumeRequested(int way);

private:
    QPushButton* wayButton(const QString& name, const QString& text, const QString& tip);

    int m_way;
    QLabel* m_number;
    QLabel* m_name;
    QPushButton* m_driver;
    QPushButton* m_crossover;
    QPushButton* m_volume;
    QPushButton* m_clear;
    QLabel* m_volumeLine;
    QLabel* m_summary;
};

// The loudspeaker of the project page: a cabinet with one driver per way, the highest way the
// smallest at the top, each ringed in its way's colour.
class LoudspeakerPicture : public QWidget {
public:
    explicit LoudspeakerPicture(QWidget* parent = nullptr);
    void setWays(int ways);
    int ways() const { return m_ways; }
    QSize sizeHint() const override { return QSize(150, 260); }

protected:
    void paintEvent(class QPaintEvent* event) override;

private:
    int m_ways = 2;
};
