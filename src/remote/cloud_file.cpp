/*
 * Converts design files between their bytes on disk and the stored form used by the remote file
 * store, and sorts stored files into list groups by their extension. readCloudFile and
 * cloudTextFromBytes build the stored text, with one CR before each line. cloudTextToBytes and
 * writeCloudFile turn it back into lines ended by CR LF. A round trip keeps the lines but always
 * ends the last one with CR LF, so a file holding "a" comes back as "a\r\n".
 */
#include "remote/cloud_file.h"

#include "shell/atomic_file.h"
#include "shell/language_texts.h"
#include "shell/text_helpers.h"
#include "shell/win1252_codec.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QChar kCr(u'\r');
const QChar kLf(u'\n');

} // namespace

// Lines are opened lazily. The leading CR is written at a line's first character, or at its end
// when the line is empty, so a final line end adds nothing. Example: "a\n\nb" gives CR a CR CR b,
// which is three lines with an empty middle one. A CR LF pair counts as one end because the LF is
// skipped.
QString cloudTextFromBytes(const QByteArray& bytes)
{
    const QString text = decodeWindows1252(bytes);
    QString stored;
    stored.reserve(text.size() + 1);
    bool lineOpen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == kCr || c == kLf) {
            if (!lineOpen)
                stored += kCr; // an empty line
            lineOpen = false;
            if (c == kCr && i + 1 < text.size() && text[i + 1] == kLf)
                ++i;
            continue;
        }
        if (!lineOpen) {
            stored += kCr;
            lineOpen = true;
        }
        stored += c;
    }
    return stored;
}

bool readCloudFile(const QString& path, tCloudFile& file)
{
    // A regular file only: the size check below sees 0 bytes for a device or a FIFO.
    if (!QFileInfo(path).isFile())
        return false;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    file.Typ = cloudFileType(path);
    file.dateiname = path;
    file.note.clear();
    // An oversized file is not read at all, yet the call still returns true with its name and type
    // set and an empty text.
    if (in.size() > cloudFileMaxBytes) {
        file.stdata.clear();
        return true;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    file.stdata = cloudTextFromBytes(bytes);
    return true;
}

QByteArray cloudTextToBytes(const QString& stored)
{
    // Example: CR a CR CR b splits into "", "a", "", "b". Dropping the first piece leaves three
    // lines, written as a CRLF CRLF b CRLF.
    QStringList lines = stored.split(kCr);
    // The text begins with CR: the piece before it is empty and no line. A text from elsewhere
    // that does not begin with CR keeps its first piece as a line.
    if (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return encodeWindows1252(text);
}

bool writeCloudFile(const QString& path, const QString& stored, QString* error)
{
    const AtomicWriteResult result = writeFileAtomically(path, cloudTextToBytes(stored));
    if (error)
        *error = result.error;
    return result.ok;
}

CloudFileGroup cloudFileGroup(const QString& typ)
{
    // Every test runs, so the last matching code wins. ".geh" folds to contain "GEH" and gives
    // Enclosure, while a type containing both "PR" and "FWD" gives Crossover.
    const QString folded = FoldUmlautsUpper(typ);
    CloudFileGroup group = CloudFileGroup::Unknown;
    if (folded.contains(QLatin1String("PR")))
        group = CloudFileGroup::Project;
    if (folded.contains(QLatin1String("GEH")))
        group = CloudFileGroup::Enclosure;
    if (folded.contains(QLatin1String("FWD")))
        group = CloudFileGroup::Crossover;
    return group;
}

QString cloudFileGroupCaption(CloudFileGroup group)
{
    switch (group) {
    case CloudFileGroup::Project:
        return GetText(QStringLiteral("Project"), 101);
    case CloudFileGroup::Enclosure:
        return GetText(QStringLiteral("Enclosure"), 104);
    case CloudFileGroup::Crossover:
        return GetText(QStringLiteral("X-Over"), 103);
    case CloudFileGroup::Unknown:
        break;
    }
    return QStringLiteral("?");
}

QString cloudFileNamePart(const QString& path)
{
    // lastIndexOf gives -1 for a missing separator, so with neither separator the whole path is
    // kept. Mixed separators work: "C:\x/y\z.fwd" gives "z.fwd".
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString cloudFileType(const QString& path)
{
    // Taking the name part first keeps a dot in a folder name from being read as the extension.
    // "a.b/box" has no type, and "box.tar.geh" gives ".geh".
    const QString name = cloudFileNamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}
