/*
 * Main window of the enclosure CAD editor, holding the box fields, the drawing view, a
 * bill-of-material table, a material panel and an undo stack over a document it references. Each
 * edit runs between beginSnapshotEdit and endSnapshotEdit, which record the document and fields
 * before and after and push one undo step only when the stored content changed. redrawFromFields
 * copies the field texts into the document, then rescale picks the pixel scale and refreshView
 * hands the options to the view. File commands first pass through CheckAenderungsFlag, and loading
 * or saving resets or marks the stack clean so that the modified flag and the title's " *" follow
 * it.
 */
#include "enclosure/ui/enclosure_editor_window.h"

#include "enclosure/article_price_source.h"
#include "enclosure/enclosure_bom_csv.h"
#include "enclosure/enclosure_cost.h"
#include "enclosure/enclosure_document_texts.h"
#include "enclosure/enclosure_editor_objects.h"
#include "enclosure/enclosure_editor_texts.h"
#include "enclosure/enclosure_editor_window_texts.h"
#include "enclosure/enclosure_save.h"
#include "enclosure/ui/enclosure_drawing_view.h"
#include "enclosure/ui/enclosure_editor_print.h"
#include "project/project_document.h"
#include "shell/app_config.h"
#include "shell/number_text.h"
#include "shell/recent_files.h"
#include "shell/ui/action_table.h"
#include "shell/ui/module_icons.h"
#include "shell/ui/widget_translation.h"
#include "shell/user_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <cmath>

namespace {

using namespace EnclosureObjectType;

constexpr int kMargin = kEnclosureDrawMargin;

QString fixed(double value, int decimals)
{
    return formatFixed(value, 15, decimals);
}

// The selection flag activ is not compared, so selecting or hovering over an object never counts
// as an edit.
bool sameObject(const Grafiktyp& a, const Grafiktyp& b)
{
    return a.xp == b.xp && a.yp == b.yp && a.Typ == b.Typ && a.A == b.A && a.B == b.B && a.C == b.C &&
           a.D == b.D && a.E == b.E && a.DBTag == b.DBTag && a.byGehSeite == b.byGehSeite;
}

// What an undo step is about: the stored content. The selection, the scale, the file name and the
// cost text of the last save are not edits.
bool sameContent(const EnclosureSnapshot& a, const EnclosureSnapshot& b)
{
    // The fields' rearPressed is left out as well, so switching between the front and rear panels
    // is not an undo step.
    const EnclosureDocument& x = a.document;
    const EnclosureDocument& y = b.document;
    if (x.BoxHeight != y.BoxHeight || x.BoxWidth != y.BoxWidth || x.BoxDepth != y.BoxDepth ||
        x.BoxPanelThickness != y.BoxPanelThickness || x.BoxMaterial != y.BoxMaterial ||
        x.ElementCount != y.ElementCount)
        return false;
    for (int i = 1; i <= EnclosureDocument::slotCount; ++i) {
        if (!sameObject(x.slot(i), y.slot(i)))
            return false;
    }
    const EnclosureEditorFields& f = a.fields;
    const EnclosureEditorFields& g = b.fields;
    return f.Edit1Hoch == g.Edit1Hoch && f.Edit1Breit == g.Edit1Breit && f.Edit1Tief == g.Edit1Tief &&
           f.editholzcm == g.editholzcm && f.Labelholztyp == g.Labelholztyp;
}

// A small picture for the tool bar, drawn here: the front of a driver, a panel, an arrow.
QIcon driverIcon()
{
    return drawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(40, 44, 52), 1.2));
        p.setBrush(QColor(58, 63, 72));
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.setBrush(QColor(120, 128, 140));
        p.drawEllipse(QRectF(8, 8, 8, 8));
    });
}

QIcon panelIcon(bool rear)
{
    return drawnIcon([rear](QPainter& p) {
        p.setPen(QPen(QColor(96, 66, 36), 1.2));
        p.setBrush(QColor(231, 212, 176));
        p.drawRect(QRectF(5, 2, 14, 20));
        if (rear) {
            p.setBrush(QColor(96, 66, 36));
            p.drawRect(QRectF(8, 5, 8, 3));
        } else {
            p.setBrush(QColor(58, 63, 72));
            p.drawEllipse(QRectF(8, 12, 8, 8));
        }
    });
}

} // namespace

// One undo step of the editor: the document and the fields before and after an edit.
class EnclosureSnapshotCommand : public QUndoCommand {
public:
    // Both snapshots are taken by value and moved in, so the step owns its copies of the document
    // and the fields.
    EnclosureSnapshotCommand(EnclosureEditorWindow& window, const QString& text, EnclosureSnapshot before,
                             EnclosureSnapshot after)
        : QUndoCommand(text), m_window(window), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void undo() override { m_window.restoreSnapshot(m_before); }
    // QUndoStack::push calls redo() at once. That first call only sets m_pushed, because the
    // document already holds the edit. Every later redo restores m_after.
    void redo() override
    {
        // The edit is already in the document when the step is pushed.
        if (m_pushed)
            m_window.restoreSnapshot(m_after);
        m_pushed = true;
    }

private:
    EnclosureEditorWindow& m_window;
    EnclosureSnapshot m_before;
    EnclosureSnapshot m_after;
    bool m_pushed = false;
};

EnclosureEditorWindow::EnclosureEditorWindow(EnclosureDocument& document, AppConfig& config, UserDialogs& dialogs,
                                             QWidget* parent)
    : ModuleWindow(QStringLiteral("TGehEdit"), QStringLiteral("CAD"), QSize(670, 570), parent),
      m_document(document), m_config(config), m_dialogs(dialogs)
{
    // The box fields start from the stored enclosure settings. The document's material is filled
    // from them only when it has none yet.
    m_fields.Edit1Hoch = config.gehaeuse.boxhoch;
    m_fields.Edit1Breit = config.gehaeuse.boxbreit;
    m_fields.Edit1Tief = config.gehaeuse.boxtief;
    m_fields.editholzcm = config.gehaeuse.boxholzcm;
    m_fields.Labelholztyp = config.gehaeuse.boxholztyp;
    if (m_document.BoxMaterial.isEmpty())
        m_document.BoxMaterial = config.gehaeuse.boxholztyp;
    m_document.CurrentElement = 1;

    // The view must exist before buildActions, which attaches acDelete to it. buildLayout then
    // creates the labels and the recent menu that the rest of the constructor uses.
    m_view = new EnclosureDrawingView(m_document, this);
    m_view->setFocusPolicy(Qt::ClickFocus);
    buildActions();
    buildLayout();
    buildMenus();
    // Opens wide enough for the whole field row; the minimum stays 670 × 570.
    resize(900, 600);
    buildPopup();

    // Counts the objects every 500 ms while the window is active; event() starts and stops the
    // counter.
    m_counter = new QTimer(this);
    m_counter->setInterval(500);
    connect(m_counter, &QTimer::timeout, this, &EnclosureEditorWindow::countObjects);
    // Keeps EnclosureModified and the title's " *" in step with the stack's clean state.
    connect(&m_undo, &QUndoStack::cleanChanged, this, &EnclosureEditorWindow::stackCleanChanged);
    connect(&m_undo, &QUndoStack::canUndoChanged, action(QStringLiteral("acUndo")), &QAction::setEnabled);
    connect(&m_undo, &QUndoStack::canRedoChanged, action(QStringLiteral("acRedo")), &QAction::setEnabled);
    // QUndoStack signals canUndo and canRedo only when they change, so both actions start disabled
    // by hand.
    action(QStringLiteral("acUndo"))->setEnabled(false);
    action(QStringLiteral("acRedo"))->setEnabled(false);
    // The tool tips name the step that Undo and Redo would take back or again.
    connect(&m_undo, &QUndoStack::undoTextChanged, this, [this](const QString& text) {
        action(QStringLiteral("acUndo"))->setToolTip(GetText(texts::GeUndo) + QLatin1Char(' ') + text);
    });
    connect(&m_undo, &QUndoStack::redoTextChanged, this, [this](const QString& text) {
        action(QStringLiteral("acRedo"))->setToolTip(GetText(texts::GeRedo) + QLatin1Char(' ') + text);
    });

    connect(m_view, &EnclosureDrawingView::pointerMoved, this, &EnclosureEditorWindow::pointerMoved);
    connect(m_view, &EnclosureDrawingView::pointerPressed, this, &EnclosureEditorWindow::pointerPressed);
    connect(m_view, &EnclosureDrawingView::pointerReleased, this, [this](QPoint) { pointerReleased(); });
    connect(m_view, &EnclosureDrawingView::popupRequested, this, &EnclosureEditorWindow::popupAt);

    m_labelCount->setText(GetText(texts::QuantityLabel) + QStringLiteral("0"));
    m_caption = QStringLiteral("CAD");
    redrawFromFields();
    refreshRecentMenu();
    updateCaption();
}

