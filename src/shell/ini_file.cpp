#include "shell/ini_file.h"

#include "shell/text_helpers.h"
#include "shell/win1252_codec.h"

#include <QFile>
#include <QStringDecoder>

#include <limits>

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString decode(const QByteArray& bytes, IniFile::Encoding encoding)
{
    if (encoding == IniFile::Encoding::Utf8) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return decodeWindows1252(bytes);
}

} // namespace

IniFile IniFile::load(const QString& path, Encoding encoding, bool* existed)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (existed)
        *existed = opened;
    if (!opened)
        return {};
    return parse(decode(file.readAll(), encoding));
}

IniFile IniFile::parse(const QString& text)
{
    IniFile ini;
    Section* current = nullptr;
    bool currentIsDuplicate = false;
    const auto lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            current = ini.findSection(name);
            currentIsDuplicate = current != nullptr;
            if (!current) {
                ini.m_sections.push_back(Section{name, {}});
                current = &ini.m_sections.back();
            }
            continue;
        }
        // Keys before any section and keys of a repeated section are never found by Windows.
        if (!current || currentIsDuplicate)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed();
        QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
                                  (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
            value = value.mid(1, value.size() - 2);
        bool known = false;
        for (const Entry& e : current->entries)
            known = known || sameName(e.key, key);
        if (!known)
            current->entries.push_back(Entry{key, value});
    }
    return ini;
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    for (const Section& s : m_sections) {
        if (sameName(s.name, name))
            return &s;
    }
    return nullptr;
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return value(section, key).has_value();
}

void IniFile::ensureSection(const QString& section)
{
    if (!findSection(section))
        m_sections.push_back(Section{section, {}});
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    if (const Section* s = findSection(section)) {
        for (const Entry& e : s->entries) {
            if (sameName(e.key, key))
                return e.value;
        }
    }
    return std::nullopt;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

std::optional<qint64> parseProfileInteger(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else if (!t.startsWith(QLatin1Char('+')))
        v = t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

int IniFile::readInteger(const QString& section, const QString& key, int fallback) const
{
    const auto text = value(section, key);
    if (!text)
        return fallback;
    const auto v = parseProfileInteger(*text);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(*v);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& rawValue)
{
    // A line break inside a value would end the line and break the file for every reader.
    const QString value = singleLineText(rawValue);
    ensureSection(section);
    Section* s = findSection(section);
    for (Entry& e : s->entries) {
        if (sameName(e.key, key)) {
            e.value = value;
            return;
        }
    }
    s->entries.push_back(Entry{key, value});
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Section& s : m_sections)
        names << s.name;
    return names;
}

QStringList IniFile::keyNames(const QString& section) const
{
    QStringList names;
    if (const Section* s = findSection(section)) {
        for (const Entry& e : s->entries)
            names << e.key;
    }
    return names;
}

QString IniFile::toText() const
{
    QString text;
    for (const Section& s : m_sections) {
        text += QLatin1Char('[') + s.name + QLatin1String("]\r\n");
        for (const Entry& e : s.entries)
            text += e.key + QLatin1Char('=') + e.value + QLatin1String("\r\n");
    }
    return text;
}

QByteArray IniFile::toBytes(Encoding encoding) const
{
    const QString text = toText();
    return encoding == Encoding::Utf8 ? text.toUtf8() : encodeWindows1252(text);
}
