#pragma once

#include "enclosure/enclosure_assistant.h"

#include <QDialog>

#include <memory>

class EnclosureEditorWindow;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// The enclosure assistant (Tgehassistent, "Enclosure Wizard"), a modal window that turns the
// project into a first enclosure drawing. The three steps are visible at once; the tabs select
// the step and take the fields into the editor. Everything the assistant does to the editor's
// document between opening and closing is one step on the editor's undo stack.
class EnclosureAssistantWindow : public QDialog {
public:
    explicit EnclosureAssistantWindow(QWidget* parent = nullptr);
    ~EnclosureAssistantWindow() override;

    // Works on the editor's document and fields for `project`. `hooks` gives what the main window
    // and the driver database do (showEnclosureEditor, positionDriverDatabase); the editor's
    // hooks (redraw, object counter) are added here.
    void connectEditor(const ProjectDocument& project, EnclosureEditorWindow& editor, UserDialogs& dialogs,
                       EnclosureAssistantHooks hooks = {});
    // The calculator's "Assistent" (after the editor's New): the window opens modally, centred on
    // the screen.
    void openCentred();

    EnclosureAssistant* assistant() const { return m_assistant.get(); }
    QLineEdit* widthField() const { return m_width; }
    QLineEdit* heightField() const { return m_height; }
    QLineEdit* depthField() const { return m_depth; }
    QAbstractButton* arrangeButton() const;
    QAbstractButton* closeButton() const;
    QCheckBox* closeTogetherBox() const { return m_together; }
    QCheckBox* adjustBox() const { return m_adjust; }
    QRadioButton* depthChoice() const { return m_byDepth; }
    QRadioButton* widthChoice() const { return m_byWidth; }
    QTabBar* tabs() const { return m_tabs; }
    QLabel* resultLabel() const { return m_result; }
    QLabel* projectTotalLabel() const { return m_projectTotal; }
    QLabel* boxVolumeLabel() const { return m_boxVolume; }
    QLabel* driverCountLabel() const { return m_driverCount; }
    // The colour a field shows: white, or red when it is too small.
    static QColor fieldColour(const QLineEdit* field);

protected:
    void done(int result) override;

private:
    void buildLayout();
    void showState();
    void typed(void (EnclosureAssistant::*set)(const QString&), const QString& text);
    void beginEdit();
    void endEdit();

    std::unique_ptr<EnclosureAssistant> m_assistant;
    EnclosureEditorWindow* m_editor = nullptr;
    bool m_editOpen = false;
    bool m_showing = false; // the fields are being filled from the assistant

    QTabBar* m_tabs = nullptr;
    QGroupBox* m_steps[3] = {};
    QGroupBox* m_volumeCheck = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_depth = nullptr;
    QPushButton* m_arrange = nullptr;
    QPushButton* m_close = nullptr;
    QCheckBox* m_together = nullptr;
    QCheckBox* m_adjust = nullptr;
    QRadioButton* m_byDepth = nullptr;
    QRadioButton* m_byWidth = nullptr;
    QLabel* m_projectTotal = nullptr;
    QLabel* m_boxVolume = nullptr;
    QLabel* m_result = nullptr;
    QLabel* m_driverCount = nullptr;
};
