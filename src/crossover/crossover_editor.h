#pragma once

#include "crossover/e_series.h"
#include "crossover/fw_document.h"
#include "shell/text_catalog.h"
#include "shell/unsaved_changes.h"
#include "shell/user_dialogs.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <optional>

struct AppConfig;
class ArticleQuery;
struct ProjectDocument;

// A cell of the schematic, column 1..13 and row 1..6.
struct CellRef {
    int column = 0;
    int row = 0;
    bool isValid() const { return column >= 1 && column <= FWArray::columns && row >= 1 && row <= FWArray::rows; }
    friend bool operator==(const CellRef&, const CellRef&) = default;
};

// What the picker step shows: title, the caption of the value field (empty: no value field),
// the kind whose articles are listed, the orientation preset and the two values as texts.
struct PartPickerRequest {
    QString title;
    QString valueCaption;
    int kind = 0;
    int orientation = 0;
    QString value;
    QString secondValue;
};

// What the user left in the picker. An empty value means Cancel or a kind without value.
struct PartPickerAnswer {
    QString value;
    QString secondValue;
    QString articleText; // the article chosen; empty when none was
    int orientation = 0;
};

// The picker step: the article picker window in the program, a scripted answer in tests.
class PartPickerStep {
public:
    virtual ~PartPickerStep() = default;
    virtual PartPickerAnswer pick(const PartPickerRequest& request) = 0;
};

// What the editor reaches beyond its document. Everything may be left unset.
struct CrossoverEditorLinks {
    ProjectDocument* project = nullptr; // the open project and its current way
    ArticleQuery* articles = nullptr;   // prices the crossover when it is saved
    // The designation of the driver database's current driver (for an unnamed crossover).
    std::function<QString()> databaseDriverName;
    // The project window shows the current way's crossover details again.
    std::function<void()> projectCrossoverChanged;
    // New empties channels 1..6 of the response diagram.
    std::function<void()> clearDiagramChannels;
};

// The schematic editor without its window: the one crossover document, the editor's state, every
// operation the mouse, the popup menu and the dialogs start, the files and the project link.
// Every change of the document is one command on the undo stack; the change flag is the stack
// not being clean. Messages and questions go through UserDialogs, so everything runs headless.
class CrossoverEditor : public QObject, public UnsavedChanges {
    Q_OBJECT
public:
    CrossoverEditor(FWDocument& document, AppConfig& config, UserDialogs& dialogs, QObject* parent = nullptr);
    ~CrossoverEditor() override;

    FWDocument& document() { return m_document; }
    const FWDocument& document() const { return m_document; }
    QUndoStack& undoStack() { return m_undo; }
    AppConfig& config() { return m_config; }
    UserDialogs& dialogs() { return m_dialogs; }
    void setLinks(CrossoverEditorLinks links) { m_links = std::move(links); }
    const CrossoverEditorLinks& links() const { return m_links; }
    void setPicker(PartPickerStep* picker) { m_picker = picker; }

    // The change flag: the document may differ from its file.
    bool Aenderungsflag() const { return !m_undo.isClean(); }

    // The part kind a left click places (Bauteil); 0 until a tool is chosen.
    quint8 tool() const { return m_tool; }
    void setTool(quint8 kind);
    CellRef selectedCell() const { return m_selected; }
    void setSelectedCell(CellRef cell);
    // The part held by Cut or an Alt-click pick-up; kind 0 when empty.
    const TFWBauteil& moveBuffer() const { return m_moveBuffer; }
    bool holdsPart() const { return !m_moveBuffer.isEmpty(); }

    QString CrossoverFileName() const { return m_fileName; }
    bool hasFileName() const { return !m_fileName.isEmpty() && m_fileName != QLatin1String("?"); }
    // "x" while the editor works on a way of the open project.
    QString EditorMode() const { return m_editorMode; }
    void setEditorMode(const QString& mode) { m_editorMode = mode; }
    QString caption() const { return m_caption; }
    // The crossover no longer belongs to a file (the assistant's build): no file name, the caption.
    void setUnnamed(const QString& caption);

    // The cell a click at a point of the 770 × 385 drawing hits: the one whose centre lies less
    // than 15 pixels away in x and in y; nothing outside every such box.
    static std::optional<CellRef> cellAtDrawingPoint(QPointF point);
    // The cell the status fields name for a pointer position on the drawing (may lie outside
    // the grid).
    static CellRef cellUnderPointer(QPointF point);

