/*
 * Lists the questions, messages and print captions of the project window as an X-macro of name, id
 * and English text, and expands them into namespace texts. The ids are spread between 312 and 519
 * with gaps. PrintProjectOverview serves printProjectOverview twice: as the legend's page name and
 * as the page's second heading line.
 */
#pragma once

#include "shell/text_catalog.h"

// Texts of the project window: the ways, files, cost table edits, the summed response and the
// project print.
#define CORVANA_PROJECT_WINDOW_TEXTS(X)                                                                      \
    X(RemoveMeasurementQuestion, 312, "Do you want to remove the measurement file?")                        \
    X(DeleteQuestion, 404, "Delete")                                                                         \
    X(DisplayEqQuestion, 419, "Display the EQ data?")                                                        \
    X(ProjectNotSaved, 420, "Project file not saved! Do you want to save the file now? ")                   \
    X(PrintPartListQuestion, 422, "Print part list?")                                                        \
    X(PrintingFinished, 423, "Printing finished. Press \"Ok\"")                                              \
    X(RemoveEqLeftQuestion, 424, "Do you want to remove the EQ file LEFT/Mono?")                             \
    X(RemoveEqRightQuestion, 425, "Do you want to remove the EQ file RIGHT?")                                \
    X(RemoveCostRowQuestion, 426, "Removes the last tabel row.")                                             \
    X(DisplayMeasurementQuestion, 427, "Display the measurement with ")                                      \
    X(AddMeasurementQuestion, 428, "Do you want to add the measuring file into the project?")                \
    X(AssignMeasurementCaption, 429, "Assign an audio measurement file to the project (e.g. from Akustra)") \
    X(PrintProjectOverview, 431, "Project overview")                                                         \
    X(PrintProjectCrossover, 432, "Crossover")                                                               \
    X(PrintProjectEnclosure, 433, "Enclosure")                                                               \
    X(PrintProjectHeading, 434, "Print project")                                                             \
    X(RadiatorVolume, 448, "Radiator")                                                                       \
    X(ProjectFolderMissing, 486, "Project directory not exists!")                                            \
    X(StartCostFirst, 487, "Start first the cost calculation!")                                              \
    X(NoFurtherInput, 488, "No further input allowed.")                                                      \
    X(SelectDriverFirst, 491, "Select first a driver!")                                                      \
    X(CrossoverFileMissing, 492, "Crossover file not exists: ")                                              \
    X(NoCrossoverInProject, 517, "No X-Over found in project")                                               \
    X(CostPiecesHeader, 518, "pcs.")                                                                         \
    X(AddDriverFirst, 519, "Add first driver to project")

namespace texts {
// DeleteQuestion's id 404 also appears, together with the text "Delete", in a direct GetText call
// on the cloud files page. A change to the entry here is therefore not carried over to that call.
CORVANA_PROJECT_WINDOW_TEXTS(CORVANA_DEFINE_TEXT)
// The question of the equalizer's "New" asks twice under one id.
inline constexpr TextDef TakeOverEqQuestion{419, "Do you want to takeover the EQ file into the project?"};
} // namespace texts
