#pragma once

#include "diagram/curve_math.h"

#include <QDialog>

#include <array>
#include <functional>

class DiagramModel;
class UserDialogs;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// The curve mathematics dialog (Txyoption, caption "Tools"): the operations on the channels and
// the page with the diagram texts. It lives for the whole run, so its choices persist.
class CurveMathDialog : public QDialog {
    Q_OBJECT
public:
    CurveMathDialog(DiagramModel& diagram, UserDialogs& dialogs, QWidget* parent = nullptr);

    CurveMathematics& mathematics() { return m_math; }
    // Where Normalise finds the x read-out of cursor 1 to preset field C with.
    void setCursor1Source(std::function<QString()> source) { m_cursor1 = std::move(source); }

    // Chooses an operation and shows its inputs (Inverse runs at once).
    void selectOperation(CurveOperation operation);
    void runInverse();
    // "Execute".
    bool execute();
    // Loads and stores the texts page.
    void loadTexts();
    void writeTexts();

    QLineEdit* field(char which) const;
    QListWidget* list(char which) const;
    QCheckBox* allChannels() const { return m_all; }
    QGroupBox* panel() const { return m_panel; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void iopanel(const CurvePanel& panel);
    void listClicked(char which);
    void toFields();

    DiagramModel& m_diagram;
    UserDialogs& m_dialogs;
    CurveMathematics m_math;
    std::function<QString()> m_cursor1;
    QTabWidget* m_tabs = nullptr;
    QGroupBox* m_panel = nullptr;
    std::array<QLabel*, 3> m_labels = {};
    std::array<QLineEdit*, 3> m_fields = {};
    std::array<QListWidget*, 3> m_lists = {};
    QCheckBox* m_all = nullptr;
    QPushButton* m_execute = nullptr;
    QLineEdit* m_headline = nullptr;
    QLineEdit* m_xUnit = nullptr;
    QLineEdit* m_y1Unit = nullptr;
    QLineEdit* m_y2Unit = nullptr;
    std::array<QLineEdit*, 6> m_names = {};
};
