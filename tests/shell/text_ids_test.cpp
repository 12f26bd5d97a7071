// Every text id the program uses must have a German line in data/DE.txt.
#include "shell/text_catalog.h"
#include "shell/win1252_codec.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// Reads the ids in data/DE.txt, decoded as Windows-1252, one "id_text" line each. A missing file
// gives an empty set, which the test then rejects.
QSet<int> germanIds()
{
    QFile file(sourcePath("data/DE.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<int> ids;
    const QStringList lines = decodeWindows1252(file.readAll()).split('\n');
    for (const QString& line : lines) {
        // A line counts only when it has an underscore after at least one character, the part
        // before the underscore is a whole number, and the text after it is not blank; "_abc" and
        // "12_ " are both skipped.
        const qsizetype underscore = line.indexOf('_');
        bool ok = false;
        const int id = line.left(underscore).toInt(&ok);
        if (underscore > 0 && ok && !line.mid(underscore + 1).trimmed().isEmpty())
            ids.insert(id);
    }
    return ids;
}

// Ids written in the code: GetText(…, 1234), setTextId(…, 1234) and the catalogue entries
// X(Name, 1234, "…") of the <subsystem>_texts.h files.
QMap<int, QString> idsUsedInCode()
{
    // The lazy [^;]*? keeps a match within one statement. The id must be the last argument, three
    // to five digits, right before the closing parenthesis.
    static const QRegularExpression call(R"((?:GetText|setTextId)\s*\((?:[^;]*?),\s*(\d{3,5})\s*\))");
    static const QRegularExpression entry(R"(X\(\s*\w+\s*,\s*(\d{3,5})\s*,)");
    QMap<int, QString> used;
    QDirIterator it(sourcePath("src"), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString code = QString::fromUtf8(file.readAll());
        for (const QRegularExpression* re : {&call, &entry}) {
            auto matches = re->globalMatch(code);
            // The map keeps one file per id, the last one scanned, and uses it only for the
            // failure message.
            while (matches.hasNext())
                used.insert(matches.next().captured(1).toInt(), path);
        }
    }
    return used;
}

TEST(TextIds, EveryIdUsedInTheCodeHasAGermanLine)
{
    const QSet<int> german = germanIds();
    // Both sets are asserted non-empty, so a wrong path cannot let the loops below pass with
    // nothing to check.
    ASSERT_FALSE(german.isEmpty());
    const QMap<int, QString> used = idsUsedInCode();
    ASSERT_FALSE(used.isEmpty());
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        EXPECT_TRUE(german.contains(it.key())) << "id " << it.key() << " used in " << qPrintable(it.value());
    for (const TextDef& t : textCatalog())
        EXPECT_TRUE(german.contains(t.id)) << "catalogued id " << t.id;
}

TEST(TextIds, CatalogueIdsAreUniqueAndAbove100)
{
    QSet<int> seen;
    for (const TextDef& t : textCatalog()) {
        EXPECT_GT(t.id, 100);
        EXPECT_FALSE(seen.contains(t.id)) << t.id;
        seen.insert(t.id);
    }
}

} // namespace
