// `enclosure bom FILE --csv [--out F]`: the cut list as CSV on stdout or in a file.
#include "enclosure/article_price_source.h"
#include "enclosure/enclosure_bom_csv.h"
#include "enclosure/enclosure_document.h"
#include "enclosure/enclosure_volume.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

// Builds one enclosure in memory and writes it to box.geh before each test. It is a 100 × 25 × 30
// cm MDF-22 box with 2.2 cm panels and a PLY-BIRCH-18 volume limiter at yp 40.
class CliBomCsv : public ::testing::Test {
protected:
    CliBomCsv()
    {
        document.BoxHeight = 100;
        document.BoxWidth = 25;
        document.BoxDepth = 30;
        document.BoxPanelThickness = 2.2f;
        document.BoxMaterial = QStringLiteral("MDF-22");
        Grafiktyp& limiter = document.slot(document.takeNewObjectSlot());
        limiter.Typ = EnclosureObjectType::VolumeLimiter;
        limiter.yp = 40;
        limiter.A = 1.8f;
        limiter.DBTag = QStringLiteral("PLY-BIRCH-18");
        EXPECT_TRUE(WriteEnclosureFile(file, document));
    }

    // Passes LANG=C.UTF-8 to every call, so the child process always runs with the same locale.
    CliResult run(const QStringList& args) { return runCorvanaCli(args, {"LANG=C.UTF-8"}); }

    TestFolder folder;
    // file is initialised from folder, so folder must stay declared above it.
    QString file = folder.file("box.geh");
    EnclosureDocument document;
};

} // namespace

TEST_F(CliBomCsv, CutListOnStdoutAndInAFile)
{
    const InMemoryArticlePrices prices = builtInPanelMaterials();
    // The expected CSV is built in process by bomCsvText with the built-in panel prices, and the
    // CLI output is compared against that text.
    const QString expected = QString::fromUtf8(bomCsvText(document, &prices));
    EXPECT_TRUE(expected.startsWith("n,width_cm,height_cm,thick_cm,qty,note,material,price_per_m2,cost_total\r\n"));
    // Row 1 carries the cost: two 25 × 100 cm panels make 0.5 m², which at 16.50 per m² gives
    // 8.25.
    EXPECT_TRUE(expected.contains("\r\n1,25,100,2.2,2,front/rear (sawed on mitre),MDF-22,16.50,8.25\r\n"))
        << expected.toStdString();

    const CliResult out = run({"enclosure", "bom", file, "--csv"});
    EXPECT_EQ(out.status, 0) << out.err.toStdString();
    EXPECT_EQ(out.err, QString());
    // On stdout each CRLF becomes LF, while the --out file keeps the CRLF bytes exactly.
    EXPECT_EQ(out.out, QString(expected).replace("\r\n", "\n")); // LF on stdout

    const QString csv = folder.file("Zuschnitt.csv");
    const CliResult written = run({"enclosure", "bom", file, "--csv", "--out", csv});
    EXPECT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_EQ(written.out, QString());
    EXPECT_EQ(QString::fromUtf8(folder.read("Zuschnitt.csv")), expected);
}

TEST_F(CliBomCsv, RefusedWritesAndWrongUsage)
{
    const QString missing = folder.file("no folder/bom.csv");
    const struct {
        QStringList args;
        int status;
        QString err;
    } cases[] = {
        {{"enclosure", "bom", file, "--csv", "--out", missing}, 1,
         "error: The part list could not be written: " + missing + "\n"},
        {{"enclosure", "bom", file, "--out", missing}, 2, "error: --out writes the CSV cut list: give --csv too\n"},
    };
    for (const auto& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(c.err)) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
        // Neither the failed write nor the usage error may leave a file at the missing path.
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
}
