#pragma once

#include <QByteArray>
#include <QString>

// Reading a file the user (or a document) names. Only regular files are opened: a folder, a
// device such as /dev/zero or a FIFO is refused before a byte is read, so nothing blocks and
// nothing grows without bound. Each kind of file has its own largest size (inputLimits).
struct InputFileRead {
    enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    QByteArray bytes;
    QString error; // the message (file name included) unless Ok or Missing

    bool ok() const { return status == Status::Ok; }
};

// The whole file when it is a regular file of at most maxBytes.
InputFileRead readInputFile(const QString& path, qint64 maxBytes);

// The message readInputFile would give without reading the file; empty when it is a regular file
// of at most maxBytes or does not exist at all (callers report a missing file their own way).
QString inputFileProblem(const QString& path, qint64 maxBytes);

// The largest file of each kind that is read. Generous for every real file, small enough that a
// wrong file chosen by mistake costs a moment and not the machine's memory.
namespace inputLimits {
inline constexpr qint64 kMiB = 1024 * 1024;
inline constexpr qint64 iniDocument = 32 * kMiB;  // crossover, enclosure and project files
inline constexpr qint64 configuration = 8 * kMiB; // Corvana2.ini and the remote settings
inline constexpr qint64 curveFile = 256 * kMiB;   // FRD, ZMA, CSV and text curves
inline constexpr qint64 eqSetup = 1 * kMiB;       // .eqs (only its first record is used)
inline constexpr qint64 driverText = 4 * kMiB;    // SpeakerSIM .sdrv, WinISD .wdr
inline constexpr qint64 articleFile = 16 * kMiB;  // article import (.art / .csv)
inline constexpr qint64 languageFile = 16 * kMiB; // DE.txt
inline constexpr qint64 listFile = 16 * kMiB;     // view lists, driver filters, measurement data
inline constexpr qint64 copiedFile = 1024 * kMiB; // files copied whole by the imports and the cloud
} // namespace inputLimits

// A name or text taken from an imported file without its control characters (C0, DEL, C1):
// they would be stored in the database and reach terminals and printouts.
QString withoutControlCharacters(const QString& text);
