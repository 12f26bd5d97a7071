#pragma once

#include "diagram/measurement_values.h"

#include <QWidget>

class CurveMathematics;
class DiagramCanvas;
class DiagramModel;
class UserDialogs;
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
class QTimer;

// The measurement-values window (Tmessw): cursor type and channel, the read-outs of the live and
// the two placed cursors with their differences, min and max of the cursor channel, and the zoom,
// scale and zero-level commands. While it is hidden the diagram has no cursor.
class MeasurementWindow : public QWidget {
    Q_OBJECT
public:
    MeasurementWindow(DiagramModel& diagram, CurveMathematics& math, UserDialogs& dialogs,
                      DiagramCanvas& canvas, QWidget* parent = nullptr);

    MeasurementValues& values() { return m_values; }
    const ChannelInfo& info() const { return m_info; }

    // The read-outs of the window as shown.
    QString readout(const char* name) const;
    QString rangeText() const;
    QToolButton* zoomButton() const { return m_zoom; }

    void ZeigeInfo();
    void Reset();
    void cursoroff();
    void xyRefresh();
    // The live cursor moved, or a cursor was placed, at (px, py).
    void CalcCursor(int px, int py);
    // A click into the plot while this window is shown.
    void placeCursorAt(int px, int py);

    void increaseChannel();
    void decreaseChannel();
    void setCursorType(int listIndex);
    // Shows cursor mode 1 or 2 in the type list without acting on it.
    void showCursorType(int mode);
    void deleteCursors();
    void zeroCurrent();
    void zeroAll();
    // The 500 ms timer: enables the zoom button.
    void checkZoomButton();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showReadouts();
    QLabel* addReadout(const char* name);

    DiagramModel& m_diagram;
    CurveMathematics& m_math;
    UserDialogs& m_dialogs;
    DiagramCanvas& m_canvas;
    MeasurementValues m_values;
    ChannelInfo m_info;
    QFrame* m_cursorPanel = nullptr;
    QComboBox* m_type = nullptr;
    QLabel* m_range = nullptr;
    QLabel* m_min = nullptr;
    QLabel* m_max = nullptr;
    QToolButton* m_zoom = nullptr;
    QTimer* m_timer = nullptr;
};