EnclosureEditorWindow::~EnclosureEditorWindow()
{
    // The stack is disconnected before clear(), so the signals clear() may emit cannot reach a
    // window that is being destroyed.
    m_undo.disconnect(this);
    m_undo.clear();
}

QAction* EnclosureEditorWindow::action(const QString& name) const
{
    return findAction(this, name);
}

// Building

void EnclosureEditorWindow::buildActions()
{
    // Makes a separate action handler for each object type; each handler calls NeuesElement with
    // its type.
    const auto add = [this](std::uint8_t type) { return [this, type] { NeuesElement(type); }; };
    addActionTable(
        this,
        {
            {"acNew", tr("&New"), QKeySequence::New, tr("New enclosure"), [this] { acNewExecute(); }},
            {"acOpen", tr("&Open..."), QKeySequence::Open, tr("Open an enclosure file"), [this] { GehFileOPen(); }},
            {"acSave", tr("&Save"), QKeySequence::Save, tr("Save the enclosure"), [this] { GehFileSave(); }},
            {"acSaveAs", tr("Save &as..."), QKeySequence::SaveAs, tr("Save the enclosure under a new name"),
             [this] { saveAs(); }},
            {"acPrint", tr("&Print..."), QKeySequence::Print, tr("Print drawing and bill of material"),
             [this] { print(); }},
            {"acExportBom", tr("Export BOM (CSV)..."), QKeySequence(), tr("Write the cut list as CSV"),
             [this] { exportBom(); }},
            {"acToProject", tr("to Project"), QKeySequence(), tr("Hand the enclosure file to the project"),
             [this] { handToProject(); }},
            {"acCost", tr("Cost"), QKeySequence(), tr("Material cost of the enclosure"), [this] { showCost(); }},
            {"acUndo", tr("Undo"), QKeySequence::Undo, tr("Undo"), [this] { m_undo.undo(); }},
            {"acRedo", tr("Redo"), QKeySequence::Redo, tr("Redo"), [this] { m_undo.redo(); }},
            {"ac2D", QStringLiteral("2D"), QKeySequence(), tr("Show the drawing"), [this] { show2D(); }},
            {"acDim", QStringLiteral("Dim"), QKeySequence(), tr("Dimensioning"), [this] { toggleDimensions(); }},
            {"acBom", QStringLiteral("BOM"), QKeySequence(), tr("Bill of material"), [this] { toggleBom(); }},
            {"ac3D", QStringLiteral("3D-view"), QKeySequence(), tr("3D view"),
             [this] {
                 if (m_open3D)
                     m_open3D();
             }},
            {"acRear", QStringLiteral("Rear"), QKeySequence(), tr("Rear panel"),
             [this] { setRear(action(QStringLiteral("acRear"))->isChecked()); }},
            {"acFR", QStringLiteral("F-R"), QKeySequence(), tr("Move the object to the other panel"),
             [this] { frontRear(); }},
            {"acCenter", QStringLiteral("Center"), QKeySequence(), tr("Center adjustment"), [this] { center(); }},
            {"acCenterAdjustment", tr("Center adjustment"), QKeySequence(), tr("Center adjustment"),
             [this] { center(); }},
            {"acDriver", QStringLiteral("+Driver"), QKeySequence(), tr("Place the driver of the driver database"),
             [this] { placeSelectedDriver(); }},
            {"acProjectDriver", tr("Add project driver"), QKeySequence(), tr("Place the chosen project driver"),
             [this] { placeProjectDriver(); }},
            {"acVolume", tr("Volume size (change)"), QKeySequence(), tr("Volume of the chamber"),
             [this] { changeVolumeAtLastClick(); }},
            {"acDelete", tr("Delete"), QKeySequence::Delete, tr("Delete the object"),
             [this] { deleteCurrentObject(); }},
            {"acProperties", tr("Properties"), QKeySequence(), tr("Dimensions of the object"),
             [this] { editCurrentObject(); }},
            {"acPosition", tr("Position x/y"), QKeySequence(), tr("Position of the object"),
             [this] { editCurrentPosition(); }},
            {"acCutoutRound", tr("Round"), QKeySequence(), tr("Round cutout"), add(CutoutRound)},
            {"acCutoutSquare", tr("Square"), QKeySequence(), tr("Rectangular cutout"), add(CutoutRectangle)},
            {"acTweeterRound", enclosureObjectName(TweeterRound), QKeySequence(), enclosureObjectName(TweeterRound),
             add(TweeterRound)},
            {"acTweeterSquare", enclosureObjectName(TweeterSquare), QKeySequence(),
             enclosureObjectName(TweeterSquare), add(TweeterSquare)},
            {"acDriverRound", tr("Driver round"), QKeySequence(), tr("Driver round"), add(ConeRound)},
            {"acTweeterSquare2", tr("Tweeter square-sqaure"), QKeySequence(), tr("Tweeter square-sqaure"),
             add(TweeterSquare2)},
            {"acLimiter", enclosureObjectName(VolumeLimiter), QKeySequence(), enclosureObjectName(VolumeLimiter),
             add(VolumeLimiter)},
            {"acMidrange", tr("Midrange sub enclosure"), QKeySequence(), tr("Midrange sub enclosure"),
             add(MidrangeVolume)},
            {"acPort", tr("Bassreflex port round"), QKeySequence(), tr("Bassreflex port round"), add(BassReflexPort)},
            {"acBackground", tr("Background color"), QKeySequence(), tr("Background color of the 3D view"),
             [this] { chooseBackgroundColour(); }},
            {"acMaterial", tr("Enclosure material"), QKeySequence(), tr("Enclosure material"),
             [this] { m_materialPanel->setVisible(action(QStringLiteral("acMaterial"))->isChecked()); }},
        });
    // These four actions show an on/off state. The view switches keep it in step through
    // setChecked.
    for (const char* name : {"acDim", "acBom", "acRear", "acMaterial"})
        action(QString::fromLatin1(name))->setCheckable(true);
    action(QStringLiteral("acDriver"))->setIcon(driverIcon());
    action(QStringLiteral("acRear"))->setIcon(panelIcon(true));
    action(QStringLiteral("ac2D"))->setIcon(panelIcon(false));
    action(QStringLiteral("acUndo"))->setIcon(undoRedoIcon(false));
    action(QStringLiteral("acRedo"))->setIcon(undoRedoIcon(true));
    // Delete belongs to the drawing; in the box fields it deletes characters.
    action(QStringLiteral("acDelete"))->setShortcutContext(Qt::WidgetShortcut);
    m_view->addAction(action(QStringLiteral("acDelete")));
    // Ties each action to a text id so its caption can be swapped for the translated text.
    setActionTextIds(this, {{"acNew", texts::GeNew},
                            {"acOpen", texts::GeOpen},
                            {"acSave", texts::GeSave},
                            {"acSaveAs", texts::GeSaveAs},
                            {"acPrint", texts::GePrint},
                            {"acExportBom", texts::GeExportBom},
                            {"acToProject", texts::GeToProject},
                            {"acCost", texts::GeCost},
                            {"acUndo", texts::GeUndo},
                            {"acRedo", texts::GeRedo},
                            {"acCenterAdjustment", texts::GeCenterAdjustment},
                            {"acProjectDriver", texts::GeAddProjectDriver},
                            {"acVolume", texts::GeVolume},
                            {"acDelete", texts::GeDelete},
                            {"acProperties", texts::GeProperties},
                            {"acPosition", texts::GePosition},
                            {"acCutoutRound", texts::GeRound},
                            {"acCutoutSquare", texts::GeSquare},
                            {"acDriverRound", texts::GeDriverRound},
                            {"acTweeterSquare2", texts::GeTweeterSquare2},
                            {"acTweeterRound", texts::GeTweeterRound},
                            {"acTweeterSquare", texts::GeTweeterSquare},
                            {"acLimiter", texts::BomVolumeLimiter},
                            {"acMidrange", texts::GeMidrangeSub},
                            {"acPort", texts::GePortRound},
                            {"acBackground", texts::GeBackground},
                            {"acMaterial", texts::GeMaterial}});
}

