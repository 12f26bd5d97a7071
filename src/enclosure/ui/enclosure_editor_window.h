#pragma once

#include "enclosure/enclosure_document.h"
#include "enclosure/enclosure_volume.h"
#include "shell/ui/module_window.h"
#include "shell/unsaved_changes.h"

#include <QRect>
#include <QUndoStack>

#include <functional>
#include <memory>

struct AppConfig;
class ArticlePriceSource;
class EnclosureDrawingView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QWidget;
class UserDialogs;
struct LSPtyp;
struct ProjectDocument;

// What one undo step restores: the document's content and the box fields.
struct EnclosureSnapshot {
    EnclosureDocument document;
    EnclosureEditorFields fields;
};

// The enclosure editor (TGehEdit, "CAD"): the cabinet drawing with its front (or rear) and side
// view, the box fields, the material, the bill of material and the files. It owns the enclosure
// document for the whole run. Every change of the document is one step on the undo stack; the
// change flag (EnclosureModified and the caption) follows the stack's clean state.
class EnclosureEditorWindow : public ModuleWindow, public UnsavedChanges {
    Q_OBJECT
public:
    EnclosureEditorWindow(EnclosureDocument& document, AppConfig& config, UserDialogs& dialogs,
                          QWidget* parent = nullptr);
    ~EnclosureEditorWindow() override;

    EnclosureDocument& document() { return m_document; }
    // The box fields the window shows (the enclosure assistant writes them, then redrawFromFields).
    EnclosureEditorFields& editorFields() { return m_fields; }

    // The enclosure assistant, closed with the editor.
    void setAssistant(QWidget* assistant) { m_assistant = assistant; }
    // Wood types and prices: the article database. Without it the material list is empty.
    void setPrices(const ArticlePriceSource* prices);
    const ArticlePriceSource* prices() const { return m_prices; }
    // The driver database's selected record (+Driver) and how the database window is brought up.
    void setDriverSource(const LSPtyp* selected, std::function<void()> showDatabase);
    // The project whose drivers "Add project driver" offers; `toProject` hands a file name to the
    // project ("to Project").
    void setProject(const ProjectDocument* project, std::function<void(const QString&)> toProject);
    // Called by the "3D-view" command.
    void setView3DOpener(std::function<void()> open) { m_open3D = std::move(open); }

    // GehZeichnen: the fields into the document (sizes, thickness, midrange depths), rescale,
    // repaint; the field widgets show editorFields().
    void redrawFromFields();
    // The object counter (every 500 ms while the window is active).
    void setObjectCounterRunning(bool running);
    // One tick of the counter: "Objects: n"; ElementCount 0 when no slot holds an object.
    void countObjects();

    QUndoStack& undoStack() { return m_undo; }
    // A snapshot edit: document and fields are captured at the begin; the end pushes one undo step
    // holding before and after (nothing when unchanged). Nested pairs make one step.
    void beginSnapshotEdit(const QString& text);
    void endSnapshotEdit();

    // Pixels per cm of the drawing, and the front panel's rectangle in the paint area
    // (left = top = 18; right and bottom as panelRightPixel / panelBottomPixel).
    int drawScale() const;
    QRect panelRect() const;
    EnclosureDrawingView* drawingView() const { return m_view; }

    // Files. New and Open ask about unsaved changes first.
    bool acNewExecute();
    void GehFileOPen();
    // Opens a file (a name without a folder is taken from the enclosure directory); the project
    // window opens its enclosure file through it.
    bool GehDateiAnzeigen(const QString& fileName);
    bool GehFileSave();
    bool saveAs();
    // Yes, No or Cancel of the unsaved-changes question (Yes when nothing is changed).
    int CheckAenderungsFlag();
    bool confirmDropChanges() override;
    QStringList recentFiles() const;

    // The commands of the table, as the buttons and the pop-up menu run them.
    void NeuesElement(std::uint8_t type);
    void editCurrentObject();     // Properties
    void editCurrentPosition();   // Position x/y
    void deleteCurrentObject();   // Delete
    void changeVolumeAtLastClick();
    void center();
    void frontRear();
    void placeSelectedDriver();   // +Driver
    void placeProjectDriver();    // Add project driver
    void showCost();
    void handToProject();
    void setMaterial();           // "Set"
    void chooseMaterial(const QString& orderId);
    void chooseBackgroundColour();
    void print();
    void exportBom();

