/*
 * Builds the curve mathematics dialog: a Mathematics tab with one button per operation beside a
 * shared input panel, a Texts tab for the headline, units and channel names, and a Close button.
 * Choosing an operation stores it in the owned CurveMathematics and asks curvePanel which inputs
 * it needs. iopanel then shows or hides the three labelled fields, the three channel lists, the
 * all-channels box and Execute by that panel's bit mask. Execute copies the inputs into the
 * CurveMathematics, runs SpeedButtonCalc and copies field A back. Texts are loaded each time the
 * dialog is shown and written back whenever it closes.
 */
#include "diagram/ui/curve_math_dialog.h"

#include "diagram/diagram_language.h"
#include "diagram/diagram_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One operation button: the operation it selects and its two captions.
struct OperationButton {
    CurveOperation operation;
    const char* english;
    const char* german;
};

// Inverse is listed as None: it has no panel and runs at once.
const OperationButton kOperations[] = {
    {CurveOperation::None, "Inverse", "Invertieren"},
    {CurveOperation::Absolute, "Absolute", "Absolut"},
    {CurveOperation::Offset, "Offset", "Offset"},
    {CurveOperation::Normalise, "Normalize", "Normieren"},
    {CurveOperation::Average, "Average", "Mittelwert"},
    {CurveOperation::AddLinear, "Add lin", "Addieren lin"},
    {CurveOperation::SubtractLinear, "Subtract lin", "Subtrahieren lin"},
    {CurveOperation::AddDb, "Add dB", "Addieren dB"},
    {CurveOperation::SubtractDb, "Subtract dB", "Subtrahieren dB"},
};

// Bits of CurvePanel::mask: one per input field, one per channel list, one for the all-channels
// box, and kMultipleA, which lets list A select several channels.
constexpr int kFieldA = 1 << 0, kFieldB = 1 << 1, kFieldC = 1 << 2, kAll = 1 << 3, kListA = 1 << 4,
              kListB = 1 << 5, kListC = 1 << 6, kMultipleA = 1 << 7;

int indexOf(char which)
{
    // Maps 'A'..'C' to 0..2 and clamps any other character, so 'D' gives 2 and '@' gives 0.
    return std::clamp(which - 'A', 0, 2);
}

} // namespace

CurveMathDialog::CurveMathDialog(DiagramModel& diagram, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_diagram(diagram), m_dialogs(dialogs), m_math(diagram)
{
    setObjectName("Txyoption");
    setWindowTitle(CurveMathematics::caption());
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    layout->addWidget(m_tabs);

    auto* mathPage = new QWidget;
    auto* mathLayout = new QHBoxLayout(mathPage);
    auto* operations = new QVBoxLayout;
    for (const OperationButton& op : kOperations) {
        auto* b = new QPushButton(englishOrGerman(op.english, op.german));
        // Object names carry the enum value, so each button can be found by its operation.
        b->setObjectName(QStringLiteral("operation%1").arg(int(op.operation)));
        const CurveOperation operation = op.operation;
        // The operation is captured by value for each button; the None entry runs the inversion
        // instead of opening a panel.
        connect(b, &QPushButton::clicked, this, [this, operation] {
            if (operation == CurveOperation::None)
                runInverse();
            else
                selectOperation(operation);
        });
        operations->addWidget(b);
    }
    operations->addStretch();
    mathLayout->addLayout(operations);

    m_panel = new QGroupBox;
    auto* grid = new QGridLayout(m_panel);
    // Each column i holds input A, B or C: label in row 0, field in row 1, channel list in row 2.
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel;
        m_fields[i] = new QLineEdit;
        m_fields[i]->setObjectName(QStringLiteral("field%1").arg(QChar('A' + i)));
        m_lists[i] = new QListWidget;
        m_lists[i]->setObjectName(QStringLiteral("list%1").arg(QChar('A' + i)));
        // List rows 0..5 stand for channels 1..6, which is why listClicked adds 1 to each row.
        for (int k = 1; k <= 6; ++k)
            m_lists[i]->addItem(QString::number(k));
        m_lists[i]->setMaximumWidth(60);
        m_lists[i]->setMaximumHeight(120);
        grid->addWidget(m_labels[i], 0, i);
        grid->addWidget(m_fields[i], 1, i);
        grid->addWidget(m_lists[i], 2, i);
        const char which = char('A' + i);
        connect(m_lists[i], &QListWidget::itemSelectionChanged, this, [this, which] { listClicked(which); });
    }
    m_all = new QCheckBox(QStringLiteral("All Channels"));
    m_all->setObjectName("allChannels");
    // The box updates the flag at once; runInverse and execute also read it again before running.
    connect(m_all, &QCheckBox::toggled, this, [this](bool on) { m_math.allchannel = on; });
    grid->addWidget(m_all, 3, 0, 1, 3);
    m_execute = new QPushButton(englishOrGerman("Execute", "Ausführen"));
    m_execute->setObjectName("SpeedButtonCalc");
    connect(m_execute, &QPushButton::clicked, this, &CurveMathDialog::execute);
    grid->addWidget(m_execute, 4, 0, 1, 3);
    mathLayout->addWidget(m_panel, 1);
    m_tabs->addTab(mathPage, englishOrGerman("Mathematics", "Mathematik"));

    auto* textPage = new QWidget;
    auto* form = new QFormLayout(textPage);
    m_headline = new QLineEdit;
    m_xUnit = new QLineEdit;
    m_y1Unit = new QLineEdit;
    m_y2Unit = new QLineEdit;
    form->addRow(englishOrGerman("Headline", "Überschrift"), m_headline);
    form->addRow(englishOrGerman("x unit", "x Einheit"), m_xUnit);
    form->addRow(englishOrGerman("y1 unit", "y1 Einheit"), m_y1Unit);
    form->addRow(englishOrGerman("y2 unit", "y2 Einheit"), m_y2Unit);
    for (int k = 0; k < 6; ++k) {
        m_names[k] = new QLineEdit;
        m_names[k]->setMaxLength(100);
        form->addRow(englishOrGerman("Channel", "Kanal") + QStringLiteral(" %1").arg(k + 1), m_names[k]);
    }
    auto* write = new QPushButton(englishOrGerman("Write to chart", "Übertragen"));
    write->setObjectName("writeTexts");
    connect(write, &QPushButton::clicked, this, &CurveMathDialog::writeTexts);
    form->addRow(write);
    m_tabs->addTab(textPage, englishOrGerman("Texts", "Texte"));

    auto* close = new QPushButton(englishOrGerman("Close", "Schließen"));
    close->setObjectName("close");
    // Close goes through done(), which also writes the texts page back.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);

    // The empty panel has mask 0, which hides the panel and Execute until an operation is chosen.
    iopanel(CurvePanel{});
}

