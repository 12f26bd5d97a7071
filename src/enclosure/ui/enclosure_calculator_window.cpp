/*
 * Binds each calculator field of an enclosure design state to its widget, records user edits as
 * undo steps and reruns each field's side effects in the calculator core. Data goes from a widget
 * to userEdited, which stores the value and pushes a FieldEdit, then to fieldChanged for the
 * field's effects, and back to the widgets through showFields. The flags m_showing and m_undoing
 * stop widget signals raised by the code's own writes from counting as edits, and m_epoch keeps
 * typing after a core operation from merging into an earlier undo step. After a Calculate whose
 * simulation wrote a channel, later input changes on that page rerun the calculation quietly as a
 * live preview. The window also links the driver database, the project editor, the diagram with
 * its simulation, and printing.
 */
#include "enclosure/ui/enclosure_calculator_window.h"
#include "enclosure/ui/enclosure_calculator_binding.h"

#include "db/driver_database.h"
#include "db/driver_value_editor.h"
#include "db/ui/driver_database_window.h"
#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "enclosure/enclosure_calculator_print.h"
#include "enclosure/enclosure_calculator_window_texts.h"
#include "enclosure/enclosure_sim_texts.h"
#include "enclosure/enclosure_simulation.h"
#include "enclosure/enclosure_texts.h"
#include "links/measurement_link.h"
#include "print/ui/print_selection_dialog.h"
#include "print/ui/report_output.h"
#include "project/project_editor.h"
#include "shell/app_config.h"
#include "shell/app_paths.h"
#include "shell/print_activity.h"
#include "shell/ui/widget_translation.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Red and yellow show the parameter check's marks, lime marks an input that can be typed, and
// silver marks a disabled sealed-mode panel.
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kLime(0, 255, 0);
const QColor kSilver(192, 192, 192);

// Passing an invalid colour such as QColor() restores the application's base colour, so the same
// call both paints a mark and clears it.
void paintBase(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base,
                     colour.isValid() ? colour : QApplication::palette().color(QPalette::Base));
    widget->setPalette(palette);
}

// The driver fields in the order of the parameter check's marks.
const char* const kDriverFieldNames[driverFieldCount] = {"Editqts",   "EditVas", "Editfms",  "Editqes",
                                                         "Editqms",   "Editsd",  "editXmax", "Editre",
                                                         "EditPower", "Editle"};

// True for the driver parameter fields and the driver name; a change to any of them resets the
// window caption in fieldChanged.
bool isDriverField(const QString& name)
{
    for (const char* field : kDriverFieldNames) {
        if (name == QLatin1String(field))
            return true;
    }
    return name == QLatin1String("Editlsp");
}

// Fields whose change does not run the live preview: names, notes, and where the curve goes.
bool startsPreview(const QString& name)
{
    // Built once on first use; any field not in this list may start the live preview.
    static const QStringList quiet = {QStringLiteral("Editlsp"),     QStringLiteral("Memoqtsinfo"),
                                      QStringLiteral("cbxyKanalRE"), QStringLiteral("acVolumenyAuto"),
                                      QStringLiteral("stpassiv"),    QStringLiteral("CheckBoxQtsKorrektur")};
    return !quiet.contains(name);
}

// Typed fields get the merge id kMergeBase plus their binding index, so each field merges only
// with itself; the id -1 tells QUndoStack never to merge.
constexpr int kMergeBase = 0x5000;

} // namespace

