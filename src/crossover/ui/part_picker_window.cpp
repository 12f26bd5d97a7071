/*
 * Shows a modal picker that the caller fills with SetData before each use and reads back through
 * valueText, secondValueText, articleText and orientation after exec. For kinds that list
 * articles, SetDBGrid queries the article database and fills the grid from the database's
 * pickerResult. A click then reads the same pickerResult by row number, so grid rows and result
 * entries must keep the same order; the grid is never sorted. Ok accepts as it stands, while every
 * way of cancelling clears the value field. Both paths bring a minimised assistant window back up.
 */
#include "crossover/ui/part_picker_window.h"

#include "crossover/crossover_window_texts.h"
#include "crossover/realizer.h"
#include "db/article_database.h"
#include "db/driver_row.h"
#include "shell/language_texts.h"
#include "shell/number_text.h"
#include "shell/ui/module_window.h"
#include "shell/ui/widget_translation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Dialog width without the article list; the field panel is fixed to this minus 16, the 8-pixel
// margins on each side.
constexpr int narrowWidth = 232;
// Dialog width while the article list is shown.
constexpr int wideWidth = 622;

// Kinds 11 and 13 get the second (resistance) field and an extra L column.
bool isInductor(int kind)
{
    return kind == 11 || kind == 13;
}

// Kinds 12 and 14 show the C value instead of R_W.
bool isCapacitor(int kind)
{
    return kind == 12 || kind == 14;
}

// Kinds 10 through 14 inclusive show the article list; any other kind shows only the fields.
bool listsArticles(int kind)
{
    return kind >= 10 && kind <= 14;
}

// The article's number as stored, in the user's locale; the caller rounds what it takes over.
QString numberCell(const std::optional<double>& value)
{
    // A missing value gives an empty cell and, after a click, an empty field.
    return value ? editorNumberText(QVariant(*value)) : QString();
}

} // namespace

