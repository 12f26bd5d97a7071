/*
 * Shows a table of each part's peak current, voltage and power for a drive level the user enters,
 * computed from a read-only FWDocument. The constructor builds the fields, then calls calculate
 * once so the dialog opens with the default 2.83 V result. calculate reads the fields into a
 * PowerDrive, passes it with the document and the dialogs to computePowerTable, and keeps the
 * optional result that showTable renders. The screenshot helper runs the same steps with 10 W
 * preset and saves the grabbed widget.
 */
#include "crossover/ui/power_dialog.h"

#include "crossover/fw_document.h"
#include "crossover/power_texts.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Without group separators, 1200 Hz shows as "1200" rather than "1,200".
QLocale plainLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Four significant digits: 0.123456 shows as "0.1235", and 12345.6 switches to "1.235e+04".
QString shown(double value)
{
    return plainLocale().toString(value, 'g', 4);
}

// The simulation's frequencies are whole hertz.
QString shownFrequency(double f)
{
    // Rounds to whole hertz: 999.6 shows as "1000".
    return plainLocale().toString(f, 'f', 0);
}

// Cells are enabled and selectable but carry no editable flag.
QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

PowerDialog::PowerDialog(const FWDocument& document, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_document(document), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("PowerDialog"));
    setWindowTitle(GetText(texts::PowerTitle));

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cbDriveKind"));
    m_kind->addItems({GetText(texts::PowerVolts), GetText(texts::PowerWatts)});
    // The default level is written in the user's locale, for example "2,83" where a comma is the
    // decimal sign.
    m_level = new QLineEdit(QLocale().toString(2.83), this);
    m_level->setObjectName(QStringLiteral("edLevel"));
    // Prefilled from the simulation's R and enabled only while watts (index 1) is chosen.
    m_nominal = new QLineEdit(document.simu.R, this);
    m_nominal->setObjectName(QStringLiteral("edNominal"));
    m_nominal->setEnabled(false);
    connect(m_kind, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_nominal->setEnabled(index == 1); });
    auto* run = new QPushButton(GetText(texts::PowerCalculate), this);
    run->setObjectName(QStringLiteral("btCalculate"));
    run->setDefault(true);
    connect(run, &QPushButton::clicked, this, [this] { calculate(); });

    auto* form = new QFormLayout;
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(m_kind);
    levelRow->addWidget(m_level);
    levelRow->addWidget(run);
    form->addRow(levelRow);
    form->addRow(GetText(texts::PowerNominalImpedance), m_nominal);

    // Seven columns: the part, then a value-and-frequency pair each for current, voltage and
    // power.
    m_parts = new QTableWidget(0, 7, this);
    m_parts->setObjectName(QStringLiteral("tbParts"));
    const QString at = GetText(texts::PowerAtFrequency);
    m_parts->setHorizontalHeaderLabels({GetText(texts::PowerPart), GetText(texts::PowerPeakCurrent), at,
                                        GetText(texts::PowerPeakVoltage), at, GetText(texts::PowerPeakPower),
                                        at});
    m_parts->verticalHeader()->setVisible(false);
    m_parts->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_parts->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_drive = new QLabel(this);
    m_drive->setObjectName(QStringLiteral("lbDrive"));
    m_minimum = new QLabel(this);
    m_minimum->setObjectName(QStringLiteral("lbMinimum"));
    m_epdr = new QLabel(this);
    m_epdr->setObjectName(QStringLiteral("lbEpdr"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_parts, 1);
    layout->addWidget(m_drive);
    layout->addWidget(m_minimum);
    layout->addWidget(m_epdr);
    resize(720, 420);
    // Runs once here, so the table already shows the default drive when the dialog opens.
    calculate();
}

bool PowerDialog::calculate()
{
    PowerDrive drive;
    // Index 1 means watts; any other index means volts.
    drive.kind = m_kind->currentIndex() == 1 ? PowerDrive::Kind::Watts : PowerDrive::Kind::Volts;
    // An unreadable level becomes 0 and an unreadable impedance -1. Both are passed on for
    // computePowerTable to accept or refuse.
    drive.value = readNumber(m_level->text(), 6).value_or(0.0);
    if (drive.kind == PowerDrive::Kind::Watts) {
        // In volts mode nominalImpedance keeps PowerDrive's default, and the greyed-out field is
        // not read.
        drive.nominalImpedance = readNumber(m_nominal->text(), 6).value_or(-1.0);
    }
    // Replaces the previous result; a refused drive leaves an empty optional, which showTable
    // turns into an empty dialog.
    m_table = computePowerTable(m_document, drive, m_dialogs);
    showTable();
    return m_table.has_value();
}

void PowerDialog::showTable()
{
    // Everything is cleared first, so a failed run shows no leftover numbers from the last one.
    m_parts->setRowCount(0);
    m_drive->clear();
    m_minimum->clear();
    m_epdr->clear();
    if (!m_table)
        return;
    m_parts->setRowCount(int(m_table->parts.size()));
    for (int r = 0; r < int(m_table->parts.size()); ++r) {
        const PartPower& part = m_table->parts[std::size_t(r)];
        m_parts->setItem(r, 0,
                         cell(part.kind == PartKind::Driver ? GetText(texts::PowerDriver) : part.label));
        int column = 1;
        // Each peak fills two columns in turn: current in 1–2, voltage in 3–4, power in 5–6.
        for (const CurvePeak& peak : {part.peakCurrent, part.peakVoltage, part.peakPower}) {
            m_parts->setItem(r, column++, cell(shown(peak.value)));
            // A part that never takes any (a capacitor) has no place where it peaks.
            m_parts->setItem(r, column++, cell(peak.value > 0 ? shownFrequency(peak.frequency) : QString()));
        }
    }
    const AmplifierLoad& load = m_table->load;
    m_drive->setText(GetText(texts::PowerDriveVolts).arg(shown(m_table->volts)));
    m_minimum->setText(GetText(texts::PowerMinimumImpedance)
                           .arg(shown(load.minimumImpedance.value), shown(load.phaseAtMinimum),
                                shownFrequency(load.minimumImpedance.frequency)));
    m_epdr->setText(GetText(texts::PowerMinimumEpdr)
                        .arg(shown(load.minimumEpdr.value), shownFrequency(load.minimumEpdr.frequency)));
}

QStringList takePowerDialogScreenshot(const FWDocument& document, UserDialogs& dialogs, const QString& folder,
                                      const QString& suffix)
{
    PowerDialog dialog(document, dialogs);
    // Child lookups by object name set watts and 10 exactly as a user would, before calculate
    // reads the fields.
    dialog.findChild<QComboBox*>(QStringLiteral("cbDriveKind"))->setCurrentIndex(1);
    dialog.findChild<QLineEdit*>(QStringLiteral("edLevel"))->setText(QStringLiteral("10"));
    dialog.calculate();
    // Shown before grab so the widget is laid out and sized.
    dialog.show();
    const QString file = folder + QStringLiteral("/power_dialog") + suffix + QStringLiteral(".png");
    QStringList written;
    // A failed save returns an empty list instead of reporting the error.
    if (dialog.grab().save(file, "PNG"))
        written << file;
    return written;
}
