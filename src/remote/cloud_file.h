#pragma once

#include <QByteArray>
#include <QString>

// A design file in the remote file store (table `files`): its text is every line preceded by a
// carriage return (CR + line 1 + CR + line 2 ...), its type the extension with the dot.
struct tCloudFile {
    QString stdata;    // the content as stored in DATEN
    QString Typ;       // ".geh", ".fwd", ".pr" as written in the name
    QString dateiname; // the full path at upload
    QString note;      // written to NOTE; always empty
};

// Files larger than this are refused for upload.
inline constexpr qint64 cloudFileMaxBytes = 5000;
// An upload is refused while the list holds this many entries or more.
inline constexpr int cloudFileListLimit = 50;

// The stored form of a file's bytes: the lines (split at CR LF, CR or LF, a final line end
// adding no empty line) of its Windows-1252 text, each preceded by CR. Empty for an empty file.
QString cloudTextFromBytes(const QByteArray& bytes);
// Reads a file into the stored form; empty when the file is larger than cloudFileMaxBytes.
// false when the file cannot be read.
bool readCloudFile(const QString& path, tCloudFile& file);

// The file bytes of a stored text: split at every CR, the empty piece before the first CR
// dropped, every further piece one line ended by CR LF, in Windows-1252.
QByteArray cloudTextToBytes(const QString& stored);
// Writes the stored text into a file anew (atomically); the error text on failure.
bool writeCloudFile(const QString& path, const QString& stored, QString* error = nullptr);

// The list groups, in the list's order.
enum class CloudFileGroup { Unknown, Project, Enclosure, Crossover };
// By the type after folding: contains "PR" → Project, "GEH" → Enclosure, "FWD" → X-Over; a later
// match overrides an earlier one.
CloudFileGroup cloudFileGroup(const QString& typ);
// "?", "Project" (101), "Enclosure" (104), "X-Over" (103).
QString cloudFileGroupCaption(CloudFileGroup group);
// The extension of a file name with its dot, as written ("" without one).
QString cloudFileType(const QString& path);
// The file-name part of a stored path (either separator).
QString cloudFileNamePart(const QString& path);
