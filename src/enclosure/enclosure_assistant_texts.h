#pragma once

// The enclosure assistant's messages. The assistant has always spoken English only: its messages
// carry no text id, so a German language file cannot translate them and they are shown as written.
namespace assistant_texts {
inline constexpr const char* SpeakerCount = " Speaker";
inline constexpr const char* Litres = " Ltr.";
inline constexpr const char* VolumeNotSufficient = "Volume not sufficient!";
inline constexpr const char* MissingProjectData = "Missing project data!";
inline constexpr const char* MissingProjectDataAbort =
    "Missing Project data or volume from project faulty!\r\nWizard abort.";
inline constexpr const char* VolumeSufficient = "Volume sufficient.";
inline constexpr const char* DiameterFaulty = "Diameterer for speaker <%1> faulty!";
inline constexpr const char* DiameterAllFaulty = "Diameter for ALL speaker faulty!";
inline constexpr const char* TypeMissing = "Speaker type missing for speaker <%1>!\r\nWizard abort.";
inline constexpr const char* DiameterMissing = "Diameter missing for speaker <%1>!\r\nWizard abort.";
// Prefixes of a driver dimension that cannot be converted, A to E; the field's text follows.
inline constexpr const char* DimensionFaulty[5] = {
    "Speaker inner dimension(A) faulty => ", "Speaker outer dimension (B) faulty => ",
    "Speaker depth (C) faulty => ",          "Speaker paramater (D) faulty => ",
    "Speaker paramater (E) faulty => ",
};
inline constexpr const char* AdjustQuestion = "Adjust enclosure %1? New <%2> depth";
inline constexpr const char* WordDepth = "depth";
inline constexpr const char* WordWidth = "width";
inline constexpr const char* PlacerFinished = "Auto placer finished.\r\nNext with step 3.";
inline constexpr const char* DimensionError =
    "Speaker database error: Speaker dimension \"Width\", \"Height\" or "
    "\"Depth\". Check the database values!";
} // namespace assistant_texts
