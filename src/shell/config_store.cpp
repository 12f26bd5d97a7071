#include "shell/config_store.h"

#include "shell/atomic_file.h"
#include "shell/input_file.h"
#include "shell/number_text.h"
#include "shell/win1252_codec.h"

#include <QDir>
#include <QFileInfo>

void ConfigStore::openKey(const QString& filePath, bool persist)
{
    if (m_open)
        closeKey();
    bool existed = false;
    QString error;
    m_ini = IniFile::load(filePath, IniFile::Encoding::Utf8, &existed, &error, inputLimits::configuration);
    m_path = filePath;
    // A name that is no regular file (or one too large to be ours) is read as empty and never
    // replaced: the program does not know what it would destroy.
    m_persist = persist && error.isEmpty();
    m_dirty = m_persist && !existed; // opening a key creates it
    m_keepWindows1252 = existed && m_ini.loadedEncoding() == IniFile::Encoding::Windows1252;
    m_open = true;
    m_error = error;
}

bool ConfigStore::closeKey()
{
    if (!m_open)
        return true;
    m_open = false;
    if (!m_persist || !m_dirty)
        return true;
    m_dirty = false;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // A file read as Windows-1252 (written by an older version or by hand) keeps its encoding
    // as long as every character fits; else it becomes UTF-8.
    IniFile::Encoding encoding = IniFile::Encoding::Utf8;
    if (m_keepWindows1252) {
        const QByteArray legacy = m_ini.toBytes(IniFile::Encoding::Windows1252);
        if (decodeWindows1252(legacy) == m_ini.toText())
            encoding = IniFile::Encoding::Windows1252;
    }
    const auto result = writeFileAtomically(m_path, m_ini.toBytes(encoding),
                                            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_error = result.error;
    return result.ok;
}

QString ConfigStore::sectionName(const QString& section)
{
    return section.isEmpty() ? QStringLiteral("General") : section;
}

void ConfigStore::touch(const QString& section)
{
    // The section is made so that a later write puts its keys in the table's order; a read
    // alone never makes the file be written.
    m_ini.ensureSection(sectionName(section));
}

QString ConfigStore::readString(const QString& section, const QString& key, const QString& fallback)
{
    if (!m_open)
        return fallback;
    touch(section);
    return m_ini.readString(sectionName(section), key, fallback);
}

int ConfigStore::readInteger(const QString& section, const QString& key, int fallback)
{
    if (!m_open)
        return fallback;
    touch(section);
    return m_ini.readInteger(sectionName(section), key, fallback);
}

bool ConfigStore::readBool(const QString& section, const QString& key, bool fallback)
{
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

QString ConfigStore::readNumberText(const QString& section, const QString& key, const QString& fallback)
{
    const QString text = readString(section, key, fallback);
    const QString normalized = NormalizeNumberText(text, decimalsOf(text));
    return normalized == QLatin1String("ERROR") ? text : normalized;
}

void ConfigStore::writeString(const QString& section, const QString& key, const QString& value)
{
    if (!m_open)
        return;
    m_ini.writeString(sectionName(section), key, value);
    m_dirty = m_persist;
}

void ConfigStore::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void ConfigStore::writeBool(const QString& section, const QString& key, bool value)
{
    writeInteger(section, key, value ? 1 : 0);
}
