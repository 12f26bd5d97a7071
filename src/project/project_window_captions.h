/*
 * Defines the captions of the project window as an X-macro list of name, id and English text,
 * expanded into namespace texts at the end. The ids run without gaps from 5700 to 5733. The & in
 * the menu captions marks the letter that Qt underlines as the keyboard shortcut.
 */
#pragma once

#include "shell/text_catalog.h"

// Captions of the project window's pages, actions, menus and buttons.
#define CORVANA_PROJECT_WINDOW_CAPTIONS(X) \
    X(PwCost, 5700, "Cost") \
    X(PwFiles, 5701, "Files") \
    X(PwNotes, 5702, "Notes") \
    X(PwOpen, 5703, "Open") \
    X(PwSave, 5704, "Save") \
    X(PwSaveAs, 5705, "Save as...") \
    X(PwNew, 5706, "New") \
    X(PwPrint, 5707, "Print") \
    X(PwReview, 5708, "Review") \
    X(PwRearrange, 5709, "Rearrange") \
    X(PwFreqResponse, 5710, "Freq. response") \
    X(PwUpdate, 5711, "Update") \
    X(PwMenuFile, 5712, "&File") \
    X(PwRecent, 5713, "Recent projects") \
    X(PwMenuEdit, 5714, "&Edit") \
    X(PwBox, 5715, "Loudspeaker box enclosure") \
    X(PwClear, 5716, "Clear") \
    X(PwRemoveDriver, 5717, "Remove: Driver ") \
    X(PwRemoveEnclosure, 5718, "Remove: Enclosure / Volume") \
    X(PwRemoveCrossover, 5719, "Remove: Audio crossover") \
    X(PwInsert, 5720, "Insert") \
    X(PwRemove, 5721, "Remove") \
    X(PwTotal, 5722, "Total for a single loudspeaker box ") \
    X(PwUpdateHint, 5723, "Update: Save first enclosure and crossover file.") \
    X(PwMeasuring, 5724, "Measuring") \
    X(PwEqLeft, 5725, "EQ setting: Left/Mono") \
    X(PwEqRight, 5726, "EQ setting: Right") \
    X(PwFolder, 5727, "Project folder") \
    X(PwView, 5728, "View") \
    X(PwDriver, 5729, "driver") \
    X(PwXover, 5730, "x-over") \
    X(PwVolume, 5731, "volume") \
    X(PwUndo, 5732, "Undo") \
    X(PwRedo, 5733, "Redo")

namespace texts {
// Each X entry becomes texts::Name through CORVANA_DEFINE_TEXT, in the same way as the other text
// lists.
CORVANA_PROJECT_WINDOW_CAPTIONS(CORVANA_DEFINE_TEXT)
}
