#include "cli/json_writer.h"

#include <QStringList>

#include <charconv>
#include <cmath>

namespace {

template <typename T> QString shortest(T value)
{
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

QString jsonQuoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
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
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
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
    return QString();
}
