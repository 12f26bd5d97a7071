/*
 * Keeps the driver value editor's state as a fixed array of numbered rows, each with a label, a
 * base mark, a shown mark and a value text. A static table fixes rows 1 to 36. The labels, marks
 * and record columns of rows 37 to 40 come from the shape word in row 36, and the shown marks come
 * from the first letter of the type in row 1. Filling, clearing and the setter all apply the shape
 * before the type marks, because applyShape resets the marks of rows 37 to 40. The mandatory check
 * reads the shown marks, so the type decides which empty values count as missing.
 */
#include "db/driver_value_editor.h"

#include "db/db_window_texts.h"
#include "db/driver_database_texts.h"
#include "shell/text_helpers.h"
#include "shell/user_dialogs.h"

namespace {

const QString separatorText = QStringLiteral("------------");

// Label, mark and the column shown, by row; rows 37 to 40 follow the shape.
struct RowLayout {
    int row;
    const char* label;
    const char* mark;
    const char* column; // nullptr: separator or shape-dependent
};

// Row numbers match the Row enum. The rows with a null column (10, 23, 30, 34) are the headings
// that isSeparatorRow also lists, and fillFromRecord skips them.
const RowLayout rowLayouts[] = {
    {1, "Type", "*", "KAT"},
    {2, "Name", "*", "BEZ"},
    {3, "Manufacturer", "*", "FIRMA"},
    {4, "Price", "*", "Preis1"},
    {5, "Art. Nr", "", "ArtikelNr1"},
    {6, "Web", "", "WWW"},
    {7, "PDF", "", "PDF"},
    {8, "Measurement", "", "Messdatei"},
    {9, "SPL(dB)", "*", "SPL"},
    {10, "T-S", "", nullptr},
    {11, "fs(Hz)", "*", "fms"},
    {12, "Vas(Ltr)", "*", "Vas"},
    {13, "Qts", "*", "qts"},
    {14, "Qms", "*", "qms"},
    {15, "Qes", "*", "qes"},
    {16, "Rms(kg/s)", "", "RMS"},
    {17, "Cms(mm/N)", "", "Cms"},
    {18, "Mms(gr)", "*", "MMS"},
    {19, "BL(Tm)", "", "Bl"},
    {20, "Nref(%)", "", "Nref"},
    {21, "EBP(Hz)", "*", "EBP"},
    {22, "SD(cm2)", "*", "Sd"},
    {23, "Electrical Parameter", "", nullptr},
    {24, "Z(Ohm)", "*", "Imp"},
    {25, "Zres(Ohm)", "**", "Zres"},
    {26, "Re(Ohm)", "*", "Re"},
    {27, "Le(mH)", "*", "LE"},
    {28, "MaxPower(W)", "", "BELSINUS"},
    {29, "RMS(W)", "*", "BELMUSIK"},
    {30, "Voice coil", "", nullptr},
    {31, "Height of gap (mm)", "", "Spalthoehe"},
    {32, "Xlin (\u00b1mm)", "**", "XMS"},
    {33, "Xmax (\u00b1mm)", "**", "SCHWINGHOE"},
    {34, "Dimension in \"mm\"", "", nullptr},
    {35, "Depth", "*", "einbautief"},
    {36, "Shape", "*", "KORBFORM"},
};

bool isSeparatorRow(int row)
{
    return row == 10 || row == 23 || row == 30 || row == 34;
}

// Rows 1 to 8, Z and Shape keep the stored text as it is; every other row goes through
// editorNumberText, so a stored 0.0032 shows as "0,0032" in a German locale.
bool isTextRow(int row)
{
    return row <= 8 || row == DriverValueEditor::Z || row == DriverValueEditor::Shape;
}

// The dimension rows of a shape: label and mark of rows 37 to 40 and their columns.
struct DimensionRow {
    const char* label;
    const char* mark;
    const char* column;
};

// Rectangle and Other share one layout. The two unused rows of Round, and the fourth row of
// Rectangle and Other, show "-" with no mark and no column.
std::array<DimensionRow, 4> dimensionRows(DriverShape shape)
{
    switch (shape) {
    case DriverShape::Round:
        return {{{"Outer \u00d8 ", "*", "aussenmm"},
                 {"Inner \u00d8 ", "*", "einbaumm"},
                 {"-", "", nullptr},
                 {"-", "", nullptr}}};
    case DriverShape::Rectangle:
    case DriverShape::Other:
        return {{{"Outer Width", "*", "aussenmm"},
                 {"Outer Height", "*", "aussenmm2"},
                 {"Inner \u00d8 ", "*", "einbaumm"},
                 {"-", "", nullptr}}};
    case DriverShape::RectangleRectangle:
        return {{{"Outer Width", "*", "aussenmm"},
                 {"Outer Height", "*", "aussenmm2"},
                 {"Inner Width", "*", "einbaumm"},
                 {"Inner Height", "*", "schwingmm"}}};
    case DriverShape::None:
        break;
    }
    // Also reached by None and by any shape value outside the enum: four "-" rows.
    return {{{"-", "", nullptr}, {"-", "", nullptr}, {"-", "", nullptr}, {"-", "", nullptr}}};
}

} // namespace

