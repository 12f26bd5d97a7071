#include "shell/config_store.h"

#include "shell/atomic_file.h"
#include "shell/number_text.h"

#include <QDir>
#include <QFileInfo>

void ConfigStore::openKey(const QString& filePath, bool persist)
{
    if (m_open)
        closeKey();
    bool existed = false;
    m_ini = IniFile::load(filePath, IniFile::Encoding::Utf8, &existed);
    m_path = filePath;
    m_persist = persist;
    m_dirty = persist && !existed; // opening a key creates it
    m_open = true;
    m_error.clear();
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
    const auto result = writeFileAtomically(m_path, m_ini.toBytes(IniFile::Encoding::Utf8),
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
    const QString name = sectionName(section);
    if (!m_ini.hasSection(name)) {
        m_ini.ensureSection(name);
        m_dirty = m_persist;
    }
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
