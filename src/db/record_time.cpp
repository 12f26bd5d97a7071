/*
 * Formats record times: a fixed sortable stamp for storage, and a locale date with a fixed time
 * for display.
 */
#include "db/record_time.h"

#include <QLocale>

QString standText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString dateTimeText(const QDateTime& time)
{
    return QLocale().toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           time.toString(QStringLiteral("HH:mm:ss"));
}
