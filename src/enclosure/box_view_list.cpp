/*
 * Maps each page to its view-list and picture file names, then builds a BoxViewList from the data
 * folder. The picture is set only when that file exists. The list file is read whole, decoded,
 * split into lines, stripped of trailing carriage returns and trailing blank lines. Every early
 * return keeps the single default item, so item 0 always exists.
 */
#include "enclosure/box_view_list.h"

#include "shell/user_dialogs.h"
#include "shell/win1252_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

QString viewListFileName(BoxPage page, bool german)
{
    switch (page) {
    case BoxPage::Sealed:
        return german ? QStringLiteral("_GES_De.def") : QStringLiteral("_GES.def");
    case BoxPage::Vented:
        return german ? QStringLiteral("_BAS_de.def") : QStringLiteral("_BAS.def");
    case BoxPage::Radiator:
        return german ? QStringLiteral("_PAS_de.def") : QStringLiteral("_PAS.def");
    case BoxPage::TransmissionLine:
        break;
    }
    // Reached for the transmission line and any value outside the enum; the empty name makes
    // LadeImage1 stop after the picture.
    return QString();
}

QString pagePictureFileName(BoxPage page)
{
    switch (page) {
    case BoxPage::Sealed:
        return QStringLiteral("ge2.png");
    case BoxPage::Vented:
        return QStringLiteral("ba2.png");
    case BoxPage::Radiator:
        return QStringLiteral("pa2.png");
    case BoxPage::TransmissionLine:
        return QStringLiteral("tl2.png");
    }
    return QString();
}

namespace {

QString withSlash(const QString& directory)
{
    // An empty directory becomes "/", so names are then looked up from the root.
    return directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
}

// List files come from Windows installations as well as from this program.
QString decodeListFile(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // A single invalid UTF-8 sequence makes the whole file decode as Windows-1252 rather than
    // mixing both.
    return utf8.hasError() ? decodeWindows1252(bytes) : text;
}

} // namespace

BoxViewList LadeImage1(BoxPage page, bool german, const QString& directory, UserDialogs& dialogs)
{
    BoxViewList list;
    // Set before any file check, so every return path yields a non-empty list.
    list.items = {QStringLiteral("n/a")};
    list.text = list.items.first();
    const QString picture = withSlash(directory) + pagePictureFileName(page);
    if (QFileInfo(picture).isFile())
        list.picture = picture;

    const QString name = viewListFileName(page, german);
    if (name.isEmpty())
        return list;
    const QString path = withSlash(directory) + name;
    // A missing list is silent; only a path that exists but is not a readable file shows the error
    // box.
    if (!QFileInfo::exists(path))
        return list;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        ShowErrorBox(dialogs, QStringLiteral("Error: Load combobox items from file! :") + path);
        return list;
    }
    // Splitting on \n and chopping \r reads both line-end styles: "a\r\nb\r\n" gives "a", "b", ""
    // and the final empty entry is then dropped.
    QStringList lines = decodeListFile(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // A final line break ends the last view; it does not start an empty one.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // A file of only blank lines lands here and keeps "n/a"; blank lines inside the list stay as
    // items, so indexes still match line numbers.
    if (lines.isEmpty())
        return list;
    list.items = lines;
    list.text = lines.first();
    return list;
}
