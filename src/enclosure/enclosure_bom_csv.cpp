/*
 * Turns the enclosure's bill of material into CSV bytes and writes them to a file. bomCsvText
 * builds the header, adds the two price columns only when a price source is given, then writes one
 * row per billOfMaterial line: whole numbers stay plain, panel sizes keep seven significant
 * digits, and the two texts are escaped by textCell. writeBomCsv passes those bytes to
 * writeFileAtomically and copies its error text out.
 */
#include "enclosure/enclosure_bom_csv.h"

#include "enclosure/enclosure_cost.h"
#include "shell/atomic_file.h"

#include <QStringList>

namespace {

QString number(double value)
{
    // Shortest text that reads back as the same float (the list is held in single precision).
    return QString::number(value, 'g', 7);
}

// Fixed two decimals for both price cells, e.g. 12.5 becomes "12.50" and 3.456 becomes "3.46".
QString money(double value)
{
    return QString::number(value, 'f', 2);
}

// The apostrophe is added before quoting, so "=a,b" becomes "'=a,b" and is then quoted as a whole.
QString textCell(QString text)
{
    // A cell a spreadsheet would evaluate is kept as text.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()))
        text.prepend(QLatin1Char('\''));
    // Quoting follows CSV rules: the cell is wrapped in quotes and each inner quote is doubled, so
    // x"y becomes "x""y"; text without comma, quote, LF or CR stays bare.
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

} // namespace

QByteArray bomCsvText(const EnclosureDocument& document, const ArticlePriceSource* prices)
{
    QStringList header = {QStringLiteral("n"),        QStringLiteral("width_cm"), QStringLiteral("height_cm"),
                          QStringLiteral("thick_cm"), QStringLiteral("qty"),      QStringLiteral("note"),
                          QStringLiteral("material")};
    // The two price columns exist only when prices is set, and each row adds its two price cells
    // under the same condition, so every row has as many cells as the header.
    if (prices)
        header << QStringLiteral("price_per_m2") << QStringLiteral("cost_total");
    QString text = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const BillOfMaterialRow& row : billOfMaterial(document)) {
        QStringList cells = {QString::number(row.n), number(row.width),        number(row.height),
                             number(row.thick),      QString::number(row.qty), textCell(row.note),
                             textCell(row.material)};
        if (prices) {
            const BomRowCost cost = bomRowCost(row, *prices);
            // A row is priced only when a price came back and the material was found; an empty
            // material or an unreadable price leaves no price, so both cells stay empty.
            const bool priced = cost.pricePerSquareMetre && cost.status != CostStatus::MaterialMissing;
            cells << (priced ? money(*cost.pricePerSquareMetre) : QString())
                  << (priced ? money(cost.cost) : QString());
        }
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

bool writeBomCsv(const QString& fileName, const EnclosureDocument& document, const ArticlePriceSource* prices,
                 QString* error)
{
    const AtomicWriteResult result = writeFileAtomically(fileName, bomCsvText(document, prices));
    // error is written only on failure and only when the caller passed one; on success it is left
    // untouched.
    if (!result.ok && error)
        *error = result.error;
    return result.ok;
}
