#pragma once

#include <QString>

// Small text helpers shared by every module.

// For name comparisons in database searches: "Ä"/"ä" → "AE", "Ö"/"ö" → "OE", "Ü"/"ü" → "UE",
// "ß" → "SS", a..z upper case, every other character unchanged; at most 255 characters of the
// input are processed.
QString FoldUmlautsUpper(const QString& text);

// A path longer than `width` becomes its first (width - length of the last component - 3)
// characters, "..." and the last component from its separator on; a path that fits is
// returned as is; when even that does not work out, the first `width` characters.
QString ShortenPathForDisplay(const QString& path, int width);

// Cut to `width` characters or padded with blanks to `width`.
QString fixedWidthField(const QString& text, int width);

// Line breaks (CR LF, CR or LF) become blanks: a value of a line-based file, or a message that
// must stay on one line.
QString singleLineText(QString text);

// Every "," and "." becomes `mark`.
QString replaceDecimalMarks(QString text, QChar mark);
