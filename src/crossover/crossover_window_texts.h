/*
 * Lists the crossover editor's and assistant's caption texts as name, id and English default for
 * CORVANA_DEFINE_TEXT.
 */
#pragma once

#include "shell/text_catalog.h"

// Captions of the crossover editor's menus, actions and simulation panel, and of the crossover
// assistant's pages, so the German interface shows them in German.
#define CORVANA_CROSSOVER_WINDOW_TEXTS(X)                                  \
    X(XoMenuFile, 5600, "&File")                                          \
    X(XoMenuEdit, 5601, "&Edit")                                          \
    X(XoMenuParts, 5602, "&Parts")                                        \
    X(XoMenuDesign, 5603, "&Design")                                      \
    X(XoMenuRealizer, 5604, "&Realizer")                                  \
    X(XoMenuRecent, 5605, "Recent files")                                 \
    X(XoMenuKind, 5606, "Change article type to")                         \
    X(XoNew, 5607, "&New")                                                \
    X(XoOpen, 5608, "&Open...")                                           \
    X(XoSave, 5609, "&Save")                                              \
    X(XoSaveAs, 5610, "Save &as...")                                      \
    X(XoToProject, 5611, "to Project")                                    \
    X(XoPrint, 5612, "&Print...")                                         \
    X(XoCut, 5613, "Cut")                                                 \
    X(XoPaste, 5614, "Paste")                                             \
    X(XoRotate, 5615, "Rotate")                                           \
    X(XoChangeValue, 5616, "Change value (incl. DB parts)")               \
    X(XoClear, 5617, "Clear")                                             \
    X(XoPhase, 5618, "Change driver phase")                               \
    X(XoSchematicNote, 5619, "Schematic note...")                         \
    X(XoNoteDriver, 5620, "Note driver...")                               \
    X(XoColour, 5621, "Color...")                                         \
    X(XoSum, 5622, "Sum")                                                 \
    X(XoDefaultSize, 5623, "Default size")                                \
    X(XoWizard, 5624, "Wizard")                                           \
    X(XoCost, 5625, "Cost")                                               \
    X(XoSaveWithRealizer, 5626, "Save with Realizer")                     \
    X(XoDriver, 5627, "Driver")                                           \
    X(XoMeasurement, 5628, "Measurement")                                 \
    X(XoFromDb, 5629, "from DB")                                          \
    X(XoChannel, 5630, "Channel")                                         \
    X(XoInductorFerrite, 5631, "Inductor ferrite")                        \
    X(XoInductorAir, 5632, "Inductor air")                                \
    X(XoCapacitor, 5633, "Capacitor ")                                    \
    X(XoCapacitorElectrolytic, 5634, "Capacitor electrolytic")            \
    X(XoUndo, 5635, "Undo")                                               \
    X(XoRedo, 5636, "Redo")                                               \
    X(AsOptions, 5650, "4. Options")                                      \
    X(AsType, 5651, "Type")                                               \
    X(AsSlope, 5652, "Slope")                                             \
    X(AsFunction, 5653, "Function")                                       \
    X(AsSchematic, 5654, "Schematic")                                     \
    X(AsCancel, 5655, "Cancel")                                           \
    X(AsFreeAir, 5656, "use free air parameter ")                         \
    X(AsReadDriver, 5657, "Read driver values")                           \
    X(AsEnable, 5658, "enable")                                           \
    X(AsLevelDivider, 5659, "Level divider (dB)")                         \
    X(AsPolarity, 5660, "Polarity")                                       \
    X(AsChannel, 5661, "xy Channel")                                      \
    X(AsSeriesResistance, 5662, "Series Inductance R  (mOhm)")

namespace texts {
// Expands every entry into its text constant in namespace texts, so a caption is used as
// texts::XoOpen and so on.
CORVANA_CROSSOVER_WINDOW_TEXTS(CORVANA_DEFINE_TEXT)
}
