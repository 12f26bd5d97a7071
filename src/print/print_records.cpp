/*
 * Converts file times to and from the packed DOS date-time form and formats dates and file names
 * for the page legend. Packing fills the date in the high 16 bits and the clock in the low 16;
 * unpacking reads only the date back. An invalid value gives 0 in one direction and an invalid
 * date in the other.
 */
#include "print/print_records.h"

#include "shell/text_helpers.h"

#include <QLocale>

std::int32_t packedFileDate(const QDateTime& time)
{
    if (!time.isValid())
        return 0;
    const QDate d = time.date();
    const QTime t = time.time();
    // The 7-bit year field counts from 1980, so only 1980–2107 fit.
    if (d.year() < 1980 || d.year() > 2107)
        return 0;
    // Example: 2024-03-15 gives (44<<9)|(3<<5)|15 = 22639; 14:30:20 gives (14<<11)|(30<<5)|10 =
    // 29642, with the seconds halved.
    const std::uint32_t date = std::uint32_t((d.year() - 1980) << 9 | d.month() << 5 | d.day());
    const std::uint32_t clock = std::uint32_t(t.hour() << 11 | t.minute() << 5 | t.second() / 2);
    return static_cast<std::int32_t>(date << 16 | clock);
}

QDate dateOfPackedFileDate(std::int32_t packed)
{
    if (packed <= 0)
        return QDate();
    const std::uint32_t date = std::uint32_t(packed) >> 16;
    // The month takes 4 bits and the day 5; an impossible combination gives an invalid QDate.
    return QDate(int(date >> 9) + 1980, int((date >> 5) & 0x0f), int(date & 0x1f));
}

QString legendFileName(const QString& path)
{
    return ShortenPathForDisplay(path, 30);
}

QString legendDateText(const QDate& date)
{
    if (!date.isValid())
        return QString();
    // The default locale provides the month name.
    return QLocale().toString(date, QStringLiteral("yyyy, dd. MMM"));
}
