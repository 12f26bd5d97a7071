/*
 * Builds the simulation panel's widgets and moves values between them and a DriverModelSettings.
 * The constructor lays out four group boxes and wires each editable control either to
 * driverModelEdited with a FieldId or to one of the request signals. showDriverModel and
 * showPolarity fill the controls with m_showing set, so programmatic changes emit nothing;
 * driverModel and choice read the current state back. showModelPage keeps only the chosen driver
 * model's page visible and runs after every model change. The model combo's index is used directly
 * as the DriverModel value, so the item order must match the enum.
 */
#include "crossover/ui/simulation_panel.h"

#include "crossover/crossover_window_texts.h"
#include "crossover/measured_texts.h"
#include "shell/ui/widget_translation.h"

#include <QCheckBox>

#include <algorithm>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Ids carried by driverModelEdited. A table cell takes FieldTable + row * 2 + column, so row 0's
// frequency is 10 and row 1's impedance is 13. These ids stay clear of FieldFrd only while the
// table has at most five rows.
enum FieldId {
    FieldR = 0,
    FieldRe,
    FieldQms,
    FieldZres,
    FieldFres,
    FieldSpl,
    FieldModel,
    FieldTable = 10,
    FieldFrd = 20,
    FieldZma,
    FieldMinimumPhase,
    FieldLevel,
    FieldOffset,
};

// A caption above a file name and its "…" button.
QWidget* fileRow(const TextDef& caption, QLineEdit* edit, QPushButton* button, QVBoxLayout* into)
{
    // Puts the caption on a line of its own and registers the label under the caption's text id.
    // Below it goes a borderless row in which the edit takes all spare width and the button a
    // fixed 28 pixels.
    auto* label = new QLabel(GetText(caption));
    setTextId(label, caption.id);
    into->addWidget(label);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    button->setFixedWidth(28);
    layout->addWidget(button);
    into->addWidget(row);
    return row;
}

// Longest driver name shown by setDriverLabel; longer names are cut, not elided.
constexpr int driverLabelLength = 18;

} // namespace