void EnclosureEditorWindow::buildLayout()
{
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(4);

    // The box fields, the material of the box, zoom.
    auto* fields = new QHBoxLayout;
    // Each box field gets a label as its buddy and holds at most five characters. It reports
    // through editingFinished, so fieldEdited runs once per finished entry and not on every
    // keystroke.
    const auto field = [&](const char* name, const TextDef& caption) {
        auto* label = new QLabel(QString::fromUtf8(caption.english), centre);
        setTextId(label, caption.id);
        auto* edit = new QLineEdit(centre);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(5);
        edit->setFixedWidth(54);
        label->setBuddy(edit);
        fields->addWidget(label);
        fields->addWidget(edit);
        connect(edit, &QLineEdit::editingFinished, this, &EnclosureEditorWindow::fieldEdited);
        return edit;
    };
    m_editHeight = field("Edit1Hoch", texts::GeHeight);
    m_editWidth = field("Edit1Breit", texts::GeWidth);
    m_editDepth = field("Edit1Tief", texts::GeDepth);
    auto* thicknessCaption = new QLabel(QString::fromUtf8(texts::GeThickness.english), centre);
    setTextId(thicknessCaption, texts::GeThickness.id);
    fields->addWidget(thicknessCaption);
    m_labelThickness = new QLabel(centre);
    m_labelThickness->setObjectName(QStringLiteral("editholzcm"));
    m_labelThickness->setMinimumWidth(30);
    fields->addWidget(m_labelThickness);
    m_labelMaterialId = new QLabel(centre);
    m_labelMaterialId->setObjectName(QStringLiteral("Labelholztyp"));
    m_labelMaterialId->setMinimumWidth(70);
    fields->addWidget(m_labelMaterialId);
    m_labelVolume = new QLabel(centre);
    m_labelVolume->setObjectName(QStringLiteral("LabelVolumen"));
    fields->addWidget(m_labelVolume);
    fields->addStretch(1);
    m_zoom = new QScrollBar(Qt::Horizontal, centre);
    m_zoom->setObjectName(QStringLiteral("scrollbarZoom"));
    // The zoom bar covers the scales 3 to 12. It is enabled only when Auto is off; in auto mode it
    // merely mirrors the computed scale.
    m_zoom->setRange(3, 12);
    m_zoom->setFixedWidth(90);
    m_zoom->setEnabled(false);
    fields->addWidget(m_zoom);
    m_autoBox = new QCheckBox(QStringLiteral("Auto"), centre);
    m_autoBox->setObjectName(QStringLiteral("cbautoscale"));
    m_autoBox->setChecked(true);
    fields->addWidget(m_autoBox);
    connect(m_zoom, &QScrollBar::valueChanged, this, &EnclosureEditorWindow::setZoom);
    connect(m_autoBox, &QCheckBox::toggled, this, &EnclosureEditorWindow::setAutoScale);
    column->addLayout(fields);

    // The paint area or the bill of material, and the material panel.
    auto* middle = new QHBoxLayout;
    m_views = new QStackedWidget(centre);
    m_views->setObjectName(QStringLiteral("pcViews"));
    // The read-only seven-column table shares a stack with the drawing. bomShown decides which of
    // the two is visible by checking the stack's current widget.
    m_bom = new QTableWidget(0, 7, centre);
    m_bom->setObjectName(QStringLiteral("gridBom"));
    m_bom->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_bom->verticalHeader()->hide();
    m_views->addWidget(m_view);
    m_views->addWidget(m_bom);
    middle->addWidget(m_views, 1);

    m_materialPanel = new QWidget(centre);
    m_materialPanel->setObjectName(QStringLiteral("PanelHolz"));
    m_materialPanel->setFixedWidth(170);
    auto* material = new QVBoxLayout(m_materialPanel);
    material->setContentsMargins(4, 0, 0, 0);
    auto* materialCaption = new QLabel(QString::fromUtf8(texts::GeMaterial.english), m_materialPanel);
    setTextId(materialCaption, texts::GeMaterial.id);
    material->addWidget(materialCaption);
    m_material = new QComboBox(m_materialPanel);
    m_material->setObjectName(QStringLiteral("ComboBoxHolz"));
    material->addWidget(m_material);
    m_dick = new QLabel(m_materialPanel);
    m_dick->setObjectName(QStringLiteral("dick"));
    material->addWidget(m_dick);
    m_labelPrice = new QLabel(m_materialPanel);
    m_labelPrice->setObjectName(QStringLiteral("LabelPreis"));
    material->addWidget(m_labelPrice);
    auto* set = new QPushButton(QString::fromUtf8(texts::GeSet.english), m_materialPanel);
    set->setObjectName(QStringLiteral("btSet"));
    setTextId(set, texts::GeSet.id);
    material->addWidget(set);
    material->addStretch(1);
    connect(m_material, &QComboBox::textActivated, this, &EnclosureEditorWindow::chooseMaterial);
    connect(set, &QPushButton::clicked, this, &EnclosureEditorWindow::setMaterial);
    // The material panel stays hidden until acMaterial is checked.
    m_materialPanel->hide();
    middle->addWidget(m_materialPanel);
    column->addLayout(middle, 1);
    setCentralWidget(centre);

    // Type and position under the mouse, the object count.
    m_labelType = new QLabel(this);
    m_labelType->setObjectName(QStringLiteral("Labeltyp"));
    m_labelType->setMinimumWidth(130);
    m_labelX = new QLabel(this);
    m_labelX->setObjectName(QStringLiteral("Labelx"));
    m_labelX->setMinimumWidth(70);
    m_labelY = new QLabel(this);
    m_labelY->setObjectName(QStringLiteral("Labely"));
    m_labelY->setMinimumWidth(70);
    m_labelCount = new QLabel(this);
    m_labelCount->setObjectName(QStringLiteral("LabelElemente"));
    statusBar()->addWidget(m_labelType);
    statusBar()->addWidget(m_labelX);
    statusBar()->addWidget(m_labelY);
    statusBar()->addWidget(m_labelCount, 1);

    QToolBar* files = addToolBar(tr("File"));
    files->setObjectName(QStringLiteral("tbFile"));
    files->setMovable(false);
    for (const char* name : {"acNew", "acOpen", "acSave", "acPrint", "acUndo", "acRedo"})
        files->addAction(action(QString::fromLatin1(name)));
    QToolBar* views = addToolBar(tr("Views"));
    views->setObjectName(QStringLiteral("tbViews"));
    views->setMovable(false);
    views->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char* name : {"ac2D", "acDim", "acBom", "ac3D", "acRear", "acFR", "acCenter", "acMaterial"})
        views->addAction(action(QString::fromLatin1(name)));
    addToolBarBreak();
    QToolBar* drivers = addToolBar(tr("Drivers"));
    drivers->setObjectName(QStringLiteral("tbDrivers"));
    drivers->setMovable(false);
    drivers->setToolButtonStyle(Qt::ToolButtonTextOnly);
    drivers->addAction(action(QStringLiteral("acDriver")));
    m_cbDriver = new QComboBox(this);
    m_cbDriver->setObjectName(QStringLiteral("cbdriver"));
    m_cbDriver->setMinimumWidth(150);
    drivers->addWidget(m_cbDriver);
    drivers->addAction(action(QStringLiteral("acProjectDriver")));
    drivers->addSeparator();
    drivers->addAction(action(QStringLiteral("acCost")));
    drivers->addAction(action(QStringLiteral("acToProject")));
}

