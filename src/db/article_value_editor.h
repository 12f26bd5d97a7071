#pragma once

#include "db/driver_row.h"

#include <QString>
#include <QStringList>

#include <array>

// The article database's value editor: eight rows of label and value.
class ArticleValueEditor {
public:
    static constexpr int rowCount = 8;
    enum Row : int {
        Type = 1,
        OrderId = 2,
        Title = 3,
        Price = 4,
        Vendor = 5,
        Web = 6,
        Value = 7,
        Resistance = 8
    };

    ArticleValueEditor();
    void setCurrency(const QString& currency);
    static QStringList typeWords(); // "R", "L", "LK", "C", "CE", "W"

    // A record of the parts table into the rows, labelled by its type.
    void fillFromRecord(const DriverRow& record);
    // Row 1 changed: rows 7 and 8 are relabelled by the type's first letter.
    void setValue(int row, const QString& text);
    QString value(int row) const;
    QString label(int row) const;

    // Whether a value differs from the record last filled in; the values as the editor holds
    // them, and putting such values back (after a refused save, say) without a record.
    bool isChanged() const { return m_values != m_filled; }
    std::array<QString, rowCount + 1> values() const { return m_values; }
    void restoreValues(const std::array<QString, rowCount + 1>& values);

private:
    void labelByType(bool whenChanged);
    std::array<QString, rowCount + 1> m_labels;
    std::array<QString, rowCount + 1> m_values;
    std::array<QString, rowCount + 1> m_filled; // as filled from the record
    QString m_currency = QStringLiteral("EUR");
};

// The list group of an article type, and its name: 0 New, 1 C, 2 CE, 3 L, 4 LK, 5 R, 6 W; an
// order code beginning with "#" is New.
int articleGroupOf(const QString& type, const QString& orderId);
QString articleGroupName(int group);