// Child widgets created here have no parent yet; each is reparented to this panel when a layout
// below takes it. The table is sized from DriverModelSettings::tableRows, with a frequency column
// and an impedance column.
SimulationPanel::SimulationPanel(QWidget* parent)
    : QWidget(parent), m_model(new QComboBox), m_driverLabel(new QLabel),
      m_table(new QTableWidget(DriverModelSettings::tableRows, 2)), m_display(new QComboBox),
      m_impedance(new QComboBox), m_channel(new QComboBox), m_autoY(new QCheckBox(QStringLiteral("Auto y"))),
      m_simulate(new QPushButton(QStringLiteral("Simulation"))), m_sum(new QPushButton(QStringLiteral("Sum"))),
      m_fromDb(new QPushButton(QStringLiteral("from DB"))), m_qms(new QPushButton(QStringLiteral("Qms"))),
      m_lamp(new QLabel), m_autoImport(new QCheckBox(QStringLiteral("Auto"))), m_measurementChannel(new QComboBox)
{
    setObjectName(QStringLiteral("pnSimulation"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* driverBox = new QGroupBox(QStringLiteral("Driver"));
    setTextId(driverBox, texts::XoDriver.id);
    auto* driverLayout = new QVBoxLayout(driverBox);
    auto* modelRow = new QHBoxLayout;
    m_model->setObjectName(QStringLiteral("cbModel"));
    for (const char* item : driverModelItems)
        m_model->addItem(QString::fromLatin1(item));
    // Combo indices must equal DriverModel values, because the rest of the panel casts between
    // them. Only the measured item's text is replaced, with its translated text.
    m_model->setItemText(static_cast<int>(DriverModel::Measured), GetText(texts::MeasuredModelItem));
    m_model->setToolTip(tr("Driver model: a plain resistance (R), the impedance from the T-S data (Z), or the "
                           "driver's measured response and impedance files"));
    m_driverLabel->setObjectName(QStringLiteral("lbDriver"));
    modelRow->addWidget(m_model);
    modelRow->addWidget(m_driverLabel, 1);
    m_fromDb->setObjectName(QStringLiteral("btFromDb"));
    m_fromDb->setToolTip(tr("Take the driver model from the driver database's current driver"));
    modelRow->addWidget(m_fromDb);
    driverLayout->addLayout(modelRow);

    auto* resistivePage = new QWidget;
    auto* resistiveForm = new QFormLayout(resistivePage);
    resistiveForm->setContentsMargins(0, 0, 0, 0);
    // addField adds the row to the page's own layout, so each page's QFormLayout must exist before
    // its fields are added.
    m_R = addField(QStringLiteral("edR"), QStringLiteral("R (Ohm)"), FieldR, resistivePage);

    auto* parametricPage = new QWidget;
    auto* parametricForm = new QFormLayout(parametricPage);
    parametricForm->setContentsMargins(0, 0, 0, 0);
    m_Re = addField(QStringLiteral("edRe"), QStringLiteral("Re (Ohm)"), FieldRe, parametricPage);
    m_Zres = addField(QStringLiteral("edZres"), QStringLiteral("Zres (Ohm)"), FieldZres, parametricPage);
    m_fres = addField(QStringLiteral("edFres"), QStringLiteral("fres (Hz)"), FieldFres, parametricPage);
    auto* qmsRow = new QWidget;
    auto* qmsLayout = new QHBoxLayout(qmsRow);
    qmsLayout->setContentsMargins(0, 0, 0, 0);
    // Qms is built by hand rather than by addField because its row also holds the calculate
    // button; its handler repeats addField's rule.
    m_Qms = new QLineEdit;
    m_Qms->setObjectName(QStringLiteral("edQms"));
    connect(m_Qms, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when focus merely leaves the edit. isModified filters that
        // out, and clearing it stops the next focus loss from sending the same edit again.
        if (!m_showing && m_Qms->isModified()) {
            m_Qms->setModified(false);
            Q_EMIT driverModelEdited(FieldQms);
        }
    });
    m_qms->setObjectName(QStringLiteral("btQms"));
    m_qms->setToolTip(tr("Calculate Qms from Zres, fres and Re"));
    qmsLayout->addWidget(m_Qms, 1);
    qmsLayout->addWidget(m_qms);
    parametricForm->addRow(QStringLiteral("Qms"), qmsRow);
    m_table->setObjectName(QStringLiteral("tbImpedance"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("f"), QStringLiteral("Z")});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setDefaultSectionSize(22);
    // Fixed height for three 22-pixel rows plus the header and 4 pixels; any further rows scroll.
    m_table->setFixedHeight(22 * 3 + m_table->horizontalHeader()->sizeHint().height() + 4);
    connect(m_table, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // cellChanged also fires for the setItem calls in showDriverModel, and the m_showing guard
        // silences those.
        if (!m_showing)
            Q_EMIT driverModelEdited(FieldTable + row * 2 + column);
    });
    parametricForm->addRow(m_table);
    // Only the chosen model's fields take room.
    auto* measuredPage = new QWidget;
    auto* measuredLayout = new QVBoxLayout(measuredPage);
    measuredLayout->setContentsMargins(0, 0, 0, 0);
    // A null page leaves the edit outside any layout, and fileRow places it instead. The same
    // holds for the SPL, level and offset edits below.
    m_frd = addField(QStringLiteral("edFrd"), QString(), FieldFrd, nullptr);
    m_frd->setToolTip(tr("The driver's measured frequency response: frequency, dB, phase"));
    m_frdButton = new QPushButton(QStringLiteral("…"));
    m_frdButton->setObjectName(QStringLiteral("btFrd"));
    m_frdButton->setToolTip(GetText(texts::MeasuredChooseFrd));
    fileRow(texts::MeasuredResponseFile, m_frd, m_frdButton, measuredLayout);
    m_zma = addField(QStringLiteral("edZma"), QString(), FieldZma, nullptr);
    m_zma->setToolTip(tr("The driver's measured impedance: frequency, ohm, phase"));
    m_zmaButton = new QPushButton(QStringLiteral("…"));
    m_zmaButton->setObjectName(QStringLiteral("btZma"));
    m_zmaButton->setToolTip(GetText(texts::MeasuredChooseZma));
    fileRow(texts::MeasuredImpedanceFile, m_zma, m_zmaButton, measuredLayout);
    m_minimumPhase = new QCheckBox(GetText(texts::MeasuredMinimumPhase));
    m_minimumPhase->setObjectName(QStringLiteral("chkMinimumPhase"));
    setTextId(m_minimumPhase, texts::MeasuredMinimumPhase.id);
    m_minimumPhase->setToolTip(tr("Compute the response's phase from its level instead of using the file's phase"));
    // toggled fires for setChecked too, so this guard is what keeps showDriverModel from reporting
    // an edit.
    connect(m_minimumPhase, &QCheckBox::toggled, this, [this] {
        if (!m_showing)
            Q_EMIT driverModelEdited(FieldMinimumPhase);
    });
    measuredLayout->addWidget(m_minimumPhase);
    connect(m_frdButton, &QPushButton::clicked, this, &SimulationPanel::chooseFrdRequested);
    connect(m_zmaButton, &QPushButton::clicked, this, &SimulationPanel::chooseZmaRequested);

    m_resistivePage = resistivePage;
    m_parametricPage = parametricPage;
    m_measuredPage = measuredPage;
    driverLayout->addWidget(resistivePage);
    driverLayout->addWidget(parametricPage);
    driverLayout->addWidget(measuredPage);
    auto* splForm = new QFormLayout;
    m_SPL = addField(QStringLiteral("edSPL"), QStringLiteral("SPL (dB)"), FieldSpl, nullptr);
    splForm->addRow(QStringLiteral("SPL (dB)"), m_SPL);
    driverLayout->addLayout(splForm);
    layout->addWidget(driverBox);

    // The way in the acoustic sum: level, acoustic offset and polarity.
    auto* wayBox = new QGroupBox(GetText(texts::MeasuredAcoustics));
    wayBox->setObjectName(QStringLiteral("gbWay"));
    setTextId(wayBox, texts::MeasuredAcoustics.id);
    auto* wayForm = new QFormLayout(wayBox);
    m_level = addField(QStringLiteral("edLevel"), QString(), FieldLevel, nullptr);
    m_level->setToolTip(tr("dB added to this way's response"));
    m_offset = addField(QStringLiteral("edOffset"), QString(), FieldOffset, nullptr);
    m_offset->setToolTip(tr("How far the driver's acoustic centre lies behind the reference plane; 343 mm is 1 ms"));
    wayForm->addRow(GetText(texts::MeasuredLevel), m_level);
    setTextId(wayForm->labelForField(m_level), texts::MeasuredLevel.id);
    wayForm->addRow(GetText(texts::MeasuredOffset), m_offset);
    setTextId(wayForm->labelForField(m_offset), texts::MeasuredOffset.id);
    m_inverted = new QCheckBox(GetText(texts::MeasuredPolarity));
    m_inverted->setObjectName(QStringLiteral("chkInverted"));
    setTextId(m_inverted, texts::MeasuredPolarity.id);
    m_inverted->setToolTip(tr("The driver connected with inverted polarity"));
    // clicked fires only on user action, not on setChecked. The signal carries no state, only that
    // the box was clicked.
    connect(m_inverted, &QCheckBox::clicked, this, [this] {
        if (!m_showing)
            Q_EMIT polarityToggled();
    });
    wayForm->addRow(m_inverted);
    layout->addWidget(wayBox);
    // Page visibility follows every index change, including those made by showDriverModel; only
    // the edit signal is suppressed then.
    connect(m_model, &QComboBox::currentIndexChanged, this, [this] {
        showModelPage();
        if (!m_showing)
            Q_EMIT driverModelEdited(FieldModel);
    });

    auto* runBox = new QGroupBox(QStringLiteral("Simulation"));
    auto* runForm = new QFormLayout(runBox);
    m_display->setObjectName(QStringLiteral("cbDisplay"));
    m_display->addItems({QStringLiteral("Resp. filter"), QStringLiteral("Z Impedance"),
                         GetText(texts::MeasuredPhaseItem), GetText(texts::MeasuredGroupDelayItem)});
    m_impedance->setObjectName(QStringLiteral("cbImpedance"));
    m_impedance->addItems({QStringLiteral("Z with RC/RLC"), QStringLiteral("Z only driver")});
    m_impedance->setEnabled(false);
    // The impedance option only applies to the impedance display (index 1). Any display change
    // resets it to "Z with RC/RLC", so choosing the phase display leaves it at index 0 and
    // disabled.
    connect(m_display, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_impedance->setCurrentIndex(0);
        m_impedance->setEnabled(index == 1);
    });
    m_channel->setObjectName(QStringLiteral("cbChannel"));
    setTextId(m_sum, texts::XoSum.id);
    setTextId(m_fromDb, texts::XoFromDb.id);
    // Items 1 to 6 sit at indices 0 to 5; choice() adds 1 to the index to get the channel number.
    for (int k = 1; k <= 6; ++k)
        m_channel->addItem(QString::number(k));
    m_channel->setToolTip(tr("The diagram channel the curve is written into"));
    m_autoY->setObjectName(QStringLiteral("chkAutoY"));
    m_autoY->setToolTip(tr("Scale the diagram's y axis to the curve after each run"));
    runForm->addRow(m_display);
    runForm->addRow(m_impedance);
    runForm->addRow(tr("Channel"), m_channel);
    setTextId(runForm->labelForField(m_channel), texts::XoChannel.id);
    runForm->addRow(m_autoY);
    m_simulate->setObjectName(QStringLiteral("btSimulation"));
    m_simulate->setToolTip(tr("Simulate the crossover into the chosen channel and show the diagram (F9)"));
    m_simulate->setDefault(false);
    m_sum->setObjectName(QStringLiteral("btSum"));
    m_sum->setToolTip(tr("Add channels 1 to 5 phase-correctly into channel 6"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_simulate, 1);
    buttons->addWidget(m_sum);
    runForm->addRow(buttons);
    layout->addWidget(runBox);

    auto* measureBox = new QGroupBox(QStringLiteral("Measurement"));
    setTextId(measureBox, texts::XoMeasurement.id);
    auto* measureRow = new QHBoxLayout(measureBox);
    m_lamp->setObjectName(QStringLiteral("lbLamp"));
    m_lamp->setFixedSize(16, 16);
    m_lamp->setToolTip(tr("Green: the driver's measurement file exists"));
    m_autoImport->setObjectName(QStringLiteral("chkAutoImport"));
    m_autoImport->setToolTip(tr("After each run, import the measured curve of the chosen Akustra channel"));
    m_measurementChannel->setObjectName(QStringLiteral("cbMeasurementChannel"));
    for (int k = 1; k <= 6; ++k)
        m_measurementChannel->addItem(QString::number(k));
    measureRow->addWidget(m_lamp);
    measureRow->addWidget(m_autoImport);
    measureRow->addWidget(m_measurementChannel);
    measureRow->addStretch(1);
    layout->addWidget(measureBox);
    layout->addStretch(1);

    connect(m_simulate, &QPushButton::clicked, this, &SimulationPanel::simulateRequested);
    connect(m_sum, &QPushButton::clicked, this, &SimulationPanel::sumRequested);
    connect(m_fromDb, &QPushButton::clicked, this, &SimulationPanel::fromDbRequested);
    connect(m_qms, &QPushButton::clicked, this, &SimulationPanel::qmsRequested);
    // Gives the lamp its unlit style and hides all but the page for model index 0, since all three
    // pages were added visible.
    setMeasurementLamp(false);
    showModelPage();
}

