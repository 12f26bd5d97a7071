/*
 * The article database's user-facing texts, kept as one X-macro list so that a single expansion
 * turns every entry into a name in namespace texts. Each entry gives a name, a number and an
 * English text. The value editor reads them through GetText with these names, for example
 * GetText(texts::ArticleRowOrderId) for its OrderId row label. The list carries the row labels,
 * the list group names (C, CE, L, LK, R, W, New), the window's column titles and caption, and its
 * messages and questions.
 */
#pragma once

#include "shell/text_catalog.h"

// Each X(name, number, text) entry must end in a backslash except the last, because the whole list
// is one macro. A new text goes in as one more X line. Its name must not clash with any other name
// in namespace texts, since every list expanded into that namespace shares it. Trailing spaces and
// asterisks are part of the text as shown: for example, the value editor appends the currency
// directly to "Price* ", which gives "Price* EUR". The types help text breaks its lines with
// "\r\n".
#define CORVANA_ARTICLE_DATABASE_TEXTS(X)                                                                    \
    X(ArticleDuplicateName, 636, "Please use an other article name (duplicate name)")                        \
    X(ArticleFileNotFound, 901, "Article database file not found! Check database file in setup.")            \
    X(ArticleFileNotOpened, 902, "Can not open the article database: ")                                      \
    X(ArticleSelectToDelete, 903, "Select database records to delete.")                                      \
    X(ArticleSharedNotDeleted, 904,                                                                          \
      "Cloud parts from Veltro Engineering added can not be deleted. Create a copy")                         \
    X(ArticleAskDelete, 905, "Are you sure? Delete records: ")                                               \
    X(ArticleSqlError, 906, "Article database not found or SQL command error!")                              \
    X(ArticleTypesHelp, 909,                                                                                 \
      "Allowed article types\r\nL  : Inductance (air)\r\nLK : Inductance ferrite core or similar\r\nC  : "   \
      "Capacitor\r\nCE : Capacitor electrolytic\r\nR  : Resistor\r\nW  : Enclosure material e.g. chipboard") \
    X(ArticleCount, 910, "Article")                                                                          \
    X(ArticleOrderCode, 911, "Order code")                                                                   \
    X(ArticleManufacturerColumn, 912, "Manufacturer")                                                        \
    X(ArticleValue, 913, "Value")                                                                            \
    X(ArticleGroupNew, 914, "New")                                                                           \
    X(ArticleDatabaseCaption, 915, "Article database")                                                       \
    X(ArticleSelectError, 916, "Error select article!")                                                      \
    X(ArticleMissedParameter, 917, "Missed paramater!")                                                      \
    X(ArticleImportUnreadable, 918, "Can not read article import file:")                                     \
    X(ArticleRowOrderId, 920, "OrderId*")                                                                    \
    X(ArticleRowTitle, 921, "Title*")                                                                        \
    X(ArticleRowPrice, 922, "Price* ")                                                                       \
    X(ArticleRowManufacturer, 923, "Manufacturer")                                                           \
    X(ArticleRowWeb, 924, "Web (click to view)")                                                             \
    X(ArticleRowThickness, 925, "Thick (cm)*")                                                               \
    X(ArticleDescription, 926, "Description")                                                                \
    X(ArticleGroupC, 930, "C - capacitor")                                                                   \
    X(ArticleGroupCE, 931, "CE- capacitor")                                                                  \
    X(ArticleGroupL, 932, "L - air inductor")                                                                \
    X(ArticleGroupLK, 933, "LK - inductor")                                                                  \
    X(ArticleGroupR, 934, "R - Resistor")                                                                    \
    X(ArticleGroupW, 935, "W - Enclosure parts")

namespace texts {
// The list is expanded here, once, with CORVANA_DEFINE_TEXT as X, so the names exist only in
// namespace texts and only in files that include this header.
CORVANA_ARTICLE_DATABASE_TEXTS(CORVANA_DEFINE_TEXT)
} // namespace texts
