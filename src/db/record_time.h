#pragma once

#include <QDateTime>
#include <QString>

// `Stand`: the time of a record's last change, stored as "yyyy-MM-ddThh:mm:ss" local time. One
// fixed, sortable form in every locale, so that two machines compare their times correctly.
QString standText(const QDateTime& time = QDateTime::currentDateTime());

// The date-time text that new names and order codes carry ("New 12.12.2026 16:05:00"), in the
// user's locale with the time written "hh:mm:ss".
QString dateTimeText(const QDateTime& time = QDateTime::currentDateTime());