// Creates a named edit and, when page is given, adds it with its caption to the page's layout,
// which the cast requires to be a QFormLayout. Edits are reported as fieldId, with the same
// isModified filter as the Qms edit.
QLineEdit* SimulationPanel::addField(const QString& name, const QString& caption, int fieldId, QWidget* page)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    if (page)
        static_cast<QFormLayout*>(page->layout())->addRow(caption, edit);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, fieldId] {
        if (!m_showing && edit->isModified()) {
            edit->setModified(false);
            Q_EMIT driverModelEdited(fieldId);
        }
    });
    return edit;
}

QLineEdit* SimulationPanel::field(const QString& name) const
{
    // Recursive lookup by object name, e.g. "edRe"; the result is null when no edit has that name.
    return findChild<QLineEdit*>(name);
}

void SimulationPanel::showModelPage()
{
    const int model = m_model->currentIndex();
    // For a valid index exactly one page is visible; with index -1 all three are hidden.
    m_resistivePage->setVisible(model == static_cast<int>(DriverModel::Resistive));
    m_parametricPage->setVisible(model == static_cast<int>(DriverModel::Parametric));
    m_measuredPage->setVisible(model == static_cast<int>(DriverModel::Measured));
    // The measured response carries its own level.
    m_SPL->setEnabled(model != static_cast<int>(DriverModel::Measured));
}

