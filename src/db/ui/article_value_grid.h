#pragma once

#include <QTableWidget>
#include <QUrl>

#include <functional>

class ArticleValueEditor;
class QComboBox;

// The value editor of the article window: eight rows of label (150 pixels) and value (308
// pixels) shown from and written back to the article value editor. Row 1 is the type pick list;
// choosing a type relabels rows 7 and 8 at once. Clicking the web row opens its address.
class ArticleValueGrid : public QTableWidget {
public:
    explicit ArticleValueGrid(ArticleValueEditor& editor, QWidget* parent = nullptr);

    // Shows the editor's labels and values.
    void showEditor();
    // Ends an edit in progress, so that its text reaches the editor.
    void commitEdit();
    QComboBox* typeChoice() const { return m_type; }
    // Sets the text of a value row (1 to 8) as the user would.
    void enterValue(int row, const QString& text);
    QString labelText(int row) const;
    QString valueText(int row) const;
    // How an address is opened; the system's default handler unless set.
    void setAddressOpener(std::function<void(const QUrl&)> opener) { m_open = std::move(opener); }
    // As a click on the row does.
    void rowClicked(int row);

private:
    void showLabels();

    ArticleValueEditor& m_editor;
    QComboBox* m_type;
    bool m_filling = false;
    std::function<void(const QUrl&)> m_open;
};
