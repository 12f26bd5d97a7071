/*
 * Hosts the crossover editor: a CrossoverEditor owns the document and its undo stack, and this
 * window shows it in tabs (schematic canvas, parts-list table, DCX page) beside a scrollable
 * simulation panel. Every action is created once in buildActions and looked up by object name by
 * the tool bar, the menus and the popup, so buildActions must run before those builders. Editor
 * signals refresh the views, panel signals feed driver-model edits and simulation runs, and each
 * undo-stack index change reruns the last simulation. The diagram, picker, driver database,
 * articles and project are set afterwards through setters that patch the editor's link set.
 * Project printing reads each way's file into a separate document, so the edited crossover stays
 * as it is.
 */
#include "crossover/ui/crossover_window.h"

#include "crossover/crossover_editor_texts.h"
#include "crossover/power_texts.h"
#include "crossover/ui/power_dialog.h"
#include "crossover/crossover_window_texts.h"
#include "crossover/crossover_print.h"
#include "crossover/fw_file.h"
#include "crossover/measured_driver.h"
#include "crossover/measured_texts.h"
#include "crossover/parts_list.h"
#include "crossover/realizer.h"
#include "links/dcx_bridge.h"
#include "links/ui/dcx_crossover_page.h"
#include "crossover/schematic_symbols.h"
#include "crossover/simulation_run.h"
#include "crossover/ui/part_picker_window.h"
#include "crossover/ui/schematic_canvas.h"
#include "crossover/ui/simulation_panel.h"
#include "db/driver_calculators.h"
#include "db/driver_database.h"
#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "links/measurement_link.h"
#include "print/ui/print_selection_dialog.h"
#include "print/ui/report_output.h"
#include "project/project_document.h"
#include "shell/app_config.h"
#include "print/print_texts.h"
#include "shell/number_text.h"
#include "shell/print_activity.h"
#include "shell/scripted_dialogs.h"
#include "shell/shell_window_texts.h"
#include "shell/ui/action_table.h"
#include "shell/ui/module_icons.h"
#include "shell/ui/widget_translation.h"
#include "shell/user_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QHeaderView>
#include <QThread>
#include <QPainterPath>
#include <QToolBar>
#include <QToolButton>

namespace {

// Used both as the window's minimum size and as the size that the Default size action restores.
const QSize minimumWindowSize(990, 540);

// The picker step through the article picker window, opened at the pointer.
class PickerWindowStep : public PartPickerStep {
public:
    // Only a reference is held, so the picker window must outlive this step; setPartPicker
    // replaces the step whenever the picker changes.
    explicit PickerWindowStep(PartPickerWindow& window) : m_window(window) {}
    // Fills the picker from the request, shows it modally at the mouse pointer, then reads all
    // four answer fields back. The result of exec() is not checked, so the caller gets whatever
    // the window holds after it closes.
    PartPickerAnswer pick(const PartPickerRequest& request) override
    {
        m_window.SetData(request.title, request.valueCaption, request.kind, request.orientation, request.secondValue,
                         request.value);
        m_window.move(QCursor::pos());
        m_window.exec();
        return {m_window.valueText(), m_window.secondValueText(), m_window.articleText(), m_window.orientation()};
    }

private:
    PartPickerWindow& m_window;
};

// A tool button's picture: the part's own symbol, so the tool bar shows what a click places.
QIcon toolIcon(quint8 kind, const QColor& background)
{
    // Symbols are painted in a 55 by 55 cell; scaling by 24/55 maps that cell onto exactly 24
    // pixels, the icon size the parts tool bar sets.
    return drawnIcon([kind, background](QPainter& painter) {
        painter.scale(24.0 / 55.0, 24.0 / 55.0);
        paintPartSymbol(painter, kind, 0, false, QRectF(0, 0, 55, 55), background);
    });
}

// Kinds 20 and above get no value text; showPointerCell shows only their label prefix. Other parts
// show the value with two decimals and the unit. Both inductor kinds also append value2 with no
// decimals and "mOhm".
QString cellValueText(const TFWBauteil& part)
{
    if (part.kind >= 20)
        return QString();
    QString text = formatFixed(part.value, 15, 2) + part.unit;
    if (part.kind == PartKind::AirCoreInductor || part.kind == PartKind::FerriteCoreInductor)
        text += QStringLiteral("/") + formatFixed(part.value2, 15, 0) + QStringLiteral("mOhm");
    return text;
}

} // namespace

