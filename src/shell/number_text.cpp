#include "shell/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::optional<double> parseWith(const QString& text, QLocale locale)
{
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QLocale plainLocale(QLocale locale)
{
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Digits of |value| rounded half away from zero at `decimals` decimals, taken from the exact
// decimal expansion of the double (glibc prints it exactly).
std::string roundedDigits(double magnitude, int decimals)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals + 30, magnitude);
    std::string text(buffer);
    const auto point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, decimals);
    const char next = text[point + 1 + decimals];
    if (next >= '5') {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i];
    }
    return digits; // integer digits followed by `decimals` fraction digits
}

// Most texts are plain numbers: an optional minus, digits and at most one decimal mark. Read
// them directly, which gives what the three locales give: a single comma or point can only be the
// decimal mark, since group separators are never accepted. Anything else takes the long way.
std::optional<double> parsePlainNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 40)
        return std::nullopt;
    char buffer[48];
    int n = 0;
    int marks = 0;
    int digits = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            buffer[n++] = static_cast<char>(c);
            ++digits;
        } else if ((c == u',' || c == u'.') && marks == 0) {
            buffer[n++] = '.';
            ++marks;
        } else if (c == u'-' && i == 0) {
            buffer[n++] = '-';
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(buffer, buffer + n, value);
    if (result.ec != std::errc() || result.ptr != buffer + n)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> parseNumberText(const QString& text)
{
    if (auto v = parsePlainNumber(text))
        return v;
    if (auto v = parseWith(text, QLocale()))
        return v;
    if (auto v = parseWith(text, QLocale(QLocale::German, QLocale::Germany)))
        return v;
    return parseWith(text, QLocale(QLocale::English, QLocale::UnitedStates));
}

QString formatFixed(double value, int precision, int decimals, const QLocale& locale)
{
    const QLocale out = plainLocale(locale);
    if (!std::isfinite(value))
        return out.toString(value);
    const double magnitude = std::fabs(value);
    const int integerDigits = magnitude < 1.0 ? 0 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    if (integerDigits > precision)
        return out.toString(value, 'E', precision - 1);
    // Round once, at the finer of the two limits: `decimals` or `precision` significant digits.
    int places = decimals;
    if (magnitude > 0.0) {
        const int leadingPos = static_cast<int>(std::floor(std::log10(magnitude)));
        places = std::min(decimals, precision - 1 - leadingPos);
    }
    places = std::max(places, 0);
    std::string digits = roundedDigits(magnitude, places);
    const std::size_t intLen = digits.size() - places;
    std::string integerPart = digits.substr(0, intLen);
    integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size() - 1));
    std::string fraction = digits.substr(intLen) + std::string(decimals - places, '0');
    const bool isZero = integerPart.find_first_not_of('0') == std::string::npos &&
                        fraction.find_first_not_of('0') == std::string::npos;
    QString result;
    if (value < 0 && !isZero)
        result += out.negativeSign();
    result += QString::fromStdString(integerPart);
    if (decimals > 0)
        result += out.decimalPoint() + QString::fromStdString(fraction);
    return result;
}

QString formatShortest(float value, const QLocale& locale)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    text.replace(QLatin1Char('.'), plainLocale(locale).decimalPoint());
    text.replace(QLatin1Char('-'), plainLocale(locale).negativeSign());
    return text;
}

QString NormalizeNumberText(const QString& text, int decimals)
{
    const auto value = parseNumberText(text);
    if (!value)
        return QStringLiteral("ERROR");
    return formatFixed(*value, 8, decimals);
}

std::optional<double> readLocaleNumber(const QString& text)
{
    return parseWith(text, QLocale());
}

std::optional<double> readNumber(const QString& text, int decimals)
{
    // The same value as reading NormalizeNumberText's text back in the user's locale, without
    // the locale round trip: the rounded digits are produced and read in the C locale.
    const auto value = parseNumberText(text);
    if (!value)
        return std::nullopt;
    const QByteArray rounded = formatFixed(*value, 8, decimals, QLocale::c()).toLatin1();
    double result = 0.0;
    const auto parsed = std::from_chars(rounded.constData(), rounded.constData() + rounded.size(), result);
    if (parsed.ec != std::errc())
        return std::nullopt;
    return result;
}

int decimalsOf(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype mark = std::max(t.lastIndexOf(QLatin1Char(',')), t.lastIndexOf(QLatin1Char('.')));
    if (mark < 0)
        return 0;
    int count = 0;
    for (qsizetype i = mark + 1; i < t.size() && t[i].isDigit(); ++i)
        ++count;
    return count;
}
