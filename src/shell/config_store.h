#pragma once

#include "shell/ini_file.h"

#include <QString>

// The configuration key (a registry key on Windows), kept as an INI file: one [section] per subkey, the
// values of the key itself in [General]. A read creates a missing section and returns the
// default for a missing value (in memory only: reading never makes the file be written); without
// an open key reads return the default and writes are dropped. Lines the tables do not own
// (comments, unknown sections and keys) stay in the file when it is written. Integers and
// booleans are decimal texts (a boolean is true when non-zero).
// closeKey() stores the file atomically, readable by its owner only, when anything changed.
class ConfigStore {
public:
    // `persist` false reads a file without ever writing it (the previous generation's key).
    void openKey(const QString& filePath, bool persist = true);
    bool closeKey();
    bool isOpen() const { return m_open; }
    QString filePath() const { return m_path; }
    QString lastError() const { return m_error; }

    QString readString(const QString& section, const QString& key, const QString& fallback);
    int readInteger(const QString& section, const QString& key, int fallback);
    bool readBool(const QString& section, const QString& key, bool fallback);
    // A stored number text in the user's locale (either decimal mark accepted); the stored text
    // unchanged when it is no number.
    QString readNumberText(const QString& section, const QString& key, const QString& fallback);

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

private:
    static QString sectionName(const QString& section);
    void touch(const QString& section);

    IniFile m_ini;
    QString m_path;
    QString m_error;
    bool m_open = false;
    bool m_persist = true;
    bool m_dirty = false;
    bool m_keepWindows1252 = false;
};
