#pragma once

#include "shell/text_catalog.h"

// Texts of the enclosure calculator window: its print and the captions of its fields, pages and
// buttons (the captions carry their id so the German interface replaces them).
#define CORVANA_ENCLOSURE_WINDOW_TEXTS(X)                                                                    \
    X(PrintEnclosureCaption, 1701, "Print enclosure")                                                        \
    X(PrintEnclosurePrinterError, 1702, "Printer error")                                                     \
    X(CalcCoilLin, 5000, "Coil Lin (\u00b1mm)")                                                              \
    X(CalcPower, 5001, "Power (W)")                                                                          \
    X(CalcMaxSpl, 5002, "max SPL (dB)")                                                                      \
    X(CalcReloadTs, 5003, "Reload T-S")                                                                      \
    X(CalcTwoParallel, 5004, "2 driver parallel")                                                            \
    X(CalcQtsAdjustment, 5005, "Qts adjustment")                                                             \
    X(CalcActive, 5006, "Active")                                                                            \
    X(CalcNote, 5007, "Note")                                                                                \
    X(CalcPageSealed, 5008, "Sealed")                                                                        \
    X(CalcPageVented, 5009, "Vented")                                                                        \
    X(CalcPageRadiator, 5010, "Radiator")                                                                    \
    X(CalcBasedOn, 5011, "Calculation based on")                                                             \
    X(CalcQTotalChoice, 5012, "Q total ")                                                                    \
    X(CalcQTotal, 5013, "Q total")                                                                           \
    X(CalcDamping, 5014, "Damping")                                                                          \
    X(CalcDampingPercent, 5015, "Damping (%)")                                                               \
    X(CalcVolumeWithDamping, 5016, "Volume with damping (l)")                                                \
    X(CalcNetVolume, 5017, "Vn, net volume (l)")                                                             \
    X(CalcPort, 5018, "Port")                                                                                \
    X(CalcRound, 5019, "Round")                                                                              \
    X(CalcSquare, 5020, "Square")                                                                            \
    X(CalcArea, 5021, "Area")                                                                                \
    X(CalcDiameter, 5022, "Diameter (cm)")                                                                   \
    X(CalcWidth, 5023, "Width (cm)")                                                                         \
    X(CalcHeight, 5024, "Height (cm)")                                                                       \
    X(CalcPortArea, 5025, "Port area (cm\u00b2)")                                                            \
    X(CalcInputVolume, 5026, "Input volume")                                                                 \
    X(CalcVolume, 5027, "Volume (l)")                                                                        \
    X(CalcPortLength, 5028, "Port length")                                                                   \
    X(CalcRipple, 5029, "Ripple")                                                                            \
    X(CalcPortResonance, 5030, "Simulation with port resonance")                                             \
    X(CalcPlannedVolume, 5031, "Planned volume (l)")                                                         \
    X(CalcVolumeStep, 5032, "Result for Vol \u00b1 Ltr")                                                     \
    X(CalcFromDriverDb, 5033, "From driver DB")                                                              \
    X(CalcFromProject, 5034, "From project")                                                                 \
    X(CalcDriverWidth, 5035, "Driver width (mm)")                                                            \
    X(CalcPanelThickness, 5036, "Panel thickness (mm)")                                                      \
    X(CalcOuterWidth, 5037, "Enclosure width, outside (cm)")                                                 \
    X(CalcVortexFactor, 5038, "Vortex factor (m)")                                                           \
    X(CalcLineResonance, 5039, "Line resonance fs (Hz)")                                                     \
    X(CalcDefault, 5040, "Default")                                                                          \
    X(CalcMinimumDepth, 5041, "Minimum enclosure depth")                                                     \
    X(CalcLineLength, 5042, "Line length")                                                                   \
    X(CalcCalculate, 5043, "Calculate")                                                                      \
    X(CalcView, 5044, "View")                                                                                \
    X(CalcChannel, 5045, "Channel")                                                                          \
    X(CalcToProject, 5046, "to Project")                                                                     \
    X(CalcPrint, 5047, "Print")                                                                              \
    X(CalcImportXy, 5048, "Import from xy channel")                                                          \
    X(CalcResults, 5049, "Results")                                                                          \
    X(CalcUndo, 5050, "Undo")                                                                                \
    X(CalcRedo, 5051, "Redo")                                                                                \
    X(CalcRadiatorName, 5052, "Radiator:")                                                                   \
    X(CalcWidthButton, 5053, "Calculate width")                                                              \
    X(CalcNoDatabase, 5054, "The driver database is not open.")                                              \
    X(CalcTransmissionLine, 5055, "Transmission-Line")                                                       \
    X(CalcMeasurementImportFailed, 5056, "Can not read the measurement of the measurement program's channel ")

namespace texts {
// Expands every entry with CORVANA_DEFINE_TEXT inside namespace texts, giving names such as
// texts::CalcRound that code passes to GetText.
CORVANA_ENCLOSURE_WINDOW_TEXTS(CORVANA_DEFINE_TEXT)
} // namespace texts
