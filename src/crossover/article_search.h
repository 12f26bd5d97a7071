#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// The combination search of the realizer on plain numbers: which articles, summed, stand in for
// one calculated part value. Kept apart from the document and the texts so it can be tested and
// measured on its own.

// One article of the right kind, in table order.
struct SearchArticle {
    double value = 0.0;            // ohm, mH or µF
    double resistance = 0.0;       // ohm, DC resistance of an inductor; 0 for the other kinds
    std::optional<double> price{}; // nullopt when the price field is missing or unreadable
};

struct SearchSettings {
    int depth = 3;                 // most articles combined
    double tolerancePercent = 5.0; // accepted deviation of the sum from the target
};

// One article taken by the search.
struct SearchPick {
    std::size_t article = 0; // index into the article list
    int pass = 1;            // 1, 2, ...
    bool priceMissing = false;
};

struct SearchResult {
    std::vector<SearchPick> picks;
    double sum = 0.0;           // sum of the values taken
    double resistanceSum = 0.0; // ohm
    double money = 0.0;         // sum of the prices taken; a missing price counts as 0
};

// Greedy passes over the whole list: each pass takes the article that brings the remainder
// closest to zero from above, unless an article completes the sum within the tolerance (then the
// last such article in list order wins). Pass 1 falls back to the article closest to the target
// when nothing fits. The search stops when the remainder is within the tolerance, became
// negative, or the depth is used up. `target` must be above 0. `afterArticle` runs after every
// article looked at (progress).
template <typename AfterArticle>
SearchResult searchCombination(double target, const std::vector<SearchArticle>& articles,
                               const SearchSettings& settings, AfterArticle&& afterArticle);

SearchResult searchCombination(double target, const std::vector<SearchArticle>& articles,
                               const SearchSettings& settings);

// ---------------------------------------------------------------------------------------------

template <typename AfterArticle>
SearchResult searchCombination(double target, const std::vector<SearchArticle>& articles,
                               const SearchSettings& settings, AfterArticle&& afterArticle)
{
    SearchResult result;
    double remaining = target;
    const double tolerance = settings.tolerancePercent;
    // The first pass always runs, whatever depth is set: a depth of 0 still realises the part.
    for (int pass = 1; pass == 1 || pass <= settings.depth; ++pass) {
        double bestDistance = 999999.0;
        std::optional<std::size_t> chosen;
        std::optional<std::size_t> closest;
        double closestDistance = 0.0;
        for (std::size_t i = 0; i < articles.size(); ++i) {
            const double v = articles[i].value;
            const double distance = remaining - v < 0 ? v - remaining : remaining - v;
            double deviation = (v + result.sum) * 100.0 / target - 100.0;
            if (deviation < 0)
                deviation = -deviation;
            if ((v <= remaining && distance < bestDistance) || deviation <= tolerance) {
                chosen = i;
                bestDistance = distance;
            }
            if (pass == 1) {
                const double toTarget = v > target ? v - target : target - v;
                if (!closest || toTarget < closestDistance) {
                    closest = i;
                    closestDistance = toTarget;
                }
            }
            afterArticle();
        }
        bool fallback = false;
        if (pass == 1 && !chosen && closest) {
            chosen = closest;
            fallback = true;
        }
        // A later pass that finds nothing would find nothing again: the state has not moved.
        if (!chosen)
            break;
        const SearchArticle& a = articles[*chosen];
        // The closest article is taken for want of a better one, so only an unreadable price
        // counts as missing there; a price of 0 on a regular pick is taken as not entered.
        const bool priceMissing = !a.price || (!fallback && *a.price == 0.0);
        result.picks.push_back({*chosen, pass, priceMissing});
        remaining -= a.value;
        result.sum += a.value;
        result.resistanceSum += a.resistance;
        result.money += a.price.value_or(0.0);
        const double stillOpen = remaining < 0 ? -remaining : remaining;
        if (!(stillOpen > tolerance * target / 100.0) || remaining < 0)
            break;
    }
    return result;
}
