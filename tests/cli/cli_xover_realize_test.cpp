/*
 * Runs the command-line realizer on a shipped crossover sample, with fresh config and documents
 * folders, and checks the JSON it prints: a positive price, result 1, four parts, and a first part
 * labelled C1 with a starred note and a value near 5.31. It then reads the written file back with
 * the show command and checks that the stored price matches the printed one.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The realizer against the shipped article database (no database in the documents folder yet).
TEST(CliXoverRealize, RealizesTheSampleAgainstTheShippedArticles)
{
    TestFolder folder;
    const QString sample = sourcePath("data/samples/crossover/tweeter_lr2_highpass_2500hz_lpad.fwd");
    const QStringList where = {"--config-dir", folder.file("config"), "--documents-dir", folder.file("docs")};
    const CliResult r = runCorvanaCli(
        QStringList{"xover", "realize", sample, "--replace", "--out", folder.file("real.fwd")} + where);
    ASSERT_EQ(r.status, 0) << qPrintable(r.err);
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_GT(json["price"].toDouble(), 0.0);
    EXPECT_EQ(json["result"].toInt(), 1);
    const QJsonArray parts = json["parts"].toArray();
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0].toObject()["label"].toString(), "C1");
    EXPECT_TRUE(parts[0].toObject()["note"].toString().startsWith("*")) << qPrintable(r.out);
    // With --replace the values are those of the articles chosen, within the search tolerance.
    EXPECT_NEAR(parts[0].toObject()["value"].toDouble(), 5.31, 5.31 * 0.05);

    const CliResult written = runCorvanaCli(QStringList{"xover", "show", folder.file("real.fwd")} + where);
    ASSERT_EQ(written.status, 0);
    const QString price =
        QJsonDocument::fromJson(written.out.toUtf8()).object()["basis"].toObject()["Preis"].toString();
    EXPECT_EQ(price.toDouble(), json["price"].toDouble());
}

} // namespace
