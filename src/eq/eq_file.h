#pragma once

#include "eq/eq_setup.h"
#include "shell/atomic_file.h"

#include <QLocale>
#include <QString>

// The equalizer file (.eqs): the 380 bytes of TEQSetup.

// Reads up to 380 bytes of an existing file over the record, without any check, so a short
// file changes only the bytes it holds. False (record untouched) when the file does not exist
// or cannot be opened.
bool readEqFile(const QString& path, TEQSetup& setup);
// Writes the 380 bytes through a temporary file, so a failed write leaves the old file intact.
AtomicWriteResult writeEqFile(const QString& path, const TEQSetup& setup);

// Line k (1..9) of the band list: "3<On > fo=00250Hz Q =02.5 Vu=-4.5dB", decimals in the
// locale's decimal mark; a free band shows only the "EQ free" text.
QString bandListLine(int number, const TEQBand& band, const QLocale& locale = QLocale());
