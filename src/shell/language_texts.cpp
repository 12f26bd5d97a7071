/*
 * Loads a line-per-entry text file into a sorted, de-duplicated list and answers text-id lookups
 * by bisection over that list. Loading decodes the bytes with decodeWindows1252, splits them into
 * lines, drops empty lines, sorts them with sortsBefore and keeps one line per case-insensitive
 * text. The bisection must use the same ordering as the sort, so sortsBefore serves both. The
 * shared instance behind languageTexts() is what the free functions LoadLanguageFile, LookupText
 * and GetText work on.
 */
#include "shell/language_texts.h"

#include "shell/app_paths.h"
#include "shell/input_file.h"
#include "shell/win1252_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Sort key of one character: symbols, then digits, then letters without case.
std::pair<int, char32_t> collationKey(QChar c)
{
    // Rank 2 compares letters by their lower-case code, so "a" and "A" get the same key.
    if (c.isLetter())
        return {2, c.toLower().unicode()};
    if (c.isDigit())
        return {1, c.unicode()};
    return {0, c.unicode()};
}

// Compares position by position on the keys, and on a common prefix the shorter text comes first.
// For example, "1115" sorts before "1115_Text", and "1115_Text" sorts before "11150_Text" because
// '_' is a symbol (rank 0) and '0' is a digit (rank 1).
int compareLines(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto ka = collationKey(a[i]);
        const auto kb = collationKey(b[i]);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

bool LanguageTexts::sortsBefore(const QString& a, const QString& b)
{
    return compareLines(a, b) < 0;
}

bool LanguageTexts::load(const QString& fileName, bool absolute, UserDialogs& dialogs)
{
    if (fileName.isEmpty())
        return false;
    // A relative name is joined to dataDir().
    const QString fullName = absolute ? fileName : QDir(dataDir()).filePath(fileName);
    if (!QFileInfo::exists(fullName)) {
        dialogs.message(UserDialogs::Kind::Plain,
                        QStringLiteral("DE Sprachdatei nicht gefunden: ") + fullName,
                        UserDialogs::Button::Ok);
        return false;
    }
    const InputFileRead read = readInputFile(fullName, inputLimits::languageFile);
    if (!read.ok())
        return false;
    // Lines ending in "\r\n" keep the '\r' after the split, so the loop below strips it.
    QStringList lines = decodeWindows1252(read.bytes).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Removes empty lines, including those that held only '\r'.
    lines.removeAll(QString());
    // The sort must be stable so that, among lines equal without case, the one earliest in the
    // file stays first for std::unique to keep.
    std::stable_sort(lines.begin(), lines.end(), sortsBefore);
    // std::unique only drops adjacent repeats. That is enough here because the sort above places
    // case-insensitive equals next to each other.
    lines.erase(std::unique(lines.begin(), lines.end(),
                            [](const QString& a, const QString& b) {
                                return a.compare(b, Qt::CaseInsensitive) == 0;
                            }),
                lines.end());
    m_lines = lines;
    m_loaded = true;
    return true;
}

void LanguageTexts::unload()
{
    m_lines.clear();
    m_loaded = false;
}

std::optional<QString> LanguageTexts::lookup(int id) const
{
    if (!m_loaded)
        return std::nullopt;
    if (id <= 100)
        return QStringLiteral("Fehler Text Id");
    const QString key = QString::number(id);
    // Finds the first line not sorting before the bare number. For key "1115" that is "1115_…"
    // when that entry exists, and otherwise the next entry, such as "11150_…" or "1116_…".
    const auto it = std::lower_bound(m_lines.begin(), m_lines.end(), key, sortsBefore);
    if (it == m_lines.end())
        return key;
    const qsizetype underscore = it->indexOf(QLatin1Char('_'));
    // An id without an entry of its own gives its number rather than a neighbour's text.
    if (underscore < 0)
        return it->startsWith(key) ? *it : key;
    // The prefix must equal the key exactly: landing on "11150_x" for key "1115" returns "1115".
    if (it->left(underscore) != key)
        return key;
    return it->mid(underscore + 1);
}

QString LanguageTexts::text(const QString& english, int id) const
{
    const auto found = lookup(id);
    // A result equal to the id's own number means there was no entry, so the English text is used.
    if (found && *found != QString::number(id))
        return *found;
    return english;
}

LanguageTexts& languageTexts()
{
    // Created on the first call and shared by every caller afterwards.
    static LanguageTexts texts;
    return texts;
}

bool LoadLanguageFile(const QString& fileName, bool absolute, UserDialogs& dialogs)
{
    return languageTexts().load(fileName, absolute, dialogs);
}

std::optional<QString> LookupText(int id)
{
    return languageTexts().lookup(id);
}

QString GetText(const QString& english, int id)
{
    return languageTexts().text(english, id);
}