void EnclosureEditorWindow::buildMenus()
{
    // The recent files submenu sits between Open and the save commands. refreshRecentMenu refills
    // it.
    QMenu* file = addActionMenu(this, tr("&File"), texts::GeMenuFile.id, {"acNew", "acOpen"});
    m_recentMenu = file->addMenu(tr("Recent files"));
    m_recentMenu->setObjectName(QStringLiteral("mnRecent"));
    setTextId(m_recentMenu, texts::GeRecentFiles.id);
    addNamedActions(file, this, {"acSave", "acSaveAs", "acToProject", "acPrint", "acExportBom"});
    addActionMenu(this, tr("&Edit"), texts::GeMenuEdit.id,
                  {"acUndo", "acRedo", "acProperties", "acPosition", "acDelete", "acVolume", "acCenterAdjustment",
                   "acFR", "acMaterial"});
    addActionMenu(this, tr("&View"), texts::GeMenuView.id,
                  {"ac2D", "acDim", "acBom", "ac3D", "acRear", "acBackground", "acCost"});
    addActionMenu(this, tr("&Objects"), texts::GeMenuObjects.id,
                  {"acDriver", "acProjectDriver", "acCutoutRound", "acCutoutSquare", "acTweeterRound",
                   "acTweeterSquare", "acDriverRound", "acTweeterSquare2", "acLimiter", "acMidrange", "acPort"});
}

void EnclosureEditorWindow::buildPopup()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("pmDrawing"));
    // The popup reuses the window's actions, so their enabled and checked states are the same as
    // in the menus.
    addNamedActions(m_popup, this, {"acVolume", "acProperties", "acPosition", "acDelete", "acFR", "acCenterAdjustment"});
    m_popup->addSeparator();
    const auto submenu = [this](const char* name, const TextDef& caption, std::initializer_list<const char*> items) {
        QMenu* menu = m_popup->addMenu(QString::fromUtf8(caption.english));
        menu->setObjectName(QString::fromLatin1(name));
        setTextId(menu, caption.id);
        addNamedActions(menu, this, items);
    };
    submenu("mnAddCutout", texts::GeAddCutout, {"acCutoutRound", "acCutoutSquare"});
    submenu("mnAddDriver", texts::GeAddDriver, {"acTweeterRound", "acTweeterSquare", "acDriverRound", "acTweeterSquare2"});
    submenu("mnAddOthers", texts::GeAddOthers, {"acLimiter", "acMidrange", "acPort"});
    m_popup->addSeparator();
    addNamedActions(m_popup, this,
                    {"acNew", "acOpen", "acSave", "acCost", "acToProject", "acPrint", "ac2D", "acDim", "acBom", "ac3D",
                     "acRear", "acCenter", "acDriver", "acProjectDriver", "acBackground"});
}

// Undo

EnclosureSnapshot EnclosureEditorWindow::snapshot() const
{
    return EnclosureSnapshot{m_document, m_fields};
}

// Edits can nest. Only the outermost begin records the step text and the before snapshot, so a
// nested edit such as the delete inside NeuesElement joins the outer step.
void EnclosureEditorWindow::beginSnapshotEdit(const QString& text)
{
    if (m_snapshotDepth++ > 0)
        return;
    m_snapshotText = text;
    m_snapshotBefore = std::make_unique<EnclosureSnapshot>(snapshot());
}

void EnclosureEditorWindow::endSnapshotEdit()
{
    // An end call without a matching begin is ignored. When the content did not change, no step is
    // pushed, but the caption is still refreshed.
    if (m_snapshotDepth == 0 || --m_snapshotDepth > 0)
        return;
    EnclosureSnapshot after = snapshot();
    std::unique_ptr<EnclosureSnapshot> before = std::move(m_snapshotBefore);
    if (before && !sameContent(*before, after))
        m_undo.push(new EnclosureSnapshotCommand(*this, m_snapshotText, std::move(*before), std::move(after)));
    stackCleanChanged();
}

// The whole document is replaced from the snapshot, and then these three values and the rear-panel
// flag are put back.
void EnclosureEditorWindow::restoreSnapshot(const EnclosureSnapshot& s)
{
    // The file, the cost of the last save and the scale belong to the window's present, not to the
    // step.
    const QString fileName = m_document.EnclosureFileName;
    const QString cost = m_document.BoxCost;
    const std::uint16_t scale = m_document.DrawScale;
    m_document = s.document;
    m_document.EnclosureFileName = fileName;
    m_document.BoxCost = cost;
    m_document.DrawScale = scale;
    const bool rear = m_fields.rearPressed;
    m_fields = s.fields;
    m_fields.rearPressed = rear;
    m_document.EnclosureModified = !m_undo.isClean();
    redrawFromFields();
}

void EnclosureEditorWindow::stackCleanChanged()
{
    m_document.EnclosureModified = !m_undo.isClean();
    updateCaption();
}

void EnclosureEditorWindow::resetHistory()
{
    // Clearing the stack and then marking it clean leaves an empty, unmodified history, so nothing
    // can be undone to before this point.
    m_undo.clear();
    m_undo.setClean();
    stackCleanChanged();
}

void EnclosureEditorWindow::updateCaption()
{
    setWindowTitle(m_caption + (m_document.EnclosureModified ? QStringLiteral(" *") : QString()));
}

// Fields, scale, drawing

void EnclosureEditorWindow::showFields()
{
    // Only edits whose text differs are rewritten, and their signals are blocked while it happens.
    const std::array<std::pair<QLineEdit*, const QString*>, 3> edits = {
        {{m_editHeight, &m_fields.Edit1Hoch}, {m_editWidth, &m_fields.Edit1Breit}, {m_editDepth, &m_fields.Edit1Tief}}};
    for (const auto& [edit, text] : edits) {
        if (edit->text() != *text) {
            const QSignalBlocker block(edit);
            // The field holds five characters; a longer value (a volume change's 1 decimal) is kept whole.
            edit->setMaxLength(std::max(5, int(text->size())));
            edit->setText(*text);
        }
    }
    m_labelThickness->setText(m_fields.editholzcm);
    m_labelMaterialId->setText(m_fields.Labelholztyp);
    // Blocked so that setting the check state does not emit the action's toggled signal.
    const QSignalBlocker block(action(QStringLiteral("acRear")));
    action(QStringLiteral("acRear"))->setChecked(m_fields.rearPressed);
}

void EnclosureEditorWindow::fieldEdited()
{
    // If none of the three sizes changed, nothing happens. Otherwise the new sizes become one "Box
    // size" step.
    EnclosureEditorFields typed = m_fields;
    typed.Edit1Hoch = m_editHeight->text();
    typed.Edit1Breit = m_editWidth->text();
    typed.Edit1Tief = m_editDepth->text();
    if (typed.Edit1Hoch == m_fields.Edit1Hoch && typed.Edit1Breit == m_fields.Edit1Breit &&
        typed.Edit1Tief == m_fields.Edit1Tief)
        return;
    beginSnapshotEdit(tr("Box size"));
    m_fields = typed;
    redrawFromFields();
    endSnapshotEdit();
}

