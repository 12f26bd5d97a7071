/*
 * Keeps the schematic editor's user texts in one X-macro list, each row giving a name, a numeric
 * id and a default English wording, so the same list can be expanded by whatever macro is passed
 * in as X. Namespace texts expands it once with CORVANA_DEFINE_TEXT and then adds TextDef
 * constants by hand for wordings that reuse an id with other text. Ids run from 1101 to 1246 with
 * gaps, and a row's id is not tied to its position in the list.
 */
#pragma once

#include "shell/text_catalog.h"

// Texts of the schematic editor: placing, the popup operations, the design-figures dialogs,
// files, the project link and printing.
#define CORVANA_CROSSOVER_EDITOR_TEXTS(X)                                                                    \
    X(PrintSchematicOption, 1101, "Schematic")                                                               \
    X(TakeOverNote, 1116, "Take over component name as note?")                                               \
    X(NoteCurrent, 1117, "Current: ")                                                                        \
    X(NoteNew, 1118, "New    : ")                                                                            \
    X(SameObject, 1119, "Same object can not placed. Select another part from the component list above.")   \
    X(ReplaceComponent, 1120, "Replace component")                                                           \
    X(ReplaceWith, 1121, "with")                                                                             \
    X(RemoveComponent, 1122, "Remove component")                                                             \
    X(ProjectSchematicsPrinted, 1123, " Project x-over data transmitted to the printer.")                   \
    X(PrintPartsListOption, 1126, "Part List /BOM")                                                          \
    X(PrintCaption, 1127, "Print X-Over")                                                                    \
    X(NoPartsMarked, 1128, "No parts selected to remove.")                                                   \
    X(NotSavedQuestion, 1129, "X-Over file not saved! Do you want to save it? ")                             \
    X(AlreadyInProject, 1137, "File already in project: ")                                                   \
    X(XOverTransferQuestion, 1138, "Transfer audio crossover to project: ")                                       \
    X(TransferChannel, 1139, " Channel: ")                                                                   \
    X(FileNotExist, 1140, "File not exist: ")                                                                \
    X(FilterTypePrompt, 1147, "X-Over type")                                                                 \
    X(FilterTypeCaption, 1148, "Input 1,2 or 4")                                                             \
    X(FilterTypeWrong, 1149, "X-Over typ wrong. Allowed:1,2,4")                                              \
    X(LowCutOff, 1150, "Low cut-off")                                                                        \
    X(FrequencyPrompt, 1151, "Frequency in Hz")                                                              \
    X(ImpedanceAtFrequency, 1152, "Impedancy at frequency (Hz): ")                                           \
    X(HighCutOff, 1153, "high cut-off")                                                                      \
    X(CutOff, 1154, "cut-off")                                                                               \
    X(Attenuation, 1155, "Attentuation in dB")                                                               \
    X(InputDb, 1156, "Input dB")                                                                             \
    X(InputError, 1157, "Input error.")                                                                      \
    X(QuestionSaveError, 1160, "Issue saving crossover file ")                                               \
    X(SchematicInfo, 1161, "Crossover schematic")                                                            \
    X(SchematicModule, 1162, "Module \"Crossover calculation\"")                                             \
    X(UnknownDriver, 1163, "unknown")                                                                        \
    X(ProjectSchematicInfo, 1164, "Schematic: ")                                                             \
    X(NoCrossoverData, 1165, "X-Over does not contains crossover data!")                                     \
    X(PrintingCrossover, 1166, "Print crossover...")                                                         \
    X(DriverNamePrompt, 1214, "Driver name")                                                                 \
    X(SaveError, 1216, "Error saving crossover file ")                                                       \
    X(FamilyCaption, 1244, "X-Over function")                                                                \
    X(FamilyPrompt, 1245,                                                                                    \
      "Function: 0:Butterworth, 1:Bessel, 2..4:Tschebyscheff (0.1dB/0.5dB/1db) , 5:LR (only 2 or 4 way)")   \
    X(SaveFirst, 1246, "Save first the filter in a file. Press afterwards the button again")

namespace texts {
// The list is expanded just here, so each row above becomes one member of namespace texts under
// its own name; a new text needs only a new row in the list, with its name, id and wording.
CORVANA_CROSSOVER_EDITOR_TEXTS(CORVANA_DEFINE_TEXT)

// The "Note driver" chain words several of the same ids differently; the catalogue keeps the
// wording of "Schematic note" above.
inline constexpr TextDef NoteDriverTypeWrong{1149, "Crossover typ wrong. Allowed:1,2,4"};
// Same id 1157 as the catalogue's InputError, but this wording has no trailing full stop, so the
// id alone does not tell which wording a dialog shows.
inline constexpr TextDef NoteDriverInputError{1157, "Input error"};
// Shares id 1156 with InputDb while reading only "Input", so the prompt loses its unit.
inline constexpr TextDef NoteDriverInput{1156, "Input"};
// Id 1168 has no row in the list above, so this constant is the only place that id appears in
// these texts.
inline constexpr TextDef NoteDriverNumber{1168, "Number"};
inline constexpr TextDef NoteDriverCutOff{1154, "cut-off frequency"};
inline constexpr TextDef NoteDriverLowCutOff{1150, "low cut-off frequency in Hz"};
inline constexpr TextDef NoteDriverHighCutOff{1153, "high cut-off frequncy in Hz"};
// Id 1152 is used by this and the next four constants, besides ImpedanceAtFrequency in the list;
// each is a separate value, so rewording one leaves the others unchanged.
inline constexpr TextDef NoteDriverImpedanceCutOff{1152, "Impedancy at cut-off frequency Hz "};
inline constexpr TextDef NoteDriverImpedanceAt{1152, "Impedancy Z at frequency Hz"};
// Differs from NoteDriverImpedanceAt by its spelling and a trailing space, which keeps a gap
// before whatever text follows it.
inline constexpr TextDef NoteDriverImpedanceHigh{1152, "Impedance Z at frequency Hz "};
// These two give the "Schematic note" chain its own low and high impedance prompts, still under id
// 1152 and with a trailing space before the number that follows.
inline constexpr TextDef SchematicImpedanceLow{1152, "Impedance at frequency (Hz): "};
inline constexpr TextDef SchematicImpedanceHigh{1152, "Impedanz at frequency (Hz): "};
// Reuses FrequencyPrompt's id 1151 with its own wording.
inline constexpr TextDef SchematicHighFrequency{1151, "Frequncy in Hz"};
// A shorter module title under the same id 1162 as SchematicModule.
inline constexpr TextDef ProjectSchematicModule{1162, "Module X-Over"};
} // namespace texts
