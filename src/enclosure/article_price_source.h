#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One article as the enclosure editor needs it: panel materials (type "W") give their thickness and
// their price per square metre; any other article can still be named by a part's material id.
struct ArticleMaterial {
    QString orderId;                 // `OrderId`, the article's identity
    QString type;                    // `Type` as stored ("W" for panel material)
    QString note;                    // `Note`, the title
    std::optional<double> price;     // `Price` per m² in the configured currency; nullopt when unreadable
    std::optional<double> thickness; // `R_W`, panel thickness in cm; nullopt when unreadable
};

// Where the enclosure editor takes wood types and prices from. The article database implements it;
// InMemoryArticlePrices serves tests and the command line.
class ArticlePriceSource {
public:
    virtual ~ArticlePriceSource() = default;
    // The article with this order id; nullopt when the table holds none.
    virtual std::optional<ArticleMaterial> material(const QString& orderId) const = 0;
    // The order ids of every panel material (type "W", compared after FoldUmlautsUpper), in table
    // order: the editor's material list.
    virtual QStringList materials() const = 0;
};

// A fixed list of articles, in the order given.
class InMemoryArticlePrices : public ArticlePriceSource {
public:
    InMemoryArticlePrices() = default;
    explicit InMemoryArticlePrices(std::vector<ArticleMaterial> articles);

    void add(ArticleMaterial article);
    std::optional<ArticleMaterial> material(const QString& orderId) const override;
    QStringList materials() const override;

private:
    std::vector<ArticleMaterial> articles_;
};

// Panel materials in their usual thicknesses with typical retail prices per m² (EUR): MDF,
// birch plywood and chipboard. The command line prices with them until it reads the article
// database.
InMemoryArticlePrices builtInPanelMaterials();