void EnclosureEditorWindow::redrawFromFields()
{
    showFields();
    // redrawDocumentValues reports false when a field cannot be read. Each unreadable field then
    // takes the value derived from the document, and the user is told that defaults were used.
    if (!redrawDocumentValues(m_fields, m_document)) {
        // A field that cannot be read gets the value the drawing keeps.
        const EnclosureEditorFields shown = fieldsFromDocument(m_document);
        if (!readNumber(m_fields.Edit1Hoch, 0))
            m_fields.Edit1Hoch = shown.Edit1Hoch;
        if (!readNumber(m_fields.Edit1Breit, 0))
            m_fields.Edit1Breit = shown.Edit1Breit;
        if (!readNumber(m_fields.Edit1Tief, 0))
            m_fields.Edit1Tief = shown.Edit1Tief;
        if (!readNumber(m_fields.editholzcm, 2))
            m_fields.editholzcm = shown.editholzcm;
        showFields();
        m_dialogs.information(GetText(texts::NewDefaultDimensions));
    }
    // rescale must come first, because refreshView passes the new DrawScale to the view.
    rescale();
    refreshView();
}

int EnclosureEditorWindow::drawScale() const
{
    return m_document.DrawScale;
}

QRect EnclosureEditorWindow::panelRect() const
{
    return QRect(QPoint(kMargin, kMargin), QPoint(panelRightPixel(m_document), panelBottomPixel(m_document)));
}

void EnclosureEditorWindow::rescale()
{
    // Auto scale, worked example: with 520 px of height inside the margins and h 60, v =
    // trunc(520/60) = 8. With 700 px of width after the margins and the 78 px strip, and w+d = 58,
    // u = trunc(700/58) − 1 = 11. The scale is min = 8. It fits, and 9 would need 540 px, so it
    // stays 8.
    int scale = m_document.DrawScale;
    const double h = m_document.BoxHeight, w = m_document.BoxWidth, d = m_document.BoxDepth;
    const int areaHeight = m_view->height(), areaWidth = m_view->width();
    if (!m_autoScale) {
        scale = m_zoom->value();
    } else if (m_view->isVisible() && areaHeight > 0 && areaWidth > 0) {
        // A box with no height, or no width plus depth, leads to scale 0. Scale 0 brings up the
        // error box and is set to 1.
        if (h <= 0 || w + d <= 0) {
            scale = 0;
        } else {
            const int v = static_cast<int>(std::trunc((areaHeight - kMargin - kMargin) / h));
            const int u = static_cast<int>(std::trunc((areaWidth - kMargin - (kMargin + 78)) / (w + d))) - 1;
            scale = std::min(u, v);
            if (h * scale + 2 * kMargin > areaHeight)
                --scale;
            // One step larger when it still fits both ways.
            else if (areaHeight > h * (scale + 1) + 2 * kMargin && scale + 1 <= u)
                ++scale;
        }
        if (scale <= 0) {
            m_dialogs.showErrorBox(GetText(texts::DimensionOutside));
            scale = 1;
        }
    }
    // DrawScale is never below 1, so the pixel-to-unit divisions elsewhere cannot divide by 0.
    if (scale < 1)
        scale = 1;
    m_document.DrawScale = static_cast<std::uint16_t>(scale);
    // The bar shows the scale clamped to its range 3 to 12. Its signal is blocked so that setZoom
    // does not run.
    if (m_autoScale) {
        const QSignalBlocker block(m_zoom);
        m_zoom->setValue(std::clamp(scale, 3, 12));
    }
}

void EnclosureEditorWindow::refreshView()
{
    EnclosureDrawingOptions options = m_view->options();
    options.scale = m_document.DrawScale;
    options.margin = kMargin;
    options.rear = m_fields.rearPressed;
    options.dimensions = m_dimensions;
    m_view->setOptions(options);
    // Shows the gross inner volume with one decimal on every refresh.
    m_labelVolume->setText(GetText(texts::GeGrossVolume) + fixed(grossInnerVolume(m_document), 1));
    if (bomShown())
        refreshBom();
}

void EnclosureEditorWindow::setAutoScale(bool on)
{
    m_autoScale = on;
    m_zoom->setEnabled(!on);
    rescale();
    refreshView();
}

void EnclosureEditorWindow::setZoom(int scale)
{
    // In auto mode the bar only displays the scale, so its changes are ignored.
    if (m_autoScale)
        return;
    m_document.DrawScale = static_cast<std::uint16_t>(scale);
    refreshView();
}

void EnclosureEditorWindow::resizeEvent(QResizeEvent* event)
{
    ModuleWindow::resizeEvent(event);
    // While the table is shown there is no drawing to fit.
    if (!bomShown()) {
        rescale();
        refreshView();
    }
}

// Views

bool EnclosureEditorWindow::bomShown() const
{
    return m_views->currentWidget() == m_bom;
}

void EnclosureEditorWindow::show2D()
{
    m_views->setCurrentWidget(m_view);
    // The plain drawing always turns dimensioning off and unchecks both view switches.
    m_dimensions = false;
    action(QStringLiteral("acDim"))->setChecked(false);
    action(QStringLiteral("acBom"))->setChecked(false);
    rescale();
    refreshView();
}

void EnclosureEditorWindow::toggleDimensions()
{
    // Flips the dimension display and always shows the drawing, unchecking the bill of material.
    const bool on = !m_dimensions;
    m_views->setCurrentWidget(m_view);
    action(QStringLiteral("acBom"))->setChecked(false);
    m_dimensions = on;
    action(QStringLiteral("acDim"))->setChecked(on);
    rescale();
    refreshView();
}

void EnclosureEditorWindow::toggleBom()
{
    // Flips between the table and the drawing. Dimensioning is turned off either way, and the
    // drawing is rescaled when it comes back.
    const bool on = !bomShown();
    m_dimensions = false;
    action(QStringLiteral("acDim"))->setChecked(false);
    action(QStringLiteral("acBom"))->setChecked(on);
    m_views->setCurrentWidget(on ? static_cast<QWidget*>(m_bom) : m_view);
    if (on)
        refreshBom();
    else
        rescale();
    refreshView();
}

void EnclosureEditorWindow::setRear(bool rear)
{
    m_fields.rearPressed = rear;
    // Every slot loses its activ flag, so no selection carries over to the other panel.
    for (int i = 1; i <= EnclosureDocument::slotCount; ++i)
        m_document.slot(i).activ = false;
    showFields();
    rescale();
    refreshView();
}

// The header and column widths are set on every refresh. The first five columns hold numbers and
// are right-aligned; the note and material columns are not.
void EnclosureEditorWindow::refreshBom()
{
    const std::vector<BillOfMaterialRow> rows = billOfMaterial(m_document);
    m_bom->setHorizontalHeaderLabels({QStringLiteral("#"), GetText(texts::BomWidth), GetText(texts::BomHeight),
                                      GetText(texts::BomThick), GetText(texts::BomQty), GetText(texts::BomNote),
                                      QStringLiteral("Material")});
    const std::array<int, 7> widths = {50, 100, 100, 80, 50, 350, 150};
    for (int c = 0; c < 7; ++c)
        m_bom->setColumnWidth(c, widths[c]);
    m_bom->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const BillOfMaterialRow& row = rows[r];
        const QStringList cells = {QString::number(row.n), fixed(row.width, 1),   fixed(row.height, 1),
                                   fixed(row.thick, 1),    QString::number(row.qty), row.note,
                                   row.material};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c < 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_bom->setItem(r, c, item);
        }
    }
}

// Mouse

