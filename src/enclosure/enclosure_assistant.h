#pragma once

#include <QString>

#include <functional>

struct EnclosureDocument;
struct EnclosureEditorFields;
struct ProjectDocument;
class UserDialogs;

// The assistant's own fields, as typed texts (whole centimetres), and its options.
struct EnclosureAssistantFields {
    enum class AdjustBy { Depth, Width };

    QString EditBreite;        // outer width
    QString EditHoch;          // outer height
    QString EditTief;          // outer depth
    bool CheckBoxY = true;     // "Speakers close together"
    bool CheckBoxTrenn = true; // "Adjust enclosure to the needed volume"
    AdjustBy RadioGroupTB = AdjustBy::Depth;
};

// What the window shows besides the fields.
struct EnclosureAssistantView {
    enum Tab { Dimensions = 0, Place = 1, Check = 2 };

    bool pageControlEnabled = false;
    int currentTab = Dimensions;
    bool heightRed = false;      // EditHoch lower than the stacked drivers need
    bool widthRed = false;       // EditBreite narrower than the widest cutout needs
    bool volumeCheckRed = false; // font of the group "Volume check"
    QString LabelChassisAnzahl;
    QString LabelGesamtVol;
    QString LabelVolBox;
    QString LabelErgebnis;
};

// What the assistant asks of the windows around it; every hook may be left empty.
struct EnclosureAssistantHooks {
    std::function<void(const QString& driverName)> positionDriverDatabase; // `GeheZumDatensatz` by bez
    std::function<void()> showEnclosureEditor;       // the main window opens the editor module
    std::function<void()> editorChanged;             // the editor repaints its drawing
    std::function<void(bool running)> objectCounter; // the editor's object counter starts or stops
    std::function<void()> beep;                      // system beep of an insufficient volume
};

// The enclosure assistant: proposes the outer box for the project's drivers, checks its volume
// against the project's total, stacks the drivers on the front panel and divides the box into
// chambers with volume limiters. It writes the editor's fields and document; lengths are cm,
// driver dimensions millimetre texts divided by 10.
//
// The drivers are expected in the project's ways 1..n without a gap, n being the number of ways
// with a driver name (counted at every activation).
class EnclosureAssistant {
public:
    EnclosureAssistant(const ProjectDocument& project, EnclosureDocument& document,
                       EnclosureEditorFields& editor, UserDialogs& dialogs,
                       EnclosureAssistantHooks hooks = {});

    EnclosureAssistantFields& fields() { return m_fields; }
    const EnclosureAssistantView& view() const { return m_view; }
    int driverCount() const { return m_driverCount; }

    // A field typed by the user (or written by the assistant): a changed text runs CheckVolumen.
    void setEditBreite(const QString& text);
    void setEditHoch(const QString& text);
    void setEditTief(const QString& text);

    // The volume check: takes the three fields and the editor's panel thickness into the document
    // and the editor's fields, marks the fields that are too small and compares the box's inner
    // volume with the project's total. False (after the error box) only when the project carries
    // no volume; the tabs are then disabled.
    bool CheckVolumen();

    // The presets shown on every activation: depth from the deepest mounting, width from the
    // widest front, height from the stacked drivers or the project's volume, whichever is larger.
    void FormActivate();

    // "Arrange the speaker": the drivers of the ways 1..n go into the slots 1..n, stacked from the
    // top; with "Adjust enclosure" every cone driver gets a limiter at its upper edge, the box may
    // be enlarged until each cone's chamber holds its way's volume, and a bottom limiter leaves the
    // last cone exactly its volume.
    void SpeedButtonstartClick();

    // A tab was chosen: the place and check tabs take the fields into the editor.
    void PageControl1Change(int tab);

    // The window closes: the document counts as changed and the object counter stops.
    void close();

private:
    class BatchGuard;

    void setField(QString& field, const QString& text);
    void redrawEditor();
    bool placeDrivers();
    void placeLimiters();
    bool enlargeChambers();
    void placeBottomLimiter();
    int newObjectSlot();

    const ProjectDocument& m_project;
    EnclosureDocument& m_document;
    EnclosureEditorFields& m_editor;
    UserDialogs& m_dialogs;
    EnclosureAssistantHooks m_hooks;
    EnclosureAssistantFields m_fields;
    EnclosureAssistantView m_view;
    int m_driverCount = 0;
    bool m_batch = false;     // inside the presets or the arranger: beep once at their end
    bool m_batchBeep = false; // a check inside them found the volume short
};