PartPickerWindow::PartPickerWindow(QWidget* parent)
    : QDialog(parent), m_title(new QLabel), m_valueCaption(new QLabel), m_value(new QLineEdit),
      m_secondCaption(new QLabel(QStringLiteral("R inductor mOhm"))), m_second(new QLineEdit),
      m_orientation(new QComboBox), m_selectedCaption(new QLabel), m_selected(new QLabel),
      m_list(new QTableWidget)
{
    // The constructor builds the fields on the left and the grid on the right, then calls SetData
    // with empty values, so a fresh picker has kind 0, no value field and no list.
    setObjectName(QStringLiteral("TFWin"));
    setModal(true);
    setMinimumSize(narrowWidth, 300);

    m_value->setObjectName(QStringLiteral("edValue"));
    m_second->setObjectName(QStringLiteral("edSecondValue"));
    m_orientation->setObjectName(QStringLiteral("cbOrientation"));
    m_orientation->addItems(
        {QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"), QStringLiteral("270°")});
    m_selected->setObjectName(QStringLiteral("lbSelected"));
    m_selected->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("dbgArticles"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(22);
    // Only the row is passed on; DBGrid1CellClick uses it directly as an index into pickerResult.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) { DBGrid1CellClick(row); });

    auto* fields = new QVBoxLayout;
    m_title->setWordWrap(true);
    fields->addWidget(m_title);
    fields->addWidget(m_valueCaption);
    fields->addWidget(m_value);
    fields->addWidget(m_secondCaption);
    fields->addWidget(m_second);
    fields->addWidget(new QLabel(QStringLiteral("Orientation")));
    fields->addWidget(m_orientation);
    m_selectedCaption->setText(QStringLiteral("Selected component"));
    fields->addWidget(m_selectedCaption);
    fields->addWidget(m_selected);
    fields->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Ok"));
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("btCancel"));
    setTextId(cancel, texts::AsCancel.id);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    fields->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { acceptChoice(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancelChoice(); });

    auto* fieldPanel = new QWidget;
    fieldPanel->setLayout(fields);
    fieldPanel->setFixedWidth(narrowWidth - 16);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(fieldPanel);
    layout->addWidget(m_list, 1);
    SetData(QString(), QString(), 0, 0, QString(), QString());
}

void PartPickerWindow::SetData(const QString& title, const QString& valueCaption, int kind, int orientation,
                               const QString& secondValue, const QString& value)
{
    // Kept for DBGrid1CellClick, which picks the columns to take over by kind.
    m_kind = kind;
    setWindowTitle(title);
    m_title->setText(title);
    m_valueCaption->setText(valueCaption);
    // An empty caption hides the value field, but its text is still set and returned by valueText.
    const bool hasValue = !valueCaption.isEmpty();
    m_valueCaption->setVisible(hasValue);
    m_value->setVisible(hasValue);
    m_value->setText(value);
    const bool second = isInductor(kind);
    m_secondCaption->setVisible(second);
    m_second->setVisible(second);
    m_second->setText(secondValue);
    // An out-of-range orientation such as -1 or 4 falls back to index 0 (0°).
    m_orientation->setCurrentIndex(orientation >= 0 && orientation <= 3 ? orientation : 0);
    // Cleared so that articleText stays empty unless a row is clicked during this use.
    m_selected->clear();
    const bool list = listsArticles(kind);
    m_list->setVisible(list);
    m_selectedCaption->setVisible(list);
    m_selected->setVisible(list);
    // Non-list kinds empty the grid so rows from an earlier use are not left behind.
    if (list)
        SetDBGrid(kind);
    else
        m_list->setRowCount(0);
    // Only the width changes; the height the user gave the dialog is kept.
    resize(list ? wideWidth : narrowWidth, height());
}

bool PartPickerWindow::SetDBGrid(int kind)
{
    // Emptied first, so a missing database or a failed query leaves no stale rows.
    m_list->setRowCount(0);
    const QString code = articleKindCode(static_cast<quint8>(kind));
    // Kinds without a code return false without querying.
    if (!m_database || code.isEmpty())
        return false;
    // The kind code is one of the program's own five words, never a user's text.
    const QString sql = QStringLiteral("SELECT * FROM parts WHERE ") + QStringLiteral(" (\"Type\" = ") +
                        QLatin1Char('\'') + code + QLatin1Char('\'') + QLatin1Char(')') +
                        QStringLiteral(" order by orderId");
    if (!m_database->SQLBauteilAbfrage(sql))
        return false;
    // Columns are OrderId and Type, then C for capacitors or R_W otherwise, then L for inductors;
    // an inductor gets four columns of widths 120, 40, 50, 50.
    QStringList headers = {QStringLiteral("OrderId"), QStringLiteral("Type")};
    QList<int> widths = {120, 40};
    headers << (isCapacitor(kind) ? QStringLiteral("C") : QStringLiteral("R_W"));
    widths << 50;
    if (isInductor(kind)) {
        headers << QStringLiteral("L");
        widths << 50;
    }
    const std::vector<ArticleRecord>& records = m_database->pickerResult();
    m_list->setColumnCount(headers.size());
    m_list->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < widths.size(); ++c)
        m_list->setColumnWidth(c, widths[c]);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setRowCount(static_cast<int>(records.size()));
    for (int row = 0; row < static_cast<int>(records.size()); ++row) {
        const ArticleRecord& r = records[static_cast<std::size_t>(row)];
        QStringList cells = {r.orderId, r.type, numberCell(isCapacitor(kind) ? r.c : r.rw)};
        if (isInductor(kind))
            cells << numberCell(r.l);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_list->setItem(row, c, item);
        }
    }
    // Replaces the title set by SetData with the article count, so 37 articles show "Parts: 37" in
    // the title bar, while the title label above the fields is kept.
    setWindowTitle(GetText(QStringLiteral("Parts: "), 1554) + QString::number(records.size()));
    return true;
}

void PartPickerWindow::DBGrid1CellClick(int row)
{
    // Ignores rows outside the current result, for example a click arriving after the list was
    // reset.
    if (!m_database || row < 0 || row >= static_cast<int>(m_database->pickerResult().size()))
        return;
    const ArticleRecord& r = m_database->pickerResult()[static_cast<std::size_t>(row)];
    if (isInductor(m_kind)) {
        m_value->setText(numberCell(r.l));
        // The R_W value in ohms is multiplied by 1000 to fit the milliohm field, so 0.25 becomes
        // 250.
        m_second->setText(r.rw ? formatFixed(*r.rw * 1000.0, 15, 0) : QString()); // milliohm
    } else {
        m_value->setText(numberCell(isCapacitor(m_kind) ? r.c : r.rw));
    }
    // The order code shown here is what articleText returns.
    m_selected->setText(r.orderId);
}

QString PartPickerWindow::valueText() const
{
    return m_value->text();
}

QString PartPickerWindow::secondValueText() const
{
    return m_second->text();
}

QString PartPickerWindow::articleText() const
{
    return m_selected->text();
}

int PartPickerWindow::orientation() const
{
    return m_orientation->currentIndex();
}

void PartPickerWindow::acceptChoice()
{
    // The assistant is brought back before accept() ends exec.
    restoreAssistant();
    accept();
}

void PartPickerWindow::cancelChoice()
{
    reject();
}

void PartPickerWindow::reject()
{
    // An empty value field is how the caller tells a cancel from Ok. Escape and the close button
    // reach here as well.
    m_value->clear();
    restoreAssistant();
    QDialog::reject();
}

void PartPickerWindow::restoreAssistant()
{
    // Only a minimised assistant is restored; one that is open or closed is left alone.
    if (m_assistant && m_assistant->isMinimized())
        bringWindowUp(m_assistant, false);
}
