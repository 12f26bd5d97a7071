/*
 * Reads, queries, edits and writes INI text while keeping the file's layout. parse slices m_source
 * into Lines grouped under Sections, and only the first occurrence of each section and key is
 * indexed by its case-free Name. Lookups go through findSection and findEntry. writeString changes
 * an Entry in place and marks it edited, or appends a new Entry with an empty Line. toText replays
 * every section's lines, copying untouched slices of m_source and building edited or new ones as
 * key=value, so m_source must stay exactly as it was read.
 */
#include "shell/ini_file.h"

#include "shell/input_file.h"
#include "shell/text_helpers.h"
#include "shell/win1252_codec.h"

#include <QStringDecoder>

#include <limits>

namespace {

// Windows-1252 is used whenever UTF-8 was not asked for or the bytes are not valid UTF-8; *used
// records which decoder produced the text.
QString decode(const QByteArray& bytes, IniFile::Encoding encoding, IniFile::Encoding* used)
{
    if (encoding == IniFile::Encoding::Utf8) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError()) {
            *used = IniFile::Encoding::Utf8;
            return text;
        }
    }
    *used = IniFile::Encoding::Windows1252;
    return decodeWindows1252(bytes);
}

} // namespace

IniFile IniFile::load(const QString& path, Encoding encoding, bool* existed, QString* error, qint64 maxBytes)
{
    // A negative maxBytes selects the default limit for INI documents.
    const InputFileRead read = readInputFile(path, maxBytes < 0 ? inputLimits::iniDocument : maxBytes);
    if (existed)
        *existed = read.ok();
    if (error)
        *error = read.error;
    if (!read.ok())
        return {};
    Encoding used = Encoding::Windows1252;
    const QString text = decode(read.bytes, encoding, &used);
    IniFile ini = parse(text);
    // The recorded encoding lets a caller write the file back in the encoding it was read in.
    ini.m_loadedEncoding = used;
    return ini;
}