    // The mouse, released over a cell. The right button only selects the cell (the window opens
    // the popup menu).
    void click(CellRef cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Places the tool's part into the cell (NeuesBauteil); false when refused or failed.
    bool NeuesBauteil(CellRef cell);
    // Puts a part into a cell without any dialog; the number given, 0 when the group is full.
    quint8 SetzeBauteil(CellRef cell, quint8 kind, quint8 orientation);

    // The popup operations on the selected cell.
    void clearCell();
    void cut();
    void paste();
    void Drehen();
    void changeValue();
    void changeKind(quint8 kind);
    void togglePolarity();
    // Marked parts.
    void deleteMarked();
    void clearMarks();

    // The design-figures dialogs: "Schematic note" and "Note driver".
    void schematicNote();
    void noteDriver();
    // The info line; empty while fu is 0.
    QString infoLineText() const;

    // Live tuning: steps the selected part's value to the next value of the series above
    // (direction 1) or below (-1). Consecutive steps of one part merge into one undo step.
    bool stepValue(int direction, ESeries series);
    // A new driver model (the simulation panel's fields) as one edit; steps of the same field
    // merge.
    void setDriverModel(const DriverModelSettings& settings, int fieldId = -1);
    // Any other change of the document as one named edit: `change` edits the document.
    void edit(const QString& name, const std::function<void(FWDocument&)>& change);

    // Files.
    void acNewExecute();
    void acOpenExecute();
    void openFile(const QString& fileName); // a recent file
    bool ZeigeDatei(const QString& fileName);
    bool save();   // to the current file, else as Save as
    bool saveAs(); // the save dialog
    bool Speichern1Click();
    UserDialogs::Button CheckAenderungsFlag();
    bool confirmDropChanges() override;
    void acTransfer2ProjectExecute();
    QStringList recentFiles() const;

    // Every cell gets its drawing position, parts without a number their number (a full group is
    // reported and the part left without one). Runs after every change.
    void ZeigeBauteile();

    // The directory the file dialogs start in: the project folder, else the crossover directory.
    QString fileDialogDirectory() const;

Q_SIGNALS:
    void documentChanged();
    void captionChanged(const QString& caption);
    void moveBufferChanged(bool holdsPart);
    void toolChanged(quint8 kind);
    void selectionChanged();
    void recentFilesChanged();

private:
    friend class CrossoverDocumentEdit;
    void restore(const FWDocument& state);
    void emptyHand();
    void putHeldPart(TFWBauteil& part, CellRef target, const TFWBauteil& held);
    void followOrientation(TFWBauteil& part, CellRef cell, quint8 previousOrientation);
    void commit(const QString& name, const FWDocument& before, int mergeId = -1);
    bool runPicker(TFWBauteil& cell, quint8 kind, bool placing);
    void designFigures(bool noteDriverWording);
    bool writeWithPricing(const QString& fileName, bool projectWay);
    std::optional<QString> askSaveName();
    // The save dialog; an empty name is reported with `emptyMessage` + the name and gives nothing.
    std::optional<QString> askNonEmptySaveName(const TextDef& emptyMessage);
    bool saveAndTellProject(const QString& fileName);
    void setFileName(const QString& fileName);
    void setCaption(const QString& caption);
    void rememberRecent(const QString& fileName);
    void resetHistory();

    FWDocument& m_document;
    AppConfig& m_config;
    UserDialogs& m_dialogs;
    CrossoverEditorLinks m_links;
    PartPickerStep* m_picker = nullptr;
    QUndoStack m_undo;
    quint8 m_tool = 0;
    CellRef m_selected{1, 1};
    TFWBauteil m_moveBuffer;
    QString m_fileName;
    QString m_editorMode;
    QString m_caption;
    int m_tuneSerial = 0;
};

// Two documents hold the same crossover (what the file stores, the deletion marks and the number
// masks; drawing positions and labels are not compared).
bool sameCrossover(const FWDocument& a, const FWDocument& b);

// The label a cell shows: prefix + number for resistors, inductors and capacitors, "Lsp" for a
// driver, empty otherwise.
QString cellLabel(const TFWBauteil& cell);
