/*
 * Builds compact JSON text from Json values. Factory functions set the type and, for scalars, the
 * finished text. add and append collect object members and array items, and toString renders them
 * recursively in insertion order. Numbers use std::to_chars shortest round-trip form, and
 * non-finite values are written as null. Strings are escaped by appendJsonQuoted, which the
 * streaming helpers share, so both paths give identical text.
 */
#include "cli/json_writer.h"

#include <QStringList>

#include <charconv>
#include <cmath>

namespace {

// to_chars without a format gives the shortest text that reads back to the same value of T. As a
// float, 0.33f prints "0.33", while the same value widened to double would print many more digits.
// 64 characters cover any such text.
template <typename T> QString shortest(T value)
{
    // NaN and infinities have no JSON form, so they are written as null.
    if (!std::isfinite(value))
        return QStringLiteral("null");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

Json Json::null()
{
    return Json();
}

Json Json::boolean(bool value)
{
    Json j;
    j.m_type = Type::Bool;
    j.m_text = value ? QStringLiteral("true") : QStringLiteral("false");
    return j;
}

Json Json::number(double value)
{
    Json j;
    j.m_type = Type::Number;
    j.m_text = shortest(value);
    return j;
}

Json Json::number(float value)
{
    Json j;
    j.m_type = Type::Number;
    j.m_text = shortest(value);
    return j;
}

// QString::number is exact for every long long value.
Json Json::number(long long value)
{
    Json j;
    j.m_type = Type::Number;
    j.m_text = QString::number(value);
    return j;
}

Json Json::string(const QString& value)
{
    Json j;
    j.m_type = Type::String;
    j.m_text = value;
    return j;
}

Json Json::object()
{
    Json j;
    j.m_type = Type::Object;
    return j;
}

Json Json::array()
{
    Json j;
    j.m_type = Type::Array;
    return j;
}

// Keys are not checked for duplicates; a key added twice is written twice, in order. Members are
// rendered only when the value is an object.
Json& Json::add(const QString& key, Json value)
{
    m_members.emplace_back(key, std::move(value));
    return *this;
}

Json& Json::append(Json value)
{
    m_items.push_back(std::move(value));
    return *this;
}

void appendJsonQuoted(QString& out, QStringView text)
{
    // Control characters (C0, DEL and C1) are escaped: JSON requires it for C0, and the terminal
    // output would otherwise write DEL as "\x7f", which is no JSON escape.
    auto plain = [](char16_t c) { return c >= 0x20 && c != '"' && c != '\\' && (c < 0x7F || c > 0x9F); };
    out += QLatin1Char('"');
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype run = i;
        while (run < text.size() && plain(text[run].unicode()))
            ++run;
        // The run of plain characters may be empty when the escape comes first.
        out += text.mid(i, run - i); // unescaped characters are copied in one piece
        if (run == text.size())
            break;
        const char16_t c = text[run].unicode();
        switch (c) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            out += QStringLiteral("\\u%1").arg(unsigned(c), 4, 16, QLatin1Char('0'));
        }
        // Scanning resumes after the one escaped character.
        i = run + 1;
    }
    out += QLatin1Char('"');
}

QString jsonQuoted(const QString& text)
{
    QString out;
    // Reserves room for the unescaped text plus its two quotes; escapes grow the string beyond
    // that.
    out.reserve(text.size() + 2);
    appendJsonQuoted(out, text);
    return out;
}

void appendJsonNumber(QString& out, double value)
{
    // Non-finite values go through shortest() so they produce the same "null".
    if (!std::isfinite(value)) {
        out += shortest(value);
        return;
    }
    char buffer[64]; // the same text as shortest(), without a string of its own
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out += QLatin1StringView(buffer, result.ptr - buffer);
}

QString Json::toString() const
{
    switch (m_type) {
    case Type::Null:
        return QStringLiteral("null");
    case Type::Bool:
    case Type::Number:
        return m_text;
    case Type::String:
        return jsonQuoted(m_text);
    case Type::Object: {
        QStringList parts;
        for (const auto& [key, value] : m_members)
            parts << jsonQuoted(key) + QLatin1Char(':') + value.toString();
        return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    case Type::Array: {
        QStringList parts;
        for (const Json& item : m_items)
            parts << item.toString();
        return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    }
    // Reached only for a value outside the enumeration; it gives the function a return on every
    // path.
    return QString();
}
