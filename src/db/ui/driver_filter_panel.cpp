/*
 * Builds the filter side of the driver window and reads it back as a DriverFilter; it filters
 * nothing itself. The panel holds a "Yours" box, two tree boxes (manufacturer, and type with
 * "Family" on its line) and a parameter group with field, condition, X and Y. In each tree box,
 * clicking a node ticks its Active box and copies the node text into its label, and unticking sets
 * the label back to "?". setTrees refills the trees and keeps the current node by its text.
 * setDescription fills the field choice behind an empty first line. filter() turns the chosen line
 * into a column name.
 */
#include "db/ui/driver_filter_panel.h"

#include "db/db_window_texts.h"
#include "db/driver_database_texts.h"
#include "shell/ui/widget_translation.h"
#include "shell/user_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Label text while no node is chosen; filter() falls back to the label when its tree has no
// selection, so an unticked box with nothing selected reports "?" as its node.
const QString unknownNode = QStringLiteral("?");

// A ticked filter box is shown green.
void paintActive(QCheckBox* box)
{
    // An empty style sheet gives the unticked box back its default look.
    box->setStyleSheet(box->isChecked() ? QStringLiteral("QCheckBox { background-color: #80ff80; }")
                                        : QString());
}

QCheckBox* activeBox(const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(QStringLiteral("Active"), parent);
    box->setObjectName(name);
    setTextId(box, texts::DbActive.id);
    // The box is also the connection's context, so the connection ends with the box.
    QObject::connect(box, &QCheckBox::toggled, box, [box] { paintActive(box); });
    return box;
}

// Same order as the condition choice: 0 "=", 1 include, 2 "x..y", 3 yes/no; chooseCondition and
// filter clamp the index into 0..3 before reading it.
constexpr DriverFilter::Condition conditions[] = {
    DriverFilter::Condition::Equal, DriverFilter::Condition::Include, DriverFilter::Condition::Range,
    DriverFilter::Condition::YesNo};

} // namespace

