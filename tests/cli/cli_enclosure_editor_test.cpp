/*
 * Runs the enclosure volume and bom commands against .geh files built line by line as Windows-1252
 * text. header() and slot() produce the sections of a 100 × 25 × 30 cm box with 2.2 cm panels.
 * dividedBox() adds a limiter and a midrange sub-enclosure to it, and the constants near the top
 * hold the hand-worked volumes the results are compared with. Volumes are read from the single
 * {"volume":N} line, and bills of material are compared as JSON text. Failures print one error
 * line with status 1, and wrong options give status 2.
 */
#include "shell/win1252_codec.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// Hand figures of the box 100 × 25 × 30 cm outside with 2.2 cm panels.
constexpr double kCross = 25.6 * 20.6;               // inner cross-section, cm²
constexpr double kGross = 95.6 * 20.6 * 25.6 / 1000; // 50.415616 l
// The midrange sub-enclosure of the fixture once the editor has given it its depth of
// 2000/10² = 20 cm: 2 l of air plus its 1.8 cm panels.
constexpr double kMid = 2 + (2 * 10 * 20 * 1.8 + 2 * 11.8 * 20 * 1.8 + 11.8 * 21.8 * 1.8) / 1000;

QByteArray fileText(const QStringList& lines)
{
    // Every line ends in CRLF, the last one too, and the text is encoded as Windows-1252, so the ö
    // of Höhe is written as a single byte.
    return encodeWindows1252(QString(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

QStringList header(const char* width = "25,00", const char* material = "MDF-22")
{
    // Numbers use decimal commas; width and material are the only parts a test varies.
    return {"[Header]",
            "Build=23001",
            "Höhe=100,00",
            QStringLiteral("Breite=") + width,
            "Tiefe=30,00",
            "Holz=2,20",
            QStringLiteral("Holztyp=") + material,
            "Holzpreis=0",
            "Faktor=5"};
}

QStringList slot(int n, const char* y, int typ, const char* a, const char* b, const char* c, const char* d,
                 const char* material)
{
    // One numbered object section. X, E and Front are fixed, and the rest comes from the caller.
    return {QStringLiteral("[%1]").arg(n),
            "X=12,5",
            QStringLiteral("Y=") + y,
            QStringLiteral("Typ=%1").arg(typ),
            QStringLiteral("A=") + a,
            QStringLiteral("B=") + b,
            QStringLiteral("C=") + c,
            QStringLiteral("D=") + d,
            "E=0",
            QStringLiteral("Holztyp=") + material,
            "Front=0"};
}

class CliEnclosureEditor : public ::testing::Test {
protected:
    CliResult run(const QStringList& arguments)
    {
        return runCorvanaCli(
            arguments, {QStringLiteral("CORVANA_CONFIG_DIR=") + folder.file(QStringLiteral("config")),
                        QStringLiteral("CORVANA_DOCUMENTS_DIR=") + folder.file(QStringLiteral("documents"))});
    }
    QString plainBox() { return folder.write("Kiste ä.geh", fileText(header())); }
    // A limiter at 40 cm and a midrange sub-enclosure at 70 cm whose stored depth (5) is not yet
    // the one the editor gives it.
    QString dividedBox()
    {
        return folder.write("geteilt.geh",
                            fileText(header() + slot(1, "40", 12, "2,2", "0", "0", "0", "MDF-22") +
                                     slot(2, "70", 13, "10", "2", "5", "1,8", "PLY-BIRCH-18")));
    }
    // The one number of {"volume":N}.
    static double volumeOf(const CliResult& r)
    {
        // The pattern is anchored at both ends, so extra output or a missing newline fails the
        // match, and 0 is then returned.
        static const QRegularExpression shape(R"(^\{"volume":(-?[0-9.eE+-]+)\}\n$)");
        const auto m = shape.match(r.out);
        EXPECT_TRUE(m.hasMatch()) << r.out.toStdString();
        return m.captured(1).toDouble();
    }
    TestFolder folder;
};

TEST_F(CliEnclosureEditor, VolumeOfTheChamberAtAHeight)
{
    const QString divided = dividedBox();
    // 36.7 + 56.7 + 2.2 = 95.6: the two chambers plus the limiter's 2.2 cm fill the inner height.
    // The chamber at 20 cm is therefore 36.7 × 527.36 / 1000 ≈ 19.354 l. The chamber at 80.5 cm
    // also holds the midrange at 70 cm and loses kMid.
    struct {
        QStringList options;
        double litres;
    } const cases[] = {
        {{}, kGross - kMid},                             // the whole box: limiters ignored
        {{"--at", "20"}, 36.7 * kCross / 1000},          // above the limiter: 19.4 l
        {{"--at", "80,5"}, 56.7 * kCross / 1000 - kMid}, // below it, with the midrange
        {{"--at", "80.5"}, 56.7 * kCross / 1000 - kMid}, // either decimal mark
    };
    for (const auto& c : cases) {
        const CliResult r = run(QStringList{"enclosure", "volume", divided} + c.options);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_NEAR(volumeOf(r), c.litres, 1e-4) << c.options.join(' ').toStdString();
        EXPECT_EQ(r.err, QString());
    }
    // Without any limiter the whole inner volume, kGross ≈ 50.4156 l, is reported.
    const CliResult plain = run({"enclosure", "volume", plainBox()});
    EXPECT_EQ(plain.status, 0);
    EXPECT_NEAR(volumeOf(plain), kGross, 1e-4);
}

TEST_F(CliEnclosureEditor, VolumeFailures)
{
    // A width of 4 cm leaves 4 − 4.4 = −0.4 cm inside, which fails with the size error whether or
    // not --at is given.
    const QString thin = folder.write("schmal.geh", fileText(header("4")));
    struct {
        QStringList args;
        int status;
        const char* err;
    } const cases[] = {
        {{"enclosure", "volume", plainBox(), "--at", "oben"}, 2, "error: --at takes a height in cm: oben\n"},
        {{"enclosure", "volume", folder.file("fehlt.geh")}, 1, "error: Can not find enclosure file\n"},
        {{"enclosure", "volume", thin}, 1, "error: Size W,H or D <0!\n"},
        {{"enclosure", "volume", thin, "--at", "50"}, 1, "error: Size W,H or D <0!\n"},
    };
    for (const auto& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, QString::fromUtf8(c.err));
        EXPECT_EQ(r.out, QString());
    }
}

TEST_F(CliEnclosureEditor, BillOfMaterialWithTheBuiltInPrices)
{
    // The rows list the outer panels in three mitred pairs, then the limiter at the inner
    // cross-section 25.6 × 20.6, then the birch midrange panels. Asserting only on this prefix
    // lets the cost be compared numerically.
    const CliResult r = run({"enclosure", "bom", dividedBox()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    // clang-format off
    const QString rows = QStringLiteral(
        R"j({"rows":[)j"
        R"j({"n":1,"width":25,"height":100,"thick":2.2,"qty":2,"note":"front/rear (sawed on mitre)","material":"MDF-22"},)j"
        R"j({"n":2,"width":30,"height":100,"thick":2.2,"qty":2,"note":"left/right (sawed on mitre)","material":"MDF-22"},)j"
        R"j({"n":3,"width":30,"height":25,"thick":2.2,"qty":2,"note":"top/bottom (sawed on mitre)","material":"MDF-22"},)j"
        R"j({"n":4,"width":25.6,"height":20.6,"thick":2.2,"qty":1,"note":"Vol. limiter","material":"MDF-22"},)j"
        R"j({"n":5,"width":13.6,"height":20,"thick":1.8,"qty":2,"note":"Mid: left/right","material":"PLY-BIRCH-18"},)j"
        R"j({"n":6,"width":10,"height":20,"thick":1.8,"qty":2,"note":"Mid: top/bottom","material":"PLY-BIRCH-18"},)j"
        R"j({"n":7,"width":13.6,"height":13.6,"thick":1.8,"qty":1,"note":"Mid: rear","material":"PLY-BIRCH-18"}],)j");
    // clang-format on
    ASSERT_TRUE(r.out.startsWith(rows)) << r.out.toStdString();
    // What follows the rows must be only the cost and status 0, ending in a newline.
    static const QRegularExpression tail(R"(^"cost":([0-9.eE+-]+),"status":0\}\n$)");
    const auto m = tail.match(r.out.mid(rows.size()));
    ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();
    // MDF 22 mm at 16.50/m²: 1.25 m² of outer panels and 0.052736 m² of limiter; birch plywood
    // 18 mm at 45.00/m²: 2·13.6·20 + 2·10·20 + 13.6² = 1128.96 cm².
    EXPECT_NEAR(m.captured(1).toDouble(), (1.25 + 0.052736) * 16.5 + 0.112896 * 45, 1e-5);
}

TEST_F(CliEnclosureEditor, BillOfMaterialInGermanWithAnUnknownMaterial)
{
    // SPAN-16 has no built-in price. The rows are still listed, with German notes, but the cost is
    // 0 and the JSON status is 1, while the exit status stays 0.
    const QString path = folder.write("span.geh", fileText(header("25,00", "SPAN-16")));
    const CliResult r = run({"--lang", "de", "enclosure", "bom", path});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // clang-format off
    EXPECT_EQ(r.out, QStringLiteral(
        R"j({"rows":[)j"
        R"j({"n":1,"width":25,"height":100,"thick":2.2,"qty":2,"note":"Front/Rückwand (auf Gehrung gesägt)","material":"SPAN-16"},)j"
        R"j({"n":2,"width":30,"height":100,"thick":2.2,"qty":2,"note":"links/rechts (auf Gehrung gesägt)","material":"SPAN-16"},)j"
        R"j({"n":3,"width":30,"height":25,"thick":2.2,"qty":2,"note":"oben/unten (auf Gehrung gesägt)","material":"SPAN-16"}],)j"
        R"j("cost":0,"status":1})j" "\n"));
    // clang-format on
    EXPECT_EQ(r.err, QString());
}

TEST_F(CliEnclosureEditor, BillOfMaterialOfAMissingFile)
{
    // A missing file prints nothing on stdout and a single error line.
    const CliResult r = run({"enclosure", "bom", folder.file("fehlt.geh")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, QStringLiteral("error: Can not find enclosure file\n"));
}

} // namespace
