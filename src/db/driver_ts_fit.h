#pragma once

#include "db/ts_fit.h"

#include <QString>

#include <optional>

class DriverDatabase;
class UserDialogs;

// Reads an impedance file (ZMA: frequency, ohm, phase; the phase column may be missing) and fits
// it. A file that cannot be read or fitted is reported with the error box naming the file, and
// gives nothing.
std::optional<ThieleSmallFit> fitImpedanceFile(const QString& path, UserDialogs& dialogs);

// "T/S from impedance file...": asks for an impedance file and fits it; then asks for the added
// mass of a second measurement (empty: none) and, given one, for that file. Re, fs, Qms, Qes, Qts
// and Le, and with the second measurement Mms, Cms, BL, Rms and (when the record has Sd) Vas, go
// into the rows of the shown record as an edit: the change flag is set and the user saves or
// discards it as any other edit. Cancel at the first question writes nothing; cancel at the
// second keeps the first fit. True when values were written.
bool fitThieleSmallIntoRecord(DriverDatabase& database, UserDialogs& dialogs, const QString& directory = {});