// The document passed in is cleared and reset here, so any earlier content is dropped. The widgets
// are built before the actions because addToolAction also attaches each tool action to m_canvas.
// m_link starts out pointing at the window's own MeasurementLink.
CrossoverWindow::CrossoverWindow(FWDocument& document, AppConfig& config, UserDialogs& dialogs, QWidget* parent)
    : ModuleWindow(QStringLiteral("Tfwedit"), QString(), minimumWindowSize, parent),
      m_editor(document, config, dialogs), m_config(config), m_dialogs(dialogs),
      m_ownLink(std::make_unique<MeasurementLink>()), m_link(m_ownLink.get())
{
    setWindowTitle(GetText(texts::XOverCaption));
    document.clear();
    // Zeroes the four basis figures and puts in the unknown-driver placeholder name, which is the
    // state of an empty crossover.
    document.basis.fo = document.basis.fu = document.basis.Zo = document.basis.Zu = 0;
    document.basis.Lsp_Name = GetText(texts::UnknownDriver);
    // The table as reading a file would complete it, so a saved file reads back the same.
    document.simu.fillImpedanceTableDefaults();

    m_canvas = new SchematicCanvas(m_editor, this);
    // The canvas asks for its style on each use, so colour, digit and info-line changes appear on
    // the next repaint without any further wiring.
    m_canvas->setStyleSource([this] { return schematicStyle(); });
    m_panel = new SimulationPanel(this);
    m_panel->setFixedWidth(220);
    // Five columns, matching the five cells that refreshPartsList writes for each row.
    m_bom = new QTableWidget(0, 5, this);
    m_bom->setObjectName(QStringLiteral("tbBom"));
    m_bom->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_bom->verticalHeader()->hide();
    m_bom->horizontalHeader()->setStretchLastSection(true);
    m_views = new QTabWidget(this);
    m_views->setObjectName(QStringLiteral("pcViews"));
    m_views->addTab(m_canvas, tr("Schematic"));
    setTextId(m_canvas, texts::PrintSchematicOption.id);
    m_views->addTab(m_bom, QStringLiteral("BOM"));
    m_ownBridge = std::make_unique<DcxBridge>();
    // The page reads the project and the crossover directory through lambdas when it needs them,
    // so later setProject calls and config changes reach it. With no project it gets the empty
    // m_noProject. setDcxBridge can replace this page later.
    m_dcxPage = new DcxCrossoverPage(
        *m_ownBridge, [this]() -> const ProjectDocument& { return m_project ? *m_project : m_noProject; },
        [this] { return m_config.fwEditor.Pfad; }, m_dialogs, this);
    m_views->addTab(m_dcxPage, QStringLiteral("DCX2496"));
    // The parts list is rebuilt only when its tab becomes current, and by refreshAll only while it
    // is shown, so hidden edits cost nothing.
    connect(m_views, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_views->widget(index) == m_bom)
            refreshPartsList();
    });
    auto* centre = new QWidget(this);
    auto* layout = new QHBoxLayout(centre);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_views, 1);
    // The panel keeps its natural height; a window too low for the measured model's rows scrolls
    // it instead of squeezing its fields over each other.
    auto* panelScroll = new QScrollArea(this);
    panelScroll->setObjectName(QStringLiteral("scSimulationPanel"));
    panelScroll->setWidget(m_panel);
    panelScroll->setWidgetResizable(true);
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel's width plus the vertical scroll bar's width. With a 17-pixel bar, for example,
    // this gives 220 + 17 = 237, so a scroll bar never covers the fields.
    panelScroll->setFixedWidth(m_panel->minimumWidth() + panelScroll->verticalScrollBar()->sizeHint().width());
    layout->addWidget(panelScroll);
    setCentralWidget(centre);

    buildActions();
    buildToolBar();
    buildMenus();
    buildPopup();
    buildStatusBar();

    connect(&m_editor, &CrossoverEditor::captionChanged, this, &QWidget::setWindowTitle);
    connect(&m_editor, &CrossoverEditor::documentChanged, this, &CrossoverWindow::refreshAll);
    connect(&m_editor, &CrossoverEditor::recentFilesChanged, this, &CrossoverWindow::refreshRecentMenu);
    connect(&m_editor, &CrossoverEditor::moveBufferChanged, this, [this](bool holds) {
        m_canvas->setCursor(holds ? Qt::ClosedHandCursor : Qt::ArrowCursor);
    });
    // Keeps the tool buttons in step with the editor: only the action whose "tool" property equals
    // the new kind is checked. A kind that no tool action has leaves them all unchecked.
    connect(&m_editor, &CrossoverEditor::toolChanged, this, [this](quint8 kind) {
        for (QAction* a : actions()) {
            if (a->property("tool").isValid())
                a->setChecked(a->property("tool").toInt() == kind);
        }
    });
    connect(m_canvas, &SchematicCanvas::popupRequested, this, [this](QPoint at) { m_popup->popup(at); });
    connect(m_canvas, &SchematicCanvas::pointerCell, this, &CrossoverWindow::showPointerCell);
    // Once a run has been made, every edit, undo and redo (a wheel step above all) runs it again,
    // so the curve follows the schematic.
    connect(&m_editor.undoStack(), &QUndoStack::indexChanged, this, &CrossoverWindow::tuned);
    connect(m_panel, &SimulationPanel::driverModelEdited, this, &CrossoverWindow::driverModelEdited);
    connect(m_panel, &SimulationPanel::simulateRequested, this, &CrossoverWindow::StartSimu);
    connect(m_panel, &SimulationPanel::sumRequested, this, &CrossoverWindow::sum);
    connect(m_panel, &SimulationPanel::fromDbRequested, this, &CrossoverWindow::CopyTSData);
    connect(m_panel, &SimulationPanel::qmsRequested, this, &CrossoverWindow::calculateQms);
    connect(m_panel, &SimulationPanel::chooseFrdRequested, this, [this] { chooseMeasurement(true); });
    connect(m_panel, &SimulationPanel::chooseZmaRequested, this, [this] { chooseMeasurement(false); });
    // The phase toggle goes straight to the editor; the panel's shown state comes back through
    // documentChanged and refreshAll.
    connect(m_panel, &SimulationPanel::polarityToggled, &m_editor, &CrossoverEditor::togglePolarity);
    connect(m_panel->autoY(), &QAbstractButton::toggled, this,
            [this](bool on) { m_config.fwEditor.SimuYAuto = on; });

    m_editor.ZeigeBauteile();
    // Called before refreshAll so the panel already shows the document's driver model when the
    // first refresh runs.
    m_panel->showDriverModel(document.simu);
    refreshRecentMenu();
    refreshAll();
}

CrossoverWindow::~CrossoverWindow()
{
    // m_editor is destroyed after this body runs. Any undo-stack signal sent during that teardown
    // would otherwise reach tuned on a window whose members are already going away.
    m_editor.undoStack().disconnect(this);
}

QComboBox* CrossoverWindow::displayChoice() const
{
    return m_panel->displayChoice();
}

QComboBox* CrossoverWindow::impedanceOption() const
{
    return m_panel->impedanceOption();
}

QAction* CrossoverWindow::action(const QString& name) const
{
    // Looks an action up by its object name. Callers throughout this window dereference the
    // result, so every name they use must be registered in buildActions.
    return findAction(this, name);
}

void CrossoverWindow::setDiagram(DiagramModel& diagram, DiagramWindow* window)
{
    m_diagram = &diagram;
    m_diagramWindow = window;
    // The simulation is bound to this diagram. Until setDiagram is called, StartSimu, sum and
    // tuned do nothing.
    m_simulation = std::make_unique<CrossoverSimulation>(diagram);
    // Copies the editor's current links, changes one field and sets them back, so the links set by
    // the other setters are kept; every setter below follows this pattern.
    CrossoverEditorLinks links = m_editor.links();
    links.clearDiagramChannels = [this] {
        // Deletes every user channel from firstUserChannel to lastUserChannel, both ends included,
        // then redraws once.
        for (int k = DiagramModel::firstUserChannel; k <= DiagramModel::lastUserChannel; ++k)
            m_diagram->del(k);
        m_diagram->redraw();
    };
    m_editor.setLinks(links);
}

