#pragma once

#include "db/driver_filter.h"
#include "shell/text_catalog.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class UserDialogs;

// The filter side of the driver database window: the manufacturer and type trees with their
// "Active" boxes and labels, "Family", "Yours" and the parameter filter (field of the table
// description, condition, X and Y). It only collects the boxes; the database runs the filter.
class DriverFilterPanel : public QWidget {
public:
    DriverFilterPanel(UserDialogs& dialogs, QWidget* parent = nullptr);

    // The distinct values of the whole table; an empty value is listed as "Other".
    void setTrees(const QStringList& manufacturers, const QStringList& typeCodes);
    // The field choice: the lines of the table description file.
    void setDescription(const std::vector<TableDescriptionField>& fields);
    // Unticks the four filter boxes (the All and trash views).
    void untickAll();
    // The boxes as a filter; the field number of the chosen description line names a column of
    // `columns` (1-based). No line chosen, or a number outside the columns: no field.
    DriverFilter filter(const QStringList& columns) const;

    QTreeWidget* manufacturerTree() const { return m_manufacturerTree; }
    QTreeWidget* typeTree() const { return m_typeTree; }
    QCheckBox* manufacturerActive() const { return m_manufacturerActive; }
    QCheckBox* typeActive() const { return m_typeActive; }
    QCheckBox* parameterActive() const { return m_parameterActive; }
    QCheckBox* yours() const { return m_yours; }
    QCheckBox* family() const { return m_family; }
    QLabel* manufacturerLabel() const { return m_manufacturerLabel; }
    QLabel* typeLabel() const { return m_typeLabel; }
    QComboBox* fieldChoice() const { return m_field; }
    QComboBox* conditionChoice() const { return m_condition; }
    QLineEdit* xBox() const { return m_x; }
    QLineEdit* yBox() const { return m_y; }

    // Chooses a field or condition as the user would.
    void chooseField(int index);
    void chooseCondition(int index);

private:
    QWidget* treeBox(const TextDef& caption, QTreeWidget*& tree, QCheckBox*& active, QLabel*& label,
                     QCheckBox* extra);
    static void fillTree(QTreeWidget* tree, const QStringList& values);
    static QString chosenNode(const QTreeWidget* tree, const QLabel* label);

    UserDialogs& m_dialogs;
    QTreeWidget* m_manufacturerTree = nullptr;
    QTreeWidget* m_typeTree = nullptr;
    QCheckBox* m_manufacturerActive = nullptr;
    QCheckBox* m_typeActive = nullptr;
    QLabel* m_manufacturerLabel = nullptr;
    QLabel* m_typeLabel = nullptr;
    QCheckBox* m_family;
    QCheckBox* m_yours;
    QCheckBox* m_parameterActive;
    QComboBox* m_field;
    QComboBox* m_condition;
    QLineEdit* m_x;
    QLineEdit* m_y;
    std::vector<TableDescriptionField> m_fields;
};
