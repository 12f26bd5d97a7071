/*
 * Holds the user-facing texts of the realizer and the crossover parts list as X-macro lists, each
 * entry giving a constant name, a catalogue id and the English text. CORVANA_REALIZER_TEXTS is
 * expanded into constants in namespace texts below. CORVANA_REALIZER_SHARED_TEXTS is only defined
 * here and never expanded, which keeps its names from being declared twice. A catalogue that walks
 * both lists sees each id once. PartsListQty is written out by hand with an id that BomQty already
 * has.
 */
#pragma once

#include "enclosure/enclosure_editor_texts.h"
#include "shell/text_catalog.h"

// The ids here are not consecutive, so a new entry needs an id unused across every list the
// catalogue reads. realizer.cpp appends RealizerPriceIssue to the document's Preis and
// RealizerPriceMissing into a part's note. It also puts RealizerNoArticle in front of a kind code
// and RealizerNotPossible after a part name, so those two texts keep their leading space and
// leading colon.
#define CORVANA_REALIZER_TEXTS(X)                                                                            \
    X(PartsListPrintTitle, 1124, "X-Over BOM")                                                               \
    X(PartsListPrintModule, 1125, "Module \"X-Over\"")                                                       \
    X(RealizerConfirm, 1130,                                                                                 \
      "Replace calculated parts with real one from article database. Do you want to proceed?")               \
    X(RealizerWarning, 1131,                                                                                 \
      "Warning, please check: 1) Audio crossover part without a price: Check BOM. 2) No replacment found: "  \
      "Add further article to article database)! Afterward start the REALIZER again.")                       \
    X(RealizerPriceIssue, 1132, "<issue>")                                                                   \
    X(RealizerCost, 1134, "X-Over cost calculated via parts from the article database: ")                    \
    X(PartsListComponent, 1167, "Component")                                                                 \
    X(PartsListValue, 1168, "Value")                                                                         \
    X(RealizerPriceMissing, 1177, "<PRICE?>")                                                                \
    X(RealizerIssue, 1178, "REALIZER: Issue component replacement!")                                         \
    X(RealizerError, 1179, "Realizer error!")                                                                \
    X(RealizerInvalidValue, 1180, " Component with invalid value= ")                                         \
    X(RealizerSetValidValue, 1181, "Please set a valid value in DB and repeat the action.")                  \
    X(RealizerOngoing, 1182, "REALIZER ongoing: ")                                                           \
    X(RealizerNotPossible, 1183,                                                                             \
      ": Replacement not possible. Add new the parts to the component database! Repeat the action "          \
      "afterwards")                                                                                          \
    X(RealizerDone, 1184, "REALIZER done")                                                                   \
    X(ThresholdLCaption, 1185, "Threshold component switch L air <> L ferrite core at value")                \
    X(ThresholdLPrompt, 1186, "Threshold in mH")                                                             \
    X(ThresholdCCaption, 1187, "Threshold component switch C <> CE electrolytic at value")                   \
    X(ThresholdCPrompt, 1188, "Threshold in µF")                                                             \
    X(RealizerFinished, 1217, "Realizer finished. View the BOM for more details.")                           \
    X(RealizerNoArticle, 1218, " No matching article found for the replacement: ")

// Ids the enclosure editor also shows; their constants live with the enclosure texts and the
// catalogue takes them from this list only, so each id is catalogued once.
#define CORVANA_REALIZER_SHARED_TEXTS(X)                                                                     \
    X(CostIssue, 1159, "<Issue>")                                                                            \
    X(BomQty, 1169, "Qty.")                                                                                  \
    X(BomNote, 1170, "Note")

namespace texts {
// Defines one TextDef constant per entry of the realizer list. The shared list adds none here.
CORVANA_REALIZER_TEXTS(CORVANA_DEFINE_TEXT)
// The parts list heads its quantity column with a full stop, the enclosure's list without.
inline constexpr TextDef PartsListQty{1169, "Qty."};
} // namespace texts
