/*
 * Lists the enclosure editor window's texts as an X-macro of name, numeric id and English wording,
 * and expands the list inside namespace texts. The 14xx and 15xx entries are the dialog prompts,
 * input labels and messages. The Ge-prefixed entries from 5900 upward, plus 6220 and 6221, are the
 * menu and button captions. One id, 1430, gets a second hand-written wording after the expansion
 * rather than a second list entry.
 */
#pragma once

#include "shell/text_catalog.h"

// Texts of the enclosure editor window: the object and position dialogs, the material, the
// counter and the commands' messages, and the captions of its menus and buttons.
#define CORVANA_ENCLOSURE_EDITOR_WINDOW_TEXTS(X)                                                             \
    X(SelectChassisThenDriver, 1426, "Select first in driver database a chassis and press than \"Driver\"")   \
    X(NoWoodTypes, 1430, "Article database empty / no WOOD types!")                                          \
    X(DiameterInput, 1432, "Diameter Ø")                                                                     \
    X(InputInCm, 1433, "Input in cm")                                                                        \
    X(DriverEnclosureCutout, 1434, "Driver enclosure cutout Ø")                                              \
    X(DriverFrontWidth, 1435, "Driver front width")                                                          \
    X(DriverFrontHeight, 1436, "Driver front height")                                                        \
    X(GeDriverDepth, 1437, "Driver depth")                                                                     \
    X(DriverCutoutWidth, 1438, "Driver enclosure cutout Width")                                              \
    X(DriverCutoutHeight, 1439, "Driver cutout Height")                                                      \
    X(DriverCutoutDiameter, 1440, "Driver cutout Ø")                                                         \
    X(DriverFrontDiameter, 1441, "Driver front diameter Ø")                                                  \
    X(ReplaceEnclosureMaterial, 1442, "Replace enclosure material")                                          \
    X(MidrangeWidth, 1444, "MID-range speaker width or speaker outer-diameter Ø")                            \
    X(VolumeCaption, 1445, "Volume")                                                                         \
    X(ReplaceEnclosureMaterialType, 1446, "Replace enclosure material type")                                 \
    X(PortMountingDiameter, 1447, "Assembling diameter Ø in cm (enclosure)")                                 \
    X(PortFrontDiameter, 1448, "Front diameter Ø in cm")                                                     \
    X(PortLength, 1449, "Length in cm")                                                                      \
    X(AbortInput, 1450, "Abort")                                                                             \
    X(NewDefaultDimensions, 1451, "New default dimension values stored.")                                    \
    X(QuantityLabel, 1452, "Quantity: ")                                                                     \
    X(NoEnclosureArticles, 1453, "Article database without \"enclosure\" parts (type \"W\")!")               \
    X(NoArticle, 1454, "No article!")                                                                        \
    X(NoProjectDriver, 1468, "No driver selected or project empty")                                          \
    X(ObjectsLabel, 1470, "Objects: ")                                                                       \
    X(LimiterHeight, 1479, "Height in cm")                                                                   \
    X(PositionFromTop, 1480, "y-Position from the top")                                                      \
    X(PositionInCm, 1481, "Position in cm")                                                                  \
    X(DimensionOutside, 1496, "Dimension outside permissible values. Check dimension height or width.")      \
    X(WoodTypeReplaced, 1503,                                                                                \
      "Wood type of the housing replaced. Tip: Change the wood type of other parts via the popup menu / "     \
      "properties.")                                                                                         \
    X(SelectOtherWoodFirst, 1505,                                                                            \
      "To change the wood type select first another wood type under \"enclosure material\"")                 \
    X(SaveEnclosureFirst, 1507, "Save first the enclosure in a file. Press afterwards the button again")     \
    X(GeMenuFile, 5900, "&File")                                                                             \
    X(GeMenuEdit, 5901, "&Edit")                                                                             \
    X(GeMenuView, 5902, "&View")                                                                             \
    X(GeMenuObjects, 5903, "&Objects")                                                                       \
    X(GeRecentFiles, 5904, "Recent files")                                                                   \
    X(GeNew, 5905, "&New")                                                                                   \
    X(GeOpen, 5906, "&Open...")                                                                              \
    X(GeSave, 5907, "&Save")                                                                                 \
    X(GeSaveAs, 5908, "Save &as...")                                                                         \
    X(GePrint, 5909, "&Print...")                                                                            \
    X(GeExportBom, 5910, "Export BOM (CSV)...")                                                              \
    X(GeToProject, 5911, "to Project")                                                                       \
    X(GeCost, 5912, "Cost")                                                                                  \
    X(GeUndo, 5913, "Undo")                                                                                  \
    X(GeRedo, 5914, "Redo")                                                                                  \
    X(GeVolume, 5915, "Volume size (change)")                                                                \
    X(GeDelete, 5916, "Delete")                                                                              \
    X(GeProperties, 5917, "Properties")                                                                      \
    X(GePosition, 5918, "Position x/y")                                                                      \
    X(GeAddCutout, 5919, "Add cutout")                                                                       \
    X(GeAddDriver, 5920, "Add driver")                                                                       \
    X(GeAddOthers, 5921, "Add others")                                                                       \
    X(GeRound, 5922, "Round")                                                                                \
    X(GeSquare, 5923, "Square")                                                                              \
    X(GeMidrangeSub, 5924, "Midrange sub enclosure")                                                         \
    X(GePortRound, 5925, "Bassreflex port round")                                                            \
    X(GeCenterAdjustment, 5926, "Center adjustment")                                                         \
    X(GeBackground, 5927, "Background color")                                                                \
    X(GeAddProjectDriver, 5928, "Add project driver")                                                        \
    X(GeMaterial, 5929, "Enclosure material")                                                                \
    X(GeSet, 5930, "Set")                                                                                    \
    X(GeHeight, 5931, "Height")                                                                              \
    X(GeWidth, 5932, "Width")                                                                                \
    X(GeDepth, 5933, "Depth")                                                                                \
    X(GeThickness, 5934, "Panel (cm)")                                                                       \
    X(GePricePerSqm, 5935, "Price(qm):")                                                                     \
    X(GeGrossVolume, 5936, "Gross volume (l): ")                                                             \
    X(GeDriverRound, 5937, "Driver round")                                                                   \
    X(GeTweeterSquare2, 5938, "Tweeter square-sqaure")                                                       \
    X(GeTweeterRound, 6220, "Tweeter round")                                                                 \
    X(GeTweeterSquare, 6221, "Tweeter square")

namespace texts {
// Expands the window list into one texts:: TextDef per entry, named by the entry's first argument,
// such as texts::GeMenuFile with id 5900.
CORVANA_ENCLOSURE_EDITOR_WINDOW_TEXTS(CORVANA_DEFINE_TEXT)
// 1430 has a second wording where a panel material's thickness cannot be read; GetText gives the
// same German line for both.
inline constexpr TextDef MaterialThicknessError{
    // Kept outside the X-macro list because a second entry with 1430 would put that id in the
    // catalogue twice. Only the English wording differs from NoWoodTypes.
    1430, "Error enclosure material thickness. Check the article database values."};
} // namespace texts
