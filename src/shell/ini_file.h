#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// An INI text with the semantics of the Windows profile-file functions: section and key names
// are compared without case, the first occurrence of a section and of a key wins, values are
// raw text (surrounding blanks removed). Sections and keys keep the order in which they were
// first read or written, so a writer controls the layout of the file it produces.
class IniFile {
public:
    enum class Encoding { Windows1252, Utf8 };

    // Reads a file; a missing file gives an empty document. Text that is valid UTF-8 is taken as
    // UTF-8 only when the encoding is Utf8; otherwise the bytes are Windows-1252.
    static IniFile load(const QString& path, Encoding encoding = Encoding::Windows1252,
                        bool* existed = nullptr);
    static IniFile parse(const QString& text);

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
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };

    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);

    std::vector<Section> m_sections;
};

// Parses a whole decimal integer as the profile functions do; nullopt when the text is none.
std::optional<qint64> parseProfileInteger(const QString& text);