DriverValueEditor::DriverValueEditor()
{
    for (const RowLayout& layout : rowLayouts) {
        m_rows[layout.row].label = QString::fromUtf8(layout.label);
        m_rows[layout.row].baseMark = QString::fromUtf8(layout.mark);
        m_rows[layout.row].mark = m_rows[layout.row].baseMark;
        if (isSeparatorRow(layout.row))
            m_rows[layout.row].value = separatorText;
    }
    // Row 41 is the legend: its label and value are set only here, and clear and applyTypeMarks
    // stop below it.
    m_rows[lastRow].label = QStringLiteral("*) mandatory");
    m_rows[lastRow].value = QStringLiteral("**) see manual");
    applyShape();
}

void DriverValueEditor::setCurrency(const QString& currency)
{
    m_currency = currency;
}

QStringList DriverValueEditor::shapeWords()
{
    return {QStringLiteral("RECTANGLE"), QStringLiteral("ROUND"), QStringLiteral("OTHER"),
            QStringLiteral("RECTANGLE-RECTANGLE")};
}

void DriverValueEditor::fillFromRecord(const DriverRow& record)
{
    // The plain rows come first, so that row 36 already holds the record's shape word when
    // applyShape reads it.
    for (const RowLayout& layout : rowLayouts) {
        if (!layout.column)
            continue;
        const QVariant v = record.value(QLatin1String(layout.column));
        m_rows[layout.row].value =
            isTextRow(layout.row) ? (v.isNull() ? QString() : v.toString()) : editorNumberText(v);
    }
    applyShape();
    // Dimension columns are chosen by that shape; for Round, rows 39 and 40 have no column and are
    // emptied rather than left from the previous record.
    const auto dims = dimensionRows(shape());
    for (int i = 0; i < 4; ++i)
        m_rows[Dim1 + i].value =
            dims[i].column ? editorNumberText(record.value(QLatin1String(dims[i].column))) : QString();
    applyTypeMarks();
}

void DriverValueEditor::clear()
{
    // Separator texts and the legend row 41 survive; every other value is emptied.
    for (int row = 1; row < lastRow; ++row) {
        if (!isSeparatorRow(row))
            m_rows[row].value.clear();
    }
    // ROUND is written before applyShape so that rows 37 to 40 get the Round labels;
    // applyTypeMarks with the now empty type then gives every row its base mark back.
    m_rows[Shape].value = QStringLiteral("ROUND");
    applyShape();
    applyTypeMarks();
}

QString DriverValueEditor::ValueEditorGetValueIndex(int row, UserDialogs* dialogs) const
{
    // Valid rows are 1 to 41 inclusive, so the legend row can be read and written; 0 and anything
    // beyond 41 are refused.
    if (row < 1 || row > lastRow) {
        if (dialogs)
            dialogs->error(QStringLiteral("ValueeditorGetvalueIndex not exist! IndexNr: ") +
                           QString::number(row));
        return QString();
    }
    return m_rows[row].value;
}

void DriverValueEditor::ValueEditorSetValueIndex(int row, const QString& text, UserDialogs* dialogs)
{
    if (row < 1 || row > lastRow) {
        if (dialogs)
            dialogs->error(QStringLiteral("ValueeditorSetValueIndex not exist! Index: ") +
                           QString::number(row));
        return;
    }
    // The type text is cut to its first 99 characters, so a 120-character entry keeps 99; other
    // rows keep the full text.
    m_rows[row].value = row == Type ? text.left(99) : text;
    // A shape change relabels rows 37 to 40 first, and since that restores their base marks, the
    // type marks are applied again after it.
    if (row == Shape)
        applyShape();
    if (row == Type || row == Shape)
        applyTypeMarks();
}

QString DriverValueEditor::label(int row) const
{
    return row >= 1 && row <= lastRow ? m_rows[row].label : QString();
}

QString DriverValueEditor::mark(int row) const
{
    return row >= 1 && row <= lastRow ? m_rows[row].mark : QString();
}

QString DriverValueEditor::key(int row) const
{
    // Only the price row carries the currency, e.g. "Price* (EUR)" with the default currency.
    if (row == Price)
        return m_rows[row].label + m_rows[row].mark + QStringLiteral(" (") + m_currency + QLatin1Char(')');
    return label(row) + mark(row);
}

QString DriverValueEditor::shownKey(int row) const
{
    const QString shown = shownDbCaption(label(row));
    if (row == Price)
        return shown + mark(row) + QStringLiteral(" (") + m_currency + QLatin1Char(')');
    return shown + mark(row);
}

bool DriverValueEditor::isSeparator(int row) const
{
    return isSeparatorRow(row);
}

DriverShape DriverValueEditor::shape() const
{
    // Row 36's word is turned into an index by shapeIndexFromWord and cast straight to
    // DriverShape.
    return static_cast<DriverShape>(shapeIndexFromWord(m_rows[Shape].value));
}