// One change of one field. Typing into the same field merges into one command until another
// operation runs.
class EnclosureCalculatorWindow::FieldEdit : public QUndoCommand {
public:
    // The epoch is taken when the command is made, so a command made after a core operation
    // carries a newer epoch than the one before it.
    FieldEdit(EnclosureCalculatorWindow* window, int binding, QVariant before, QVariant after, int mergeId)
        : m_window(window), m_binding(binding), m_before(std::move(before)), m_after(std::move(after)),
          m_mergeId(mergeId), m_epoch(window->m_epoch)
    {
        setText(window->m_bindings[binding].name);
    }
    int id() const override { return m_mergeId; }
    // QUndoStack calls this only for two commands with the same id other than -1. Example: typing
    // "1" and then "2" into one field gives two commands with equal binding and epoch, so the
    // second is folded in, m_after becomes "12" and m_before keeps the value before the first key.
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* edit = static_cast<const FieldEdit*>(other);
        if (edit->m_binding != m_binding || edit->m_epoch != m_epoch)
            return false;
        m_after = edit->m_after;
        return true;
    }
    // push() calls redo at once, but the caller has already stored the value and run its effects,
    // so the first call does nothing and only a later redo reapplies m_after.
    void redo() override
    {
        if (m_first) {
            m_first = false;
            return;
        }
        apply(m_after);
    }
    void undo() override { apply(m_before); }

private:
    // With m_undoing set, userEdited ignores the widget signals raised while the value is
    // restored, and fieldChanged skips the core operations, so an undo only restores the value,
    // stores the settings and refreshes the widgets.
    void apply(const QVariant& value)
    {
        m_window->m_undoing = true;
        m_window->setValue(m_window->m_bindings[m_binding], value);
        m_window->fieldChanged(m_binding);
        m_window->m_undoing = false;
    }

    EnclosureCalculatorWindow* m_window;
    int m_binding;
    QVariant m_before;
    QVariant m_after;
    int m_mergeId;
    int m_epoch;
    bool m_first = true;
};

// m_link starts out pointing at the window's own MeasurementLink, which m_ownLink holds.
EnclosureCalculatorWindow::EnclosureCalculatorWindow(AppConfig& config, UserDialogs& dialogs, QWidget* parent)
    : ModuleWindow(QStringLiteral("TGehaeuse"), QString(), QSize(750, 485), parent), m_config(config),
      m_programDialogs(dialogs), m_dialogs(dialogs), m_ownLink(std::make_unique<MeasurementLink>()),
      m_link(m_ownLink.get())
{
    setWindowTitle(GetText(texts::CalculatorCaption));
    // This calculator has no simulation run; setDiagram replaces it with one that has.
    m_calculator = std::make_unique<BoxCalculator>(m_state, m_dialogs);
    m_calculator->applySettings(m_config);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildDriverPanel());
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl"));
    struct PageDef {
        QWidget* page;
        const TextDef* text;
        const char* name;
    };
    // page() and setPage treat the tab index as the BoxPage value, so this order fixes that
    // mapping.
    const PageDef pages[] = {{buildSealedPage(), &texts::CalcPageSealed, "tsSealed"},
                             {buildVentedPage(), &texts::CalcPageVented, "tsVented"},
                             {buildRadiatorPage(), &texts::CalcPageRadiator, "tsRadiator"},
                             {buildLinePage(), &texts::CalcTransmissionLine, "tsTransmissionLine"}};
    for (const PageDef& p : pages) {
        p.page->setObjectName(QString::fromLatin1(p.name));
        setTextId(p.page, p.text->id);
        m_pages->addTab(p.page, QString::fromUtf8(p.text->english));
    }
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);
    buildToolBar();

    // The page of the last run comes back; the fields come from the settings above.
    m_pages->setCurrentIndex(std::clamp(m_config.volumen.Seite, 0, 3));
    // A tab change stores the page for the next run, reloads the page's view list and shows the
    // fields again.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        m_config.volumen.Seite = m_pages->currentIndex();
        loadViews();
        showFields();
    });
    loadViews();
    showFields();
}

// The widgets go first, while the calculator they call (a field losing the focus) still exists.
EnclosureCalculatorWindow::~EnclosureCalculatorWindow()
{
    // With m_showing set, an edit signal raised while the widgets are being destroyed, such as a
    // field losing the focus, is ignored by userEdited.
    m_showing = true;
    delete takeCentralWidget();
}
// ---- fields --------------------------------------------------------------------------------

QVariant EnclosureCalculatorWindow::valueOf(const Binding& binding) const
{
    // Exactly one of text, flag and choice is expected to be set, and they are checked in that
    // order.
    const EnclosureCalculatorFields& f = m_state.fields;
    if (binding.text)
        return f.*(binding.text);
    if (binding.flag)
        return f.*(binding.flag);
    return f.*(binding.choice);
}

