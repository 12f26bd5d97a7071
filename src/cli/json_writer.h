#pragma once

#include <QString>

#include <utility>
#include <vector>

// A JSON value that keeps the order of object keys as they were added, so output reads in the
// order the command documents. Numbers are kept as their text: floats of the documents are
// written in their shortest form ("0.33", not 0.33000001311).
class Json {
public:
    static Json null();
    static Json boolean(bool value);
    static Json number(double value);
    static Json number(float value);
    static Json number(long long value);
    static Json number(int value) { return number(static_cast<long long>(value)); }
    static Json string(const QString& value);
    static Json object();
    static Json array();

    Json& add(const QString& key, Json value); // objects
    Json& append(Json value);                  // arrays

    QString toString() const; // compact, one line

private:
    enum class Type { Null, Bool, Number, String, Object, Array };
    Type m_type = Type::Null;
    QString m_text;
    std::vector<std::pair<QString, Json>> m_members;
    std::vector<Json> m_items;
};

QString jsonQuoted(const QString& text);
// For writers that stream their output instead of building a Json value: the same text as
// Json::string(text).toString() and Json::number(value).toString(), appended to `out`.
void appendJsonQuoted(QString& out, QStringView text);
void appendJsonNumber(QString& out, double value);