int DriverValueEditor::dimensionRowOf(const QString& column) const
{
    const auto dims = dimensionRows(shape());
    for (int i = 0; i < 4; ++i) {
        // The column name is compared without regard to case: "SCHWINGMM" gives row 40 under
        // RectangleRectangle and 0 under Round, where no row holds it.
        if (dims[i].column && column.compare(QLatin1String(dims[i].column), Qt::CaseInsensitive) == 0)
            return Dim1 + i;
    }
    return 0;
}

void DriverValueEditor::applyShape()
{
    const auto dims = dimensionRows(shape());
    for (int i = 0; i < 4; ++i) {
        m_rows[Dim1 + i].label = QString::fromUtf8(dims[i].label);
        m_rows[Dim1 + i].baseMark = QString::fromUtf8(dims[i].mark);
        m_rows[Dim1 + i].mark = m_rows[Dim1 + i].baseMark;
    }
}

void DriverValueEditor::applyTypeMarks()
{
    // Every row's mark goes back to its base first, so marks removed for an earlier type return
    // when the type changes.
    for (int row = 1; row < lastRow; ++row)
        m_rows[row].mark = m_rows[row].baseMark;
    const QString type = FoldUmlautsUpper(m_rows[Type].value.trimmed());
    // Only the first letter of the trimmed type, as folded by FoldUmlautsUpper, counts; an empty
    // type matches no case and leaves the base marks.
    const QChar first = type.isEmpty() ? QChar() : type.at(0);
    auto unmark = [this](std::initializer_list<int> rows) {
        for (int row : rows)
            m_rows[row].mark.clear();
    };
    // The cases are not exclusive: a type starting with R unmarks the R set and the A-or-R set, so
    // "rcx" loses the marks of Spl, Re, Zres, Z, Le, RmsPower, Qts, Qes, Xlin, Xmax and Ebp.
    if (first == QLatin1Char('D') || first == QLatin1Char('T'))
        unmark({Vas, Sd, Ebp, Qes, Qts});
    if (first == QLatin1Char('R'))
        unmark({Spl, Re, Zres, Z, Le, RmsPower});
    if (first == QLatin1Char('A') || first == QLatin1Char('R'))
        unmark({Qts, Qes, Xlin, Xmax, Ebp});
    if (first == QLatin1Char('A'))
        unmark({Qms, Mms, Sd, Vas});
}

QString missingDriverParameters(const DriverValueEditor& editor)
{
    QString missing;
    // Only a mark of exactly "*" counts, so "**" rows and rows unmarked by the type are never
    // listed; a value of "0" or blank counts as missing, while "0,0" does not.
    auto test = [&](int row, const QString& name, const QString& separator = QStringLiteral(", ")) {
        const QString value = editor.value(row).trimmed();
        if (editor.mark(row) == QLatin1String("*") && (value == QLatin1String("0") || value.isEmpty()))
            missing += name + separator;
    };
    const DriverShape shape = editor.shape();
    if (shape == DriverShape::None) {
        missing += QStringLiteral("Shape") + QStringLiteral(" error, ");
    } else {
        using R = DriverValueEditor;
        if (shape == DriverShape::Round) {
            test(R::Dim1, GetText(texts::DriverOuterDiameter));
            test(R::Dim2, GetText(texts::DriverInnerDiameter));
        } else if (shape == DriverShape::RectangleRectangle) {
            test(R::Dim1, GetText(texts::DriverOuterWidth));
            test(R::Dim2, GetText(texts::DriverOuterHeight));
            test(R::Dim3, GetText(texts::DriverInnerWidth));
            test(R::Dim4, GetText(texts::DriverInnerHeight));
        } else {
            test(R::Dim1, GetText(texts::DriverOuterWidth));
            test(R::Dim2, GetText(texts::DriverOuterHeight));
            test(R::Dim3, GetText(texts::DriverInnerDiameter));
        }
        test(R::Depth, GetText(texts::DriverDepth));
    }
    using R = DriverValueEditor;
    test(R::Price, GetText(texts::DriverPrice));
    test(R::Fs, QStringLiteral("fs"));
    test(R::Vas, QStringLiteral("Vas"));
    test(R::Spl, QStringLiteral("SPL"));
    test(R::Re, QStringLiteral("Re"));
    test(R::Le, QStringLiteral("Le"));
    test(R::RmsPower, GetText(texts::DriverPowerRms));
    test(R::Ebp, QStringLiteral("EBP"));
    test(R::Z, QStringLiteral("Z"));
    test(R::Qts, QStringLiteral("Qts"));
    test(R::Qes, QStringLiteral("Qes"));
    test(R::Qms, QStringLiteral("Qms"));
    test(R::Mms, QStringLiteral("Mms"), QStringLiteral(","));
    test(R::Sd, QStringLiteral("Sd"));
    return missing;
}

bool ChassisInputCheck(const DriverValueEditor& editor, bool forSave, UserDialogs& dialogs)
{
    const QString missing = missingDriverParameters(editor);
    if (missing.isEmpty())
        return true;
    const QString prefix =
        forSave ? GetText(texts::DriverCheckParameter) : GetText(texts::DriverMissedParameter);
    dialogs.warning(prefix + QStringLiteral(": ") + missing);
    return false;
}
