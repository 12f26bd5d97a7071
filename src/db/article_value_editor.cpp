/*
 * Fills and labels the article value editor's eight rows, and maps an article type to its list
 * group. Labels and values sit in arrays indexed by Row, from 1 to 8, with index 0 unused.
 * fillFromRecord copies a parts row into the values and snapshots them into m_filled; setValue and
 * restoreValues change only the values, so isChanged compares against that snapshot until the next
 * fill. Each path that can change the type or currency ends in labelByType, which rebuilds all
 * labels from scratch.
 */
#include "db/article_value_editor.h"

#include "db/article_database_texts.h"
#include "db/db_window_texts.h"
#include "shell/text_helpers.h"

ArticleValueEditor::ArticleValueEditor()
{
    // With no values yet, the type is empty: the Value and Resistance labels stay empty, and Price
    // reads "Price* EUR".
    labelByType(false);
}

void ArticleValueEditor::setCurrency(const QString& currency)
{
    m_currency = currency;
    // Relabels because the Price label carries the currency text.
    labelByType(false);
}

QStringList ArticleValueEditor::typeWords()
{
    return {QStringLiteral("R"), QStringLiteral("L"),  QStringLiteral("LK"),
            QStringLiteral("C"), QStringLiteral("CE"), QStringLiteral("W")};
}

// Picks the labels by the type's first letter only, so "LK" gets the L labels, "CE" gets the C
// labels, and "Cx" would also get the C labels. whenChanged only affects the L resistance label,
// which drops its asterisk after an edit or a restore.
void ArticleValueEditor::labelByType(bool whenChanged)
{
    m_labels[Type] = GetText(texts::DbType) + QLatin1Char('*');
    m_labels[OrderId] = GetText(texts::ArticleRowOrderId);
    m_labels[Title] = GetText(texts::ArticleRowTitle);
    m_labels[Price] = GetText(texts::ArticleRowPrice) + m_currency;
    m_labels[Vendor] = GetText(texts::ArticleRowManufacturer);
    m_labels[Web] = GetText(texts::ArticleRowWeb);
    const QString type = m_values[Type].trimmed().toUpper();
    // Guards at(0), which an empty type would make invalid; a null QChar matches no branch, so the
    // Value label is cleared.
    const QChar first = type.isEmpty() ? QChar() : type.at(0);
    // Cleared up front so that only the L branch leaves a Resistance label.
    m_labels[Resistance].clear();
    if (first == QLatin1Char('R')) {
        m_labels[Value] = QStringLiteral("R (Ohm)*");
    } else if (first == QLatin1Char('W')) {
        m_labels[Value] = GetText(texts::ArticleRowThickness);
    } else if (first == QLatin1Char('C')) {
        m_labels[Value] = QStringLiteral("C (uF)*");
    } else if (first == QLatin1Char('L')) {
        m_labels[Value] = QStringLiteral("L (mH)*");
        m_labels[Resistance] = whenChanged ? QStringLiteral("R (Ohm)") : QStringLiteral("R (Ohm)*");
    } else {
        m_labels[Value].clear();
    }
}

void ArticleValueEditor::fillFromRecord(const DriverRow& record)
{
    // The Title row holds the Note column.
    m_values[Type] = record.text(QStringLiteral("Type"));
    m_values[OrderId] = record.text(QStringLiteral("OrderId"));
    m_values[Title] = record.text(QStringLiteral("Note"));
    m_values[Price] = editorNumberText(record.value(QStringLiteral("Price")));
    m_values[Vendor] = record.text(QStringLiteral("Vendor"));
    m_values[Web] = record.text(QStringLiteral("www"));
    // Unlike labelByType, this matches whole words: " lk" becomes "LK" and loads L and R_W, but
    // "Cx" fills no Value.
    const QString type = m_values[Type].trimmed().toUpper();
    m_values[Resistance].clear();
    // R and W keep their value in column R_W; L and LK keep the inductance in column L and their
    // resistance in R_W.
    if (type == QLatin1String("R") || type == QLatin1String("W")) {
        m_values[Value] = editorNumberText(record.value(QStringLiteral("R_W")));
    } else if (type == QLatin1String("C") || type == QLatin1String("CE")) {
        m_values[Value] = editorNumberText(record.value(QStringLiteral("C")));
    } else if (type == QLatin1String("L") || type == QLatin1String("LK")) {
        m_values[Value] = editorNumberText(record.value(QStringLiteral("L")));
        m_values[Resistance] = editorNumberText(record.value(QStringLiteral("R_W")));
    } else {
        m_values[Value].clear();
    }
    // The snapshot is taken after every row is set, so isChanged is false straight after a fill.
    m_filled = m_values;
    labelByType(false);
}

// m_filled is left alone, so restored edits still count as changes against the record.
void ArticleValueEditor::restoreValues(const std::array<QString, rowCount + 1>& values)
{
    m_values = values;
    labelByType(true);
}

void ArticleValueEditor::setValue(int row, const QString& text)
{
    // Index 0 and out-of-range rows are ignored.
    if (row < 1 || row > rowCount)
        return;
    m_values[row] = text;
    if (row == Type)
        labelByType(true);
}

QString ArticleValueEditor::value(int row) const
{
    return row >= 1 && row <= rowCount ? m_values[row] : QString();
}

QString ArticleValueEditor::label(int row) const
{
    return row >= 1 && row <= rowCount ? m_labels[row] : QString();
}

int articleGroupOf(const QString& type, const QString& orderId)
{
    // The "#" test comes first, so "#12" of type C is group 0.
    if (orderId.startsWith(QLatin1Char('#')))
        return 0;
    const QString t = FoldUmlautsUpper(type.trimmed());
    if (t == QLatin1String("C"))
        return 1;
    if (t == QLatin1String("CE"))
        return 2;
    if (t == QLatin1String("L"))
        return 3;
    if (t == QLatin1String("LK"))
        return 4;
    if (t == QLatin1String("R"))
        return 5;
    if (t == QLatin1String("W"))
        return 6;
    return 0;
}

QString articleGroupName(int group)
{
    switch (group) {
    case 1:
        return GetText(texts::ArticleGroupC);
    case 2:
        return GetText(texts::ArticleGroupCE);
    case 3:
        return GetText(texts::ArticleGroupL);
    case 4:
        return GetText(texts::ArticleGroupLK);
    case 5:
        return GetText(texts::ArticleGroupR);
    case 6:
        return GetText(texts::ArticleGroupW);
    }
    // Group 0 and any unknown number fall through to the "New" text.
    return GetText(texts::ArticleGroupNew);
}