IniFile IniFile::parse(const QString& text)
{
    IniFile ini;
    ini.m_source = text;
    // The view is taken over the stored copy, so the offsets kept in each Line stay valid for
    // toText.
    const QStringView source(ini.m_source);
    Section* current = nullptr;
    qsizetype start = 0;
    while (start < source.size()) {
        qsizetype end = source.indexOf(QLatin1Char('\n'), start);
        // For the text a CR LF b, the first line is start 0, length 1 once the CR is dropped, and
        // the last line, which has no newline, is start 3, length 1.
        const qsizetype next = end < 0 ? source.size() : end + 1;
        if (end < 0)
            end = source.size();
        qsizetype length = end - start;
        if (length > 0 && source[start + length - 1] == QLatin1Char('\r'))
            --length;
        const QStringView raw = source.mid(start, length);
        const Line kept{-1, start, length};
        start = next;
        const QStringView line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // Without a closing bracket the name runs to the end of the line; a header of [ Web ]
            // x names the section Web.
            const QString name = line.mid(1, close < 0 ? line.size() - 1 : close - 1).trimmed().toString();
            // A repeated section is never found, as with Windows (the first occurrence keeps the
            // name); its lines stay in the file.
            const bool repeated = ini.findSection(name) != nullptr;
            // A repeated section is still added so that its lines are written back; addSection
            // indexes only the first one.
            current = &ini.addSection(name);
            current->headerStart = kept.start;
            current->headerLength = kept.length;
            current->findable = !repeated;
            continue;
        }
        if (!current) {
            // Lines before any section are kept but never found.
            ini.m_sections.push_back(Section{});
            current = &ini.m_sections.back();
            current->findable = false;
            current->hasHeader = false;
        }
        // Lines in a section that cannot be found are kept as text only, so nothing in them can be
        // read or edited.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || !current->findable) {
            current->lines.push_back(kept);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without an equals sign becomes a key with an empty value.
        Name key{(eq < 0 ? line : line.left(eq)).trimmed().toString()};
        if (current->keyIndex.contains(key)) {
            current->lines.push_back(kept); // a repeated key is never found
            continue;
        }
        QStringView value = eq < 0 ? QStringView() : line.mid(eq + 1).trimmed();
        // One pair of matching quotes is removed; a value that opens with one kind of quote and
        // ends with the other is kept whole.
        if (value.size() >= 2 && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
                                  (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
            value = value.mid(1, value.size() - 2);
        const int index = static_cast<int>(current->entries.size());
        current->entries.push_back(Entry{key.text, value.toString(), false});
        current->keyIndex.insert(std::move(key), index);
        // The Line keeps the file's own text, so an unedited entry is written back exactly, quotes
        // and blanks included.
        current->lines.push_back(Line{index, kept.start, kept.length});
    }
    return ini;
}

IniFile::Section& IniFile::addSection(const QString& name)
{
    m_sections.push_back(Section{});
    Section& s = m_sections.back();
    s.name = name;
    Name key{name};
    // Only the first section with a given name is indexed; later ones exist only as text.
    if (!m_sectionIndex.contains(key))
        m_sectionIndex.insert(std::move(key), static_cast<int>(m_sections.size()) - 1);
    return s;
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    const auto it = m_sectionIndex.constFind(Name{name});
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[static_cast<std::size_t>(*it)];
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    // This shares the lookup with the const overload; the pointer it returns refers to this
    // object's own sections.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const IniFile::Entry* IniFile::findEntry(const Section& section, const QString& key) const
{
    const auto it = section.keyIndex.constFind(Name{key});
    return it == section.keyIndex.cend() ? nullptr : &section.entries[static_cast<std::size_t>(*it)];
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
        addSection(section);
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    if (const Section* s = findSection(section)) {
        if (const Entry* e = findEntry(*s, key))
            return e->value;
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
    // A 0x prefix is read as hex (0x1F gives 31) and a leading plus sign is refused; any other
    // text is read in base 10, so 12abc or blank text gives nullopt.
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
    // Values outside the int range give the fallback instead of wrapping; for example, 3000000000
    // returns the fallback.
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
    // The index is searched directly, not through findEntry, because the entry found is then
    // changed.
    const auto it = s->keyIndex.constFind(Name{key});
    if (it != s->keyIndex.cend()) {
        Entry& e = s->entries[static_cast<std::size_t>(*it)];
        // Writing the value it already has keeps the original line, so its quotes and spacing
        // survive.
        if (e.value != value) {
            e.edited = true;
            e.value = value;
        }
        return;
    }
    const int index = static_cast<int>(s->entries.size());
    s->entries.push_back(Entry{key, value, true});
    s->keyIndex.insert(Name{key}, index);
    // A new entry's Line has no text of its own; because edited is true, toText builds it as
    // key=value at the end of the section.
    s->lines.push_back(Line{index, 0, 0});
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

QStringList IniFile::sectionNames() const
{
    // Only findable sections are listed, which leaves out the lines before the first header and
    // any repeated sections.
    QStringList names;
    for (const Section& s : m_sections) {
        if (s.findable)
            names << s.name;
    }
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
    text.reserve(m_source.size() + 64);
    const QStringView source(m_source);
    const QLatin1String lineEnd("\r\n");
    for (const Section& s : m_sections) {
        if (s.hasHeader) {
            // A section created by writeString has headerStart -1 and is given a plain bracketed
            // header.
            if (s.headerStart < 0)
                text.append(QLatin1Char('[')).append(s.name).append(QLatin1Char(']'));
            else
                text.append(source.mid(s.headerStart, s.headerLength));
            text.append(lineEnd);
        }
        for (const Line& line : s.lines) {
            const Entry* e = line.entry < 0 ? nullptr : &s.entries[static_cast<std::size_t>(line.entry)];
            if (e && e->edited)
                text.append(e->key).append(QLatin1Char('=')).append(e->value);
            else
                text.append(source.mid(line.start, line.length));
            // Every line, including the last, ends in CR LF, so a file read with LF line ends is
            // written back with CR LF.
            text.append(lineEnd);
        }
    }
    return text;
}

QByteArray IniFile::toBytes(Encoding encoding) const
{
    const QString text = toText();
    return encoding == Encoding::Utf8 ? text.toUtf8() : encodeWindows1252(text);
}