void CrossoverWindow::setPartPicker(PartPickerWindow* picker)
{
    // A null picker removes the step, and the editor is given a null picker.
    m_pickerStep = picker ? std::make_unique<PickerWindowStep>(*picker) : nullptr;
    m_editor.setPicker(m_pickerStep.get());
}

void CrossoverWindow::setDriverDatabase(DriverDatabase* database)
{
    m_driverDatabase = database;
    CrossoverEditorLinks links = m_editor.links();
    links.databaseDriverName = [this]() -> QString {
        // The name is read from the database editor each time it is asked for; without a database
        // it is empty.
        return m_driverDatabase ? m_driverDatabase->editor().value(DriverValueEditor::Name) : QString();
    };
    m_editor.setLinks(links);
}

void CrossoverWindow::setArticles(ArticleQuery* articles)
{
    m_articles = articles;
    CrossoverEditorLinks links = m_editor.links();
    links.articles = articles;
    m_editor.setLinks(links);
}

void CrossoverWindow::setProject(ProjectDocument* project, std::function<void()> changed)
{
    m_project = project;
    CrossoverEditorLinks links = m_editor.links();
    links.project = project;
    // The callback is moved into the links; the editor calls it through projectCrossoverChanged.
    links.projectCrossoverChanged = std::move(changed);
    m_editor.setLinks(links);
}

