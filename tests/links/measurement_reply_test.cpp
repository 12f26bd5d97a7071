/*
 * Checks how measurement replies are split into fields and turned into a curve channel.
 * fillChannelFromCurveReply either fills the channel with frequency and level pairs and sets its
 * drawing mode, or leaves it as it was, so each case prepares a channel with known old contents to
 * tell the two apart.
 */
#include "links/measurement_reply.h"

#include "diagram/channel_store.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MeasurementReply, Fields)
{
    // Splitting drops one closing semicolon but keeps empty fields in the middle; a reply is busy
    // only when its first field is exactly BUSY, not merely starts with it.
    EXPECT_TRUE(replyFields(QString()).isEmpty());
    EXPECT_EQ(replyFields(QStringLiteral("1;2;")), (QStringList{"1", "2"}));
    EXPECT_EQ(replyFields(QStringLiteral("1;;2")), (QStringList{"1", "", "2"}));
    EXPECT_TRUE(isBusyReply(replyFields(QStringLiteral("BUSY;measuring"))));
    EXPECT_FALSE(isBusyReply(replyFields(QStringLiteral("BUSYNESS;1"))));
}

struct CurveCase {
    const char* name;
    const char* reply;
    bool ok;
    std::vector<std::pair<float, float>> points;
};

class CurveReply : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveReply, FillsTheChannelOrLeavesIt)
{
    const CurveCase& c = GetParam();
    LocaleScope english(LocaleScope::english());
    auto channel = std::make_unique<tdata>();
    channel->DATAxCount = 1;
    channel->DATAx[0] = 7;
    channel->DATACOLOR = 255;
    channel->DATAMODE = 2;
    channel->setShortText(QStringLiteral("old"));
    EXPECT_EQ(fillChannelFromCurveReply(QString::fromLatin1(c.reply), *channel), c.ok);
    // A refused reply must leave the old count, first point and mode untouched.
    if (!c.ok) {
        EXPECT_EQ(channel->DATAxCount, 1u);
        EXPECT_EQ(channel->DATAx[0], 7.0f);
        EXPECT_EQ(channel->DATAMODE, 2);
        return;
    }
    ASSERT_EQ(channel->DATAxCount, c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_EQ(channel->DATAx[i], c.points[i].first) << i;
        EXPECT_EQ(channel->DATAy[i], c.points[i].second) << i;
    }
    // A filled channel switches to mode 1 with pen width 2 but keeps its colour and short text.
    EXPECT_EQ(channel->DATAMODE, 1);
    EXPECT_EQ(channel->DATAPENwidth, 2);
    EXPECT_EQ(channel->DATACOLOR, 255);
    EXPECT_EQ(channel->DATASHORTTXT, QStringLiteral("old"));
}

// At least two complete pairs are needed; a trailing odd field is dropped, comma decimals are read
// even under the English locale, and a non-number or a busy reply refuses the whole reply.
INSTANTIATE_TEST_SUITE_P(
    Table, CurveReply,
    testing::Values(
        CurveCase{"Pairs", "20;-3.5;1000;0;20000;-6", true, {{20, -3.5f}, {1000, 0}, {20000, -6}}},
        CurveCase{"OddFieldIgnored", "20;-3.5;1000;0;20000", true, {{20, -3.5f}, {1000, 0}}},
        CurveCase{"ClosingSemicolon", "20;1;40;2;", true, {{20, 1}, {40, 2}}},
        CurveCase{"GermanDecimals", "20,5;-3,25;40;2", true, {{20.5f, -3.25f}, {40, 2}}},
        CurveCase{"SinglePairFails", "20;-3.5", false, {}},
        CurveCase{"SinglePairAndOddField", "20;-3.5;1000", false, {}}, CurveCase{"EmptyFails", "", false, {}},
        CurveCase{"BusyFails", "BUSY;measuring", false, {}},
        CurveCase{"NoNumberFails", "20;1;x;2", false, {}}),
    [](const testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

TEST(MeasurementReply, KeepsAtMostAChannelOfPoints)
{
    QStringList fields;
    // Frequencies run 1, 2, 3 and so on, so after truncation the last kept x equals
    // maxCurvePoints; the five extra pairs are dropped without failing.
    for (int i = 0; i < maxCurvePoints + 5; ++i)
        fields << QString::number(i + 1) << QStringLiteral("1");
    auto channel = std::make_unique<tdata>();
    ASSERT_TRUE(fillChannelFromCurveReply(fields.join(QLatin1Char(';')), *channel));
    EXPECT_EQ(channel->DATAxCount, static_cast<std::uint32_t>(maxCurvePoints));
    EXPECT_EQ(channel->DATAx[maxCurvePoints - 1], static_cast<float>(maxCurvePoints));
}

} // namespace