// The QVariant is converted to the member's type: a string, a bool or an int.
void EnclosureCalculatorWindow::setValue(const Binding& binding, const QVariant& value)
{
    EnclosureCalculatorFields& f = m_state.fields;
    if (binding.text)
        f.*(binding.text) = value.toString();
    else if (binding.flag)
        f.*(binding.flag) = value.toBool();
    else
        f.*(binding.choice) = value.toInt();
}

// Bound widgets are searched first; any other child is looked up by object name, which gives null
// if there is none.
QWidget* EnclosureCalculatorWindow::fieldWidget(const QString& name) const
{
    for (const Binding& b : m_bindings) {
        if (b.name == name)
            return b.widget;
    }
    return findChild<QWidget*>(name);
}

// Searches the window's actions by object name and gives null if none matches.
QAction* EnclosureCalculatorWindow::action(const QString& name) const
{
    for (QAction* a : m_actions) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

// "Input volume": the core toggles the field and shows its hint; the command records the change.
void EnclosureCalculatorWindow::toggleInputVolume(int index)
{
    // The value is read before the core toggles it, so the command can restore it; id -1 keeps
    // this step apart from any typing.
    const QVariant before = valueOf(m_bindings[index]);
    m_calculator->toggleInputVolume();
    m_undo.push(new FieldEdit(this, index, before, valueOf(m_bindings[index]), -1));
    showFields();
}

void EnclosureCalculatorWindow::userEdited(int index, const QVariant& value)
{
    // m_showing is set while showFields writes the widgets and m_undoing while a command restores
    // a value; without this check those writes would push new undo steps.
    if (m_showing || m_undoing)
        return;
    const Binding& binding = m_bindings[index];
    const QVariant before = valueOf(binding);
    // A signal that brings no new value, such as text set to what it already was, pushes nothing.
    if (before == value)
        return;
    setValue(binding, value);
    // Only typed text merges into a running step; each click on a check box or choice is a step of
    // its own.
    const bool typed = binding.kind == Binding::Text || binding.kind == Binding::ComboText;
    m_undo.push(new FieldEdit(this, index, before, value, typed ? kMergeBase + index : -1));
    fieldChanged(index);
}

// What a changed field does besides holding its new value, for an edit of the user's and for
// its undo alike.
void EnclosureCalculatorWindow::fieldChanged(int index)
{
    const Binding& binding = m_bindings[index];
    const QString& name = binding.name;
    EnclosureCalculatorFields& f = m_state.fields;
    // A new driver value leaves the caption as it is before any result; a new driver name clears
    // EditmaxSPL, and a new Vas or Re drops the yellow pair marking.
    if (isDriverField(name)) {
        setWindowTitle(GetText(texts::CalculatorCaption));
        if (name == QLatin1String("Editlsp"))
            f.EditmaxSPL.clear();
        if (name == QLatin1String("EditVas") || name == QLatin1String("Editre"))
            m_yellowVasRe = false;
    }
    if (name == QLatin1String("Editrf") || name == QLatin1String("Editvf"))
        m_calculator->storeLineFactors(m_config);
    if (name == QLatin1String("acSimuPortResonanz"))
        m_config.volumen.Simu_PortRes = f.acSimuPortResonanz;
    if (name == QLatin1String("acVolumenyAuto"))
        m_config.volumen.Simu_Yauto = f.acVolumenyAuto;
    // The settings are stored on every change, including changes made by undo and redo.
    m_calculator->storeSettings(m_config);

    if (!m_undoing) {
        if (name == QLatin1String("CheckBoxQtsKorrektur")) {
            // The Qts correction runs as an operation, which bumps the epoch and shows the fields,
            // so it returns before the preview.
            runOperation([this] { m_calculator->CheckBoxQtsKorrekturClick(true); });
            return;
        }
        if (name == QLatin1String("ComboBoxKanal"))
            m_calculator->selectPortShape(f.ComboBoxKanal);
        // The damping check recalculates the sealed page only while this window is active and the
        // sealed page is the one being previewed.
        if (name == QLatin1String("CheckBoxDaempfung") && isActiveWindow() &&
            m_previewPage == int(BoxPage::Sealed)) {
            runOperation([this] { m_calculator->CalcGeschlossen(); });
            return;
        }
    }
    showFields();
    // Result labels never start the preview, nor do the quiet fields.
    if (startsPreview(name) && binding.kind != Binding::Result)
        livePreview();
}

// The live preview: once a page has been calculated, a changed input of the page or of the driver
// runs the page's calculation and its simulation again into the channel of that calculation,
// quietly (a value that does not compute yet, half typed, shows no message; "Calculate" does).
void EnclosureCalculatorWindow::livePreview()
{
    const BoxPage current = page();
    // The preview runs only outside another preview and only on the page last calculated with a
    // simulation, never on the transmission line page; a radiator page with a nonzero
    // cbPassivVolOffset is skipped too.
    if (m_previewing || m_previewPage != int(current) || current == BoxPage::TransmissionLine)
        return;
    if (current == BoxPage::Radiator && m_state.fields.cbPassivVolOffset != 0)
        return;
    m_previewing = true;
    EnclosureCalculatorFields& f = m_state.fields;
    // The run writes into the channel of the last Calculate, and the user's choice is put back
    // afterwards. Example: Calculate wrote channel 2 and the user now picks 3; the preview writes
    // channel 2 and the field shows 3 again.
    const int channel = f.cbxyKanalRE;
    f.cbxyKanalRE = m_previewChannel;
    if (m_simulation) {
        // Auto-import and raising the diagram are turned off for the quiet run and connected again
        // after it.
        m_simulation->setAutoImport({});
        m_simulation->bringToFront = nullptr;
    }
    // Quiet dialogs hide messages for values that do not compute yet.
    m_dialogs.setQuiet(true);
    m_calculator->CalcGeh(current);
    m_dialogs.setQuiet(false);
    f.cbxyKanalRE = channel;
    if (m_simulation)
        connectSimulationHooks();
    m_previewing = false;
    showFields();
}

void EnclosureCalculatorWindow::showFields()
{
    // Set for the whole write so the signals of the widgets written below are not taken as edits.
    m_showing = true;
    const EnclosureCalculatorFields& f = m_state.fields;
    for (const Binding& b : m_bindings) {
        switch (b.kind) {
        case Binding::Text:
            // Comparing first keeps a QLineEdit being typed into from having its text reset and
            // its cursor moved to the end.
            if (auto* edit = static_cast<QLineEdit*>(b.widget); edit->text() != f.*(b.text))
                edit->setText(f.*(b.text));
            break;
        case Binding::Result:
            static_cast<QLabel*>(b.widget)->setText(f.*(b.text));
            break;
        case Binding::ComboText:
            if (auto* combo = static_cast<QComboBox*>(b.widget); combo->currentText() != f.*(b.text))
                combo->setCurrentText(f.*(b.text));
            break;
        case Binding::Check:
            if (auto* button = qobject_cast<QAbstractButton*>(b.widget))
                button->setChecked(f.*(b.flag));
            break;
        case Binding::Choice:
            if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
                // The combo index is the field value minus choiceOffset, and an index out of range
                // shows item 0. Example: offset 1 and value 3 give item 2, while value 0 gives -1
                // and shows item 0.
                const int item = f.*(b.choice) - b.choiceOffset;
                combo->setCurrentIndex(item >= 0 && item < combo->count() ? item : 0);
            }
            break;
        }
    }
    if (QAction* yAuto = action(QStringLiteral("acVolumenyAuto")))
        yAuto->setChecked(f.acVolumenyAuto);
    // VorgabeGeschlossen 0, 1 or 2 checks one of the three sealed-mode buttons.
    for (int k = 0; k < 3; ++k)
        m_sealedModes[k]->setChecked(f.VorgabeGeschlossen == k);
    if (m_note->toPlainText() != f.Memoqtsinfo)
        m_note->setPlainText(f.Memoqtsinfo);

    // Sealed: the panel of the chosen mode is lime and editable, the other two silver and disabled.
    const std::array<QWidget*, 3> modeFields = {fieldWidget(QStringLiteral("EditQ")),
                                                fieldWidget(QStringLiteral("Editvolnettogeschlossen")),
                                                fieldWidget(QStringLiteral("Editfrgeschlossen"))};
    for (int k = 0; k < 3; ++k) {
        const bool chosen = f.VorgabeGeschlossen == k;
        modeFields[k]->setEnabled(chosen);
        paintBase(modeFields[k], chosen ? kLime : kSilver);
    }
    // Vented: the input group of the port shape; the area is typed only for "Area", the volume only
    // in input mode.
    m_roundGroup->setVisible(f.ComboBoxKanal == 0);
    m_squareGroup->setVisible(f.ComboBoxKanal == 1);
    auto* area = static_cast<QLineEdit*>(fieldWidget(QStringLiteral("Editbassreflexkanal")));
    area->setReadOnly(f.ComboBoxKanal != 2);
    paintBase(area, f.ComboBoxKanal == 2 ? kLime : QColor());
    auto* volume = static_cast<QLineEdit*>(fieldWidget(QStringLiteral("EditBassreflexVolumen")));
    volume->setReadOnly(!f.sbBassreflext_inputvol);
    paintBase(volume, f.sbBassreflext_inputvol ? kLime : QColor());
    // Cleared before the marks are painted and fieldsChanged is sent, so changes made by receivers
    // of that signal count as edits again.
    m_showing = false;
    showMarks();
    Q_EMIT fieldsChanged();
}

