#include "links/dcx_number_format.h"

#include <cmath>

QString formatHashDotHash(double value)
{
    if (!std::isfinite(value))
        return QString();
    // A long double holds value × 10 exactly for every float and double of this range, so the
    // half is decided on the exact value and not on a product rounded to double.
    const long double tenths = std::floor(std::fabs(static_cast<long double>(value)) * 10.0L + 0.5L);
    if (tenths == 0.0L)
        return QString();
    const long long whole = static_cast<long long>(tenths / 10.0L);
    const int decimal = static_cast<int>(tenths - static_cast<long double>(whole) * 10.0L);
    QString text = value < 0 ? QStringLiteral("-") : QString();
    if (whole > 0)
        text += QString::number(whole);
    if (decimal > 0)
        text += QLatin1Char('.') + QString::number(decimal);
    return text;
}