    // Views: the drawing ("2D"), the dimensioning ("Dim"), the bill of material ("BOM"), rear panel.
    void show2D();
    void toggleDimensions();
    void toggleBom();
    void setRear(bool rear);
    bool bomShown() const;
    bool dimensionsShown() const { return m_dimensions; }
    bool rearShown() const { return m_fields.rearPressed; }
    // "Auto" scaling and the zoom bar (3..12).
    void setAutoScale(bool on);
    void setZoom(int scale);

    // The last mouse position over the front view (pixels) and the height of the last right click (cm).
    QPoint lastMousePosition() const { return m_lastMouse; }
    double lastRightClickHeight() const { return m_lastRightClickY; }

    QAction* action(const QString& name) const;
    QMenu* popupMenu() const { return m_popup; }
    QTableWidget* bomTable() const { return m_bom; }
    QComboBox* materialList() const { return m_material; }
    QComboBox* projectDrivers() const { return m_cbDriver; }
    QLabel* objectCountLabel() const { return m_labelCount; }
    QLineEdit* heightField() const { return m_editHeight; }
    QLineEdit* widthField() const { return m_editWidth; }
    QLineEdit* depthField() const { return m_editDepth; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class EnclosureSnapshotCommand;
    void buildActions();
    void buildLayout();
    void buildMenus();
    void buildPopup();
    void restoreSnapshot(const EnclosureSnapshot& snapshot);
    EnclosureSnapshot snapshot() const;
    void stackCleanChanged();
    void updateCaption();
    void showFields();
    void fieldEdited();
    void rescale();
    void refreshView();
    void refreshBom();
    void refreshRecentMenu();
    void rememberRecent(const QString& fileName);
    void loadMaterials();
    void showMaterialValues(const QString& orderId);
    void refillProjectDrivers();
    void activate();
    void pointerMoved(QPoint at, Qt::MouseButtons buttons);
    void pointerPressed(QPoint at, Qt::MouseButton button);
    void pointerReleased();
    void popupAt(QPoint global, QPoint local);
    void placeDriver(const QString& name, const LSPtyp& driver, bool fromProject);
    QString enclosureDirectory() const;
    void resetHistory();

    EnclosureDocument& m_document;
    AppConfig& m_config;
    UserDialogs& m_dialogs;
    EnclosureEditorFields m_fields;
    QUndoStack m_undo;
    int m_snapshotDepth = 0;
    QString m_snapshotText;
    std::unique_ptr<EnclosureSnapshot> m_snapshotBefore;
    bool m_dragging = false;
    bool m_dimensions = false;
    bool m_autoScale = true;
    bool m_driverHintShown = false;
    QPoint m_lastMouse{kEnclosureDrawMargin, kEnclosureDrawMargin};
    double m_lastRightClickY = 0;
    QString m_caption;

    QWidget* m_assistant = nullptr;
    const ArticlePriceSource* m_prices = nullptr;
    const LSPtyp* m_selectedDriver = nullptr;
    std::function<void()> m_showDriverDatabase;
    const ProjectDocument* m_project = nullptr;
    std::function<void(const QString&)> m_toProject;
    std::function<void()> m_open3D;

    EnclosureDrawingView* m_view = nullptr;
    QStackedWidget* m_views = nullptr;
    QTableWidget* m_bom = nullptr;
    QLineEdit* m_editHeight = nullptr;
    QLineEdit* m_editWidth = nullptr;
    QLineEdit* m_editDepth = nullptr;
    QLabel* m_labelThickness = nullptr;
    QLabel* m_labelMaterialId = nullptr;
    QLabel* m_labelType = nullptr;
    QLabel* m_labelX = nullptr;
    QLabel* m_labelY = nullptr;
    QLabel* m_labelCount = nullptr;
    QLabel* m_labelVolume = nullptr;
    QWidget* m_materialPanel = nullptr;
    QComboBox* m_material = nullptr;
    QLabel* m_dick = nullptr;
    QLabel* m_labelPrice = nullptr;
    QComboBox* m_cbDriver = nullptr;
    QScrollBar* m_zoom = nullptr;
    QCheckBox* m_autoBox = nullptr;
    QMenu* m_popup = nullptr;
    QMenu* m_recentMenu = nullptr;
    QTimer* m_counter = nullptr;
};