// The marks of the last parameter check on the driver fields; "2 driver parallel" paints Vas and Re.
void EnclosureCalculatorWindow::showMarks()
{
    const ParameterCheck& check = m_calculator->lastCheck();
    // check.marks is indexed in the order of kDriverFieldNames.
    for (int k = 0; k < driverFieldCount; ++k) {
        QWidget* field = fieldWidget(QString::fromLatin1(kDriverFieldNames[k]));
        switch (check.marks[k]) {
        case FieldMark::Red:
            paintBase(field, kRed);
            break;
        case FieldMark::Yellow:
            paintBase(field, kYellow);
            break;
        case FieldMark::Normal:
            paintBase(field, QColor());
            break;
        }
    }
    // The yellow pair is painted after the check's marks and so wins over them.
    if (m_yellowVasRe) {
        paintBase(fieldWidget(QStringLiteral("EditVas")), kYellow);
        paintBase(fieldWidget(QStringLiteral("Editre")), kYellow);
    }
}

// A core operation on the fields: it runs, the fields are shown again, and typing afterwards
// starts a new undo step.
void EnclosureCalculatorWindow::runOperation(const std::function<void()>& operation)
{
    // The epoch is bumped after the operation, so typing afterwards starts a new undo step.
    operation();
    ++m_epoch;
    showFields();
}

