/*
 * Lists the texts of the enclosure editor's document operations as an X-macro of name, numeric id
 * and English wording, and expands that list inside namespace texts. Ids that another list already
 * catalogues, or that need a second wording here, are written by hand as TextDef constants after
 * the expansion instead of as list entries.
 */
#pragma once

#include "shell/text_catalog.h"

// Texts of the enclosure editor's document operations: volume, driver placement, bill of material,
// cost and save.
#define CORVANA_ENCLOSURE_EDITOR_TEXTS(X)                                                                    \
    X(BomWidth, 1403, "Width")                                                                               \
    X(BomHeight, 1404, "Height")                                                                             \
    X(BomThick, 1406, "Thick(cm)")                                                                           \
    X(BomVolumeLimiter, 1418, "Vol. limiter")                                                                \
    X(CheckEnclosureDimension, 1455, "Check enclosure dimension!")                                           \
    X(DriverInnerFaulty, 1458, "Driver inner dimension(A) faulty => ")                                       \
    X(DriverOuterFaulty, 1459, "Driver outer dimension (B) faulty => ")                                      \
    X(DriverDepthWrong, 1460, "Driver depth (C) wrong => ")                                                  \
    X(DriverDimensionDWrong, 1461, "Driver dimension (D) wrong => ")                                         \
    X(DriverParameterEWrong, 1462, "Driver paramater (E) wrong => ")                                         \
    X(IncreaseEnclosureWidth, 1463, "Increase the enclosure width! Driver size to big")                      \
    X(VolumeInLitres, 1482, "Volume in ltr. ")                                                               \
    X(ChangeTheVolume, 1483, "Change the volume?")                                                           \
    X(NoVolumeLimiterSelected, 1484, "No \"vol. limiter\" selected.")                                        \
    X(VolumeChangeCaption, 1485,                                                                             \
      "Volume change about the change of the enclosure dimension. Change (W)idth, (D)epth or (H)eight")      \
    X(PressWDH, 1486, "Press W, D or H ")                                                                    \
    X(WrongInput, 1487, "Wrong input!")                                                                      \
    X(BomFrontRear, 1488, "front/rear (sawed on mitre)")                                                     \
    X(BomLeftRight, 1489, "left/right (sawed on mitre)")                                                     \
    X(BomTopBottom, 1490, "top/bottom (sawed on mitre)")                                                     \
    X(BomMidLeftRight, 1491, "Mid: left/right")                                                              \
    X(BomMidTopBottom, 1492, "Mid: top/bottom")                                                              \
    X(BomMidRear, 1493, "Mid: rear")                                                                         \
    X(MaterialWithoutPrice, 1498, "Article database issue: Enclosure material without a price!")             \
    X(EnclosureCost, 1499, "Enclosure cost: ")                                                               \
    X(OpenProjectOrSelectDriver, 1500, "Open first a project or select a driver from project driver list")

namespace texts {
// Each list entry becomes one texts:: TextDef named by its first argument, such as texts::BomWidth
// with id 1403. The ids are not contiguous, and only the number takes part in the GetText lookup.
CORVANA_ENCLOSURE_EDITOR_TEXTS(CORVANA_DEFINE_TEXT)
// 1456 is catalogued with the calculator's wording; placing a driver shows this one (GetText gives
// the same German line for both).
inline constexpr TextDef SelectDriverInDatabase{1456, "Select first a driver in driver database"};
// Shared with the crossover's parts list and pricing, where they are catalogued: kept out of this
// list so that the catalogue holds each id once.
inline constexpr TextDef CostIssue{1159, "<Issue>"};
// Written by hand like CostIssue, so ids 1169 and 1170 appear only in the crossover's list. Used
// here with the same wording as there.
inline constexpr TextDef BomQty{1169, "Qty"};
inline constexpr TextDef BomNote{1170, "Note"};
} // namespace texts
