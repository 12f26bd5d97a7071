#pragma once

#include "db/driver_records.h"
#include "db/driver_row.h"

#include <QString>
#include <QStringList>

#include <array>

class UserDialogs;

// The driver database's value editor as a model: the current record as numbered rows of label,
// mark and value. Row numbers are fixed; the other operations address rows by number.
class DriverValueEditor {
public:
    static constexpr int lastRow = 41; // rows 1 .. 40 and the legend row
    enum Row : int {
        Type = 1,
        Name = 2,
        Manufacturer = 3,
        Price = 4,
        ArticleNo = 5,
        Web = 6,
        Pdf = 7,
        Measurement = 8,
        Spl = 9,
        Fs = 11,
        Vas = 12,
        Qts = 13,
        Qms = 14,
        Qes = 15,
        Rms = 16,
        Cms = 17,
        Mms = 18,
        Bl = 19,
        Nref = 20,
        Ebp = 21,
        Sd = 22,
        Z = 24,
        Zres = 25,
        Re = 26,
        Le = 27,
        MaxPower = 28,
        RmsPower = 29,
        GapHeight = 31,
        Xlin = 32,
        Xmax = 33,
        Depth = 35,
        Shape = 36,
        Dim1 = 37,
        Dim2 = 38,
        Dim3 = 39,
        Dim4 = 40,
    };

    DriverValueEditor();

    // The currency in the price row's label.
    void setCurrency(const QString& currency);
    // The pick list of row 1: the type codes present in the database.
    void setTypeCodes(const QStringList& codes) { m_typeCodes = codes; }
    const QStringList& typeCodes() const { return m_typeCodes; }
    static QStringList shapeWords();

    // The record's values into the rows (numbers in the user's locale, empty for NULL), then
    // labels and marks for its shape and type.
    void fillFromRecord(const DriverRow& row);
    // Every value emptied, shape ROUND.
    void clear();

    // Read and write by row number; a row that does not exist is reported (when dialogs are
    // given) and reads as an empty text.
    QString ValueEditorGetValueIndex(int row, UserDialogs* dialogs = nullptr) const;
    void ValueEditorSetValueIndex(int row, const QString& text, UserDialogs* dialogs = nullptr);
    QString value(int row) const { return ValueEditorGetValueIndex(row); }

    // The key column: label and mark (the price row: "Price" + mark + " (" + currency + ")").
    QString key(int row) const;
    // The key as the grid shows it: the label in the user's language, then the mark.
    QString shownKey(int row) const;
    QString label(int row) const;
    QString mark(int row) const;
    bool isSeparator(int row) const;

    // Labels and marks of rows 37 to 40 for the shape in row 36, and the marks of every row for
    // the type code in row 1. Called by the setters of those rows.
    void applyShape();
    void applyTypeMarks();

    DriverShape shape() const;
    // The row (37 to 40) that holds the frame dimension column ("aussenmm", "aussenmm2",
    // "einbaumm", "schwingmm") for the shape in row 36; 0 when the shape has no such dimension.
    int dimensionRowOf(const QString& column) const;

private:
    struct Line {
        QString label;
        QString baseMark;
        QString mark;
        QString value;
    };
    std::array<Line, lastRow + 1> m_rows; // index 0 unused
    QString m_currency = QStringLiteral("EUR");
    QStringList m_typeCodes;
};

// The mandatory check: collects every field carrying the mark "*" whose text is "0" (or blank),
// in the fixed order; an unknown shape gives "Shape error, " and skips the dimensions and depth.
// Empty list: nothing missing.
QString missingDriverParameters(const DriverValueEditor& editor);

// `ChassisInputCheck`: the check above; when something is missing, the warning
// prefix + ": " + list, the prefix being 630 when saving and 623 for the Check action.
bool ChassisInputCheck(const DriverValueEditor& editor, bool forSave, UserDialogs& dialogs);
