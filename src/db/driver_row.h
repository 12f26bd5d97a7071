#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

class QSqlRecord;
struct LSPtyp;

// One record of the driver table, by column name in lower case (SQL names are case-insensitive,
// and the remote table may spell them differently).
class DriverRow {
public:
    DriverRow() = default;
    explicit DriverRow(const QSqlRecord& record);

    QVariant value(const QString& column) const { return m_values.value(column.toLower()); }
    void set(const QString& column, const QVariant& value) { m_values.insert(column.toLower(), value); }
    bool isEmpty() const { return m_values.isEmpty(); }

    QString text(const QString& column) const;  // null gives an empty text
    double number(const QString& column) const; // empty, missing or not a number gives 0
    qint64 id() const { return value(QStringLiteral("ID")).toLongLong(); }

private:
    QHash<QString, QVariant> m_values;
};

// A stored number as the value editor shows it: in the user's locale without group separators,
// without trailing zeros ("0,0032"); null gives an empty text.
QString editorNumberText(const QVariant& value);

// Fills the selected driver from a record: name, Thiele-Small values and frame. Numbers that are
// empty or missing give 0, dimensions "0"; Xmax is `XMS`, or `SCHWINGHOE` when that is 0; the
// shape index comes from `KORBFORM`. Fields without a column keep their values.
void fillSelectedDriver(const DriverRow& row, LSPtyp& driver);
