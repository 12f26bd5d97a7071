/*
 * Runs the combination search with a progress callback that does nothing.
 */
#include "crossover/article_search.h"

SearchResult searchCombination(double target, const std::vector<SearchArticle>& articles,
                               const SearchSettings& settings)
{
    return searchCombination(target, articles, settings, [] {});
}
