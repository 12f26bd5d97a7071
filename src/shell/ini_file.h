#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// An INI text with the semantics of the Windows profile-file functions: section and key names
// are compared without case, the first occurrence of a section and of a key wins, values are
// raw text (surrounding blanks removed). Sections and keys keep the order in which they were
// first read or written, so a writer controls the layout of the file it produces.
//
// As the profile functions do, a file that was read is written back line for line: comments,
// blank lines, keys before the first section, repeated sections and keys, quotes and blanks
// around values all stay as they were; only values written since change their line, and new keys
// and sections are added after the existing ones. Lookups are hashed, so reading is linear in
// the size of the file.
class IniFile {
public:
    enum class Encoding { Windows1252, Utf8 };

    // Reads a file; a missing file gives an empty document. Text that is valid UTF-8 is taken as
    // UTF-8 only when the encoding is Utf8; otherwise the bytes are Windows-1252. Only a regular
    // file of at most maxBytes is read; anything else gives an empty document, *existed false and
    // the reason in *error (empty for a missing file).
    static IniFile load(const QString& path, Encoding encoding = Encoding::Windows1252,
                        bool* existed = nullptr, QString* error = nullptr, qint64 maxBytes = -1);
    static IniFile parse(const QString& text);

    // The encoding the text was read in (Windows-1252 for a document that was not read).
    Encoding loadedEncoding() const { return m_loadedEncoding; }

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    void ensureSection(const QString& section);

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    // GetPrivateProfileInt-like: decimal or "0x" hex text; anything else gives the fallback.
    int readInteger(const QString& section, const QString& key, int fallback) const;

    // Line breaks inside the value become blanks, so every value stays on its own line.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);

    QStringList sectionNames() const;
    QStringList keyNames(const QString& section) const;

    QString toText() const; // CR LF line ends, as Windows writes profile files
    QByteArray toBytes(Encoding encoding = Encoding::Windows1252) const;

private:
    // A section or key name in a hash without case and without making a folded copy.
    struct Name {
        QString text;
        friend bool operator==(const Name& a, const Name& b)
        {
            return a.text.compare(b.text, Qt::CaseInsensitive) == 0;
        }
        friend size_t qHash(const Name& name, size_t seed = 0) noexcept
        {
            size_t h = seed;
            for (const QChar c : name.text)
                h = h * 31 + c.toCaseFolded().unicode();
            return h;
        }
    };
    struct Entry {
        QString key;
        QString value;
        bool edited = false; // written since it was read: the line is made anew
    };
    // A line of a section: an entry, or text of the file kept as it was (entry < 0). The text
    // of a line as read is a slice of the file's text, so reading copies nothing.
    struct Line {
        int entry = -1;
        qsizetype start = 0;
        qsizetype length = 0;
    };
    struct Section {
        QString name;
        qsizetype headerStart = -1; // the header line as read; -1 for a new section
        qsizetype headerLength = 0;
        bool findable = true;  // false for a repeated section and for the lines before the first
        bool hasHeader = true; // false for the lines before the first section
        std::vector<Entry> entries;
        std::vector<Line> lines;
        QHash<Name, int> keyIndex;
    };

    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    const Entry* findEntry(const Section& section, const QString& key) const;
    Section& addSection(const QString& name);

    QString m_source; // the text that was read
    std::vector<Section> m_sections;
    QHash<Name, int> m_sectionIndex; // findable sections
    Encoding m_loadedEncoding = Encoding::Windows1252;
};

// Parses a whole decimal integer as the profile functions do; nullopt when the text is none.
std::optional<qint64> parseProfileInteger(const QString& text);
