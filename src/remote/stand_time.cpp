/*
 * Turns `Stand` timestamps from either database into QDateTime, compares them, and formats them
 * for writing. standTime accepts native date-time or date values; other values are parsed as text,
 * trying ISO first, then fixed day-first and month-first patterns, then the locale's formats.
 * compareStand orders two values by their wall-clock fields. localStandValue and remoteStandValue
 * convert a value for the local and the remote side, giving typed nulls when it cannot be parsed.
 */
#include "remote/stand_time.h"

#include <QLocale>
#include <QStringList>

namespace {

QDateTime parseText(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return {};
    QString iso = text;
    // A space at index 10 after the date part is turned into 'T', so SQL-style "date time" text
    // parses as ISO.
    if (iso.size() > 10 && iso[10] == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    QDateTime time = QDateTime::fromString(iso, Qt::ISODateWithMs);
    // ISO text with an offset or Z is converted to local time, to match the wall-clock comparison
    // below.
    if (time.isValid())
        return time.toLocalTime();
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    if (date.isValid())
        return date.startOfDay();

    static const QStringList formats = {
        QStringLiteral("d.M.yyyy H:mm:ss.zzz"), QStringLiteral("d.M.yyyy H:mm:ss"),
        QStringLiteral("d.M.yyyy H:mm"),        QStringLiteral("d.M.yyyy"),
        QStringLiteral("M/d/yyyy h:mm:ss AP"),  QStringLiteral("M/d/yyyy H:mm:ss"),
        QStringLiteral("M/d/yyyy h:mm AP"),     QStringLiteral("M/d/yyyy")};
    // The first pattern that parses wins: dotted text can only match the day-first forms, and
    // slashed text only the month-first ones.
    for (const QString& format : formats) {
        time = QDateTime::fromString(text, format);
        if (time.isValid())
            return time;
    }
    const QLocale locale;
    for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        time = locale.toDateTime(text, type);
        if (time.isValid())
            return time;
    }
    return {};
}

} // namespace

QDateTime standTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().startOfDay();
    return parseText(value.toString());
}

int compareStand(const QVariant& a, const QVariant& b)
{
    const QDateTime ta = standTime(a);
    const QDateTime tb = standTime(b);
    // An unparseable value sorts below a valid one, and two unparseable values compare equal.
    if (!ta.isValid() || !tb.isValid())
        return ta.isValid() ? 1 : (tb.isValid() ? -1 : 0);
    // Calendar fields, not instants: both sides store the local wall-clock time.
    if (ta.date() != tb.date())
        return ta.date() < tb.date() ? -1 : 1;
    // Milliseconds since midnight order two times within the same date.
    const int ma = ta.time().msecsSinceStartOfDay();
    const int mb = tb.time().msecsSinceStartOfDay();
    return ma == mb ? 0 : (ma < mb ? -1 : 1);
}

QVariant localStandValue(const QVariant& value)
{
    const QDateTime time = standTime(value);
    // A null of type QString, so the local column gets NULL rather than an empty string.
    if (!time.isValid())
        return QVariant(QMetaType::fromType<QString>());
    // Milliseconds are written only when they are not zero.
    const QString format = time.time().msec() == 0 ? QStringLiteral("yyyy-MM-ddTHH:mm:ss")
                                                   : QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    return time.toString(format);
}

QVariant remoteStandValue(const QVariant& value)
{
    const QDateTime time = standTime(value);
    // A null variant of type QDateTime binds as NULL on the remote side.
    return time.isValid() ? QVariant(time) : QVariant(QMetaType::fromType<QDateTime>());
}