// The one table of the window's actions: name, text, shortcut, what the tool tip says, handler.
void CrossoverWindow::buildActions()
{
    // The handlers capture the editor by reference; this is valid because m_editor is a member of
    // the window that owns these actions.
    CrossoverEditor& e = m_editor;
    addActionTable(this, {
        {"acNew", tr("&New"), QKeySequence::New, tr("Start an empty crossover"), [&e] { e.acNewExecute(); }},
        {"acOpen", tr("&Open..."), QKeySequence::Open, tr("Open a crossover file (.fwd)"), [&e] { e.acOpenExecute(); }},
        {"acSave", tr("&Save"), QKeySequence::Save, tr("Save the crossover to its file"), [&e] { e.save(); }},
        {"acSaveAs", tr("Save &as..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         tr("Save the crossover under a new name"), [&e] { e.saveAs(); }},
        {"acTransfer2Project", tr("to Project"), QKeySequence(),
         tr("Make the saved file the crossover of the project's current way"), [&e] { e.acTransfer2ProjectExecute(); }},
        {"acPrint", tr("&Print..."), QKeySequence::Print, tr("Print the schematic, the parts list and the simulation"),
         [this] { Print(); }},
        {"acCut", tr("Cut"), QKeySequence::Cut, tr("Take the selected part into the hand, to paste it elsewhere"),
         [&e] { e.cut(); }},
        {"acPaste", tr("Paste"), QKeySequence::Paste, tr("Put the part in the hand into the selected cell"),
         [&e] { e.paste(); }},
        {"acRotate", tr("Rotate"), QKeySequence(Qt::CTRL | Qt::Key_R), tr("Turn the selected part by 90°"),
         [&e] { e.Drehen(); }},
        {"acChangeValue", tr("Change value (incl. DB parts)"), QKeySequence(Qt::Key_F2),
         tr("Set the selected part's value, or pick an article"), [&e] { e.changeValue(); }},
        {"acClear", tr("Clear"), QKeySequence::Delete, tr("Remove the selected part"), [&e] { e.clearCell(); }},
        {"acLoeschen", tr("Löschen"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
         tr("Remove every part marked with Shift+click"), [&e] { e.deleteMarked(); }},
        {"acMarkierungLoeschen", tr("Markierung löschen"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
         tr("Remove selection: clear every deletion mark"), [&e] { e.clearMarks(); }},
        {"acPhase", tr("Change driver phase"), QKeySequence(Qt::CTRL | Qt::Key_I),
         tr("Phase 180°: connect the driver inverted"), [&e] { e.togglePolarity(); }},
        {"acSchematicNote", tr("Schematic note..."), QKeySequence(),
         tr("Enter the driver and the figures the filter was calculated for"), [&e] { e.schematicNote(); }},
        {"acInfozeile", tr("Note driver..."), QKeySequence(), tr("Enter the driver name and the design figures"),
         [&e] { e.noteDriver(); }},
        {"acColor", tr("Color..."), QKeySequence(), tr("Choose the drawing's background colour"),
         [this] { chooseColour(); }},
        {"acSimulation", tr("Simulation"), QKeySequence(Qt::Key_F9),
         tr("Simulate the crossover into the chosen channel and show the diagram"), [this] { StartSimu(); }},
        {"acSum", tr("Sum"), QKeySequence(Qt::SHIFT | Qt::Key_F9), tr("Add channels 1 to 5 phase-correctly into 6"),
         [this] { sum(); }},
        {"acDefaultSize", tr("Default size"), QKeySequence(), tr("Give the window its first size back"),
         [this] { resize(minimumWindowSize); }},
        {"acWizard", tr("Wizard"), QKeySequence(Qt::CTRL | Qt::Key_W),
         tr("Build the crossover from a template, frequency and impedance"),
         [this] {
             // Does nothing unless m_openAssistant has been set.
             if (m_openAssistant)
                 m_openAssistant();
         }},
        {"acRealizer", QStringLiteral("REALIZER"), QKeySequence(Qt::CTRL | Qt::Key_E),
         tr("Replace the calculated values by real articles of the article database"), [this] { realize(); }},
        {"acBom", QStringLiteral("BOM"), QKeySequence(Qt::CTRL | Qt::Key_B),
         tr("Show the parts list, or the schematic again"), [this] { toggleBom(); }},
        {"acCost", tr("Cost"), QKeySequence(), tr("Show the crossover's price"),
         [this] { showCost(m_editor.document(), m_config, m_dialogs); }},
        {"acThresholdL", tr("Value L-LK..."), QKeySequence(),
         tr("From which value an inductor becomes a ferrite-core inductor"),
         [this] { editLThreshold(m_config, m_dialogs); }},
        {"acThresholdC", tr("Value C-CE..."), QKeySequence(),
         tr("From which value a capacitor becomes an electrolytic capacitor"),
         [this] { editCThreshold(m_config, m_dialogs); }},
    });
    // Built by hand because it is checkable. Its state lives in the config: toggling writes
    // RealizerSave, and activate writes the config back into the check mark.
    auto* saveWithRealizer = new QAction(tr("Save with Realizer"), this);
    saveWithRealizer->setObjectName(QStringLiteral("acSaveWithRealizer"));
    saveWithRealizer->setCheckable(true);
    saveWithRealizer->setToolTip(tr("Price the crossover with real articles whenever it is saved"));
    connect(saveWithRealizer, &QAction::toggled, this, [this](bool on) { m_config.fwEditor.RealizerSave = on; });
    addAction(saveWithRealizer);
    addActionTable(this, {{"acPower", GetText(texts::PowerAction), QKeySequence(),
                           tr("Each part's current, voltage and power, and the load the amplifier sees"), [this] {
                               // The dialog runs modally on the current document and returns
                               // before the next action can be triggered.
                               PowerDialog dialog(m_editor.document(), m_dialogs, this);
                               dialog.exec();
                           }}});
    setActionTextIds(this, {{"acPower", texts::PowerAction}});
    // QUndoStack's own actions enable and disable themselves and carry the text of the command
    // they would undo or redo, which is why the tool bar shows only their icons.
    QAction* undo = m_editor.undoStack().createUndoAction(this, GetText(texts::XoUndo));
    undo->setObjectName(QStringLiteral("acUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_editor.undoStack().createRedoAction(this, GetText(texts::XoRedo));
    redo->setObjectName(QStringLiteral("acRedo"));
    // Two shortcuts, so both Ctrl+Shift+Z and the platform's standard redo key work.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    undo->setIcon(undoRedoIcon(false));
    redo->setIcon(undoRedoIcon(true));
    addActions({undo, redo});
    // Links each action to its translatable text entry by object name; actions missing from this
    // list keep the tr() text given above.
    setActionTextIds(this, {{"acNew", texts::XoNew},
                            {"acOpen", texts::XoOpen},
                            {"acSave", texts::XoSave},
                            {"acSaveAs", texts::XoSaveAs},
                            {"acTransfer2Project", texts::XoToProject},
                            {"acPrint", texts::XoPrint},
                            {"acCut", texts::XoCut},
                            {"acPaste", texts::XoPaste},
                            {"acRotate", texts::XoRotate},
                            {"acChangeValue", texts::XoChangeValue},
                            {"acClear", texts::XoClear},
                            {"acPhase", texts::XoPhase},
                            {"acSchematicNote", texts::XoSchematicNote},
                            {"acInfozeile", texts::XoNoteDriver},
                            {"acColor", texts::XoColour},
                            {"acSum", texts::XoSum},
                            {"acDefaultSize", texts::XoDefaultSize},
                            {"acWizard", texts::XoWizard},
                            {"acCost", texts::XoCost},
                            {"acSaveWithRealizer", texts::XoSaveWithRealizer}});

    // One row per placeable part: its action name suffix, part kind, tool tip and single-key
    // shortcut.
    struct Tool {
        const char* name;
        quint8 kind;
        QString tip;
        Qt::Key key;
    };
    const std::vector<Tool> tools = {
        {"R", PartKind::Resistor, tr("Place resistors"), Qt::Key_R},
        {"L", PartKind::AirCoreInductor, tr("Place air-core inductors"), Qt::Key_L},
        {"C", PartKind::FilmCapacitor, tr("Place film capacitors"), Qt::Key_C},
        {"Lk", PartKind::FerriteCoreInductor, tr("Place ferrite-core inductors"), Qt::Key_K},
        {"CE", PartKind::ElectrolyticCapacitor, tr("Place electrolytic capacitors"), Qt::Key_E},
        {"Speaker", PartKind::Driver, tr("Driver: place the driver"), Qt::Key_D},
        {"TK", PartKind::TPiece, tr("Place a T-piece joining three wires"), Qt::Key_T},
        {"Straight", PartKind::Line, tr("Place a straight wire"), Qt::Key_W},
        {"WK", PartKind::Corner, tr("90° Corner: place a wire corner"), Qt::Key_A},
        {"KK", PartKind::Junction, tr("Place a junction of four wires"), Qt::Key_J},
    };
    // Each row becomes a checkable tool action, added in table order; that order is the order the
    // tool bar and the Parts menu show them in.
    for (const Tool& tool : tools)
        addToolAction(QString::fromLatin1(tool.name), tool.kind, tool.tip, QKeySequence(tool.key));
}

void CrossoverWindow::addToolAction(const QString& name, quint8 kind, const QString& tip, const QKeySequence& key)
{
    // The icon is drawn on the palette's window colour as it is at build time.
    auto* a = new QAction(toolIcon(kind, palette().color(QPalette::Window)), name, this);
    a->setObjectName(QStringLiteral("tool") + name);
    a->setCheckable(true);
    // The "tool" property marks a tool action; toolChanged, buildToolBar and buildMenus find tool
    // actions by this property alone.
    a->setProperty("tool", int(kind));
    a->setShortcut(key);
    // Single letters belong to the drawing; in the panel's fields they are typed.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adds the shortcut to the tip, e.g. "Place resistors (R)".
    a->setToolTip(tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    connect(a, &QAction::triggered, this, [this, kind] {
        m_editor.setTool(kind);
        // Choosing a tool while a part is held keeps the closed-hand cursor, so the user still
        // sees that a paste is pending.
        m_canvas->setCursor(m_editor.holdsPart() ? Qt::ClosedHandCursor : Qt::ArrowCursor);
    });
    addAction(a);
    // Added to the window, so that actions() lists it for the scans by property, and also to the
    // canvas, so that its widget-scoped shortcut fires while the canvas has focus.
    m_canvas->addAction(a);
}

void CrossoverWindow::buildToolBar()
{
    QToolBar* files = addToolBar(tr("File"));
    files->setObjectName(QStringLiteral("tbFile"));
    files->setMovable(false);
    for (const char* name : {"acNew", "acOpen", "acSave", "acPrint"})
        files->addAction(action(QString::fromLatin1(name)));
    // Undo and Redo show their arrows; the edit they undo is in the tool tip and the menu.
    for (const char* name : {"acUndo", "acRedo"}) {
        QAction* a = action(QString::fromLatin1(name));
        files->addAction(a);
        // The cast succeeds only when the tool bar made a button for the action; without a button
        // the style is left alone.
        if (auto* button = qobject_cast<QToolButton*>(files->widgetForAction(a)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    QToolBar* tools = addToolBar(tr("Parts"));
    tools->setObjectName(QStringLiteral("tbParts"));
    tools->setMovable(false);
    tools->setIconSize(QSize(24, 24));
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Takes the tool actions in the order they were added, which follows the tools table in
    // buildActions.
    for (QAction* a : actions()) {
        if (a->property("tool").isValid())
            tools->addAction(a);
    }
    tools->addSeparator();
    tools->addAction(action(QStringLiteral("acLoeschen")));
    tools->addAction(action(QStringLiteral("acMarkierungLoeschen")));
    tools->addAction(action(QStringLiteral("acSimulation")));
    tools->addSeparator();
    for (const char* name : {"acWizard", "acRealizer", "acBom"})
        tools->addAction(action(QString::fromLatin1(name)));
}

void CrossoverWindow::buildMenus()
{
    QMenu* file = addActionMenu(this, tr("&File"), texts::XoMenuFile.id, {"acNew", "acOpen"});
    // The recent-files submenu sits between Open and Save; it starts empty and refreshRecentMenu
    // fills it.
    m_recentMenu = file->addMenu(tr("Recent files"));
    m_recentMenu->setObjectName(QStringLiteral("mnRecent"));
    setTextId(m_recentMenu, texts::XoMenuRecent.id);
    addNamedActions(file, this, {"acSave", "acSaveAs", "acSaveWithRealizer", "acTransfer2Project", "acPrint"});
    addActionMenu(this, tr("&Edit"), texts::XoMenuEdit.id,
                  {"acUndo", "acRedo", "acCut", "acPaste", "acRotate", "acChangeValue", "acClear", "acLoeschen",
                   "acMarkierungLoeschen", "acPhase"});
    // Created empty and then filled by scanning for the "tool" property, so the menu and the tool
    // bar always list the same tools.
    QMenu* parts = addActionMenu(this, tr("&Parts"), texts::XoMenuParts.id, {});
    for (QAction* a : actions()) {
        if (a->property("tool").isValid())
            parts->addAction(a);
    }
    addActionMenu(this, tr("&Design"), texts::XoMenuDesign.id,
                  {"acWizard", "acSchematicNote", "acInfozeile", "acSimulation", "acSum", "acPower", "acColor",
                   "acDefaultSize"});
    addActionMenu(this, tr("&Realizer"), texts::XoMenuRealizer.id,
                  {"acRealizer", "acBom", "acCost", "acThresholdL", "acThresholdC", "acSaveWithRealizer"});
}

void CrossoverWindow::buildPopup()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("pmCell"));
    // Reuses the shared actions, so the popup has the same enabled state and shortcuts as the main
    // menu.
    for (const char* name : {"acClear", "acCut", "acPaste", "acRotate", "acChangeValue"})
        m_popup->addAction(action(QString::fromLatin1(name)));
    QMenu* kinds = m_popup->addMenu(tr("Change article type to"));
    setTextId(kinds, texts::XoMenuKind.id);
    const std::array<std::pair<TextDef, quint8>, 4> items = {{{texts::XoInductorFerrite, PartKind::FerriteCoreInductor},
                                                              {texts::XoInductorAir, PartKind::AirCoreInductor},
                                                              {texts::XoCapacitor, PartKind::FilmCapacitor},
                                                              {texts::XoCapacitorElectrolytic,
                                                               PartKind::ElectrolyticCapacitor}}};
    for (const auto& [text, kind] : items) {
        QAction* a = kinds->addAction(QString::fromUtf8(text.english));
        setTextId(a, text.id);
        // The object name carries the numeric kind, e.g. "acKind" followed by the
        // FerriteCoreInductor value.
        a->setObjectName(QStringLiteral("acKind%1").arg(kind));
        // kind is copied into the capture explicitly because C++17 lambdas cannot capture
        // structured bindings.
        connect(a, &QAction::triggered, this, [this, kind = kind] { m_editor.changeKind(kind); });
    }
    m_popup->addAction(action(QStringLiteral("acPhase")));
    QAction* driver = m_popup->addAction(tr("Add a driver"));
    driver->setObjectName(QStringLiteral("acAddDriver"));
    // Selects the driver tool rather than placing a driver, so the next click on the canvas
    // decides where it goes.
    connect(driver, &QAction::triggered, this, [this] { m_editor.setTool(PartKind::Driver); });
}

void CrossoverWindow::buildStatusBar()
{
    // Field widths for column, row, part label, value and note; the last entry, 0, makes that
    // field stretch over the remaining width.
    const std::array<int, 5> widths = {40, 40, 60, 150, 0};
    for (std::size_t i = 0; i < m_status.size(); ++i) {
        m_status[i] = new QLabel(this);
        m_status[i]->setObjectName(QStringLiteral("sbField%1").arg(i));
        if (widths[i] > 0) {
            m_status[i]->setMinimumWidth(widths[i]);
            statusBar()->addWidget(m_status[i]);
        } else {
            statusBar()->addWidget(m_status[i], 1);
        }
    }
}

SchematicStyle CrossoverWindow::schematicStyle() const
{
    SchematicStyle style;
    // The stored colour keeps red in the low byte, green in the next and blue in the third;
    // chooseColour writes it in that layout.
    style.background = colourFromStored(m_config.fwEditor.Farbe);
    const auto& f = m_config.fwEditor;
    // The four digit settings are handed to the canvas in this order: Digit0, Digit1, Digit10,
    // Digit100.
    style.digits = {f.Digit0, f.Digit1, f.Digit10, f.Digit100};
    style.infoLine = m_editor.infoLineText();
    return style;
}

void CrossoverWindow::refreshAll()
{
    m_canvas->update();
    m_panel->showDriverModel(m_editor.document().simu);
    // The panel's polarity box is set only when Polung is exactly 1.
    m_panel->showPolarity(m_editor.document().basis.Polung == 1);
    const CellRef cell = m_editor.selectedCell();
    const TFWBauteil& part = m_editor.document().grid.at(cell.column, cell.row);
    // Paste stays enabled in every state; only Change value depends on the selected cell holding a
    // part.
    action(QStringLiteral("acPaste"))->setEnabled(true);
    action(QStringLiteral("acChangeValue"))->setEnabled(!part.isEmpty());
    if (m_diagram)
        m_diagram->Longtxt = m_editor.infoLineText().trimmed();
    if (partsListShown())
        refreshPartsList();
}

bool CrossoverWindow::partsListShown() const
{
    return m_views->currentWidget() == m_bom;
}

void CrossoverWindow::toggleBom()
{
    // The cast gives both branches of the conditional the common type QWidget*.
    m_views->setCurrentWidget(partsListShown() ? static_cast<QWidget*>(m_canvas) : m_bom);
}

void CrossoverWindow::refreshPartsList()
{
    // The list marks the parts it counted; it works on a copy, so the document stays untouched.
    FWDocument copy = m_editor.document();
    const std::vector<PartsListRow> rows = buildPartsList(copy);
    // The headers are set on every refresh, so a change of language shows the next time the list
    // is built.
    m_bom->setHorizontalHeaderLabels(partsListHeaders());
    m_bom->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const PartsListRow& row = rows[r];
        const QStringList cells = {QString::number(row.position), row.component, row.value,
                                   QString::number(row.quantity), row.note};
        for (int c = 0; c < cells.size(); ++c)
            m_bom->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_bom->resizeColumnsToContents();
}

void CrossoverWindow::realize()
{
    // Without an article query the realizer cannot run, so only an error is shown and the document
    // is left as it is.
    if (!m_articles) {
        m_dialogs.showErrorBox(QStringLiteral("Article database not found or SQL command error!"));
        return;
    }
    bool ran = false;
    // Runs inside edit, so the replacement is one undo step named REALIZER; ran records whether
    // RunRealizer reported success.
    m_editor.edit(QStringLiteral("REALIZER"),
                  [&](FWDocument& d) { ran = RunRealizer(d, *m_articles, m_config, m_dialogs); });
    // Switches views only after a successful run, so the user sees the parts list with the real
    // articles.
    if (ran)
        toggleBom();
}

void CrossoverWindow::setDcxBridge(DcxBridge& bridge)
{
    // Rebuilds the DCX page bound to the given bridge at the same tab index; only a reference is
    // kept, so the bridge must outlive the page. m_ownBridge stays alive but is no longer used by
    // the page.
    const int index = m_views->indexOf(m_dcxPage);
    m_views->removeTab(index);
    delete m_dcxPage;
    m_dcxPage = new DcxCrossoverPage(
        bridge, [this]() -> const ProjectDocument& { return m_project ? *m_project : m_noProject; },
        [this] { return m_config.fwEditor.Pfad; }, m_dialogs, this);
    m_views->insertTab(index, m_dcxPage, QStringLiteral("DCX2496"));
}

void CrossoverWindow::refreshRecentMenu()
{
    // Rebuilt from scratch on every change. Entries are labelled "&1 path", "&2 path" and so on,
    // which gives each one a number accelerator.
    m_recentMenu->clear();
    const QStringList files = m_editor.recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        QAction* a = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]));
        // The path is captured by value because files is a local list that is gone when the action
        // fires.
        connect(a, &QAction::triggered, this, [this, file = files[i]] { m_editor.openFile(file); });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

void CrossoverWindow::showPointerCell(CellRef cell, bool inside)
{
    // inside means the pointer is over the canvas; inGrid also needs a valid cell. Outside the
    // canvas the column and row fields are emptied.
    const bool inGrid = inside && cell.isValid();
    m_status[0]->setText(inside ? QString::number(cell.column) : QString());
    m_status[1]->setText(inside ? QString::number(cell.row) : QString());
    if (!inGrid) {
        // The cursor is changed only when no part is held, so the closed hand of a pending paste
        // is never replaced.
        if (!m_editor.holdsPart())
            m_canvas->setCursor(Qt::ArrowCursor);
        return;
    }
    const TFWBauteil& part = m_editor.document().grid.at(cell.column, cell.row);
    if (part.isEmpty()) {
        if (!m_editor.holdsPart())
            m_canvas->setCursor(Qt::ArrowCursor);
        m_status[2]->clear();
        m_status[3]->clear();
        m_status[4]->clear();
        return;
    }
    if (!m_editor.holdsPart())
        m_canvas->setCursor(Qt::CrossCursor);
    // Kinds 20 and above show only their label prefix; cellValueText gives them no value.
    m_status[2]->setText(part.kind >= 20 ? labelPrefixOf(part.kind) : cellLabel(part));
    m_status[3]->setText(cellValueText(part));
    if (part.kind < 20)
        m_status[4]->setText(part.note);
}

void CrossoverWindow::driverModelEdited(int fieldId)
{
    // The panel's values are compared with the document's current model to see which field changed
    // before anything is stored.
    DriverModelSettings settings = m_panel->driverModel();
    const DriverModelSettings& before = m_editor.document().simu;
    if (settings.model != before.model)
        settings.fillImpedanceTableDefaults();
    if (settings.Re != before.Re)
        settings.impedanceTable[0].impedance = impedanceFromRe(settings.Re);
    // The measured model starts from the project way's files when this crossover is a way of it.
    if (settings.model == DriverModel::Measured && before.model != DriverModel::Measured &&
        settings.frdFile.isEmpty() && settings.zmaFile.isEmpty()) {
        FWDocument way;
        // Only applies when the file name ties this crossover to a project way and the way's
        // measurement file yields settings; otherwise both files stay empty.
        if (useWayMeasurements(way, projectWayMeasurementFile())) {
            settings.frdFile = way.simu.frdFile;
            settings.zmaFile = way.simu.zmaFile;
        }
    }
    // fieldId is passed on to the editor; the panel is then reloaded from the document, so it
    // shows what the editor actually stored.
    m_editor.setDriverModel(settings, fieldId);
    m_panel->showDriverModel(m_editor.document().simu);
}

QString CrossoverWindow::projectWayMeasurementFile() const
{
    if (!m_project || !m_editor.hasFileName())
        return QString();
    // Matches by bare file name only, ignoring folders, against each way's FWDatei, and returns
    // the first matching way's Dateiname. With no project or an unsaved crossover the result is
    // empty.
    const QString own = QFileInfo(m_editor.CrossoverFileName()).fileName();
    // Ways are numbered from 1 to wayCount inclusive.
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        const LSPtyp& way = m_project->ways[k];
        if (!own.isEmpty() && QFileInfo(way.FWDatei).fileName() == own)
            return way.Dateiname;
    }
    return QString();
}

void CrossoverWindow::chooseMeasurement(bool response)
{
    DriverModelSettings settings = m_editor.document().simu;
    // true picks the FRD file and false the ZMA file; file refers into the local copy of the
    // settings, not into the document.
    QString& file = response ? settings.frdFile : settings.zmaFile;
    const QString filter = response ? QStringLiteral("FRD (*.frd *.txt *.csv);;* (*)") : QStringLiteral("ZMA (*.zma *.txt);;* (*)");
    const auto chosen = m_dialogs.openFileName(
        GetText(response ? texts::MeasuredChooseFrd : texts::MeasuredChooseZma),
        file.isEmpty() ? m_editor.fileDialogDirectory() : QFileInfo(file).absolutePath(), filter);
    // A cancelled dialog or an empty path leaves the model unchanged.
    if (!chosen || chosen->isEmpty())
        return;
    file = *chosen;
    m_editor.setDriverModel(settings);
    m_panel->showDriverModel(m_editor.document().simu);
}

bool CrossoverWindow::StartSimu()
{
    // No simulation exists before setDiagram, so nothing runs and false is returned.
    if (!m_simulation)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_diagram->Longtxt = m_editor.infoLineText().trimmed();
    const SimulationChoice choice = m_panel->choice();
    const bool ran = m_simulation->StartSimu(m_editor.document(), choice, m_dialogs);
    // The cursor is restored before the result is checked, so a failed run does not leave the wait
    // cursor up.
    QApplication::restoreOverrideCursor();
    if (!ran)
        return false;
    // From now on tuned reruns the simulation after each document change.
    m_simulated = true;
    m_panel->setSplFaulty(m_simulation->splFieldFaulty());
    if (m_panel->autoImport() && m_link) {
        // The measured curve goes into the channel after the simulated one, beside it.
        const int target = choice.channel % DiagramModel::lastUserChannel + 1;
        const int source = m_panel->measurementChannel();
        if (m_link->ImportAkustrabuAkustra(source, m_diagram->channel(target), m_dialogs)) {
            m_diagram->channel(target).DATAVISIBLE = true;
        } else {
            m_dialogs.showErrorBox(QStringLiteral("Can not read measurement data from Akustra channel ") +
                                   QString::number(source) +
                                   QStringLiteral(". Load first a measurement within Akustra or change the source "
                                                  "channel."));
        }
        // Redraws whether or not the import worked, so the simulated curve shows in either case.
        m_diagram->redraw();
    }
    if (m_diagramWindow)
        bringWindowUp(m_diagramWindow, false);
    return true;
}

bool CrossoverWindow::sum()
{
    if (!m_simulation)
        return false;
    // Uses the panel's current choice; without a simulation nothing is summed and false is
    // returned.
    return m_simulation->sbSummeClick(m_editor.document(), m_panel->choice(), m_dialogs);
}

void CrossoverWindow::tuned()
{
    if (!m_simulated || !m_simulation)
        return;
    // Live tuning: the last run again with the new value. A value that makes the run fail is
    // not reported on every step; the "Simulation" button reports it.
    ScriptedDialogs quiet;
    // The return value is ignored; a failed rerun leaves the diagram as the last run drew it.
    m_simulation->StartSimu(m_editor.document(), m_panel->choice(), quiet);
}

void CrossoverWindow::CopyTSData()
{
    if (!m_driverDatabase)
        return;
    const DriverValueEditor& rows = m_driverDatabase->editor();
    // A row whose text is not a number, or is empty, counts as 0.0.
    auto number = [&rows](int row) { return parseNumberText(rows.value(row)).value_or(0.0); };
    DriverModelSource source;
    source.name = rows.value(DriverValueEditor::Name);
    source.SPL = number(DriverValueEditor::Spl);
    source.Z = number(DriverValueEditor::Z);
    source.Re = number(DriverValueEditor::Re);
    source.Zres = number(DriverValueEditor::Zres);
    source.Qms = number(DriverValueEditor::Qms);
    source.fs = number(DriverValueEditor::Fs);
    source.Le = number(DriverValueEditor::Le);
    source.type = rows.value(DriverValueEditor::Type);
    // The copy is one undo step. ::CopyTSData names the free function; inside the lambda the
    // unqualified name would find this member function instead.
    m_editor.edit(tr("Driver model from the database"), [&source](FWDocument& d) { ::CopyTSData(d, source); });
    m_panel->setDriverLabel(source.name);
    m_panel->showDriverModel(m_editor.document().simu);
}

void CrossoverWindow::calculateQms()
{
    const DriverModelSettings& simu = m_editor.document().simu;
    // Passes "0" for the two middle inputs.
    const QString qms =
        CalcQms(simu.Zres, simu.fres, QStringLiteral("0"), QStringLiteral("0"), simu.Re, m_dialogs);
    // An empty result or "0" is taken as no result, and the model is left as it is.
    if (qms.isEmpty() || qms == QLatin1String("0"))
        return;
    DriverModelSettings settings = simu;
    settings.Qms = qms;
    m_editor.setDriverModel(settings);
}

void CrossoverWindow::chooseColour()
{
    const QColor chosen =
        QColorDialog::getColor(colourFromStored(m_config.fwEditor.Farbe), this, tr("Color"));
    // An invalid colour means the dialog was cancelled.
    if (!chosen.isValid())
        return;
    // Packs the colour in the layout colourFromStored reads, e.g. red 255, green 128, blue 0 gives
    // 255 + 128 × 256 = 33023.
    m_config.fwEditor.Farbe = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
    // The canvas gets its style from schematicStyle, so this repaint already uses the new colour.
    m_canvas->update();
}

bool CrossoverWindow::confirmDropChanges()
{
    return m_editor.confirmDropChanges();
}

bool CrossoverWindow::event(QEvent* event)
{
    // Runs before the base handling, so the widgets are up to date by the time the window is shown
    // active.
    if (event->type() == QEvent::WindowActivate)
        activate();
    return ModuleWindow::event(event);
}

void CrossoverWindow::activate()
{
    // Reloads both settings from the config on each activation, so values changed in the config
    // while the window was inactive are shown. Setting the check marks fires their toggled
    // handlers, which write the same values back.
    m_panel->autoY()->setChecked(m_config.fwEditor.SimuYAuto);
    action(QStringLiteral("acSaveWithRealizer"))->setChecked(m_config.fwEditor.RealizerSave);
    if (m_firstActivation) {
        m_firstActivation = false;
        // The panel starts from the driver database's current driver; this is the editor's
        // starting state, not an edit of the user's.
        if (m_driverDatabase && m_driverDatabase->isOpen() && !m_editor.Aenderungsflag()) {
            // Records whether the stack was clean before the copy. If the copy then added commands
            // to a clean stack, they are dropped and the stack is marked clean again, so the
            // starting driver can be neither undone nor reported as an unsaved change.
            const bool clean = m_editor.undoStack().isClean();
            CopyTSData();
            if (clean && m_editor.undoStack().count() > 0) {
                m_editor.undoStack().clear();
                m_editor.undoStack().setClean();
            }
        }
    }
    if (m_driverDatabase) {
        const QString file = m_driverDatabase->editor().value(DriverValueEditor::Measurement);
        // The lamp is lit only when the database names a measurement file and that file exists.
        m_panel->setMeasurementLamp(!file.isEmpty() && QFileInfo::exists(file));
    }
}

QImage CrossoverWindow::diagramPicture()
{
    // Without a diagram window the picture is an empty image.
    return m_diagramWindow ? m_diagramWindow->printPicture(QSize(640, 480), true, 100) : QImage();
}

void CrossoverWindow::Print()
{
    // Waits for any print job still running before a new one starts.
    waitWhilePrinting(this);
    TDruck druck;
    druck.WahlString = {GetText(texts::PrintSchematicOption), GetText(texts::PrintPartsListOption),
                        QStringLiteral("Simulation")};
    druck.Formcaption = GetText(texts::PrintCaption);
    auto out = chooseReportOutput(druck, m_config, m_dialogs, this);
    // No output means the selection dialog was cancelled, and nothing is printed.
    if (!out)
        return;
    CrossoverPrintSource source;
    source.document = &m_editor.document();
    source.fileName = m_editor.CrossoverFileName();
    source.crossoverDirectory = m_config.fwEditor.Pfad;
    source.author = druck.Name;
    source.style = schematicStyle();
    // Wahl is a bit set over the three options: 1 is the schematic, 2 the parts list and 4 the
    // simulation. For example, Wahl 5 prints the schematic and the simulation.
    if (druck.Wahl & 1)
        PrintSchaltbild(out->jobs(), out->page(), source, m_dialogs);
    if (druck.Wahl & 2)
        printPartsList(out->jobs(), out->page(), m_editor.document(), source, m_dialogs);
    if (druck.Wahl & 4)
        PrintSimulation(out->jobs(), out->page(), diagramPicture(), source, m_dialogs);
    out->close();
}

int CrossoverWindow::PrintSchaltbilder(PrintJobs& jobs, const Seitenparameter& page, const QString& author)
{
    if (!m_project)
        return 0;
    // Each way's drawing is painted from a document of its own: the crossover the editor shows,
    // with its unsaved changes, stays as it is.
    FWDocument way;
    CrossoverPrintSource source;
    source.document = &way;
    source.fileName = m_editor.CrossoverFileName();
    source.crossoverDirectory = m_config.fwEditor.Pfad;
    source.author = author;
    source.style = schematicStyle();
    // The editor's info line belongs to the crossover being edited, so it is not stamped on the
    // other ways' drawings.
    source.style.infoLine.clear();
    ScriptedDialogs quiet;
    const int printed = ::PrintSchaltbilder(
        jobs, page, *m_project, source,
        [&way, &quiet](const QString& file) { return readCrossoverFile(file, way, quiet) != FWReadResult::Refused; },
        m_dialogs);
    // Reports the count only when at least one drawing was printed.
    if (printed > 0)
        m_dialogs.information(QString::number(printed) + GetText(texts::ProjectSchematicsPrinted));
    return printed;
}

int CrossoverWindow::printProjectPartLists(PrintJobs& jobs, const Seitenparameter& page, const QString& author)
{
    if (!m_project)
        return 0;
    int printed = 0;
    for (int k = 1; k <= ProjectDocument::wayCount; ++k) {
        // Ways whose crossover file cannot be found give an empty name and are skipped.
        const QString file = existingCrossoverFile(m_project->ways[k].FWDatei, m_config.fwEditor.Pfad);
        if (file.isEmpty())
            continue;
        // A fresh document for each way, so nothing from one way's file carries over into the
        // next.
        FWDocument way;
        ScriptedDialogs quiet;
        if (readCrossoverFile(file, way, quiet) == FWReadResult::Refused)
            continue;
        CrossoverPrintSource source;
        source.document = &way;
        source.fileName = file;
        source.crossoverDirectory = m_config.fwEditor.Pfad;
        source.author = author;
        // Counts only the ways for which printPartsList reports success.
        printed += printPartsList(jobs, page, way, source, m_dialogs) ? 1 : 0;
    }
    return printed;
}
