#pragma once

#include <QDialog>

class ArticleDatabase;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// The article picker (TFWin) the crossover editor opens when a part is placed or its value
// changed; its title is set for each use. For resistors, inductors and capacitors it lists the
// articles of the part's kind from the article database; a click on one takes its value (and an
// inductor's resistance) and its order code.
class PartPickerWindow : public QDialog {
public:
    explicit PartPickerWindow(QWidget* parent = nullptr);

    // The article database the list is read from; none leaves the list empty.
    void setArticleDatabase(ArticleDatabase* database) { m_database = database; }
    // The window brought up again when the picker closes, should it be minimised.
    void setAssistantWindow(QWidget* window) { m_assistant = window; }

    // Prepares the picker for one use: the title as caption and above the value field, the value
    // field only with a value caption, the second value for inductors (kinds 11 and 13), the
    // orientation (0..3) preset; for kinds 10..14 the articles of the kind are listed.
    void SetData(const QString& title, const QString& valueCaption, int kind, int orientation,
                 const QString& secondValue, const QString& value);
    // Lists the articles of the kind; false when the query failed (the database reports it).
    bool SetDBGrid(int kind);
    // Takes the article of the list row (0-based) into the value fields and the note.
    void DBGrid1CellClick(int row);

    QString valueText() const;
    QString secondValueText() const;
    // The order code of the article chosen ("Selected component"); empty when none was chosen.
    QString articleText() const;
    int orientation() const;
    QTableWidget* articleList() const { return m_list; }

    // "Ok" and "Cancel"; Cancel clears the value field, so the caller keeps its old value.
    void acceptChoice();
    void cancelChoice();
    // Escape and the title bar's close button cancel as well.
    void reject() override;

private:
    void restoreAssistant();

    ArticleDatabase* m_database = nullptr;
    QWidget* m_assistant = nullptr;
    int m_kind = 0;
    QLabel* m_title;
    QLabel* m_valueCaption;
    QLineEdit* m_value;
    QLabel* m_secondCaption;
    QLineEdit* m_second;
    QComboBox* m_orientation;
    QLabel* m_selectedCaption;
    QLabel* m_selected;
    QTableWidget* m_list;
};
