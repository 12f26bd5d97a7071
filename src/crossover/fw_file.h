#pragma once

#include <QString>

class FWDocument;
class UserDialogs;

// Crossover files: INI text in Windows-1252 with CR LF line ends, sections Simu (driver model),
// Main (design figures) and one section per non-empty cell named "column,row". Numbers with a
// fraction are written in the user's locale and read with either decimal mark.
inline constexpr int crossoverFileBuild = 200500; // files below 200500 are refused
inline constexpr const char* crossoverFileExtension = "fwd";
inline constexpr const char* crossoverTemplateExtension = "fwv";
inline constexpr const char* crossoverFileFilter = "Audio Filter (*.fwd)";

// Writes the whole document, atomically: on any failure the previous file stays as it was.
// Reports "Can not delete crossover file!" + file name when the old file cannot be replaced and
// "Fehler beim Schreiben der FW-Datei!" + line break + file name for any other failure (errors,
// button OK). Returns true when the file was written.
bool writeCrossoverFile(const QString& fileName, const FWDocument& document, UserDialogs& dialogs);

enum class FWReadResult {
    Read,
    ReadWithCellIssues, // some cells could not be read; each was reported and left empty
    Refused,            // not a crossover file (or missing); the document is unchanged
};

// Replaces the document from a crossover file or template. A file whose Build is below 200500,
// or that is missing or unreadable, is refused with "Invalid crossover file format. File can not
// be opened!" (error, button Abort). Driver-model texts replace the document's only where the
// file holds a non-empty value; empty impedance-table cells are then filled with their defaults.
// A cell whose integers lie outside 0..255 or whose values cannot be read is reported with
// "FW-Edit: Crossover file issue at position " + column + "/" + row (error, button Abort); it and
// the rest of its row stay empty, the other rows are read. The number masks are rebuilt.
FWReadResult readCrossoverFile(const QString& fileName, FWDocument& document, UserDialogs& dialogs);
