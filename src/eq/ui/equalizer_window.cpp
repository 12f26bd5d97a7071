/*
 * Builds the equalizer window: measurement-link buttons, range and target-offset controls, the
 * band list with editors, file and export buttons, and a DCX panel, all working on one
 * EqualizerDocument. Whole operations run through record, which takes snapshots before and after
 * and pushes a StateCommand only when the content changed. Single band edits push BandCommands,
 * which merge slider drags into one step. m_showing is set while the window writes into its own
 * controls, so their change signals are not taken as edits. The undo stack's clean state drives
 * the document's modified flag, and leaving the window with unsaved steps asks to save.
 */
#include "eq/ui/equalizer_window.h"

#include "diagram/diagram_model.h"
#include "diagram/ui/diagram_window.h"
#include "eq/eq_export.h"
#include "eq/eq_texts.h"
#include "links/dcx_bridge.h"
#include "links/measurement_importer.h"
#include "links/measurement_link.h"
#include "links/ui/dcx_eq_panel.h"
#include "links/ui/link_busy_cursor.h"
#include "shell/app_config.h"
#include "shell/app_paths.h"
#include "shell/atomic_file.h"
#include "shell/number_text.h"
#include "shell/ui/widget_translation.h"
#include "shell/user_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace {

// The default range texts. autoRangeToggled writes them back, and rangeEdited unchecks Auto f
// range once either field differs from them.
const QString kRangeStart = QStringLiteral("100");
const QString kRangeStop = QStringLiteral("20000");

// The field numbers of a BandCommand; only FieldGain and FieldQ steps merge.
enum BandField { FieldF0 = 1, FieldOn = 2, FieldGain = 3, FieldQ = 4 };

// Formats in the current locale with one decimal; 35 tenths show as 3.5, or 3,5 where the comma is
// the decimal sign.
QString oneDecimal(double value)
{
    return QLocale().toString(value, 'f', 1);
}

} // namespace

// One edit of the document as a before and after snapshot. Pushed after the operation ran, so
// its first redo has nothing to do.
class EqualizerWindow::StateCommand : public QUndoCommand {
public:
    StateCommand(EqualizerWindow& window, const QString& text, EqualizerDocument::Snapshot before,
                 EqualizerDocument::Snapshot after)
        : QUndoCommand(text), m_window(window), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void undo() override { put(m_before); }
    void redo() override
    {
        // QUndoStack::push calls redo at once, and the document already holds m_after then, so the
        // first call does nothing.
        if (m_first) {
            m_first = false;
            return;
        }
        put(m_after);
    }

private:
    // restore redraws the diagram only when the curves differ; refreshAll then brings every
    // control in line.
    void put(const EqualizerDocument::Snapshot& snapshot)
    {
        m_window.m_document.restore(snapshot);
        m_window.refreshAll();
    }

    EqualizerWindow& m_window;
    EqualizerDocument::Snapshot m_before;
    EqualizerDocument::Snapshot m_after;
    bool m_first = true;
};

// One field of one band. Successive moves of the same slider on the same band are one step.
class EqualizerWindow::BandCommand : public QUndoCommand {
public:
    // The label is the undo text plus the band number counted from 1, so index 2 shows as band 3.
    BandCommand(EqualizerWindow& window, int index, int field, const TEQBand& before, const TEQBand& after)
        : QUndoCommand(GetText(texts::EqUndoBand) + QLatin1Char(' ') + QString::number(index + 1)),
          m_window(window), m_index(index), m_field(field), m_before(before), m_after(after)
    {
    }
    void undo() override { put(m_before); }
    // Unlike StateCommand, the first redo is what applies the edit: editSelectedBand only builds
    // m_after. put also selects the band, so an undo shows the band it changed.
    void redo() override { put(m_after); }
    // A fixed id lets QUndoStack try merging; it merges only commands with equal ids, which is why
    // the cast in mergeWith assumes a BandCommand.
    int id() const override { return 5200; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* o = static_cast<const BandCommand*>(other);
        // Merges only the same band and field, and only for the sliders. Dragging Vu from 4.0
        // through 5.0 to 6.5 dB becomes one step whose undo restores 4.0, because m_before is
        // kept.
        if (o->m_index != m_index || o->m_field != m_field || (m_field != FieldGain && m_field != FieldQ))
            return false;
        m_after = o->m_after;
        return true;
    }

private:
    void put(const TEQBand& band)
    {
        m_window.m_document.setup().Band.at(m_index) = band;
        m_window.m_document.selected = m_index;
        m_window.refreshAll();
    }

