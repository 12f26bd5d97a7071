#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// Numbers typed by the user or read from files. Parsing tries the user's locale (QLocale()),
// then German conventions (decimal comma), then US conventions (decimal point); group
// separators are never accepted, so "1,500" is one and a half, not fifteen hundred.
std::optional<double> parseNumberText(const QString& text);

// Fixed-point text of value in the given locale with `decimals` decimals after rounding to
// `precision` significant digits, halves away from zero, no group separators. A value with more
// integer digits than `precision` is written in scientific form, e.g. "1.2345679E+08".
QString formatFixed(double value, int precision, int decimals, const QLocale& locale = QLocale());

// The shortest text that reads back as the same single float, in the given locale ("0,8").
QString formatShortest(float value, const QLocale& locale = QLocale());

// The value of text re-formatted in the user's locale, fixed-point, 8 significant digits and
// `decimals` decimals; "ERROR" when no convention parses it.
QString NormalizeNumberText(const QString& text, int decimals);

// Reads a text produced by NormalizeNumberText (or typed in the user's locale) as a number;
// nullopt for "ERROR" and anything else that is not a number in the user's locale.
std::optional<double> readLocaleNumber(const QString& text);

// NormalizeNumberText followed by readLocaleNumber: the value rounded to `decimals`.
std::optional<double> readNumber(const QString& text, int decimals);

// Number of digits after the decimal mark of a typed number ("0,707" gives 3).
int decimalsOf(const QString& text);
