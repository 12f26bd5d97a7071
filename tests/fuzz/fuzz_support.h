#pragma once

// Shared by the fuzz entry points: the inputs arrive as bytes, most readers take a file name.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>

class IniFile;

namespace fuzz {

// One Qt application for the process (the readers use QLocale, QDir and the like).
void ensureApplication();

// The bytes as a file with the given extension in a private temporary folder; the same name
// for every input of the process.
QString writeInput(const std::uint8_t* data, std::size_t size, const char* extension);

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Every section of `before` is in `after`, and every value of `before` reads the same there,
// except the value of `key` in `section` (the one a harness wrote).
bool keepsValuesOf(const IniFile& before, const IniFile& after, const QString& section, const QString& key);

} // namespace fuzz

// The entry point of each harness: a libFuzzer target in the fuzzing build, called for every
// file of the corpus and of the saved crash inputs in the replay test.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