// ---- pages and views -----------------------------------------------------------------------

BoxPage EnclosureCalculatorWindow::page() const
{
    // With no current tab the index -1 is clamped to the sealed page.
    return static_cast<BoxPage>(std::clamp(m_pages->currentIndex(), 0, 3));
}

void EnclosureCalculatorWindow::setPage(BoxPage page)
{
    m_pages->setCurrentIndex(int(page));
}

void EnclosureCalculatorWindow::loadViews()
{
    // The view combo is refilled with m_showing set so its index signals are not taken as edits,
    // and cbSimulationR is reset to the first item.
    const BoxViewList list = LadeImage1(page(), m_germanUser, dataDir(), m_dialogs);
    m_showing = true;
    m_views->clear();
    m_views->addItems(list.items);
    m_showing = false;
    m_state.fields.cbSimulationR = 0;
}

bool EnclosureCalculatorWindow::event(QEvent* event)
{
    // Each activation of the window pulls the settings again before the base class handles the
    // event.
    if (event->type() == QEvent::WindowActivate)
        activate();
    return ModuleWindow::event(event);
}

void EnclosureCalculatorWindow::activate()
{
    EnclosureCalculatorFields& f = m_state.fields;
    // These values come from the settings on every activation, not only at construction.
    f.acVolumenyAuto = m_config.volumen.Simu_Yauto;
    f.acSimuPortResonanz = m_config.volumen.Simu_PortRes;
    m_state.ReductionFactor = m_config.CD;
    m_state.VortexFactor = m_config.VF;
    m_calculator->showLineFactors();
    // Only on the first activation is the port shape reset to 0, the shape combo's items set to
    // the translated names in the order round, square, area, and the views reloaded.
    if (m_firstActivation) {
        m_firstActivation = false;
        f.ComboBoxKanal = 0;
        const QStringList shapes = {GetText(texts::CalcRound), GetText(texts::CalcSquare),
                                    GetText(texts::CalcArea)};
        auto* shape = static_cast<QComboBox*>(fieldWidget(QStringLiteral("ComboBoxKanal")));
        for (int k = 0; k < shapes.size(); ++k)
            shape->setItemText(k, shapes[k]);
        loadViews();
    }
    showFields();
}

