#include "crossover/ui/simulation_panel.h"

#include "crossover/crossover_window_texts.h"
#include "shell/ui/widget_translation.h"

#include <QCheckBox>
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

enum FieldId { FieldR = 0, FieldRe, FieldQms, FieldZres, FieldFres, FieldSpl, FieldModel, FieldTable = 10 };

constexpr int driverLabelLength = 18;

} // namespace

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
    m_model->setToolTip(tr("Driver model: a plain resistance (R) or the impedance from the T-S data (Z)"));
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
    m_Qms = new QLineEdit;
    m_Qms->setObjectName(QStringLiteral("edQms"));
    connect(m_Qms, &QLineEdit::editingFinished, this, [this] {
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
    m_table->setFixedHeight(22 * 3 + m_table->horizontalHeader()->sizeHint().height() + 4);
    connect(m_table, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!m_showing)
            Q_EMIT driverModelEdited(FieldTable + row * 2 + column);
    });
    parametricForm->addRow(m_table);
    // Only the chosen model's fields take room.
    m_resistivePage = resistivePage;
    m_parametricPage = parametricPage;
    driverLayout->addWidget(resistivePage);
    driverLayout->addWidget(parametricPage);
    auto* splForm = new QFormLayout;
    m_SPL = addField(QStringLiteral("edSPL"), QStringLiteral("SPL (dB)"), FieldSpl, nullptr);
    splForm->addRow(QStringLiteral("SPL (dB)"), m_SPL);
    driverLayout->addLayout(splForm);
    layout->addWidget(driverBox);
    connect(m_model, &QComboBox::currentIndexChanged, this, [this] {
        showModelPage();
        if (!m_showing)
            Q_EMIT driverModelEdited(FieldModel);
    });

    auto* runBox = new QGroupBox(QStringLiteral("Simulation"));
    auto* runForm = new QFormLayout(runBox);
    m_display->setObjectName(QStringLiteral("cbDisplay"));
    m_display->addItems({QStringLiteral("Resp. filter"), QStringLiteral("Z Impedance")});
    m_impedance->setObjectName(QStringLiteral("cbImpedance"));
    m_impedance->addItems({QStringLiteral("Z with RC/RLC"), QStringLiteral("Z only driver")});
    m_impedance->setEnabled(false);
    connect(m_display, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_impedance->setCurrentIndex(0);
        m_impedance->setEnabled(index == 1);
    });
    m_channel->setObjectName(QStringLiteral("cbChannel"));
    setTextId(m_sum, texts::XoSum.id);
    setTextId(m_fromDb, texts::XoFromDb.id);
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
    setMeasurementLamp(false);
    showModelPage();
}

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
    return findChild<QLineEdit*>(name);
}

void SimulationPanel::showModelPage()
{
    const bool parametric = m_model->currentIndex() == 1;
    m_resistivePage->setVisible(!parametric);
    m_parametricPage->setVisible(parametric);
}

void SimulationPanel::showDriverModel(const DriverModelSettings& settings)
{
    m_showing = true;
    m_R->setText(settings.R);
    m_Re->setText(settings.Re);
    m_Qms->setText(settings.Qms);
    m_Zres->setText(settings.Zres);
    m_fres->setText(settings.fres);
    m_SPL->setText(settings.SPL);
    m_model->setCurrentIndex(static_cast<int>(settings.model));
    for (int r = 0; r < DriverModelSettings::tableRows; ++r) {
        const ImpedancePoint& point = settings.impedanceTable[r];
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
    settings.model = m_model->currentIndex() == 1 ? DriverModel::Parametric : DriverModel::Resistive;
    for (int r = 0; r < DriverModelSettings::tableRows; ++r) {
        const QTableWidgetItem* f = m_table->item(r, 0);
        const QTableWidgetItem* z = m_table->item(r, 1);
        settings.impedanceTable[r] = {f ? f->text() : QString(), z ? z->text() : QString()};
    }
    return settings;
}

SimulationChoice SimulationPanel::choice() const
{
    SimulationChoice choice;
    choice.display = m_display->currentIndex() == 1 ? SimuDisplay::Impedance : SimuDisplay::Response;
    choice.impedanceOption =
        m_impedance->currentIndex() == 1 ? ImpedanceOption::DriverOnly : ImpedanceOption::WithEqualizers;
    choice.channel = m_channel->currentIndex() + 1;
    choice.autoY = m_autoY->isChecked();
    return choice;
}

void SimulationPanel::setDriverLabel(const QString& name)
{
    m_driverLabel->setText(name.left(driverLabelLength));
}

void SimulationPanel::setSplFaulty(bool faulty)
{
    m_SPL->setStyleSheet(faulty ? QStringLiteral("background: #ff6060;") : QString());
}

void SimulationPanel::setMeasurementLamp(bool present)
{
    m_lamp->setStyleSheet(present ? QStringLiteral("background: #00ff00; border: 1px solid #404040; border-radius: 8px;")
                                  : QStringLiteral("border: 1px solid #808080; border-radius: 8px;"));
    m_lamp->setProperty("present", present);
}

bool SimulationPanel::autoImport() const
{
    return m_autoImport->isChecked();
}

int SimulationPanel::measurementChannel() const
{
    return m_measurementChannel->currentIndex() + 1;
}