void SimulationPanel::showPolarity(bool inverted)
{
    m_showing = true;
    m_inverted->setChecked(inverted);
    m_showing = false;
}

void SimulationPanel::showDriverModel(const DriverModelSettings& settings)
{
    // While the flag is set, every handler connected in the constructor skips its signal, so
    // filling the controls records no edits.
    m_showing = true;
    m_R->setText(settings.R);
    m_Re->setText(settings.Re);
    m_Qms->setText(settings.Qms);
    m_Zres->setText(settings.Zres);
    m_fres->setText(settings.fres);
    m_SPL->setText(settings.SPL);
    m_frd->setText(settings.frdFile);
    m_zma->setText(settings.zmaFile);
    m_minimumPhase->setChecked(settings.minimumPhase);
    m_level->setText(settings.levelDb);
    m_offset->setText(settings.offsetMm);
    // Setting the model runs showModelPage through the combo's handler. The explicit call below
    // also covers the case where the index did not change and no signal fired.
    m_model->setCurrentIndex(static_cast<int>(settings.model));
    for (int r = 0; r < DriverModelSettings::tableRows; ++r) {
        const ImpedancePoint& point = settings.impedanceTable[r];
        // The table takes ownership of each new item.
        m_table->setItem(r, 0, new QTableWidgetItem(point.frequency));
        m_table->setItem(r, 1, new QTableWidgetItem(point.impedance));
    }
    showModelPage();
    m_showing = false;
}