void EnclosureEditorWindow::pointerMoved(QPoint at, Qt::MouseButtons buttons)
{
    // Points outside the panel are ignored. Inside it, pixel offsets are divided by the scale: at
    // scale 8, a point 40 px right of the panel's left edge is x 5.0.
    const QRect panel = panelRect();
    const double scale = std::max<int>(1, m_document.DrawScale);
    if (!panel.contains(at))
        return;
    const double x = (at.x() - panel.left()) / scale;
    const double y = (at.y() - panel.top()) / scale;
    m_labelX->setText(QStringLiteral("x: ") + fixed(x, 1));
    m_labelY->setText(QStringLiteral("y: ") + fixed(y, 1));
    m_lastMouse = at;
    // With no button held, selectObjectsNear picks the object near the pointer on the shown panel
    // (2 for rear, 0 for front). A result above 0 names the object's type in the status bar.
    if (buttons == Qt::NoButton) {
        const int current = selectObjectsNear(m_document, at.x() - panel.left(), at.y() - panel.top(),
                                              m_document.DrawScale, m_fields.rearPressed ? 2 : 0);
        m_labelType->setText(current > 0 ? enclosureObjectName(m_document.slot(current).Typ) : QString());
        m_view->update();
        return;
    }
    // Dragging happens only between a left press and its release. A successful move turns
    // dimensioning off so the drawing shows the new position.
    if ((buttons & Qt::LeftButton) && m_dragging && dragCurrentObject(m_document, x, y)) {
        m_dimensions = false;
        action(QStringLiteral("acDim"))->setChecked(false);
        refreshView();
    }
}

void EnclosureEditorWindow::pointerPressed(QPoint at, Qt::MouseButton button)
{
    const QRect panel = panelRect();
    const double scale = std::max<int>(1, m_document.DrawScale);
    if (button == Qt::RightButton) {
        // The right-click height is kept in drawing units for the volume change, even outside the
        // panel. The last mouse position is taken only inside it.
        m_lastRightClickY = (at.y() - panel.top()) / scale;
        if (panel.contains(at))
            m_lastMouse = at;
        return;
    }
    if (button != Qt::LeftButton)
        return;
    m_view->setFocus();
    // One undo step per drag: from the press to the release.
    beginSnapshotEdit(tr("Move object"));
    m_dragging = true;
}

void EnclosureEditorWindow::pointerReleased()
{
    // A release without a left press has no open edit to close.
    if (!m_dragging)
        return;
    m_dragging = false;
    endSnapshotEdit();
}

void EnclosureEditorWindow::popupAt(QPoint global, QPoint local)
{
    Q_UNUSED(local);
    // Dimensioning is turned off before the popup opens.
    if (m_dimensions) {
        m_dimensions = false;
        action(QStringLiteral("acDim"))->setChecked(false);
        refreshView();
    }
    m_popup->popup(global);
}

// Objects

void EnclosureEditorWindow::NeuesElement(std::uint8_t type)
{
    // The outer snapshot edit makes the new object one undo step. The separate before snapshot
    // lets a cancelled dialog take the object back out inside that same step.
    beginSnapshotEdit(enclosureObjectName(type));
    const EnclosureSnapshot before = snapshot();
    const int slot = m_document.takeNewObjectSlot();
    Grafiktyp& g = m_document.slot(slot);
    g = defaultEnclosureObject(type);
    // The thickness comes from the price source's entry for the material chosen in the combo. It
    // stays empty when there is no material text, no price source or no entry.
    EnclosureMaterialChoice material{m_material->currentText(), std::nullopt};
    if (!material.orderId.isEmpty() && m_prices) {
        if (const auto article = m_prices->material(material.orderId))
            material.thickness = article->thickness;
    }
    // Placed at the last mouse position before its dialog, so that the drawing behind the dialog
    // shows it where it will stand (the dialog asks for sizes only).
    const double scale = std::max<int>(1, m_document.DrawScale);
    positionNewObject(g, m_document, (m_lastMouse.x() - kMargin) / scale, (m_lastMouse.y() - kMargin) / scale);
    const bool completed = EingabeElementdaten(g, m_fields.rearPressed, material, m_dialogs);
    if (!completed) {
        // An object that is still without size goes through the delete command and its yes/no
        // question. An object the user cancelled is removed by restoring the snapshot.
        if (g.A <= 0) {
            // An object without size is removed through the delete command and its question.
            refreshView();
            deleteCurrentObject();
        } else {
            restoreSnapshot(before); // cancelled: no object
        }
    }
    redrawFromFields();
    endSnapshotEdit();
}

void EnclosureEditorWindow::editCurrentObject()
{
    // Does nothing unless CurrentElement lies between 1 and slotCount and its slot holds an
    // object.
    const int i = m_document.CurrentElement;
    if (i < 1 || i > EnclosureDocument::slotCount || m_document.slot(i).Typ == Empty)
        return;
    beginSnapshotEdit(GetText(texts::GeProperties));
    Grafiktyp edited = m_document.slot(i);
    EnclosureMaterialChoice material{m_material->currentText(), std::nullopt};
    if (!material.orderId.isEmpty() && m_prices) {
        if (const auto article = m_prices->material(material.orderId))
            material.thickness = article->thickness;
    }
    // The dialog works on a copy, which is written back only when the dialog completes. A cancel
    // leaves the content unchanged, so no step is pushed.
    if (EingabeElementdaten(edited, m_fields.rearPressed, material, m_dialogs))
        m_document.slot(i) = edited;
    redrawFromFields();
    endSnapshotEdit();
}

void EnclosureEditorWindow::editCurrentPosition()
{
    const int i = m_document.CurrentElement;
    if (i < 1 || i > EnclosureDocument::slotCount || m_document.slot(i).Typ == Empty)
        return;
    beginSnapshotEdit(GetText(texts::GePosition));
    positionDialog(m_document.slot(i), m_dialogs);
    redrawFromFields();
    endSnapshotEdit();
}

void EnclosureEditorWindow::deleteCurrentObject()
{
    const int i = m_document.CurrentElement;
    if (i < 1 || i > EnclosureDocument::slotCount || m_document.slot(i).Typ == Empty)
        return;
    // The question comes before the step opens, so answering no leaves the history untouched.
    if (!m_dialogs.askYesNo(GetText(texts::EnclosureDeleteObject) + enclosureObjectName(m_document.slot(i).Typ) +
                            QStringLiteral("> ?")))
        return;
    beginSnapshotEdit(GetText(texts::GeDelete));
    m_document.deleteCurrentObject();
    m_labelType->clear();
    refreshView();
    endSnapshotEdit();
}

void EnclosureEditorWindow::changeVolumeAtLastClick()
{
    beginSnapshotEdit(GetText(texts::GeVolume));
    const EnclosureEditorFields fieldsBefore = m_fields;
    // The volume change uses the height of the last right-click. If it also changed the box sizes,
    // the redraw computes a new scale first and the objects are then centred at that scale.
    if (changeVolume(m_document, m_fields, m_lastRightClickY, m_dialogs)) {
        const bool resized = m_fields.Edit1Hoch != fieldsBefore.Edit1Hoch ||
                             m_fields.Edit1Breit != fieldsBefore.Edit1Breit ||
                             m_fields.Edit1Tief != fieldsBefore.Edit1Tief;
        redrawFromFields();
        // The middle of the panel at the new scale.
        if (resized) {
            centerObjects(m_document);
            refreshView();
        }
    }
    endSnapshotEdit();
}

void EnclosureEditorWindow::center()
{
    beginSnapshotEdit(GetText(texts::GeCenterAdjustment));
    // The step is closed before show2D, which only changes the view.
    centerObjects(m_document);
    endSnapshotEdit();
    show2D();
}

void EnclosureEditorWindow::frontRear()
{
    beginSnapshotEdit(QStringLiteral("F-R"));
    moveCurrentToOtherPanel(m_document);
    endSnapshotEdit();
    refreshView();
}

void EnclosureEditorWindow::setDriverSource(const LSPtyp* selected, std::function<void()> showDatabase)
{
    // Only the pointer is stored, so the selected driver must outlive the window or be replaced
    // through this call.
    m_selectedDriver = selected;
    m_showDriverDatabase = std::move(showDatabase);
}

