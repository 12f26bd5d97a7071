#pragma once

#include <QDateTime>
#include <QVariant>

// `Stand`, the time of a record's last change. Locally a text ("yyyy-MM-ddThh:mm:ss", older
// records and other installations may hold the locale's form), remotely a DATETIME with
// milliseconds. Both sides are compared as local date-time values.

// The time a stored value stands for; invalid when it is empty or no date-time. Accepts
// QDateTime values, ISO texts (with "T" or a blank, with or without milliseconds), the user's
// locale and the German and US forms of the date-time text.
QDateTime standTime(const QVariant& value);

// -1, 0 or 1 as a is earlier than, equal to (to the millisecond) or later than b. A value that is
// no date-time counts as earlier than any time.
int compareStand(const QVariant& a, const QVariant& b);

// The value to store on each side: the local text form ("yyyy-MM-ddThh:mm:ss", ".zzz" added when
// the milliseconds are not zero) and the remote date-time; NULL for a value that is no time.
QVariant localStandValue(const QVariant& value);
QVariant remoteStandValue(const QVariant& value);