DriverModelSettings SimulationPanel::driverModel() const
{
    DriverModelSettings settings;
    settings.R = m_R->text();
    settings.Re = m_Re->text();
    settings.Qms = m_Qms->text();
    settings.Zres = m_Zres->text();
    settings.fres = m_fres->text();
    settings.SPL = m_SPL->text();
    // An index outside 0 to 2, such as -1 for an empty combo, is clamped, so no selection reads as
    // model 0.
    settings.model = static_cast<DriverModel>(std::clamp(m_model->currentIndex(), 0, 2));
    settings.frdFile = m_frd->text();
    settings.zmaFile = m_zma->text();
    settings.minimumPhase = m_minimumPhase->isChecked();
    settings.levelDb = m_level->text();
    settings.offsetMm = m_offset->text();
    for (int r = 0; r < DriverModelSettings::tableRows; ++r) {
        // Cells that were never set hold no item, and those read as empty text.
        const QTableWidgetItem* f = m_table->item(r, 0);
        const QTableWidgetItem* z = m_table->item(r, 1);
        settings.impedanceTable[r] = {f ? f->text() : QString(), z ? z->text() : QString()};
    }
    return settings;
}

SimulationChoice SimulationPanel::choice() const
{
    SimulationChoice choice;
    // Clamped to the four display items. Index 1 of the impedance combo selects the driver-only
    // impedance; any other index includes the equalizers.
    choice.display = static_cast<SimuDisplay>(std::clamp(m_display->currentIndex(), 0, 3));
    choice.impedanceOption =
        m_impedance->currentIndex() == 1 ? ImpedanceOption::DriverOnly : ImpedanceOption::WithEqualizers;
    // Index 0 is channel 1.
    choice.channel = m_channel->currentIndex() + 1;
    choice.autoY = m_autoY->isChecked();
    return choice;
}

void SimulationPanel::setDriverLabel(const QString& name)
{
    // A 25-character name, for example, shows only its first 18 characters.
    m_driverLabel->setText(name.left(driverLabelLength));
}

void SimulationPanel::setSplFaulty(bool faulty)
{
    // An empty style sheet returns the edit to its default look.
    m_SPL->setStyleSheet(faulty ? QStringLiteral("background: #ff6060;") : QString());
}

void SimulationPanel::setMeasurementLamp(bool present)
{
    m_lamp->setStyleSheet(present ? QStringLiteral("background: #00ff00; border: 1px solid #404040; border-radius: 8px;")
                                  : QStringLiteral("border: 1px solid #808080; border-radius: 8px;"));
    // The state is also kept as the dynamic property "present", which can be read without parsing
    // the style sheet.
    m_lamp->setProperty("present", present);
}

bool SimulationPanel::autoImport() const
{
    return m_autoImport->isChecked();
}

int SimulationPanel::measurementChannel() const
{
    // Index 0 is channel 1, as in choice().
    return m_measurementChannel->currentIndex() + 1;
}