// ---- the simulation ------------------------------------------------------------------------

void EnclosureCalculatorWindow::setDiagram(DiagramModel& diagram, DiagramWindow* window)
{
    m_diagram = &diagram;
    m_diagramWindow = window;
    // The run refreshes the highest air speed from the settings before each simulation and records
    // in m_simulated whether one ran, which calculate() reads.
    m_simulation = std::make_unique<EnclosureSimulation>(diagram, m_config.volumen.iAirSpeed);
    connectSimulationHooks();
    BoxSimulationRun run = [this](BoxPage page, EnclosureCalculatorState& state, UserDialogs& dialogs) {
        m_simulation->setHighestAirSpeed(m_config.volumen.iAirSpeed);
        m_simulated = m_simulation->GehSimulation(page, state, dialogs);
        return m_simulated;
    };
    // The new calculator keeps working on m_state, so the fields already entered remain.
    m_calculator = std::make_unique<BoxCalculator>(m_state, m_dialogs, std::move(run));
}

void EnclosureCalculatorWindow::connectSimulationHooks()
{
    if (!m_simulation)
        return;
    // The auto-import state is read from the check box each time the hooks are connected, and the
    // import uses the selected import channel plus one.
    MeasurementAutoImport autoImport;
    autoImport.enabled = m_autoImport->isChecked();
    autoImport.import = [this](int channel) {
        if (m_link && m_diagram &&
            m_link->ImportAkustrabuAkustra(m_importChannel->currentIndex() + 1, m_diagram->channel(channel),
                                           m_dialogs))
            m_diagram->channel(channel).DATAVISIBLE = true;
    };
    m_simulation->setAutoImport(std::move(autoImport));
    m_simulation->bringToFront = [this] {
        if (m_diagramWindow)
            bringWindowUp(m_diagramWindow, false);
    };
}

void EnclosureCalculatorWindow::calculate()
{
    // A missing name or "?" opens the driver database instead of calculating.
    const QString name = m_state.fields.Editlsp.trimmed();
    if (name.isEmpty() || name == QLatin1String("?")) {
        offerDriverDatabase();
        return;
    }
    const BoxPage current = page();
    connectSimulationHooks();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Reset so only a simulation of this run enables the preview.
    m_simulated = false;
    runOperation([this, current] { m_calculator->CalcGeh(current); });
    QApplication::restoreOverrideCursor();
    // The preview follows a page whose simulation wrote its channel.
    const bool ran = current != BoxPage::TransmissionLine && m_simulated;
    m_previewPage = ran ? int(current) : -1;
    m_previewChannel = m_state.fields.cbxyKanalRE;
    if (!m_diagramWindow)
        return;
    // A transmission line calculation hides the diagram, and a simulated page raises it.
    if (current == BoxPage::TransmissionLine)
        m_diagramWindow->hide();
    else if (ran)
        bringWindowUp(m_diagramWindow, false);
}

