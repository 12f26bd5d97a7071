/*
 * A two-column table showing a DriverValueEditor's rows, editor row n on table line n − 1, with
 * read-only keys on the left. The type and shape values are edited in combo boxes placed over
 * their cells, and every other value in a plain item. Changes from items and combo boxes reach
 * onValueEdited as editor row numbers, except while m_filling is set during showEditor and
 * showKeys. Characters typed into the value editors or the type box reach onKeyTyped through one
 * TypedKeys filter.
 */
#include "db/ui/driver_value_grid.h"

#include "db/db_window_texts.h"
#include "db/driver_value_editor.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

using Row = DriverValueEditor::Row;

// Hands every character typed into an editor widget to the grid.
class TypedKeys : public QObject {
public:
    TypedKeys(std::function<void(QChar)> typed, QObject* parent) : QObject(parent), m_typed(std::move(typed))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Keys such as the arrows carry no text, and one press can carry several characters; each
        // one is handed on.
        if (event->type() == QEvent::KeyPress && m_typed) {
            for (QChar c : static_cast<QKeyEvent*>(event)->text())
                m_typed(c);
        }
        // The base result is returned, so the key still reaches the editor.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QChar)> m_typed;
};

class ValueDelegate : public QStyledItemDelegate {
public:
    ValueDelegate(TypedKeys* keys, QObject* parent) : QStyledItemDelegate(parent), m_keys(keys) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The one filter, parented to the grid, is installed on every editor the value column
        // opens.
        if (editor)
            editor->installEventFilter(m_keys);
        return editor;
    }

private:
    TypedKeys* m_keys;
};

} // namespace

DriverValueGrid::DriverValueGrid(DriverValueEditor& editor, QWidget* parent)
    : QTableWidget(DriverValueEditor::lastRow, 2, parent), m_editor(editor), m_type(new QComboBox),
      m_shape(new QComboBox)
{
    setObjectName(QStringLiteral("vleDriver"));
    setHorizontalHeaderLabels({GetText(texts::DbKey), GetText(texts::DbValue)});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    setColumnWidth(0, 110);
    setColumnWidth(1, 200);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any click or typed key opens the editor on an editable cell.
    setEditTriggers(QAbstractItemView::AllEditTriggers);

    auto* keys = new TypedKeys(
        [this](QChar c) {
            if (onKeyTyped)
                onKeyTyped(c);
        },
        this);
    setItemDelegateForColumn(1, new ValueDelegate(keys, this));

    m_type->setObjectName(QStringLiteral("cbType"));
    m_type->setEditable(true);
    m_type->lineEdit()->setMaxLength(99);
    m_type->lineEdit()->installEventFilter(keys);
    m_type->setFrame(false);
    m_shape->setObjectName(QStringLiteral("cbShape"));
    m_shape->addItems(DriverValueEditor::shapeWords());
    m_shape->setFrame(false);
    setCellWidget(Row::Type - 1, 1, m_type);
    setCellWidget(Row::Shape - 1, 1, m_shape);
    // currentTextChanged also fires for changes made in code, such as the clear and addItems in
    // showEditor, hence the m_filling check.
    connect(m_type, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!m_filling && onValueEdited)
            onValueEdited(Row::Type, text);
    });
    connect(m_shape, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!m_filling && onValueEdited)
            onValueEdited(Row::Shape, text);
    });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling || item->column() != 1 || !onValueEdited)
            return;
        // itemChanged also fires when setValueCell sets flags or colours. m_filling keeps those
        // quiet, and item->row() + 1 turns the table line back into the editor row.
        onValueEdited(item->row() + 1, item->text());
    });
    showEditor();
}

void DriverValueGrid::setValueCell(int row, const QString& text)
{
    QTableWidgetItem* cell = item(row - 1, 1);
    // Cells are made on first use, which for every row is the first showEditor in the constructor.
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row - 1, 1, cell);
    }
    cell->setText(text);
    const bool readOnly = m_editor.isSeparator(row) || row == DriverValueEditor::lastRow;
    // Read-only cells are only enabled: they cannot be selected or edited and are shown grey.
    cell->setFlags(readOnly ? Qt::ItemIsEnabled
                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    cell->setForeground(readOnly ? QColor(Qt::darkGray) : QColor(Qt::black));
}

void DriverValueGrid::showEditor()
{
    m_filling = true;
    for (int row = 1; row < DriverValueEditor::lastRow; ++row)
        setValueCell(row, m_editor.value(row));
    // The last row shows the caption from shownDbCaption, not the editor's raw value.
    setValueCell(DriverValueEditor::lastRow, shownDbCaption(m_editor.value(DriverValueEditor::lastRow)));
    m_type->clear();
    m_type->addItems(m_editor.typeCodes());
    m_type->setEditText(m_editor.value(Row::Type));
    // findText gives -1 for a word not in the list, and setCurrentIndex(-1) leaves the shape box
    // with no selection and empty text.
    const int shape = m_shape->findText(m_editor.value(Row::Shape));
    m_shape->setCurrentIndex(shape);
    // The flag is cleared before showKeys, which keeps its own copy of the flag.
    m_filling = false;
    showKeys();
}

void DriverValueGrid::showKeys()
{
    // The old value is restored afterwards, so a call from inside a fill leaves the flag set for
    // the rest of that fill.
    const bool filling = m_filling;
    m_filling = true;
    for (int row = 1; row <= DriverValueEditor::lastRow; ++row) {
        QTableWidgetItem* key = item(row - 1, 0);
        if (!key) {
            key = new QTableWidgetItem;
            key->setFlags(Qt::ItemIsEnabled);
            key->setBackground(QColor(236, 236, 236));
            setItem(row - 1, 0, key);
        }
        key->setText(m_editor.shownKey(row));
        QFont font = key->font();
        font.setBold(m_editor.isSeparator(row));
        key->setFont(font);
    }
    m_filling = filling;
}

QString DriverValueGrid::keyText(int row) const
{
    const QTableWidgetItem* key = item(row - 1, 0);
    return key ? key->text() : QString();
}

QString DriverValueGrid::valueText(int row) const
{
    // The item under each combo box is hidden, so the box's text is the value the user sees.
    if (row == Row::Type)
        return m_type->currentText();
    if (row == Row::Shape)
        return m_shape->currentText();
    const QTableWidgetItem* cell = item(row - 1, 1);
    return cell ? cell->text() : QString();
}

void DriverValueGrid::enterValue(int row, const QString& text)
{
    // m_filling is not set here, so onValueEdited fires as for a user edit; a row without a cell
    // is ignored.
    if (row == Row::Type)
        m_type->setEditText(text);
    else if (row == Row::Shape)
        m_shape->setCurrentIndex(m_shape->findText(text));
    else if (QTableWidgetItem* cell = item(row - 1, 1))
        cell->setText(text);
}

void DriverValueGrid::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // indexWidget also returns an open cell editor. commitData writes its text to the item, which
    // raises itemChanged and so onValueEdited.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DriverValueGrid::flash(bool ok)
{
    setStyleSheet(ok ? QStringLiteral("QTableWidget { background-color: #80ff80; }")
                     : QStringLiteral("QTableWidget { background-color: #ff8080; }"));
    // The timer clears the whole style sheet. When flash is called twice within 500 ms, the first
    // timer ends the second flash early.
    QTimer::singleShot(500, this, [this] { setStyleSheet(QString()); });
}
