// The program's own text files are Windows-1252, as its readers take them; a reader that decoded
// one as UTF-8 showed "Outer \uFFFD / width (mm)" in the driver filter's field list.
#include "db/driver_filter.h"
#include "shell/win1252_codec.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

namespace {

TEST(ShippedTextFiles, TheFilterFieldListShowsTheDiameterSign)
{
    const auto fields = readTableDescription(sourcePath(QStringLiteral("data/_lspdbx.def")));
    ASSERT_TRUE(fields);
    bool found = false;
    for (const TableDescriptionField& field : *fields) {
        EXPECT_FALSE(field.name.contains(QChar::ReplacementCharacter)) << field.name.toStdString();
        found = found || field.name == QStringLiteral("Outer \u00d8 / width (mm)");
    }
    EXPECT_TRUE(found);
}

// Every shipped text file decodes in its stated encoding without a replacement character, and
// none of them is UTF-8 with non-ASCII characters (which Windows-1252 would show as two signs).
TEST(ShippedTextFiles, AreWindows1252Throughout)
{
    QStringList checked;
    QDirIterator it(sourcePath(QStringLiteral("data")), {QStringLiteral("*.def"), QStringLiteral("*.txt"),
                                                        QStringLiteral("*.fwv"), QStringLiteral("*.fwd")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        const QString text = decodeWindows1252(bytes);
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << path.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("\u00c3"))) << path.toStdString() << " looks like UTF-8";
        checked << path;
    }
    EXPECT_GE(checked.size(), 20);
}

} // namespace
