#pragma once

#include "shell/ui/module_window.h"

#include <array>
#include <functional>

class DiagramModel;
class UserDialogs;
class DiagramCanvas;
class CurveMathDialog;
class MeasurementWindow;
class QComboBox;
class QLineEdit;
class QToolBar;
class QToolButton;
class QTimer;

// The response diagram window (Txy): the plot with its legend strip and headline, the channel
// tool strip with the six channel buttons, the axis controls, the smoothing list and the
// clipboard. It shows the diagram model that every module writes into; the model lives for the
// whole run and outlives this window. The curve mathematics dialog and the measurement-values
// window belong to it and are made with it. Like every module window it is created hidden, and
// closing it only minimises it.
class DiagramWindow : public ModuleWindow {
    Q_OBJECT
public:
    DiagramWindow(DiagramModel& diagram, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~DiagramWindow() override;

    DiagramModel& diagram() { return m_diagram; }
    DiagramCanvas* canvas() const { return m_canvas; }
    CurveMathDialog* curveMathDialog() const { return m_curveMath; }
    MeasurementWindow* measurementWindow() const { return m_measurement; }

    // Repaints the plot and brings the window up when it is down (what the model's StdDaten and
    // every repaint of the core ask for).
    void showDiagram();
    // Repaints the plot.
    void redraw();
    // Brings the channel buttons, the channel strip colour and the name field up to date; the
    // 100 ms timer calls it.
    void refreshChannelButtons();
    // Makes channel k (1..6) the current and the cursor channel.
    void selectChannel(int k);

    // The diagram as a picture of the plot area's size, and the exports beside it.
    QImage diagramImage() const;
    // The picture printed pages take: the window shown (in front with `toFront`), laid out at
    // `size`, its picture taken after `settleMs`, then back to its visibility, size and state.
    QImage printPicture(QSize size, bool toFront, int settleMs);
    bool exportPng(const QString& fileName);
    bool exportSvg(const QString& fileName);
    void copyToClipboard();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildChannelStrip();
    void buildAxisStrip();
    void buildMenus();
    void applyChannelName();
    void importChannel();
    // "Import measured curve...": a curve file into a channel 1..6 the user names.
    void importMeasuredCurve();
    void exportChannel();
    void exportPicture();
    void smoothCurrent(int listIndex);

    DiagramModel& m_diagram;
    UserDialogs& m_dialogs;
    DiagramCanvas* m_canvas = nullptr;
    CurveMathDialog* m_curveMath = nullptr;
    MeasurementWindow* m_measurement = nullptr;
    QToolBar* m_channelStrip = nullptr;
    std::array<QToolButton*, 6> m_channelButtons = {};
    QToolButton* m_onlyCurrent = nullptr;
    QLineEdit* m_channelName = nullptr;
    QComboBox* m_smoothing = nullptr;
    QTimer* m_channelTimer = nullptr;
    std::function<void()> m_xFieldsUpdate;
    std::function<void()> m_yFieldsUpdate;
};