    EqualizerWindow& m_window;
    int m_index;
    int m_field;
    TEQBand m_before;
    TEQBand m_after;
};

EqualizerWindow::EqualizerWindow(DiagramModel& diagram, AppConfig& config, UserDialogs& dialogs,
                                 QWidget* parent)
    : ModuleWindow(QStringLiteral("TEQfreqF"), QStringLiteral("EQ"), QSize(720, 480), parent),
      m_document(diagram), m_diagram(diagram), m_config(config), m_dialogs(dialogs)
{
    // The window starts with a link and a bridge of its own. setMeasurementLink and setDcxBridge
    // can later point it at others, while these owned ones live on.
    m_ownLink = std::make_unique<MeasurementLink>();
    setMeasurementLink(*m_ownLink);

    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    auto* left = new QVBoxLayout;
    left->addWidget(buildMeasurementGroup());
    left->addWidget(buildRangeGroup());
    left->addWidget(buildFileGroup());
    left->addStretch(1);
    columns->addLayout(left);
    columns->addWidget(buildBandGroup(), 1);
    m_dcxHolder = new QGroupBox(QStringLiteral("DCX2496"), central);
    // The holder gets an empty layout so buildDcxPanel can add a panel now and replace it later.
    new QVBoxLayout(m_dcxHolder);
    columns->addWidget(m_dcxHolder);
    setCentralWidget(central);

    m_ownBridge = std::make_unique<DcxBridge>();
    buildDcxPanel(*m_ownBridge);

    QAction* undo = m_undo.createUndoAction(this, GetText(texts::EqUndoAction));
    undo->setObjectName(QStringLiteral("acUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_undo.createRedoAction(this, GetText(texts::EqRedoAction));
    redo->setObjectName(QStringLiteral("acRedo"));
    redo->setShortcut(QKeySequence::Redo);
    auto* bar = addToolBar(QStringLiteral("EQ"));
    bar->setObjectName(QStringLiteral("tbEQ"));
    bar->setMovable(false);
    bar->addAction(undo);
    bar->addAction(redo);

    // modified follows the undo stack: a push, undo or redo away from the clean index sets it, and
    // setClean clears it.
    connect(&m_undo, &QUndoStack::cleanChanged, this, [this](bool clean) { m_document.modified = !clean; });
    refreshAll();
    resize(1040, 560);
}

EqualizerWindow::~EqualizerWindow()
{
    // The commands refer to this window; they go first.
    m_undo.disconnect(this);
    // Clearing can emit cleanChanged; with the connection already gone, the lambda does not write
    // into the document during destruction.
    m_undo.clear();
}

// button() looks the button up by its object name, and the text id ties its label to the catalog
// entry.
QPushButton* EqualizerWindow::makeButton(const char* name, const TextDef& text)
{
    auto* b = new QPushButton(GetText(text));
    b->setObjectName(QString::fromLatin1(name));
    setTextId(b, text.id);
    return b;
}

QPushButton* EqualizerWindow::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

QWidget* EqualizerWindow::buildMeasurementGroup()
{
    auto* group = new QGroupBox(GetText(texts::EqAkustraGroup));
    setTextId(group, texts::EqAkustraGroup.id);
    auto* grid = new QGridLayout(group);
    m_xyChannel = new QSpinBox(group);
    m_xyChannel->setObjectName(QStringLiteral("sbXyChannel"));
    // Channels 1..6, the range the importer takes.
    m_xyChannel->setRange(1, 6);
    m_xyChannel->setValue(1);
    auto* channelLabel = new QLabel(GetText(texts::EqXyChannel), group);
    setTextId(channelLabel, texts::EqXyChannel.id);
    channelLabel->setBuddy(m_xyChannel);
    grid->addWidget(channelLabel, 0, 0);
    grid->addWidget(m_xyChannel, 0, 1);
    QPushButton* measure = makeButton("btMeasure", texts::EqMeasureButton);
    QPushButton* acoustic = makeButton("btAcoustic", texts::EqAcousticButton);
    QPushButton* electric = makeButton("btElectric", texts::EqElectricButton);
    auto* z = new QPushButton(QStringLiteral("Z"));
    z->setObjectName(QStringLiteral("btZ"));
    grid->addWidget(measure, 1, 0);
    grid->addWidget(acoustic, 1, 1);
    grid->addWidget(electric, 2, 0);
    grid->addWidget(z, 2, 1);
    QPushButton* import = makeButton("btImport", texts::EqImportButton);
    QPushButton* autoEq = makeButton("btAutoEQ", texts::EqAutoButton);
    QPushButton* show = makeButton("btShowEQ", texts::EqShowButton);
    grid->addWidget(import, 3, 0);
    grid->addWidget(autoEq, 3, 1);
    grid->addWidget(show, 4, 0, 1, 2);

    // The spin box writes straight into the document, and the next import reads xyChannel from
    // there.
    connect(m_xyChannel, &QSpinBox::valueChanged, this, [this](int v) { m_document.xyChannel = v; });
    connect(measure, &QPushButton::clicked, this,
            [this] { linkCommand(&MeasurementLink::startMeasurement); });
    connect(acoustic, &QPushButton::clicked, this,
            [this] { linkCommand(&MeasurementLink::showAcousticResponse); });
    connect(electric, &QPushButton::clicked, this,
            [this] { linkCommand(&MeasurementLink::showElectricalResponse); });
    connect(z, &QPushButton::clicked, this, [this] { linkCommand(&MeasurementLink::showImpedance); });
    // Import and Show run the same operation: both import and then apply the active bands.
    connect(import, &QPushButton::clicked, this, &EqualizerWindow::importAndShow);
    connect(show, &QPushButton::clicked, this, &EqualizerWindow::importAndShow);
    connect(autoEq, &QPushButton::clicked, this, &EqualizerWindow::autoFit);
    return group;
}

QWidget* EqualizerWindow::buildRangeGroup()
{
    auto* group = new QGroupBox(GetText(texts::EqRangeGroup));
    setTextId(group, texts::EqRangeGroup.id);
    auto* form = new QFormLayout(group);
    m_autoRange = new QCheckBox(GetText(texts::EqAutoRange), group);
    m_autoRange->setObjectName(QStringLiteral("cbAutoRange"));
    setTextId(m_autoRange, texts::EqAutoRange.id);
    m_autoRange->setChecked(true);
    m_fStart = new QLineEdit(kRangeStart, group);
    m_fStart->setObjectName(QStringLiteral("edFStart"));
    m_fStop = new QLineEdit(kRangeStop, group);
    m_fStop->setObjectName(QStringLiteral("edFStop"));
    form->addRow(m_autoRange);
    form->addRow(QStringLiteral("fStart"), m_fStart);
    form->addRow(QStringLiteral("fStop"), m_fStop);
    m_offsetLabel = new QLabel(group);
    m_offsetLabel->setObjectName(QStringLiteral("lbTargetOffset"));
    m_offset = new QSlider(Qt::Horizontal, group);
    m_offset->setObjectName(QStringLiteral("tbTargetOffset"));
    m_offset->setRange(-50, 50);
    m_offset->setValue(0);
    // Disabled until a fit with a positive target sets targetOffsetEnabled, which refreshAll
    // applies.
    m_offset->setEnabled(false);
    form->addRow(m_offsetLabel);
    form->addRow(m_offset);

    connect(m_autoRange, &QCheckBox::toggled, this, &EqualizerWindow::autoRangeToggled);
    connect(m_fStart, &QLineEdit::textChanged, this, &EqualizerWindow::rangeEdited);
    connect(m_fStop, &QLineEdit::textChanged, this, &EqualizerWindow::rangeEdited);
    connect(m_offset, &QSlider::valueChanged, this, &EqualizerWindow::targetOffsetMoved);
    // Run by hand because setChecked(true) came before the connect; without this call the range
    // fields would stay visible.
    autoRangeToggled(true);
    showTargetOffset();
    return group;
}

QWidget* EqualizerWindow::buildBandGroup()
{
    auto* group = new QGroupBox(GetText(texts::EqBandGroup));
    setTextId(group, texts::EqBandGroup.id);
    auto* column = new QVBoxLayout(group);
    m_bands = new QListWidget(group);
    m_bands->setObjectName(QStringLiteral("lbBands"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    m_bands->setFont(mono);
    m_bands->setMinimumWidth(330);
    m_bands->setMinimumHeight(m_bands->fontMetrics().height() * 11);
    column->addWidget(m_bands);

    auto* edits = new QGridLayout;
    m_f0 = new QLineEdit(QStringLiteral("1000"), group);
    m_f0->setObjectName(QStringLiteral("edF0"));
    auto* f0Label = new QLabel(QStringLiteral("f0"), group);
    f0Label->setBuddy(m_f0);
    m_active = new QCheckBox(GetText(texts::EqActiveBox), group);
    m_active->setObjectName(QStringLiteral("cbEqActive"));
    setTextId(m_active, texts::EqActiveBox.id);
    edits->addWidget(f0Label, 0, 0);
    edits->addWidget(m_f0, 0, 1);
    edits->addWidget(m_active, 0, 2);
    m_gainLabel = new QLabel(group);
    m_gainLabel->setObjectName(QStringLiteral("lbGain"));
    m_gain = new QSlider(Qt::Horizontal, group);
    m_gain->setObjectName(QStringLiteral("tbGain"));
    m_gain->setRange(-150, 150);
    // Both sliders get their start values before the connects below, so these produce no edit; the
    // labels are set by hand at the end.
    m_gain->setValue(40);
    m_qLabel = new QLabel(group);
    m_qLabel->setObjectName(QStringLiteral("lbQ"));
    m_q = new QSlider(Qt::Horizontal, group);
    m_q->setObjectName(QStringLiteral("tbQ"));
    m_q->setRange(1, 100);
    m_q->setValue(11);
    edits->addWidget(m_gainLabel, 1, 0);
    edits->addWidget(m_gain, 1, 1, 1, 2);
    edits->addWidget(m_qLabel, 2, 0);
    edits->addWidget(m_q, 2, 1, 1, 2);
    column->addLayout(edits);

    auto* buttons = new QGridLayout;
    auto* clearBand = new QPushButton(QStringLiteral("EQ x"), group);
    clearBand->setObjectName(QStringLiteral("btClearBand"));
    auto* clearAllButton = new QPushButton(QStringLiteral("EQ All"), group);
    clearAllButton->setObjectName(QStringLiteral("btClearAll"));
    QPushButton* cursor = makeButton("btCursorEQ", texts::EqCursorButton);
    QPushButton* refineButton = makeButton("btRefine", texts::EqRefineButton);
    buttons->addWidget(clearBand, 0, 0);
    buttons->addWidget(clearAllButton, 0, 1);
    buttons->addWidget(cursor, 1, 0);
    buttons->addWidget(refineButton, 1, 1);
    column->addLayout(buttons);
    m_rms = new QLabel(group);
    m_rms->setObjectName(QStringLiteral("lbRms"));
    column->addWidget(m_rms);

    // Ignored while the window sets the row itself (m_showing) and for row -1, which a cleared
    // list reports.
    connect(m_bands, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_showing && row >= 0)
            selectBand(row);
    });
    connect(m_f0, &QLineEdit::editingFinished, this, [this] {
        // Unreadable text or a value beyond ±1e6 Hz is dropped without a message. Otherwise it is
        // rounded to whole Hz, so 1250.4 gives 1250.
        const std::optional<double> value = readNumber(m_f0->text(), 0);
        if (!value || std::abs(*value) > 1e6)
            return;
        editSelectedBand(FieldF0,
                         [fo = static_cast<std::int32_t>(std::nearbyint(*value))](TEQBand& b) { b.fo = fo; });
    });
    connect(m_active, &QCheckBox::clicked, this,
            [this](bool on) { editSelectedBand(FieldOn, [on](TEQBand& b) { b.On = on ? 1 : 0; }); });
    // Every slider step pushes a BandCommand, and consecutive ones on the same band merge into one
    // undo step. Position 35 sets Vu to 3.5 dB.
    connect(m_gain, &QSlider::valueChanged, this, [this](int position) {
        m_gainLabel->setText(QStringLiteral("Vu ") + oneDecimal(position / 10.0) + QStringLiteral(" dB"));
        editSelectedBand(FieldGain, [position](TEQBand& b) { b.Vu = position / 10.0f; });
    });
    connect(m_q, &QSlider::valueChanged, this, [this](int position) {
        m_qLabel->setText(QStringLiteral("Q ") + oneDecimal(position / 10.0));
        // Position 11 sets Q to 1.1.
        editSelectedBand(FieldQ, [position](TEQBand& b) { b.Q = position / 10.0f; });
    });
    connect(clearBand, &QPushButton::clicked, this, &EqualizerWindow::clearSelectedBand);
    connect(clearAllButton, &QPushButton::clicked, this, &EqualizerWindow::clearAll);
    connect(cursor, &QPushButton::clicked, this, &EqualizerWindow::setBandFromCursors);
    connect(refineButton, &QPushButton::clicked, this, &EqualizerWindow::refine);
    // Needed because the initial setValue calls ran before the connects.
    m_gainLabel->setText(QStringLiteral("Vu ") + oneDecimal(m_gain->value() / 10.0) + QStringLiteral(" dB"));
    m_qLabel->setText(QStringLiteral("Q ") + oneDecimal(m_q->value() / 10.0));
    return group;
}

QWidget* EqualizerWindow::buildFileGroup()
{
    auto* group = new QGroupBox(GetText(texts::EqFileGroup));
    setTextId(group, texts::EqFileGroup.id);
    auto* grid = new QGridLayout(group);
    QPushButton* open = makeButton("btOpen", texts::EqOpenButton);
    QPushButton* save = makeButton("btSave", texts::EqSaveButton);
    m_exportFormat = new QComboBox(group);
    m_exportFormat->setObjectName(QStringLiteral("cbExportFormat"));
    // Index 0 is the text export, and index k ≥ 1 is the biquad export at
    // biquadExportRates()[k-1]. exportFilters relies on this order.
    m_exportFormat->addItem(GetText(texts::EqExportText));
    for (int rate : biquadExportRates())
        m_exportFormat->addItem(GetText(texts::EqExportBiquad) + QString::number(rate) +
                                QStringLiteral(" Hz"));
    QPushButton* exportButton = makeButton("btExport", texts::EqExportButton);
    grid->addWidget(open, 0, 0);
    grid->addWidget(save, 0, 1);
    grid->addWidget(m_exportFormat, 1, 0);
    grid->addWidget(exportButton, 1, 1);
    // An empty name makes the document ask for the file.
    connect(open, &QPushButton::clicked, this, [this] { FileRead(QString()); });
    connect(save, &QPushButton::clicked, this, &EqualizerWindow::FileSave);
    connect(exportButton, &QPushButton::clicked, this, &EqualizerWindow::exportFilters);
    return group;
}

void EqualizerWindow::buildDcxPanel(DcxBridge& bridge)
{
    // Replaces any earlier panel. The new one reads the setup through the getter on each use, so
    // it sees the current band set. Its Set EQ On box and document.setEqOn are kept in step both
    // ways, here and in refreshAll.
    delete m_dcx;
    m_dcx = new DcxEqPanel(
        bridge, m_config.eq, [this]() -> const TEQSetup& { return m_document.setup(); }, m_dialogs,
        m_dcxHolder);
    m_dcx->setObjectName(QStringLiteral("dcxEqPanel"));
    m_dcxHolder->layout()->addWidget(m_dcx);
    m_dcx->eqOnBox()->setChecked(m_document.setEqOn);
    connect(m_dcx->eqOnBox(), &QCheckBox::toggled, this, [this](bool on) { m_document.setEqOn = on; });
}

void EqualizerWindow::setMeasurementLink(MeasurementLink& link)
{
    m_link = &link;
    // The importer is rebuilt for the new link, so later imports go through it.
    m_document.setImporter(measurementImporter(link, m_dialogs));
}

void EqualizerWindow::setDcxBridge(DcxBridge& bridge)
{
    buildDcxPanel(bridge);
}

// Does nothing without a link; the busy cursor is shown for the length of the call.
void EqualizerWindow::linkCommand(void (MeasurementLink::*command)(UserDialogs&))
{
    if (!m_link)
        return;
    showLinkBusyCursor(true);
    (m_link->*command)(m_dialogs);
    showLinkBusyCursor(false);
}

// Takes a snapshot before and after the operation and pushes the step only after it ran, which is
// why StateCommand skips its first redo. An operation that changes nothing, such as a failed
// import or a declined clear, adds no step.
void EqualizerWindow::record(const TextDef& text, const std::function<void()>& operation)
{
    EqualizerDocument::Snapshot before = m_document.snapshot();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    operation();
    QApplication::restoreOverrideCursor();
    EqualizerDocument::Snapshot after = m_document.snapshot();
    if (!EqualizerDocument::sameContent(before, after))
        m_undo.push(new StateCommand(*this, GetText(text), std::move(before), std::move(after)));
    refreshAll();
}

void EqualizerWindow::importAndShow()
{
    record(texts::EqUndoShow, [this] { m_document.showWithEq(m_dialogs); });
    // The diagram is brought forward only when a measurement is present, which may come from an
    // earlier import.
    if (m_diagramWindow && m_document.importedCurve().count() >= 2)
        bringWindowUp(m_diagramWindow, false);
}

void EqualizerWindow::autoFit()
{
    // The controls are copied into the document first, because the document's autoFit reads them
    // from there.
    m_document.autoRange = m_autoRange->isChecked();
    m_document.rangeStart = m_fStart->text();
    m_document.rangeStop = m_fStop->text();
    m_document.targetOffsetSlider = m_offset->value();
    int result = 0;
    record(texts::EqUndoAuto, [this, &result] { result = m_document.autoFit(m_dialogs); });
    // A result above 0 means a fit was found; band 1 is selected if none was.
    if (result > 0) {
        if (!m_document.selected)
            m_document.selected = 0;
        refreshAll();
        if (m_diagramWindow)
            bringWindowUp(m_diagramWindow, false);
    }
}

void EqualizerWindow::setBandFromCursors()
{
    const tCursordata& cursor = m_diagram.xyCursor;
    // A cursor counts only when sindex shows it placed. With sindex 1 only cursor 1 is passed, and
    // the document then asks for both.
    const std::optional<double> c1 = cursor.sindex >= 1 ? std::optional<double>(cursor.s[0]) : std::nullopt;
    const std::optional<double> c2 = cursor.sindex >= 2 ? std::optional<double>(cursor.s[1]) : std::nullopt;
    record(texts::EqUndoCursor, [&] { m_document.setBandFromCursors(c1, c2, m_dialogs); });
    showSelectedBand();
}

void EqualizerWindow::refine()
{
    // Checks the same conditions as the document's refine so the user gets a message; the document
    // itself would return without one.
    if (m_document.importedCurve().count() < 2) {
        m_dialogs.showErrorBox(GetText(texts::EqNoMeasurement));
        return;
    }
    bool any = false;
    for (const TEQBand& band : m_document.setup().Band)
        any = any || (band.fo > 0 && band.On);
    if (!any) {
        m_dialogs.showErrorBox(GetText(texts::EqNothingToRefine));
        return;
    }
    EqualizerDocument::Refinement refinement;
    record(texts::EqUndoRefine, [&] { refinement = m_document.refine(m_dialogs); });
    // A refusal leaves the document unchanged, so record pushed no step; only an information box
    // follows.
    if (!refinement.accepted)
        m_dialogs.information(GetText(texts::EqRefineNoGain));
}

void EqualizerWindow::clearSelectedBand()
{
    record(texts::EqUndoClearBand, [this] { m_document.clearSelectedBand(m_dialogs); });
}

void EqualizerWindow::clearAll()
{
    record(texts::EqUndoClearAll, [this] { m_document.clearAll(m_dialogs); });
}

void EqualizerWindow::editSelectedBand(int field, const std::function<void(TEQBand&)>& change)
{
    // Ignored while the window fills its own controls, or when no band is selected.
    if (m_showing || !m_document.selected)
        return;
    const int index = *m_document.selected;
    const TEQBand before = m_document.setup().Band.at(index);
    TEQBand after = before;
    change(after);
    // The bands are compared byte for byte, so an edit that changes nothing, such as entering the
    // same f0 again, pushes no step. Pushing runs BandCommand::redo, which writes the band into
    // the document.
    if (std::memcmp(&before, &after, sizeof(TEQBand)) == 0)
        return;
    m_undo.push(new BandCommand(*this, index, field, before, after));
}

QString EqualizerWindow::fileFolder() const
{
    // Uses the project folder when the callback gives a non-empty one, otherwise the data
    // directory.
    const QString project = m_projectFolder ? m_projectFolder() : QString();
    return project.isEmpty() ? dataDir() : project;
}

bool EqualizerWindow::FileRead(const QString& fileName)
{
    bool ok = false;
    record(texts::EqUndoOpen, [&] { ok = m_document.FileRead(fileName, m_dialogs, fileFolder()); });
    // An open is recorded as an undo step yet also marks the stack clean, so the loaded file
    // counts as saved. A failed or cancelled open leaves the clean state alone.
    if (ok) {
        m_undo.setClean();
        selectBand(0);
    }
    return ok;
}

bool EqualizerWindow::FileSave()
{
    if (!m_document.FileSave(m_dialogs, fileFolder()))
        return false;
    // The clean mark moves only after a successful save.
    m_undo.setClean();
    return true;
}

void EqualizerWindow::exportFilters()
{
    const TEQSetup& setup = m_document.setup();
    if (exportedBands(setup).empty()) {
        m_dialogs.showErrorBox(GetText(texts::EqNothingToExport));
        return;
    }
    const std::optional<QString> chosen =
        m_dialogs.saveFileName(GetText(texts::EqExportCaption), fileFolder(),
                               GetText(texts::EqExportFilter) + QStringLiteral(";;All / Alle (*.*)"));
    if (!chosen || chosen->isEmpty())
        return;
    QString name = *chosen;
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".txt");
    const int format = m_exportFormat->currentIndex();
    // Index 0 (or -1 with no item) writes the filter text; any other index takes its rate from
    // position format-1, as the combo was filled.
    const QStringList lines =
        format <= 0 ? exportFilterText(setup) : exportBiquadText(setup, biquadExportRates().at(format - 1));
    // The lines are joined with newlines plus a final one and written as UTF-8 in one atomic
    // write.
    if (!writeFileAtomically(name, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()).ok)
        m_dialogs.showErrorBox(GetText(texts::EqExportFailed) + name);
}

void EqualizerWindow::selectBand(int index)
{
    // Out-of-range indexes are ignored. m_showing stops the row change from calling back into
    // selectBand through currentRowChanged.
    if (index < 0 || index >= eqBandCount)
        return;
    m_document.selected = index;
    m_showing = true;
    m_bands->setCurrentRow(index);
    m_showing = false;
    showSelectedBand();
}

void EqualizerWindow::showSelectedBand()
{
    if (!m_document.selected)
        return;
    const TEQBand& band = m_document.setup().Band.at(*m_document.selected);
    // m_showing keeps the setText, setChecked and setValue calls from pushing edits. The sliders
    // are clamped, so a band with Vu 20 dB shows 15.0 while the document keeps 20.
    m_showing = true;
    m_f0->setText(QString::number(band.fo));
    m_active->setChecked(band.On != 0);
    m_gain->setValue(EqualizerDocument::gainSliderPosition(band));
    m_q->setValue(EqualizerDocument::qSliderPosition(band));
    m_showing = false;
}

void EqualizerWindow::refreshAll()
{
    m_showing = true;
    const QStringList lines = m_document.bandList();
    // The list is rebuilt only when its length differs (on the first call). Otherwise the texts
    // are updated in place and the items are reused.
    if (m_bands->count() != lines.size()) {
        m_bands->clear();
        m_bands->addItems(lines);
    } else {
        for (int i = 0; i < lines.size(); ++i)
            m_bands->item(i)->setText(lines[i]);
    }
    // -1 clears the row when no band is selected.
    m_bands->setCurrentRow(m_document.selected ? *m_document.selected : -1);
    m_showing = false;
    showSelectedBand();
    // The box is set only when it differs, so its toggled handler does not run for nothing.
    if (m_dcx && m_dcx->eqOnBox()->isChecked() != m_document.setEqOn)
        m_dcx->eqOnBox()->setChecked(m_document.setEqOn);
    m_offset->setEnabled(m_document.targetOffsetEnabled);
    showRms();
}

void EqualizerWindow::showRms()
{
    // The line stays empty when either curve is missing, or when rmsDeviation counted no points in
    // fmin..fmax. Otherwise both values show with two decimals.
    if (m_document.importedCurve().count() < 2 || m_document.workingCurve().count() < 2) {
        m_rms->clear();
        return;
    }
    const RmsPair rms = m_document.rms();
    if (rms.points == 0) {
        m_rms->clear();
        return;
    }
    m_rms->setText(GetText(texts::EqRmsLine) + QLocale().toString(rms.before, 'f', 2) +
                   GetText(texts::EqRmsAfter) + QLocale().toString(rms.after, 'f', 2));
}

void EqualizerWindow::showTargetOffset()
{
    m_offsetLabel->setText(GetText(texts::EqTargetOffset) + oneDecimal(m_offset->value() / 10.0) +
                           QStringLiteral(" dB"));
}

void EqualizerWindow::targetOffsetMoved(int position)
{
    showTargetOffset();
    // The position is stored even while the window is hidden, but the diagram changes only while
    // the window is visible.
    m_document.targetOffsetSlider = position;
    if (!isVisible())
        return;
    m_document.moveTargetOffset(position);
    m_diagram.redraw();
}

void EqualizerWindow::autoRangeToggled(bool on)
{
    // Hides the range fields and their form labels while the range is automatic. Turning it on
    // also puts the default texts back; their textChanged reaches rangeEdited, which sees the
    // defaults and leaves the box checked.
    m_fStart->setVisible(!on);
    m_fStop->setVisible(!on);
    if (auto* form = qobject_cast<QFormLayout*>(m_fStart->parentWidget()->layout())) {
        if (QWidget* label = form->labelForField(m_fStart))
            label->setVisible(!on);
        if (QWidget* label = form->labelForField(m_fStop))
            label->setVisible(!on);
    }
    if (on) {
        m_fStart->setText(kRangeStart);
        m_fStop->setText(kRangeStop);
    }
    m_document.autoRange = on;
}

void EqualizerWindow::rangeEdited()
{
    m_document.rangeStart = m_fStart->text();
    m_document.rangeStop = m_fStop->text();
    // Any edit away from 100/20000 unchecks Auto f range, and its toggled handler then shows the
    // fields. Editing both back to the defaults does not check it again.
    if (m_fStart->text() != kRangeStart || m_fStop->text() != kRangeStop)
        m_autoRange->setChecked(false);
}

bool EqualizerWindow::event(QEvent* event)
{
    // m_activatedOnce limits firstActivation to the window's first activation.
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce) {
        m_activatedOnce = true;
        firstActivation();
    } else if (event->type() == QEvent::WindowDeactivate) {
        // Which window took over is known once the activation has gone round.
        QTimer::singleShot(0, this, &EqualizerWindow::deactivated);
    }
    return ModuleWindow::event(event);
}

void EqualizerWindow::firstActivation()
{
    // When every band is free (fo 0 or Vu 0), the set is cleared fully, which also resets setEqOn.
    // This is not recorded as an undo step.
    bool empty = true;
    for (const TEQBand& band : m_document.setup().Band)
        empty = empty && band.isFree();
    if (empty) {
        m_document.clearAllBands();
        refreshAll();
    }
}

void EqualizerWindow::deactivated()
{
    // Asks only when focus went to another window, there are unsaved steps, and the main-window
    // callback reports the main window active. After the answer, or a save that was cancelled or
    // failed, the stack is marked clean, so the question comes back only after a new edit.
    if (isActiveWindow() || m_undo.isClean() || !m_mainWindowActive || !m_mainWindowActive())
        return;
    if (m_dialogs.askYesNo(GetText(texts::EqNotSaved)))
        FileSave();
    m_undo.setClean();
}