void EnclosureEditorWindow::setProject(const ProjectDocument* project, std::function<void(const QString&)> toProject)
{
    m_project = project;
    m_toProject = std::move(toProject);
    refillProjectDrivers();
}

void EnclosureEditorWindow::placeDriver(const QString& name, const LSPtyp& driver, bool fromProject)
{
    beginSnapshotEdit(tr("Driver"));
    const PlaceDriverResult result =
        PlaceDriver(m_document, m_fields, name, driver.Wandler, fromProject, m_dialogs);
    // A result of NoDriver opens the driver database through the callback, if one is set.
    if (result == PlaceDriverResult::NoDriver && m_showDriverDatabase)
        m_showDriverDatabase();
    redrawFromFields();
    endSnapshotEdit();
}

void EnclosureEditorWindow::placeSelectedDriver()
{
    // The hint is shown only once for each window.
    if (!m_driverHintShown) {
        m_driverHintShown = true;
        m_dialogs.information(GetText(texts::SelectChassisThenDriver));
    }
    // Without a selected driver, an empty LSPtyp is passed, and PlaceDriver gets an empty name.
    static const LSPtyp none;
    const LSPtyp& driver = m_selectedDriver ? *m_selectedDriver : none;
    placeDriver(driver.LSPBezeichnung, driver, false);
}

void EnclosureEditorWindow::placeProjectDriver()
{
    const QString name = m_cbDriver->currentText();
    if (m_project && !name.isEmpty()) {
        // The project's ways are numbered from 1 to wayCount. The first way whose driver name
        // matches is placed.
        for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
            if (m_project->ways[k].LSPBezeichnung == name) {
                placeDriver(name, m_project->ways[k], true);
                return;
            }
        }
    }
    // The warning is shown when there is no project, no chosen name or no matching way.
    m_dialogs.warning(GetText(texts::NoProjectDriver));
}

void EnclosureEditorWindow::refillProjectDrivers()
{
    m_cbDriver->clear();
    if (!m_project)
        return;
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        const QString& name = m_project->ways[k].LSPBezeichnung;
        // Ways without a driver, whose name is empty or "?", are left out of the list.
        if (!name.isEmpty() && name != QLatin1String("?"))
            m_cbDriver->addItem(name);
    }
    if (m_cbDriver->count() > 0)
        m_cbDriver->setCurrentIndex(0);
}

// Material, cost, project, colour

void EnclosureEditorWindow::setPrices(const ArticlePriceSource* prices)
{
    m_prices = prices;
    loadMaterials();
}

