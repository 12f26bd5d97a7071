/*
 * Shows the article value editor's rows as a two-column table, labels on the left and values on
 * the right, with an editable combo box laid over the type row. showEditor carries values from the
 * editor into the table and then calls showLabels. Edits go back through the itemChanged and
 * currentTextChanged handlers, which write to the editor using 1-based row numbers. m_filling is
 * set during every fill the grid does itself, so those handlers ignore changes the grid makes. A
 * type change rewrites the labels at once, because the labels depend on the editor's current type.
 */
#include "db/ui/article_value_grid.h"

#include "db/article_value_editor.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>

namespace {

using Row = ArticleValueEditor::Row;

// Label cells are enabled and selectable but never editable, and a light grey background sets them
// apart from the value column.
QTableWidgetItem* labelItem()
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setBackground(QColor(0xf0, 0xf0, 0xf0));
    return item;
}

} // namespace

// The address opener starts as the desktop services handler, and setAddressOpener can replace it.
ArticleValueGrid::ArticleValueGrid(ArticleValueEditor& editor, QWidget* parent)
    : QTableWidget(ArticleValueEditor::rowCount, 2, parent), m_editor(editor), m_type(new QComboBox(this)),
      m_open([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("vleArticle"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setColumnWidth(0, 150);
    setColumnWidth(1, 308);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Editor rows count from 1 and table rows from 0, so editor row 1 is table row 0. Every cell
    // gets an item here, so later item() calls on these rows never return null.
    for (int row = 1; row <= ArticleValueEditor::rowCount; ++row) {
        setItem(row - 1, 0, labelItem());
        setItem(row - 1, 1, new QTableWidgetItem);
        setRowHeight(row - 1, 24);
    }
    // The type cell's own item is only enabled; the combo box placed over it takes all input.
    item(Row::Type - 1, 1)->setFlags(Qt::ItemIsEnabled);
    m_type->setObjectName(QStringLiteral("cbArticleType"));
    m_type->setEditable(true);
    m_type->addItems(ArticleValueEditor::typeWords());
    setCellWidget(Row::Type - 1, 1, m_type);
    connect(m_type, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (m_filling)
            return;
        m_editor.setValue(Row::Type, text);
        showLabels();
    });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* changed) {
        if (m_filling || changed->column() != 1)
            return;
        m_editor.setValue(changed->row() + 1, changed->text());
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { rowClicked(row + 1); });
    // The height is exactly all rows at 24 pixels plus the frame at top and bottom. Fixing both
    // the minimum and the maximum stops layouts from stretching or squeezing the table.
    const int height = ArticleValueEditor::rowCount * 24 + 2 * frameWidth();
    setMinimumHeight(height);
    setMaximumHeight(height);
    showEditor();
}

void ArticleValueGrid::showLabels()
{
    // setFlags and setText emit itemChanged, and the flag keeps those signals from being written
    // back as user edits.
    m_filling = true;
    for (int row = 1; row <= ArticleValueEditor::rowCount; ++row) {
        const QString label = m_editor.label(row);
        item(row - 1, 0)->setText(label);
        item(row - 1, 0)->setToolTip(label); // the full label where the column cuts it
        if (row != Row::Type) {
            // A row without label (row 8 of the types without inductor resistance) takes no value.
            QTableWidgetItem* value = item(row - 1, 1);
            value->setFlags(label.isEmpty() ? Qt::ItemFlags(Qt::ItemIsEnabled)
                                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        }
    }
    m_filling = false;
}

void ArticleValueGrid::showEditor()
{
    // Values are loaded first and labels after, because showLabels reads the type the editor now
    // holds.
    m_filling = true;
    for (int row = 1; row <= ArticleValueEditor::rowCount; ++row) {
        if (row == Row::Type)
            m_type->setCurrentText(m_editor.value(row));
        else
            item(row - 1, 1)->setText(m_editor.value(row));
    }
    m_filling = false;
    showLabels();
}

void ArticleValueGrid::commitEdit()
{
    // Moving the current cell ends the edit and hands its text over.
    if (state() == QAbstractItemView::EditingState)
        setCurrentCell(currentRow(), 0);
}

// Unlike showEditor, m_filling stays false here, so the change passes through the same handlers as
// typing and reaches the editor. Rows outside 1..rowCount are ignored.
void ArticleValueGrid::enterValue(int row, const QString& text)
{
    if (row < 1 || row > ArticleValueEditor::rowCount)
        return;
    if (row == Row::Type)
        m_type->setCurrentText(text);
    else
        item(row - 1, 1)->setText(text);
}

QString ArticleValueGrid::labelText(int row) const
{
    return row >= 1 && row <= ArticleValueEditor::rowCount ? item(row - 1, 0)->text() : QString();
}

QString ArticleValueGrid::valueText(int row) const
{
    if (row < 1 || row > ArticleValueEditor::rowCount)
        return QString();
    return row == Row::Type ? m_type->currentText() : item(row - 1, 1)->text();
}

// Only a row whose label contains "Web" reacts. Its trimmed value goes through
// QUrl::fromUserInput, so a bare host name becomes an http URL. An empty value or an unset opener
// does nothing.
void ArticleValueGrid::rowClicked(int row)
{
    if (!labelText(row).contains(QLatin1String("Web")))
        return;
    const QString address = valueText(row).trimmed();
    if (!address.isEmpty() && m_open)
        m_open(QUrl::fromUserInput(address));
}
