#pragma once

#include <QTableWidget>

#include <functional>

class DriverValueEditor;
class QComboBox;

// The two-column value editor of the driver database (key 110 pixels, value 200): one line per
// row of the DriverValueEditor, row n on line n - 1. Row 1 picks from the type codes present,
// row 36 from the shape words; keys, separators and the legend are read-only.
class DriverValueGrid : public QTableWidget {
public:
    explicit DriverValueGrid(DriverValueEditor& editor, QWidget* parent = nullptr);

    // Shows every row of the editor.
    void showEditor();
    // Renews the key column only (labels and marks change with the type code and shape).
    void showKeys();
    // Hands the text of a value cell still being edited on (a toolbar button takes no focus, so
    // the cell editor would otherwise keep it).
    void commitOpenEditor();
    // Flashes the grid green (ok) or red for 500 ms.
    void flash(bool ok);

    QComboBox* typeChoice() const { return m_type; }
    QComboBox* shapeChoice() const { return m_shape; }
    QString keyText(int row) const;
    QString valueText(int row) const;
    // Puts a text into a value cell as the user would (the edit is handed on).
    void enterValue(int row, const QString& text);

    // A value the user changed: row number and new text.
    std::function<void(int row, const QString& text)> onValueEdited;
    // A character typed into a value cell.
    std::function<void(QChar key)> onKeyTyped;

private:
    void setValueCell(int row, const QString& text);

    DriverValueEditor& m_editor;
    QComboBox* m_type;
    QComboBox* m_shape;
    bool m_filling = false;
};