void EnclosureEditorWindow::loadMaterials()
{
    statusBar()->showMessage(QStringLiteral("Load material..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The current choice survives a reload. Failing that, the document's material is used, then
    // the first item, and index −1 when the list is empty.
    const QString current = m_material->currentText();
    m_material->clear();
    if (m_prices)
        m_material->addItems(m_prices->materials());
    int index = m_material->findText(current.isEmpty() ? m_document.BoxMaterial : current);
    if (index < 0)
        index = m_material->count() > 0 ? 0 : -1;
    m_material->setCurrentIndex(index);
    showMaterialValues(m_material->currentText());
    QApplication::restoreOverrideCursor();
    statusBar()->showMessage(QStringLiteral("Loading finished"), 2000);
}

void EnclosureEditorWindow::showMaterialValues(const QString& orderId)
{
    std::optional<ArticleMaterial> article;
    if (m_prices && !orderId.isEmpty())
        article = m_prices->material(orderId);
    // The thickness is shown with two decimals, or as 2.2 when there is no article or it has no
    // thickness.
    m_dick->setText(article && article->thickness ? fixed(*article->thickness, 2) : fixed(2.2, 1));
    m_labelPrice->setText(GetText(texts::GePricePerSqm) + QLatin1Char(' ') +
                          (article && article->price ? fixed(*article->price, 2) : QString()));
}

void EnclosureEditorWindow::chooseMaterial(const QString& orderId)
{
    const int index = m_material->findText(orderId);
    if (index >= 0 && m_material->currentIndex() != index)
        m_material->setCurrentIndex(index);
    showMaterialValues(orderId);
}

void EnclosureEditorWindow::setMaterial()
{
    m_materialPanel->hide();
    action(QStringLiteral("acMaterial"))->setChecked(false);
    const QString id = m_material->currentText();
    std::optional<ArticleMaterial> article;
    if (m_prices && !id.isEmpty())
        article = m_prices->material(id);
    beginSnapshotEdit(GetText(texts::GeMaterial));
    // A known article sets the thickness, the label and the document's material. An unknown one
    // gives the default thickness and the "Error database" label but leaves BoxMaterial as it was.
    if (article) {
        m_fields.editholzcm = article->thickness ? fixed(*article->thickness, 2) : fixed(2.2, 1);
        m_fields.Labelholztyp = id;
        m_document.BoxMaterial = id;
    } else {
        m_fields.editholzcm = fixed(2.2, 1);
        m_fields.Labelholztyp = QStringLiteral("Error database");
    }
    redrawFromFields();
    endSnapshotEdit();
    m_dialogs.information(GetText(texts::WoodTypeReplaced));
}

void EnclosureEditorWindow::showCost()
{
    // Cost needs a price source. Without one, only the error is shown.
    if (!m_prices) {
        m_dialogs.showErrorBox(GetText(texts::NoWoodTypes));
        return;
    }
    showEnclosureCost(m_document, *m_prices, m_config.system.Waehrung, m_dialogs);
    show2D();
}

void EnclosureEditorWindow::handToProject()
{
    // The project receives the file name, so the enclosure must be saved first.
    if (m_document.EnclosureFileName.isEmpty()) {
        m_dialogs.information(GetText(texts::SaveEnclosureFirst));
        return;
    }
    if (m_toProject)
        m_toProject(m_document.EnclosureFileName);
}

void EnclosureEditorWindow::chooseBackgroundColour()
{
    const int stored = m_config.gehaeuse.ImageColor;
    // The colour is stored as one integer, with red in the low byte, then green, then blue: red
    // 255, green 128, blue 0 is 255 | 128<<8 = 33023.
    const QColor current(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(current, this, GetText(texts::GeBackground));
    if (chosen.isValid())
        m_config.gehaeuse.ImageColor = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
}

void EnclosureEditorWindow::print()
{
    EnclosurePrintSource source;
    source.document = &m_document;
    source.prices = m_prices;
    source.author = m_config.system.User;
    source.currency = m_config.system.Waehrung;
    source.config = &m_config;
    printEnclosureEditor(this, source, m_dialogs);
}

void EnclosureEditorWindow::exportBom()
{
    // The dialog starts in the enclosure folder. For a saved enclosure it is preset to the file's
    // base name with ".csv".
    QString preset = enclosureDirectory();
    if (!m_document.EnclosureFileName.isEmpty())
        preset = QDir(preset).filePath(QFileInfo(m_document.EnclosureFileName).completeBaseName() +
                                       QStringLiteral(".csv"));
    const auto name = m_dialogs.saveFileName(GetText(texts::GeExportBom), preset,
                                             QStringLiteral("CSV (*.csv);;All / Alle (*.*)"));
    if (!name || name->isEmpty())
        return;
    QString fileName = *name;
    // ".csv" is added only when the name typed has no suffix.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".csv");
    QString error;
    if (!writeBomCsv(fileName, m_document, m_prices, &error))
        m_dialogs.showErrorBox(QStringLiteral("The file could not be written: ") + QDir::toNativeSeparators(fileName) +
                               (error.isEmpty() ? QString() : QStringLiteral(" (") + error + QLatin1Char(')')));
}

// Counter and activation

void EnclosureEditorWindow::setObjectCounterRunning(bool running)
{
    if (running)
        m_counter->start();
    else
        m_counter->stop();
}

void EnclosureEditorWindow::countObjects()
{
    int count = 0;
    // Counts the slots that hold an object, up to the smaller of ElementCount and slotCount. For
    // example, ElementCount 4 with slot 3 empty gives 3. A count of 0 also resets ElementCount.
    for (int i = 1; i <= std::min<int>(m_document.ElementCount, EnclosureDocument::slotCount); ++i) {
        if (m_document.slot(i).Typ != Empty)
            ++count;
    }
    m_labelCount->setText(GetText(texts::ObjectsLabel) + QString::number(count));
    if (count == 0)
        m_document.ElementCount = 0;
}

bool EnclosureEditorWindow::event(QEvent* event)
{
    // The object counter runs only while the window is active.
    if (event->type() == QEvent::WindowActivate)
        activate();
    else if (event->type() == QEvent::WindowDeactivate)
        setObjectCounterRunning(false);
    return ModuleWindow::event(event);
}

void EnclosureEditorWindow::activate()
{
    setObjectCounterRunning(true);
    loadMaterials();
    // With no material label yet, the combo's current material becomes the box material. If the
    // history was empty and clean, it is reset afterwards, so this start-up choice is neither
    // undoable nor a change.
    if (m_fields.Labelholztyp.isEmpty() && m_prices && m_material->count() > 0) {
        // The editor's starting material, not an edit of the user's.
        const bool clean = m_undo.isClean() && m_undo.count() == 0;
        const QString id = m_material->currentText();
        const auto article = m_prices->material(id);
        m_fields.Labelholztyp = id;
        m_document.BoxMaterial = id;
        if (article && article->thickness)
            m_fields.editholzcm = fixed(*article->thickness, 2);
        redrawFromFields();
        if (clean)
            resetHistory();
    }
    refillProjectDrivers();
}

void EnclosureEditorWindow::closeEvent(QCloseEvent* event)
{
    // The assistant window, if open, closes with the editor.
    if (m_assistant && m_assistant->isVisible())
        m_assistant->close();
    ModuleWindow::closeEvent(event);
}

// Files

QString EnclosureEditorWindow::enclosureDirectory() const
{
    // The editor's own folder is used, or the database's enclosure folder when it has none.
    return m_config.gehaeuse.Pfad.isEmpty() ? m_config.datenbank.Gehpfad : m_config.gehaeuse.Pfad;
}

QStringList EnclosureEditorWindow::recentFiles() const
{
    return recentFileList(m_config.gehaeuse.Recent);
}

void EnclosureEditorWindow::rememberRecent(const QString& fileName)
{
    rememberRecentFile(m_config.gehaeuse.Recent, fileName);
    refreshRecentMenu();
}

void EnclosureEditorWindow::refreshRecentMenu()
{
    m_recentMenu->clear();
    const QStringList files = recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        QAction* a = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]));
        // Each entry keeps its own file name. The file is opened only when any unsaved changes
        // were saved or dropped.
        connect(a, &QAction::triggered, this, [this, file = files[i]] {
            if (CheckAenderungsFlag() != int(UserDialogs::Button::Cancel))
                GehDateiAnzeigen(file);
        });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

int EnclosureEditorWindow::CheckAenderungsFlag()
{
    // An unmodified document answers Yes without asking. No tells the caller to drop the changes;
    // Cancel, or a Yes whose save failed, tells it to stop.
    if (!m_document.EnclosureModified)
        return int(UserDialogs::Button::Yes);
    const UserDialogs::Button answer = m_dialogs.message(
        UserDialogs::Kind::Confirmation, GetText(texts::EnclosureNotSaved) + m_document.EnclosureFileName,
        UserDialogs::Buttons(UserDialogs::Button::Yes) | UserDialogs::Button::No | UserDialogs::Button::Cancel);
    // A save that did not happen (dialog cancelled, file not written) keeps the changes: the caller
    // must not drop them.
    if (answer == UserDialogs::Button::Yes && !GehFileSave())
        return int(UserDialogs::Button::Cancel);
    return int(answer);
}

bool EnclosureEditorWindow::confirmDropChanges()
{
    return CheckAenderungsFlag() != int(UserDialogs::Button::Cancel);
}

bool EnclosureEditorWindow::acNewExecute()
{
    if (CheckAenderungsFlag() == int(UserDialogs::Button::Cancel))
        return false;
    // The document is cleared and the history reset after the question, so a cancel leaves
    // everything as it was.
    m_document.clearForNew();
    countObjects(); // no slot holds an object: the count is 0
    m_caption = GetText(texts::EnclosureCaption);
    resetHistory();
    redrawFromFields();
    updateCaption();
    return true;
}

void EnclosureEditorWindow::GehFileOPen()
{
    if (CheckAenderungsFlag() == int(UserDialogs::Button::Cancel))
        return;
    const auto name = m_dialogs.openFileName(QStringLiteral("Enclosure / Gehäuse"), enclosureDirectory(),
                                             QStringLiteral("Enclosure / Gehäuse (*.geh);;All / Alle (*.*)"));
    if (!name || name->isEmpty())
        return;
    GehDateiAnzeigen(*name);
}

bool EnclosureEditorWindow::GehDateiAnzeigen(const QString& fileName)
{
    QString name = fileName;
    // A bare file name is looked up in the enclosure folder.
    if (QFileInfo(name).fileName() == name && !enclosureDirectory().isEmpty())
        name = QDir(enclosureDirectory()).filePath(name);
    show2D();
    action(QStringLiteral("acBom"))->setChecked(false);
    // Read into a copy: a file that fails halfway leaves the drawing as it was.
    EnclosureDocument read = m_document;
    if (!DateiOpen(name, read, m_dialogs))
        return false;
    // Selection flags from the file are cleared, and the first slot becomes current.
    for (int i = 1; i <= EnclosureDocument::slotCount; ++i)
        read.slot(i).activ = false;
    read.CurrentElement = 1;
    m_document = read;
    const bool rear = m_fields.rearPressed;
    m_fields = fieldsFromDocument(m_document);
    m_fields.rearPressed = rear;
    // The material combo is set to the file's material when the list has it. Otherwise a warning
    // is shown. Without prices the material is not checked.
    if (m_prices && m_material->count() > 0) {
        const int index = m_material->findText(m_document.BoxMaterial);
        if (index >= 0) {
            m_material->setCurrentIndex(index);
            showMaterialValues(m_document.BoxMaterial);
        } else {
            m_dialogs.warning(GetText(texts::EnclosureMaterialUnknown));
        }
    }
    m_caption = GetText(texts::EnclosureCaption) + name;
    // The title and the recent list take the resolved path, not the name that was passed in.
    resetHistory();
    rememberRecent(name);
    redrawFromFields();
    // The drawing shows the file as it is; taking the fields back is no change of it.
    resetHistory();
    return true;
}

bool EnclosureEditorWindow::GehFileSave()
{
    // Without a price source, the save gets an empty article list.
    static const InMemoryArticlePrices noArticles;
    const ArticlePriceSource& prices = m_prices ? *m_prices : noArticles;
    show2D();
    // The free save function writes the file. On failure the stack is not marked clean, so the
    // document stays modified.
    if (!::GehFileSave(m_document, prices, enclosureDirectory(), m_dialogs)) {
        stackCleanChanged();
        return false;
    }
    // The current stack position becomes the saved state, and the title takes the file name the
    // save used.
    m_undo.setClean();
    m_caption = GetText(texts::EnclosureCaption) + m_document.EnclosureFileName;
    rememberRecent(m_document.EnclosureFileName);
    stackCleanChanged();
    return true;
}

bool EnclosureEditorWindow::saveAs()
{
    // The dialog without the present name: a new file.
    const QString present = m_document.EnclosureFileName;
    // With the name cleared, the save asks for a new one. The old name returns if that save fails.
    m_document.EnclosureFileName.clear();
    const bool saved = GehFileSave();
    if (!saved)
        m_document.EnclosureFileName = present;
    return saved;
}
