/*
 * Checks the eq commands of the command-line program: fit on measured curves, show of a saved .eqs
 * set, and export as filter text or biquad coefficients. The fixtures come from the source tree,
 * and the hand-built .eqs files are 380 bytes of zeros with chosen bytes set. fit prints one JSON
 * object; its key order is checked on the raw text, because Qt's parsed object sorts its keys, and
 * --refine and --best add keys to it. A saved set is compared with its fit through show, band n of
 * the fit against index n − 1. Status 1 marks a failed fit or file, status 2 a usage error.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// Yields an empty object when stdout is not JSON, so lookups then return zero values instead of
// crashing.
QJsonObject json(const CliResult& r)
{
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

QString fixture(const QString& name)
{
    return sourcePath("tests/eq/fixtures/" + name);
}

// A flat measurement with comment lines of all three kinds and a phase column.
QByteArray flatCurve()
{
    QByteArray text = "* flat\r\n# still flat\r\n; and again\r\n";
    // 200 log-spaced points from 20·1000^0 = 20 Hz to 20·1000^1 = 20 kHz, each at 80.0 dB with
    // phase 12.5. The header has one comment line for each of '*', '#' and ';'.
    for (int i = 0; i < 200; ++i)
        text += QByteArray::number(20 * std::pow(1000.0, i / 199.0), 'f', 3) + " 80.0 12.5\r\n";
    return text;
}

TEST(CliEq, FitPrintsTheBandsAndTheDeviations)
{
    const CliResult r = runCorvanaCli({"eq", "fit", fixture("presence_peak.frd")});
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    EXPECT_EQ(r.err, "");
    const QJsonObject o = json(r);
    // There are six keys without --refine. The raw text must start with target and put rmsBefore
    // right after the bands array.
    EXPECT_EQ(o.keys().size(), 6);
    EXPECT_TRUE(r.out.startsWith("{\"target\":"));
    EXPECT_TRUE(r.out.contains("],\"rmsBefore\":"));
    EXPECT_FALSE(o.contains("rmsAfterFit"));
    EXPECT_EQ(o["fmin"].toInt(), 100);
    const QJsonArray bands = o["bands"].toArray();
    ASSERT_FALSE(bands.isEmpty());
    const QJsonObject first = bands[0].toObject();
    EXPECT_EQ(first["n"].toInt(), 1);
    EXPECT_NEAR(first["fo"].toInt(), 3000, 300); // the 4.5 dB presence peak
    EXPECT_LT(first["Vu"].toDouble(), -2);       // a wide band: the mean over its edges
    EXPECT_TRUE(first["On"].toBool());
    EXPECT_LT(first["fLow"].toInt(), first["fo"].toInt());
    EXPECT_GT(first["fHigh"].toInt(), first["fo"].toInt());
    // The fit must lower the deviation.
    EXPECT_LT(o["rmsAfter"].toDouble(), o["rmsBefore"].toDouble());
}

TEST(CliEq, RefinementReportsBothDeviations)
{
    const CliResult plain = runCorvanaCli({"eq", "fit", fixture("horn_ragged.frd")});
    const CliResult refined = runCorvanaCli({"eq", "fit", fixture("horn_ragged.frd"), "--refine"});
    ASSERT_EQ(refined.status, 0) << qPrintable(refined.err);
    const QJsonObject p = json(plain);
    const QJsonObject o = json(refined);
    EXPECT_TRUE(refined.out.contains(",\"rmsAfter\":"));
    // The refined run reports the plain fit's result as rmsAfterFit, exactly equal, and its own
    // rmsAfter may only be the same or lower.
    EXPECT_EQ(o["rmsAfterFit"].toDouble(), p["rmsAfter"].toDouble());
    EXPECT_EQ(o["rmsBefore"].toDouble(), p["rmsBefore"].toDouble());
    EXPECT_LE(o["rmsAfter"].toDouble(), o["rmsAfterFit"].toDouble());
    // Refinement keeps the number of bands the fit found.
    EXPECT_EQ(o["bands"].toArray().size(), p["bands"].toArray().size());
    EXPECT_TRUE(o["refined"].toBool());
}

TEST(CliEq, SavedSetShowsAsTheRecord)
{
    TestFolder folder;
    const QString out = folder.file("präsenz.eqs");
    // The output name has a non-ASCII letter, and --offset is given with a decimal comma.
    const CliResult fit =
        runCorvanaCli({"eq", "fit", fixture("presence_peak.frd"), "--out", out, "--offset", "0,5"});
    ASSERT_EQ(fit.status, 0) << qPrintable(fit.err);
    const CliResult show = runCorvanaCli({"eq", "show", out});
    ASSERT_EQ(show.status, 0) << qPrintable(show.err);
    const QJsonObject f = json(fit);
    const QJsonObject s = json(show);
    EXPECT_EQ(s["Target"].toDouble(), f["target"].toDouble());
    EXPECT_EQ(s["fmin"].toInt(), f["fmin"].toInt());
    EXPECT_EQ(s["RangeMargin"].toInt(), 5);
    EXPECT_EQ(s["Tolerance"].toDouble(), 1.0);
    const QJsonArray bands = s["Band"].toArray();
    ASSERT_EQ(bands.size(), 9);
    const QJsonObject first = f["bands"].toArray()[0].toObject();
    // Band n of the fit is stored at index n − 1 of the nine-slot Band array.
    const QJsonObject stored = bands[first["n"].toInt() - 1].toObject();
    EXPECT_EQ(stored["fo"].toInt(), first["fo"].toInt());
    EXPECT_EQ(stored["Vu"].toDouble(), first["Vu"].toDouble());
    // A stored band holds ten fields.
    EXPECT_EQ(stored.keys().size(), 10);
}

TEST(CliEq, ShowPrintsEveryField)
{
    TestFolder folder;
    // A 380-byte set of zeros. Only the head, one band and the last two bytes are set, so the
    // other eight bands print as all-zero entries.
    QByteArray bytes(380, '\0');
    const unsigned char head[] = {0x64, 0, 0, 0, 0x20, 0x4E, 0, 0, 5, 0, 0, 0, 0, 0, 0x80, 0x3F};
    std::copy(std::begin(head), std::end(head), bytes.begin());
    const unsigned char band[] = {
        0x66, 0x03, 0x00, 0x00, // fStart 870
        0x7E, 0x04, 0x00, 0x00, // fStop 1150
        0x01, 0x00, 0x00, 0x00, // Wide
        0x00, 0x00, 0xC0, 0x40, // Extreme 6
        0xE8, 0x03, 0x00, 0x00, // fo 1000
        0x00, 0x00, 0x20, 0x40, // Q 2.5
        0xA2, 0x03, 0x00, 0x00, // fLow 930
        0x2E, 0x04, 0x00, 0x00, // fHigh 1070
        0x00, 0x00, 0x90, 0xC0, // Vu -4.5
        0x00, 0x01, 0x00, 0x00, // On
    };
    // The band goes right after the 16-byte head and is shown as the first of the nine.
    std::copy(std::begin(band), std::end(band), bytes.begin() + 16);
    bytes[378] = char(0x80);
    bytes[379] = char(0x3E);
    const CliResult r = runCorvanaCli({"eq", "show", folder.write("eins.eqs", bytes)});
    ASSERT_EQ(r.status, 0);
    const QString empty = R"({"fStart":0,"fStop":0,"Wide":false,"Extreme":0,"fo":0,"Q":0,"fLow":0,"fHigh":0,)"
                          R"("Vu":0,"On":false})";
    QString expected = R"({"fmin":100,"fmax":20000,"RangeMargin":5,"Tolerance":1,"Band":[)"
                       R"({"fStart":870,"fStop":1150,"Wide":true,"Extreme":6,"fo":1000,"Q":2.5,"fLow":930,)"
                       R"("fHigh":1070,"Vu":-4.5,"On":true})";
    for (int i = 0; i < 8; ++i)
        expected += ',' + empty;
    expected += R"(],"Target":0.25})";
    // show prints every field of every band in a fixed order, compared here as one string.
    EXPECT_EQ(r.out, QString(expected + '\n'));
}

TEST(CliEq, NothingToFitAndWrongUsage)
{
    TestFolder folder;
    const QString flat = folder.write("flach.frd", flatCurve());
    // A flat curve has nothing to correct. With --no-auto-range the message asks for fmin/fmax to
    // be changed by hand.
    const CliResult r = runCorvanaCli({"eq", "fit", flat, "--no-auto-range"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "error: Can not calculate an EQ for the selected frequency range. Check the chart and "
                     "adjust the frequency range fmin/fmax (disable Auto f range).\n");
    // With auto range on, the flat curve fails as well, here with the German message.
    const CliResult german = runCorvanaCli({"--lang", "de", "eq", "fit", flat});
    EXPECT_EQ(german.status, 1);
    EXPECT_TRUE(
        german.err.startsWith("error: Für den gewählten Frequenzbereich kann kein EQ berechnet werden."))
        << qPrintable(german.err);

    // Each of these is a usage error: --offset 7, fmin above fmax, a non-numeric fmin, and show
    // without a file.
    EXPECT_EQ(runCorvanaCli({"eq", "fit", flat, "--offset", "7"}).status, 2);
    EXPECT_EQ(runCorvanaCli({"eq", "fit", flat, "--fmin", "500", "--fmax", "100"}).status, 2);
    EXPECT_EQ(runCorvanaCli({"eq", "fit", flat, "--fmin", "abc"}).status, 2);
    EXPECT_EQ(runCorvanaCli({"eq", "show"}).status, 2);
    const CliResult missing = runCorvanaCli({"eq", "fit", folder.file("fehlt.frd")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.startsWith("error: ")) << qPrintable(missing.err);
    const CliResult noFile = runCorvanaCli({"eq", "show", folder.file("fehlt.eqs")});
    EXPECT_EQ(noFile.status, 1);
    // A missing set file names its path in the message.
    EXPECT_EQ(noFile.err, "error: Can not open " + folder.file("fehlt.eqs") + "\n");
}

} // namespace

namespace {

// A set with one band on: 1000 Hz, -6 dB, Q 2.
QByteArray oneBandSet()
{
    // Only one band is set, placed after the 16-byte head; its first 16 bytes, before fo, stay
    // zero.
    QByteArray bytes(380, '\0');
    const unsigned char band[] = {
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0xE8, 0x03, 0x00, 0x00, // fo 1000
        0x00, 0x00, 0x00, 0x40, // Q 2
        0, 0, 0, 0, 0, 0, 0, 0,
        0x00, 0x00, 0xC0, 0xC0, // Vu -6
        0x00, 0x01, 0x00, 0x00, // On
    };
    std::copy(std::begin(band), std::end(band), bytes.begin() + 16);
    return bytes;
}

TEST(CliEq, ExportWritesFilterTextAndBiquads)
{
    TestFolder folder;
    const QString set = folder.write("ein Band.eqs", oneBandSet());
    const CliResult text = runCorvanaCli({"eq", "export", set, "--format", "text"});
    ASSERT_EQ(text.status, 0) << qPrintable(text.err);
    // The stored Q of 2 is printed as Q 1.640, so the text format does not copy the stored Q as it
    // stands. The preamp reads 0.0 dB.
    EXPECT_EQ(text.out, "Preamp: 0.0 dB\nFilter 1: ON PK Fc 1000 Hz Gain -6.00 dB Q 1.640\n");

    // At 48 kHz the second line holds five coefficients after a 10-character prefix, each matched
    // to within 1e-10.
    const CliResult biquad = runCorvanaCli({"eq", "export", set, "--format", "biquad", "--rate", "48000"});
    ASSERT_EQ(biquad.status, 0) << qPrintable(biquad.err);
    const QStringList lines = biquad.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QStringList fields = lines[1].mid(10).split(' ');
    ASSERT_EQ(fields.size(), 5);
    const double expected[] = {0.973453298583, -1.87736078491, 0.920107158539, -1.87736078491, 0.893560457121};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(fields[i].toDouble(), expected[i], 1e-10);
    // Without --rate the output carries three '#' characters in all.
    const CliResult all = runCorvanaCli({"eq", "export", set, "--format", "biquad"});
    EXPECT_EQ(all.out.count('#'), 3);

    // An unknown format, a 22050 Hz rate and --rate with the text format are usage errors; a
    // missing set file is a failure.
    EXPECT_EQ(runCorvanaCli({"eq", "export", set, "--format", "csv"}).status, 2);
    EXPECT_EQ(runCorvanaCli({"eq", "export", set, "--format", "biquad", "--rate", "22050"}).status, 2);
    EXPECT_EQ(runCorvanaCli({"eq", "export", set, "--format", "text", "--rate", "48000"}).status, 2);
    EXPECT_EQ(runCorvanaCli({"eq", "export", folder.file("fehlt.eqs"), "--format", "text"}).status, 1);
}

} // namespace

namespace {

TEST(CliEq, BestFitPrintsBandsShelvesAndFilterText)
{
    const QString curve = sourcePath("tests/eq/fixtures/bookshelf.frd");
    // The range is fixed and auto range is off, so --best and --refine below fit the same span.
    const QStringList range = {"--fmin", "100", "--fmax", "10000", "--no-auto-range"};
    const CliResult best = runCorvanaCli(QStringList{"eq", "fit", curve, "--best"} + range);
    ASSERT_EQ(best.status, 0) << qPrintable(best.err);
    EXPECT_EQ(best.err, "");
    const QJsonObject o = QJsonDocument::fromJson(best.out.toUtf8()).object();
    // The keys of eq fit first, in the same order, then what only the best fit has.
    EXPECT_TRUE(best.out.startsWith("{\"target\":"));
    EXPECT_TRUE(best.out.contains("],\"rmsBefore\":"));
    const QStringList keys = {"target",  "fmin",           "fmax",       "bands",     "rmsBefore",
                              "rmsAfter", "shelves", "rmsAfterRefine", "refineKept", "filterText"};
    // There are ten keys: those of eq fit in the same order, followed by shelves, rmsAfterRefine,
    // refineKept and filterText.
    EXPECT_EQ(o.keys().size(), keys.size());
    for (const QString& key : keys)
        EXPECT_TRUE(o.contains(key)) << qPrintable(key);
    EXPECT_EQ(o["fmin"].toInt(), 100);
    EXPECT_EQ(o["fmax"].toInt(), 10000);

    const QJsonArray bands = o["bands"].toArray();
    const QJsonArray shelves = o["shelves"].toArray();
    // Bands and shelves together use at most nine filters.
    EXPECT_LE(bands.size() + shelves.size(), 9);
    EXPECT_FALSE(bands.isEmpty());
    for (const QJsonValue& b : bands) {
        // A best-fit band prints seven fields, and its centre lies inside fmin..fmax.
        EXPECT_EQ(b.toObject().keys().size(), 7);
        EXPECT_GE(b.toObject()["fo"].toInt(), 100);
        EXPECT_LE(b.toObject()["fo"].toInt(), 10000);
    }
    for (const QJsonValue& v : shelves) {
        const QJsonObject shelf = v.toObject();
        // keys() is sorted, so the upper-case Q comes before the lower-case names.
        EXPECT_EQ(shelf.keys(), QStringList({"Q", "fc", "gain", "type"}));
        EXPECT_TRUE(shelf["type"] == "LS" || shelf["type"] == "HS");
    }
    const QJsonArray text = o["filterText"].toArray();
    // filterText holds a preamp line, then one line per band, then one line per shelf in the order
    // of the shelves array.
    ASSERT_EQ(text.size(), 1 + bands.size() + shelves.size());
    EXPECT_TRUE(text[0].toString().startsWith("Preamp: -"));
    EXPECT_TRUE(text[1].toString().startsWith("Filter 1: ON PK Fc "));
    for (qsizetype i = 0; i < shelves.size(); ++i) {
        const QString type = shelves[i].toObject()["type"].toString();
        EXPECT_TRUE(text[1 + bands.size() + i].toString().contains(" ON " + type + " Fc ")) << qPrintable(type);
    }

    // The refinement over the same range is the figure to beat.
    const CliResult refined = runCorvanaCli(QStringList{"eq", "fit", curve, "--refine"} + range);
    ASSERT_EQ(refined.status, 0) << qPrintable(refined.err);
    const QJsonObject r = QJsonDocument::fromJson(refined.out.toUtf8()).object();
    // rmsAfterRefine repeats the --refine run's rmsAfter over the same range. The best fit must
    // not be worse than that, must stay under 0.25, and for this curve does not keep the refined
    // result.
    EXPECT_DOUBLE_EQ(o["rmsAfterRefine"].toDouble(), r["rmsAfter"].toDouble());
    EXPECT_LE(o["rmsAfter"].toDouble(), r["rmsAfter"].toDouble());
    EXPECT_LT(o["rmsAfter"].toDouble(), 0.25);
    EXPECT_FALSE(o["refineKept"].toBool());
}

TEST(CliEq, BestFitSavedWithoutItsShelvesSaysSo)
{
    TestFolder folder;
    const QString out = folder.file("best.eqs");
    const CliResult best = runCorvanaCli({"eq", "fit", sourcePath("tests/eq/fixtures/bass_hump.frd"), "--best",
                                          "--fmin", "60", "--fmax", "10000", "--out", out});
    ASSERT_EQ(best.status, 0) << qPrintable(best.err);
    const QJsonObject o = QJsonDocument::fromJson(best.out.toUtf8()).object();
    const CliResult show = runCorvanaCli({"eq", "show", out});
    ASSERT_EQ(show.status, 0) << qPrintable(show.err);
    const QJsonObject s = QJsonDocument::fromJson(show.out.toUtf8()).object();
    EXPECT_EQ(s["Target"].toDouble(), o["target"].toDouble());
    EXPECT_EQ(s["fmin"].toInt(), 60);
    const QJsonArray bands = o["bands"].toArray();
    for (const QJsonValue& v : bands) {
        const QJsonObject band = v.toObject();
        // Each printed band is found in the saved set at slot n − 1, with the same centre and
        // gain.
        const QJsonObject saved = s["Band"].toArray()[band["n"].toInt() - 1].toObject();
        EXPECT_EQ(saved["fo"].toInt(), band["fo"].toInt());
        EXPECT_EQ(saved["Vu"].toDouble(), band["Vu"].toDouble());
    }
    const qsizetype shelves = o["shelves"].toArray().size();
    ASSERT_GT(shelves, 0); // this curve's roll-off takes a shelf
    // The saved set cannot hold the shelves the best fit used, and stderr says so.
    EXPECT_TRUE(best.err.contains("holds no shelving filters")) << qPrintable(best.err);

    // --best together with --offset 1 is refused as a usage error.
    EXPECT_EQ(runCorvanaCli({"eq", "fit", sourcePath("tests/eq/fixtures/bass_hump.frd"), "--best", "--offset", "1"})
                  .status,
              2);
}

} // namespace
