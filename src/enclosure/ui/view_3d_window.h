#pragma once

#include "enclosure/line_store_3d.h"
#include "shell/ui/module_window.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

struct AppConfig;
struct EnclosureDocument;
class QAbstractButton;
class QAction;
class QTimer;
class UserDialogs;

// The picture of the 3D view: the strokes of the last drawing, anti-aliased on white. The store
// projects onto its own view centre; the picture shifts that centre to its own middle, so the
// model stays centred when the window is resized. Dragging with the left button and the wheel
// turn into the window's step commands.
class View3DCanvas : public QWidget {
public:
    explicit View3DCanvas(QWidget* parent = nullptr);

    // The strokes to show (the erase strokes of the store left out) and the store's view centre.
    void setStrokes(std::vector<PaintStroke3D> strokes, QPoint storeCentre);
    const std::vector<PaintStroke3D>& strokes() const { return m_strokes; }
    // Where a model pixel of the store lands in the widget.
    QPoint offset() const;
    // Steps asked for by the mouse.
    void setStepHandler(std::function<void(Step3D)> handler) { m_step = std::move(handler); }

    // Pixels of dragging per 2° step.
    static constexpr int dragPixelsPerStep = 6;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void step(Step3D step);

    std::vector<PaintStroke3D> m_strokes;
    QPoint m_storeCentre;
    QPoint m_dragFrom;
    int m_wheel = 0;
    std::function<void(Step3D)> m_step;
};

// Paints strokes of the line store, shifted by `offset`, anti-aliased. Also used for the
// benchmark of one rotation tick.
void paintStrokes3D(QPainter& painter, const std::vector<PaintStroke3D>& strokes, QPoint offset);

// The 3D view (TGehDesigner): the cabinet as a turning wire frame. The window exists for the
// whole run; the editor's "3D-view" builds the model anew (showDocument). The step commands sit
// in the group "Steuerung"; "X+", "Y+" and "Z+" latch the automatic rotation with the right mouse
// button (or with "Auto-Rotate" checked), the timer repeating the step every `3D-Intervall` ms.
class View3DWindow : public ModuleWindow {
public:
    View3DWindow(const AppConfig& config, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~View3DWindow() override;

    // `View3D`: shows the window in normal state and builds the model of the document.
    void showDocument(const EnclosureDocument& document);
    // "&zurück": brings up the editor with its 2D view.
    void setBackToEditor(std::function<void()> back) { m_back = std::move(back); }

    // A click handler's part: the step becomes the pending command and runs (`Zeigen`).
    void runStep(Step3D step);
    // `Zeigen`: runs the pending command unless none is pending or a step is running.
    void Zeigen();
    // One tick of the rotation timer: repeats the latched step.
    void tick();
    // Starts the timer repeating `step` (one of the "+" rotations); stop ends it.
    void latch(Step3D step);
    void stopRotation();
    Step3D latchedStep() const { return m_timerStep; }

    LineStore3D& store() { return m_store; }
    View3DCanvas* canvas() const { return m_canvas; }
    QTimer* timer() const { return m_timer; }
    QWidget* controls() const { return m_controls; }
    QAbstractButton* stepButton(Step3D step) const;
    QAbstractButton* backButton() const { return m_backButton; }
    // The actions by name: acXp, acXm, acYp, acYm, acZp, acZm, acUp, acDown, acRight, acLeft,
    // acZoomIn, acZoomOut, acAutoRotate, ac2DView.
    QAction* action(const QString& name) const;
    // The band colour of the panel behind the picture (ImageColor, blue in the high byte).
    void setBandColour(int storedColour);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void buildLayout();
    void redraw(std::vector<PaintStroke3D> strokes);
    void drawLines();
    void rotationAction(Step3D step);

    const AppConfig& m_config;
    UserDialogs& m_dialogs;
    LineStore3D m_store;
    Step3D m_pending = Step3D::None;
    bool m_busy = false;
    Step3D m_timerStep = Step3D::None; // the timer's tag
    std::function<void()> m_back;

    View3DCanvas* m_canvas = nullptr;
    QWidget* m_panel = nullptr;
    QWidget* m_controls = nullptr;
    QAbstractButton* m_backButton = nullptr;
    QTimer* m_timer = nullptr;
    std::map<QString, QAction*> m_actions;
    std::map<Step3D, QAbstractButton*> m_buttons;
};
