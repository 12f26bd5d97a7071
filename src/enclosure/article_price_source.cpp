/*
 * Keeps articles in a vector in insertion order and answers both lookups by a linear scan.
 * builtInPanelMaterials fills one with eight panel materials priced per m² and with thicknesses in
 * cm.
 */
#include "enclosure/article_price_source.h"

#include "shell/text_helpers.h"

InMemoryArticlePrices::InMemoryArticlePrices(std::vector<ArticleMaterial> articles)
    : articles_(std::move(articles))
{
}

void InMemoryArticlePrices::add(ArticleMaterial article)
{
    articles_.push_back(std::move(article));
}

std::optional<ArticleMaterial> InMemoryArticlePrices::material(const QString& orderId) const
{
    // The comparison is an exact QString match, and with duplicate ids the first one wins.
    for (const ArticleMaterial& a : articles_) {
        if (a.orderId == orderId)
            return a;
    }
    return std::nullopt;
}

QStringList InMemoryArticlePrices::materials() const
{
    QStringList ids;
    for (const ArticleMaterial& a : articles_) {
        // The type is folded with FoldUmlautsUpper, so "w" counts as well.
        if (FoldUmlautsUpper(a.type) == QLatin1String("W"))
            ids << a.orderId;
    }
    return ids;
}

InMemoryArticlePrices builtInPanelMaterials()
{
    const auto panel = [](const char* id, const char* note, double price, double thickness) {
        return ArticleMaterial{QString::fromLatin1(id), QStringLiteral("W"), QString::fromUtf8(note), price,
                               thickness};
    };
    // Thickness is given in cm, so 16 mm is 1.6.
    return InMemoryArticlePrices({
        panel("MDF-16", "MDF 16 mm", 11.90, 1.6),
        panel("MDF-19", "MDF 19 mm", 13.90, 1.9),
        panel("MDF-22", "MDF 22 mm", 16.50, 2.2),
        panel("PLY-BIRCH-15", "Birch plywood 15 mm", 38.00, 1.5),
        panel("PLY-BIRCH-18", "Birch plywood 18 mm", 45.00, 1.8),
        panel("CHIP-16", "Chipboard 16 mm", 7.90, 1.6),
        panel("CHIP-19", "Chipboard 19 mm", 9.50, 1.9),
        panel("CHIP-22", "Chipboard 22 mm", 11.20, 2.2),
    });
}