DriverFilterPanel::DriverFilterPanel(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_family(new QCheckBox(QStringLiteral("Family"), this)),
      m_yours(new QCheckBox(QStringLiteral("Yours"), this)),
      m_parameterActive(activeBox("cbParameterActive", this)), m_field(new QComboBox(this)),
      m_condition(new QComboBox(this)), m_x(new QLineEdit(this)), m_y(new QLineEdit(this))
{
    m_family->setObjectName(QStringLiteral("cbFamily"));
    setTextId(m_family, texts::DbFamily.id);
    setTextId(m_yours, texts::DbYours.id);
    // Family starts ticked; it has no paintActive connection, so it is never painted green.
    m_family->setChecked(true);
    m_yours->setObjectName(QStringLiteral("cbYours"));
    connect(m_yours, &QCheckBox::toggled, this, [this] { paintActive(m_yours); });
    m_field->setObjectName(QStringLiteral("cbField"));
    m_condition->setObjectName(QStringLiteral("cbCondition"));
    m_condition->addItems(
        {QStringLiteral("="), GetText(texts::DbInclude), QStringLiteral("x..y"), GetText(texts::DbYesNo)});
    m_x->setObjectName(QStringLiteral("edX"));
    m_y->setObjectName(QStringLiteral("edY"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(m_yours);
    // treeBox fills the tree, box and label members through its reference parameters. The stretch
    // factors 1 and 2 give the type box twice the spare height of the manufacturer box.
    layout->addWidget(treeBox(texts::DbManufacturer, m_manufacturerTree, m_manufacturerActive,
                              m_manufacturerLabel, nullptr),
                      1);
    layout->addWidget(treeBox(texts::DbType, m_typeTree, m_typeActive, m_typeLabel, m_family), 2);
    // These names can only be set here, after treeBox has created the widgets.
    m_manufacturerTree->setObjectName(QStringLiteral("tvManufacturer"));
    m_typeTree->setObjectName(QStringLiteral("tvType"));
    m_manufacturerActive->setObjectName(QStringLiteral("cbManufacturerActive"));
    m_typeActive->setObjectName(QStringLiteral("cbTypeActive"));

    auto* parameter = new QGroupBox(QStringLiteral("Parameter filter"), this);
    setTextId(parameter, texts::DbParameterFilter.id);
    auto* form = new QFormLayout(parameter);
    form->setContentsMargins(4, 2, 4, 2);
    form->setVerticalSpacing(2);
    form->addRow(m_parameterActive);
    form->addRow(QStringLiteral("Field"), m_field);
    form->addRow(QStringLiteral("Condition"), m_condition);
    setTextId(form->labelForField(m_field), texts::DbField.id);
    setTextId(form->labelForField(m_condition), texts::DbCondition.id);
    form->addRow(QStringLiteral("X"), m_x);
    form->addRow(QStringLiteral("Y"), m_y);
    layout->addWidget(parameter);

    connect(m_field, &QComboBox::activated, this, [this](int index) { chooseField(index); });
    connect(m_condition, &QComboBox::activated, this, [this](int index) { chooseCondition(index); });
    // Sets the X and Y texts and their enabled state for "=" before the user picks any condition.
    chooseCondition(0);
}

QWidget* DriverFilterPanel::treeBox(const TextDef& caption, QTreeWidget*& tree, QCheckBox*& active,
                                    QLabel*& label, QCheckBox* extra)
{
    auto* box = new QGroupBox(QString::fromUtf8(caption.english), this);
    setTextId(box, caption.id);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(4, 2, 4, 2);
    v->setSpacing(2);
    auto* line = new QHBoxLayout;
    // Created without a name; the constructor names both Active boxes after treeBox returns.
    active = activeBox(QString(), box);
    label = new QLabel(unknownNode, box);
    line->addWidget(active);
    line->addWidget(label, 1);
    if (extra)
        line->addWidget(extra);
    v->addLayout(line);
    tree = new QTreeWidget(box);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    v->addWidget(tree, 1);
    // Plain local copies of the new pointers, so the lambdas below capture the widgets by value.
    QTreeWidget* t = tree;
    QCheckBox* a = active;
    QLabel* l = label;
    // Ticking Active here also paints it green; the toggled handler below leaves the label alone
    // because the box is on.
    connect(t, &QTreeWidget::itemClicked, this, [a, l](QTreeWidgetItem* item, int) {
        a->setChecked(true);
        l->setText(item->text(0));
    });
    connect(a, &QCheckBox::toggled, this, [l](bool on) {
        if (!on)
            l->setText(unknownNode);
    });
    return box;
}

void DriverFilterPanel::fillTree(QTreeWidget* tree, const QStringList& values)
{
    // Remembers the current node by its text, so the node with the same text becomes current again
    // after the refill. An empty value is shown as "Other", so a current "Other" node is found
    // again.
    const QString current = tree->currentItem() ? tree->currentItem()->text(0) : QString();
    tree->clear();
    for (const QString& value : values) {
        auto* item = new QTreeWidgetItem(tree, {value.isEmpty() ? QStringLiteral("Other") : value});
        if (item->text(0) == current)
            tree->setCurrentItem(item);
    }
}

void DriverFilterPanel::setTrees(const QStringList& manufacturers, const QStringList& typeCodes)
{
    fillTree(m_manufacturerTree, manufacturers);
    fillTree(m_typeTree, typeCodes);
}

void DriverFilterPanel::setDescription(const std::vector<TableDescriptionField>& fields)
{
    // Kept so that filter() can map the chosen line to its field number.
    m_fields = fields;
    m_field->clear();
    // The empty first line means "no field", so choice index i stands for fields[i - 1].
    m_field->addItem(QString());
    for (const TableDescriptionField& f : fields)
        m_field->addItem(f.name);
}

void DriverFilterPanel::untickAll()
{
    // Unticking the two tree boxes also resets their labels to "?" through their toggled handlers;
    // Family keeps its state.
    m_manufacturerActive->setChecked(false);
    m_typeActive->setChecked(false);
    m_parameterActive->setChecked(false);
    m_yours->setChecked(false);
}

void DriverFilterPanel::chooseField(int index)
{
    m_field->setCurrentIndex(index);
    // Choosing the empty first line shows an error and leaves the parameter box as it was.
    if (m_field->currentText().isEmpty()) {
        m_dialogs.showErrorBox(GetText(texts::FilterNoFieldSelected));
        return;
    }
    m_parameterActive->setChecked(true);
}

void DriverFilterPanel::chooseCondition(int index)
{
    m_condition->setCurrentIndex(index);
    // The clamp keeps an out-of-range index inside the table: -1, with nothing chosen, reads as
    // "=".
    const FilterBoxTexts texts = filterBoxTexts(conditions[std::clamp(index, 0, 3)]);
    m_x->setText(texts.x);
    m_y->setText(texts.y);
    m_x->setEnabled(texts.xEnabled);
    m_y->setEnabled(texts.yEnabled);
}

QString DriverFilterPanel::chosenNode(const QTreeWidget* tree, const QLabel* label)
{
    const QList<QTreeWidgetItem*> chosen = tree->selectedItems();
    // A selected node wins over the label; with no selection the label text, which may be "?", is
    // used.
    return chosen.isEmpty() ? label->text() : chosen.front()->text(0);
}

DriverFilter DriverFilterPanel::filter(const QStringList& columns) const
{
    DriverFilter f;
    f.yours = m_yours->isChecked();
    f.manufacturerActive = m_manufacturerActive->isChecked();
    f.manufacturer = chosenNode(m_manufacturerTree, m_manufacturerLabel);
    f.typeActive = m_typeActive->isChecked();
    f.type = chosenNode(m_typeTree, m_typeLabel);
    f.family = m_family->isChecked();
    f.parameterActive = m_parameterActive->isChecked();
    const int line = m_field->currentIndex() - 1;
    if (line >= 0 && line < static_cast<int>(m_fields.size())) {
        const int number = m_fields[line].field;
        if (number >= 1 && number <= columns.size())
            f.field = columns[number - 1];
    }
    // Same clamp as chooseCondition, so an index of -1 gives "=".
    f.condition = conditions[std::clamp(m_condition->currentIndex(), 0, 3)];
    f.x = m_x->text();
    f.y = m_y->text();
    return f;
}
