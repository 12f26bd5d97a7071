/*
 * Wraps one SQL record as a map from lower-cased column name to value, so lookups ignore the case
 * the remote table uses, and reads its values as text or as numbers. editorNumberText turns a
 * stored number into the editor's locale text, and fillSelectedDriver uses both to copy one
 * record's name, Thiele-Small values and frame dimensions into the selected driver.
 */
#include "db/driver_row.h"

#include "project/project_types.h"
#include "shell/number_text.h"

#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>

DriverRow::DriverRow(const QSqlRecord& record)
{
    m_values.reserve(record.count());
    // When two field names differ only in case, the later one replaces the earlier in the hash.
    for (int i = 0; i < record.count(); ++i)
        m_values.insert(record.fieldName(i).toLower(), record.value(i));
}

QString DriverRow::text(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

double DriverRow::number(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        return d;
    // Text the variant cannot convert is trimmed and handed to parseNumberText; if that gives no
    // value either, the result is 0.
    return parseNumberText(v.toString().trimmed()).value_or(0);
}

QString editorNumberText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    // Ten fixed decimals, then trailing zeros and a bare point are cut: 0.0032 gives
    // "0.0032000000", then "0.0032", and 5.0 gives "5". A -0.0 or tiny negative value ends as "-0"
    // and is written "0". The point is swapped last for the locale's decimal point, e.g. "0,0032"
    // in a German locale.
    QString text = QString::number(d, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

namespace {

QString dimensionText(const DriverRow& row, const QString& column)
{
    const QString text = editorNumberText(row.value(column));
    return WandlerParTyp::dimension(text.isEmpty() ? QStringLiteral("0") : text);
}

} // namespace

void fillSelectedDriver(const DriverRow& row, LSPtyp& driver)
{
    driver.LSPBezeichnung = row.text(QStringLiteral("BEZ"));
    THSTyp& t = driver.THS;
    auto n = [&row](const char* column) { return static_cast<float>(row.number(QLatin1String(column))); };
    t.fms = n("fms");
    t.Qms = n("qms");
    t.Qes = n("qes");
    t.Qts = n("qts");
    t.Vas = n("Vas");
    t.EBP = n("EBP");
    t.SD = n("Sd");
    t.Cms = n("Cms");
    t.Mms = n("MMS");
    t.Rms = n("RMS");
    t.Re = n("Re");
    t.Le = n("LE");
    t.Power_Sinus = n("BELMUSIK");
    t.Xmax = n("XMS") != 0 ? n("XMS") : n("SCHWINGHOE");
    t.Res = n("Res");
    t.fmc = n("fmc");
    t.qmc = n("qmc");
    t.qec = n("qec");
    t.volc = n("volc");

    WandlerParTyp& w = driver.Wandler;
    w.Typ = row.text(QStringLiteral("KAT"));
    w.Form = shapeIndexFromWord(row.text(QStringLiteral("KORBFORM")));
    w.C = dimensionText(row, QStringLiteral("einbautief"));
    w.B = dimensionText(row, QStringLiteral("aussenmm"));
    w.D = dimensionText(row, QStringLiteral("aussenmm2"));
    w.A = dimensionText(row, QStringLiteral("einbaumm"));
    w.E = dimensionText(row, QStringLiteral("schwingmm"));
}