// ---- driver database and project -----------------------------------------------------------

bool EnclosureCalculatorWindow::reloadDriver()
{
    if (!m_database || !m_database->database().isOpen()) {
        m_dialogs.showErrorBox(GetText(texts::CalcNoDatabase));
        return false;
    }
    m_database->showAll();
    DriverDatabase& db = m_database->database();
    // If the database has no record with this BEZ, nothing changes and false is returned.
    if (!db.GeheZumDatensatz(QStringLiteral("BEZ"), m_state.fields.Editlsp, true, true))
        return false;
    const LSPtyp driver = db.selectedDriver();
    // runOperation calls the lambda before returning, so capturing the driver by reference is
    // enough.
    runOperation([this, &driver] { m_calculator->Reload(driver); });
    m_yellowVasRe = false;
    // A new driver turns the preview off until the next Calculate; the marks are painted after the
    // THS parameters are set.
    m_previewPage = -1;
    m_calculator->SetTHSParameter();
    showMarks();
    return true;
}

void EnclosureCalculatorWindow::takeOverDriver(const LSPtyp& driver)
{
    runOperation([this, &driver] { m_calculator->Reload(driver); });
    setWindowTitle(GetText(texts::CalculatorCaption));
    m_yellowVasRe = false;
    m_previewPage = -1;
    m_calculator->SetTHSParameter();
    showMarks();
}

void EnclosureCalculatorWindow::offerDriverDatabase()
{
    if (!m_database)
        return;
    m_database->showAll();
    m_database->offerTakeOver(
        [this](const LSPtyp& driver) {
            takeOverDriver(driver);
            bringWindowUp(this, true);
        },
        false);
    bringWindowUp(m_database, true);
}

namespace {

// The motion values come from the editor's rows, and the name and frame come from the record and
// its Wandler.
RadiatorTakeOver radiatorOf(const LSPtyp& record, const DriverValueEditor& rows)
{
    RadiatorTakeOver radiator;
    radiator.name = record.LSPBezeichnung;
    radiator.fs = rows.value(DriverValueEditor::Fs);
    radiator.Mms = rows.value(DriverValueEditor::Mms);
    radiator.Qms = rows.value(DriverValueEditor::Qms);
    radiator.SD = rows.value(DriverValueEditor::Sd);
    radiator.Xmax = rows.value(DriverValueEditor::Xmax);
    radiator.innerDimension = record.Wandler.A;
    radiator.outerDimension = record.Wandler.B;
    radiator.depth = record.Wandler.C;
    radiator.shapeIndex = record.Wandler.Form;
    return radiator;
}

bool sameFrame(const LSPtyp& a, const LSPtyp& b)
{
    return a.LSPBezeichnung == b.LSPBezeichnung && a.Wandler.A == b.Wandler.A && a.Wandler.B == b.Wandler.B &&
           a.Wandler.C == b.Wandler.C && a.Wandler.Form == b.Wandler.Form;
}

} // namespace

// The radiator the database shows into the radiator fields, and its name and frame into the
// project's current way (one undoable project edit).
void EnclosureCalculatorWindow::takeOverRadiator(const LSPtyp& record)
{
    // Without a project only the radiator fields change.
    const RadiatorTakeOver radiator = radiatorOf(record, m_database->database().editor());
    if (!m_project) {
        runOperation([&] { m_calculator->DatenUebernahmePassiv(radiator, nullptr); });
        return;
    }
    const int current = m_project->currentWay();
    // The core gets a copy of the current way; only when its name or frame changed is one undoable
    // project edit made, copying just those fields.
    LSPtyp way = m_project->project().ways[current];
    runOperation([&] { m_calculator->DatenUebernahmePassiv(radiator, &way); });
    if (!sameFrame(way, m_project->project().ways[current])) {
        m_project->edit(GetText(texts::CalcRadiatorName) + QLatin1Char(' ') + radiator.name,
                        [way, current](ProjectDocument& d) {
                            d.ways[current].LSPBezeichnung = way.LSPBezeichnung;
                            d.ways[current].Wandler.A = way.Wandler.A;
                            d.ways[current].Wandler.B = way.Wandler.B;
                            d.ways[current].Wandler.C = way.Wandler.C;
                            d.ways[current].Wandler.Form = way.Wandler.Form;
                        });
    }
}

