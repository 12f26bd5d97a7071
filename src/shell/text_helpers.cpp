/*
 * Small string transforms for searching, display and line-based files; each works on a copy and
 * keeps no state.
 */
#include "shell/text_helpers.h"

QString FoldUmlautsUpper(const QString& text)
{
    QString folded;
    // A longer text is cut silently, so only its first 255 characters are folded and returned.
    const qsizetype count = std::min<qsizetype>(text.size(), 255);
    for (qsizetype i = 0; i < count; ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'Ä':
        case u'ä':
            folded += QLatin1String("AE");
            break;
        case u'Ö':
        case u'ö':
            folded += QLatin1String("OE");
            break;
        case u'Ü':
        case u'ü':
            folded += QLatin1String("UE");
            break;
        case u'ß':
            folded += QLatin1String("SS");
            break;
        default:
            // Only ASCII a..z are raised, by subtracting 32; other lower-case letters such as "é"
            // pass unchanged.
            folded += (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
        }
    }
    return folded;
}

QString ShortenPathForDisplay(const QString& path, int width)
{
    if (path.size() <= width)
        return path;
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString last = cut < 0 ? path : path.mid(cut);
    // Example: "C:\data\projects\box.prj" (24 characters) at width 15 has last = "\box.prj" (8),
    // so keep = 15 − 7 − 3 = 5 and the result is "C:\da...\box.prj"; at width 5, keep is negative
    // and the first 5 characters are returned.
    const qsizetype keep = width - (last.size() - (cut < 0 ? 0 : 1)) - 3;
    if (cut < 0 || keep < 0)
        return path.left(width);
    return path.left(keep) + QLatin1String("...") + last;
}

QString fixedWidthField(const QString& text, int width)
{
    if (width <= 0)
        return QString();
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString replaceDecimalMarks(QString text, QChar mark)
{
    for (QChar& c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            c = mark;
    }
    return text;
}

QString singleLineText(QString text)
{
    // CR LF is replaced first, so the pair becomes one blank, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}
