/*
 * Works out the enclosure's cut list and its price. billOfMaterial lists the six outer panels in
 * the box material, then adds panels for every volume limiter and midrange volume found in the
 * element slots. bomRowCost prices one row by its area. CalcHolzkosten sums the rows and keeps a
 * status for any row that could not be priced properly. enclosureCostText and showEnclosureCost
 * turn the total into text or dialogs.
 */
#include "enclosure/enclosure_cost.h"

#include "enclosure/article_price_source.h"
#include "enclosure/enclosure_editor_texts.h"
#include "shell/number_text.h"
#include "shell/user_dialogs.h"

namespace {

using namespace EnclosureObjectType;

void addRow(std::vector<BillOfMaterialRow>& rows, float width, float height, float thick, int qty,
            const TextDef& note, const QString& material)
{
    // Row numbers start at 1 and follow the order in which rows are added, so the outer panels are
    // always rows 1 to 3.
    rows.push_back({int(rows.size()) + 1, width, height, thick, qty, GetText(note), material});
}

} // namespace

std::vector<BillOfMaterialRow> billOfMaterial(const EnclosureDocument& d)
{
    std::vector<BillOfMaterialRow> rows;
    const float t = d.BoxPanelThickness;
    addRow(rows, d.BoxWidth, d.BoxHeight, t, 2, texts::BomFrontRear, d.BoxMaterial);
    addRow(rows, d.BoxDepth, d.BoxHeight, t, 2, texts::BomLeftRight, d.BoxMaterial);
    addRow(rows, d.BoxDepth, d.BoxWidth, t, 2, texts::BomTopBottom, d.BoxMaterial);
    // Slots are read from 1 to ElementCount; slot types other than the two below add no rows.
    for (int i = 1; i <= d.ElementCount; ++i) {
        const Grafiktyp& g = d.slot(i);
        if (g.Typ == VolumeLimiter) {
            // Limiter panels take the inner depth and width, e.g. a 30 x 20 box with t = 1.9 gives
            // 26.2 x 16.2. The row's thickness is the slot's A and its material is the slot's
            // DBTag.
            addRow(rows, d.BoxDepth - 2 * t, d.BoxWidth - 2 * t, g.A, 1, texts::BomVolumeLimiter, g.DBTag);
        } else if (g.Typ == MidrangeVolume) {
            // outer = 2·D + A, e.g. A = 10 and D = 1.9 give 13.8, which is used for the side and
            // rear panels.
            const float outer = 2 * g.D + g.A;
            addRow(rows, outer, g.C, g.D, 2, texts::BomMidLeftRight, g.DBTag);
            addRow(rows, g.A, g.C, g.D, 2, texts::BomMidTopBottom, g.DBTag);
            addRow(rows, outer, outer, g.D, 1, texts::BomMidRear, g.DBTag);
        }
    }
    return rows;
}

BomRowCost bomRowCost(const BillOfMaterialRow& row, const ArticlePriceSource& prices)
{
    BomRowCost result;
    // The price is per square metre, so the panel's area times the number of panels is what is
    // bought; the thickness is already in the choice of the article.
    result.squareMetres = double(row.width) * row.height * row.qty / 1e4;
    // A row without material returns with only its area and no price.
    if (row.material.isEmpty())
        return result;
    const auto article = prices.material(row.material);
    if (!article) {
        result.status = CostStatus::MaterialMissing;
        return result;
    }
    if (!article->price) {
        result.status = CostStatus::PriceUnreadable;
        return result;
    }
    result.pricePerSquareMetre = article->price;
    result.cost = result.squareMetres * *article->price;
    // A row whose area or price makes the cost exactly 0 is still priced, but it is flagged.
    if (result.cost == 0)
        result.status = CostStatus::RowCostsNothing;
    return result;
}

EnclosureCost CalcHolzkosten(const EnclosureDocument& document, const ArticlePriceSource& prices)
{
    EnclosureCost cost;
    // Rows with no material are skipped without touching the status; when several rows fail, the
    // status of the last failing row is kept.
    for (const BillOfMaterialRow& row : billOfMaterial(document)) {
        if (row.material.isEmpty())
            continue;
        const BomRowCost rowCost = bomRowCost(row, prices);
        if (rowCost.status != CostStatus::Ok)
            cost.status = rowCost.status;
        cost.total += rowCost.cost;
    }
    return cost;
}

QString enclosureCostText(const EnclosureCost& cost)
{
    QString text = formatFixed(cost.total, 15, 2);
    if (cost.status != CostStatus::Ok)
        text += GetText(texts::CostIssue);
    return text;
}

EnclosureCost showEnclosureCost(const EnclosureDocument& document, const ArticlePriceSource& prices,
                                const QString& currency, UserDialogs& dialogs)
{
    const EnclosureCost cost = CalcHolzkosten(document, prices);
    // The error box comes first, and the information with the total follows in every case.
    if (cost.status != CostStatus::Ok)
        dialogs.showErrorBox(GetText(texts::MaterialWithoutPrice));
    dialogs.information(GetText(texts::EnclosureCost) + formatFixed(cost.total, 15, 2) + QLatin1Char(' ') +
                        currency + (cost.status != CostStatus::Ok ? GetText(texts::CostIssue) : QString()));
    return cost;
}