void EnclosureCalculatorWindow::radiatorFromDatabase()
{
    if (!m_database)
        return;
    bool ready = false;
    // If the core is not ready, the database is not searched.
    runOperation([&] { ready = m_calculator->prepareRadiatorFromDatabase(); });
    if (!ready)
        return;
    m_database->database().DBSuche(QStringLiteral("RADIATOR"));
    m_database->offerTakeOver(
        [this](const LSPtyp& record) {
            takeOverRadiator(record);
            bringWindowUp(this, true);
        },
        false);
    bringWindowUp(m_database, true);
}

void EnclosureCalculatorWindow::radiatorFromProject()
{
    if (!m_project || !m_database)
        return;
    // A result of 0 ends here, so way 0 is never taken over as a radiator.
    const int way = BoxCalculator::findRadiatorWay(m_project->project().ways);
    if (way == 0)
        return;
    DriverDatabase& db = m_database->database();
    if (!db.GeheZumDatensatz(QStringLiteral("BEZ"), m_project->project().ways[way].LSPBezeichnung, true,
                             true))
        return;
    takeOverRadiator(db.selectedDriver());
}

void EnclosureCalculatorWindow::setProject(ProjectEditor* project, std::function<void()> showProject)
{
    m_project = project;
    m_showProject = std::move(showProject);
}

bool EnclosureCalculatorWindow::transferToProject()
{
    if (!m_project)
        return false;
    const int current = m_project->currentWay();
    LSPtyp way = m_project->project().ways[current];
    bool transferred = false;
    runOperation([&] { transferred = m_calculator->acTransfer2ProjExecute(page(), way); });
    if (transferred) {
        // Only Typ, Volumen and Boxdaten of the enclosure are copied into the project.
        const GehaeuseTyp box = way.Gehaeuse;
        m_project->edit(GetText(texts::CalcToProject), [box, current](ProjectDocument& d) {
            d.ways[current].Gehaeuse.Typ = box.Typ;
            d.ways[current].Gehaeuse.Volumen = box.Volumen;
            d.ways[current].Gehaeuse.Boxdaten = box.Boxdaten;
        });
    }
    // The project is shown whether or not the transfer took place, except on the transmission line
    // page.
    if (m_showProject && page() != BoxPage::TransmissionLine)
        m_showProject();
    return transferred;
}

// ---- print ---------------------------------------------------------------------------------

QImage EnclosureCalculatorWindow::diagramPicture()
{
    // Without a diagram window the picture is empty.
    return m_diagramWindow ? m_diagramWindow->printPicture(QSize(640, 480), false, 0) : QImage();
}

void EnclosureCalculatorWindow::print()
{
    TDruck druck;
    druck.Formcaption = GetText(texts::PrintEnclosureCaption);
    druck.Name = m_config.system.User;
    druck.DrIndex = m_config.system.Drucker;
    // A cancelled selection prints nothing; otherwise the chosen printer and name are kept in the
    // settings.
    if (!choosePrintSelection(druck, m_dialogs, m_config.datenbank.PdfPfad, this))
        return;
    m_config.system.Drucker = druck.DrIndex;
    m_config.system.User = druck.Name;
    auto out = ReportOutput::open(druck, m_dialogs);
    if (!out) {
        m_dialogs.showErrorBox(GetText(texts::PrintEnclosurePrinterError));
        return;
    }
    printPage(out->jobs(), out->page(), druck.Name);
    out->close();
}
bool EnclosureCalculatorWindow::printPage(PrintJobs& jobs, const Seitenparameter& page, const QString& author)
{
    // The transmission line page prints without a diagram picture.
    const QImage diagram = this->page() == BoxPage::TransmissionLine ? QImage() : diagramPicture();
    return printCalculatorPage(jobs, page, m_state, this->page(), diagram, author, m_dialogs);
}