QLineEdit* CurveMathDialog::field(char which) const
{
    return m_fields[indexOf(which)];
}

QListWidget* CurveMathDialog::list(char which) const
{
    return m_lists[indexOf(which)];
}

void CurveMathDialog::iopanel(const CurvePanel& panel)
{
    const int mask = panel.mask;
    m_panel->setVisible(mask != 0);
    m_panel->setTitle(panel.title);
    const int fieldBits[3] = {kFieldA, kFieldB, kFieldC};
    const int listBits[3] = {kListA, kListB, kListC};
    const QString labels[3] = {panel.labelA, panel.labelB, panel.labelC};
    for (int i = 0; i < 3; ++i) {
        m_fields[i]->setVisible(mask & fieldBits[i]);
        m_lists[i]->setVisible(mask & listBits[i]);
        m_labels[i]->setText(labels[i]);
        // A label is shown when its field or its list is shown.
        m_labels[i]->setVisible((mask & fieldBits[i]) || (mask & listBits[i]));
    }
    // Only list A can allow several channels; lists B and C always take a single one.
    m_lists[0]->setSelectionMode((mask & kMultipleA) ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
    m_lists[1]->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lists[2]->setSelectionMode(QAbstractItemView::SingleSelection);
    m_all->setVisible(mask & kAll);
    m_execute->setVisible(mask != 0);
}

void CurveMathDialog::selectOperation(CurveOperation operation)
{
    m_math.selected = operation;
    const CurvePanel panel = curvePanel(operation);
    iopanel(panel);
    // Field C is preset only for Normalise, only when a cursor source is set and only when it
    // returns text; otherwise it keeps its earlier text.
    if (operation == CurveOperation::Normalise && m_cursor1) {
        const QString x1 = m_cursor1();
        if (!x1.isEmpty())
            m_fields[2]->setText(x1);
    }
}

void CurveMathDialog::listClicked(char which)
{
    QListWidget* l = list(which);
    std::vector<int> selected;
    // Selected rows 0 and 2 give channels {1, 3}, which channelDigits turns into the text of the
    // matching field.
    for (int row = 0; row < l->count(); ++row) {
        if (l->item(row)->isSelected())
            selected.push_back(row + 1);
    }
    field(which)->setText(channelDigits(selected));
}

void CurveMathDialog::toFields()
{
    m_math.fieldA = m_fields[0]->text();
    m_math.fieldB = m_fields[1]->text();
    m_math.fieldC = m_fields[2]->text();
    m_math.allchannel = m_all->isChecked();
}

void CurveMathDialog::runInverse()
{
    // Inverse reads only the all-channels box, not the fields, and hides the panel before running.
    m_math.allchannel = m_all->isChecked();
    iopanel(CurvePanel{});
    m_math.inverse();
}

bool CurveMathDialog::execute()
{
    toFields();
    // The wait cursor is restored after SpeedButtonCalc returns, whatever result it gives.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = m_math.SpeedButtonCalc(m_dialogs);
    QApplication::restoreOverrideCursor();
    // Absolute with "All Channels" writes the channels it used into field A.
    m_fields[0]->setText(m_math.fieldA);
    return done;
}

void CurveMathDialog::loadTexts()
{
    const DiagramTexts t = readDiagramTexts(m_diagram);
    m_headline->setText(t.headline);
    m_xUnit->setText(t.xUnit);
    m_y1Unit->setText(t.y1Unit);
    m_y2Unit->setText(t.y2Unit);
    // names[k] holds the name of channel k+1, the same order writeTexts uses.
    for (int k = 0; k < 6; ++k)
        m_names[k]->setText(t.names[k]);
}

void CurveMathDialog::writeTexts()
{
    DiagramTexts t;
    t.headline = m_headline->text();
    t.xUnit = m_xUnit->text();
    t.y1Unit = m_y1Unit->text();
    t.y2Unit = m_y2Unit->text();
    for (int k = 0; k < 6; ++k)
        t.names[k] = m_names[k]->text();
    writeDiagramTexts(m_diagram, t);
}

void CurveMathDialog::showEvent(QShowEvent* event)
{
    // The texts are reloaded on every show, so edits made elsewhere appear. The box is set from
    // the persisting flag, and the Mathematics tab is always shown first.
    loadTexts();
    m_tabs->setCurrentIndex(0);
    m_all->setChecked(m_math.allchannel);
    QDialog::showEvent(event);
}

void CurveMathDialog::done(int result)
{
    // Every way of closing resets the panel and applies the texts page, even without "Write to
    // chart".
    iopanel(CurvePanel{});
    writeTexts();
    QDialog::done(result);
}
