/*
 * Lists the texts of the project's review and cost calculation as an X-macro in which each entry
 * gives a name, a numeric id and the English text. The list is expanded once, at the end, into
 * namespace texts, where callers reach an entry as texts::Name through GetText. The ids run in
 * groups with gaps: 305 to 310, 416 and 417, 437 to 450, and 515. ReviewTsIssue begins with "-> "
 * because the review puts it straight after the list of T-S value names, as in "fms, qms, -> T-S
 * parameter issue(s)...".
 */
#pragma once

#include "shell/text_catalog.h"

// Texts of the project's cost calculation and review.
#define CORVANA_PROJECT_TEXTS(X)                                                                             \
    X(ReviewTsIssue, 305, "-> T-S parameter issue(s). Check T-S values in the driver database.")             \
    X(ReviewDimensionMissing, 306, "Driver dimension missing (see Driver Database)!")                        \
    X(ReviewVolumeMissing, 307, "Volume calculation missing!")                                               \
    X(ReviewCrossoverMissing, 308, "Audio crossover file not assigned!")                                     \
    X(ReviewEnclosureMissing, 309, "Project: Loudspeaker box enclosure not assigned!")                       \
    X(ReviewNoIssues, 310, "Project review result: No issues found.")                                        \
    X(ReviewDone, 416,                                                                                       \
      "Project check done. Results see here\". Tip: Double click in \"Notes\" re-load previous project "     \
      "notes")                                                                                               \
    X(ReviewDriversMissing, 417, "Some driver are not assigned!")                                            \
    X(CostDriverTotal, 437, "Driver total")                                                                  \
    X(CostPieces, 438, "pcs.")                                                                               \
    X(CostTotal, 439, "Total")                                                                               \
    X(CostCalculationFrom, 440, "Calculation from ")                                                         \
    X(CostCrossoverIncomplete, 442,                                                                          \
      "Cost calculation incomplete. Execute the \"Realizer\" function and store the result into: ")          \
    X(CostCrossoverNotFound, 443, "Cost calculation: Crossover file not found: ")                            \
    X(CostCrossoverTotal, 444, "X-Over total")                                                               \
    X(CostEnclosureNotFound, 445, "Cost calculation: Enclosure file not found! ")                            \
    X(CostEnclosureTotal, 446, "Enclosure total")                                                            \
    X(CostDriver, 447, "Driver: ")                                                                           \
    X(CostDone, 450, "Cost calculation done.")                                                               \
    X(CostCrossover, 515, "X-Over")

namespace texts {
// Each entry keeps its own id, so equal wordings stay separate entries. For example, CostPieces
// here and CostPiecesHeader among the window texts both read "pcs." but have different ids.
CORVANA_PROJECT_TEXTS(CORVANA_DEFINE_TEXT)
} // namespace texts
