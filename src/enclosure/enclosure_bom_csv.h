#pragma once

#include <QByteArray>
#include <QString>

class ArticlePriceSource;
struct EnclosureDocument;

// The cut list of the enclosure as CSV (RFC 4180: comma separated, CR LF, UTF-8): a header row
//   n,width_cm,height_cm,thick_cm,qty,note,material
// followed, when prices are given, by the columns price_per_m2,cost_total, and one row per line of
// the bill of material (billOfMaterial), numbers with a decimal point. A row that cannot be priced
// leaves both price cells empty. A note or material that a spreadsheet would take for a formula
// (starting with =, +, -, @, tab or CR) is preceded by an apostrophe.
QByteArray bomCsvText(const EnclosureDocument& document, const ArticlePriceSource* prices);

// Writes bomCsvText to `fileName` atomically. False with the reason in `error` (when given).
bool writeBomCsv(const QString& fileName, const EnclosureDocument& document, const ArticlePriceSource* prices,
                 QString* error);
