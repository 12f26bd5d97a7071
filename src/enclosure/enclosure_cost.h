#pragma once

#include "enclosure/enclosure_document.h"

#include <QString>

#include <optional>
#include <vector>

class ArticlePriceSource;
class UserDialogs;

// One line of the bill of material: a panel to be cut, cm.
struct BillOfMaterialRow {
    int n = 0; // numbered from 1
    float width = 0;
    float height = 0;
    float thick = 0;
    int qty = 0;
    QString note;     // what the panel is for, in the user's language
    QString material; // article id; empty rows are not priced
};

// The panels of the box (cut to full outer size, the box being mitred), then per volume limiter its
// board and per midrange sub-enclosure its five panels, in slot order.
std::vector<BillOfMaterialRow> billOfMaterial(const EnclosureDocument& document);

// What went wrong while pricing; the last faulty row decides.
enum class CostStatus {
    Ok = 0,
    MaterialMissing = 1, // a row's material is not in the article table
    RowCostsNothing = 2, // a row costs 0 (no price, or a panel without area)
    PriceUnreadable = 3, // the article's price cannot be read
};

struct EnclosureCost {
    double total = 0; // in the configured currency
    CostStatus status = CostStatus::Ok;
};

// The price of one row: its panels' area width·height·qty/10⁴ m² times the article's price per m².
// A row without a material is not priced (status Ok, cost 0, no price); a faulty row reports why
// with its status and costs 0.
struct BomRowCost {
    double squareMetres = 0;
    std::optional<double> pricePerSquareMetre; // the article's price; nullopt when not priced
    double cost = 0;
    CostStatus status = CostStatus::Ok;
};
BomRowCost bomRowCost(const BillOfMaterialRow& row, const ArticlePriceSource& prices);

// `CalcHolzkosten`: the sum of every row's cost (bomRowCost); rows without a material are left out.
EnclosureCost CalcHolzkosten(const EnclosureDocument& document, const ArticlePriceSource& prices);

// The "Cost" command's message: 1499 + total (2 decimals) + " " + currency, with "<Issue>" (1159)
// after it and the error 1498 before it when the status is not Ok.
EnclosureCost showEnclosureCost(const EnclosureDocument& document, const ArticlePriceSource& prices,
                                const QString& currency, UserDialogs& dialogs);

// The cost text stored in the file: the total with 2 decimals in the user's locale, followed by
// "<Issue>" when the status is not Ok.
QString enclosureCostText(const EnclosureCost& cost);
