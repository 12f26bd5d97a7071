#include "eq/eq_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// A band set written out byte by byte: 16 bytes of head, nine bands of 40 bytes, the target.
QByteArray handBuiltFile()
{
    QByteArray b;
    const auto put = [&b](std::initializer_list<unsigned char> bytes) {
        for (unsigned char c : bytes)
            b.append(char(c));
    };
    put({0x64, 0x00, 0x00, 0x00});      // fmin 100
    put({0x20, 0x4E, 0x00, 0x00});      // fmax 20000
    put({0x05, 0x00, 0x00, 0x00});      // RangeMargin 5
    put({0x00, 0x00, 0x80, 0x3F});      // Tolerance 1.0
    put({0x66, 0x03, 0x00, 0x00});      // band 1: fStart 870
    put({0x7E, 0x04, 0x00, 0x00});      //         fStop 1150
    put({0x01, 0xAA, 0xBB, 0xCC});      //         Wide, three reserved bytes
    put({0x00, 0x00, 0xC0, 0x40});      //         Extreme 6.0
    put({0xE8, 0x03, 0x00, 0x00});      //         fo 1000
    put({0x00, 0x00, 0x20, 0x40});      //         Q 2.5
    put({0xA2, 0x03, 0x00, 0x00});      //         fLow 930
    put({0x2E, 0x04, 0x00, 0x00});      //         fHigh 1070
    put({0x00, 0x00, 0x90, 0xC0});      //         Vu -4.5
    put({0x11, 0x01, 0x22, 0x33});      //         reserved, On, two reserved
    b.append(QByteArray(7 * 40, '\0')); // bands 2..8 empty
    b.append(QByteArray(37, '\0'));     // band 9 empty but for its On byte, kept as 2
    put({0x02, 0x00, 0x00});
    put({0x00, 0x00, 0x80, 0x3E}); // Target 0.25
    return b;
}

TEST(EqFile, ReadsAndWritesTheByteLayoutFieldByField)
{
    const QByteArray bytes = handBuiltFile();
    ASSERT_EQ(bytes.size(), 380);
    TestFolder folder;
    const QString path = folder.write("links.eqs", bytes);
    TEQSetup setup;
    ASSERT_TRUE(readEqFile(path, setup));
    EXPECT_EQ(setup.fmin, 100);
    EXPECT_EQ(setup.fmax, 20000);
    EXPECT_EQ(setup.RangeMargin, 5);
    EXPECT_EQ(setup.Tolerance, 1.0f);
    const TEQBand& b = setup.Band[0];
    EXPECT_EQ(b.fStart, 870);
    EXPECT_EQ(b.fStop, 1150);
    EXPECT_EQ(b.Wide, 1);
    EXPECT_EQ(b.Extreme, 6.0f);
    EXPECT_EQ(b.fo, 1000);
    EXPECT_EQ(b.Q, 2.5f);
    EXPECT_EQ(b.fLow, 930);
    EXPECT_EQ(b.fHigh, 1070);
    EXPECT_EQ(b.Vu, -4.5f);
    EXPECT_EQ(b.On, 1);
    EXPECT_TRUE(setup.Band[1].isFree());
    EXPECT_EQ(setup.Band[8].On, 2);
    EXPECT_EQ(setup.Target, 0.25f);

    // Written back, reserved bytes and the odd flag byte included, it is the same file.
    const QString copy = folder.file("kopie.eqs");
    ASSERT_TRUE(writeEqFile(copy, setup).ok);
    EXPECT_EQ(folder.read("kopie.eqs"), bytes);
}

TEST(EqFile, ShortLongAndMissingFiles)
{
    TestFolder folder;
    TEQSetup setup;
    setup.fmin = 1;
    setup.fmax = 2;
    setup.RangeMargin = 0x01020304;
    setup.Target = 7;
    // Ten bytes: fmin and fmax whole, the two low bytes of RangeMargin, nothing else.
    ASSERT_TRUE(readEqFile(folder.write("kurz.eqs", handBuiltFile().left(10)), setup));
    EXPECT_EQ(setup.fmin, 100);
    EXPECT_EQ(setup.fmax, 20000);
    EXPECT_EQ(setup.RangeMargin, 0x01020005);
    EXPECT_EQ(setup.Target, 7.0f);

    TEQSetup empty = setup;
    ASSERT_TRUE(readEqFile(folder.write("leer.eqs", QByteArray()), empty));
    EXPECT_EQ(encodeEqSetup(empty), encodeEqSetup(setup));

    // Only the first 380 bytes count.
    TEQSetup longer;
    ASSERT_TRUE(readEqFile(folder.write("lang.eqs", handBuiltFile() + QByteArray(20, '\x7F')), longer));
    EXPECT_EQ(longer.Target, 0.25f);

    TEQSetup untouched = setup;
    EXPECT_FALSE(readEqFile(folder.file("fehlt.eqs"), untouched));
    EXPECT_EQ(encodeEqSetup(untouched), encodeEqSetup(setup));
}

TEST(EqFile, ReplacesAnOldFileAndReportsAFailedWrite)
{
    TestFolder folder;
    const QString path = folder.write("alt.eqs", "old");
    TEQSetup setup;
    EXPECT_TRUE(writeEqFile(path, setup).ok);
    EXPECT_EQ(folder.read("alt.eqs").size(), 380);
    EXPECT_FALSE(writeEqFile(folder.file("fehlt/neu.eqs"), setup).ok);
}

TEST(EqFile, BandListLines)
{
    TEQSetup setup;
    decodeEqSetup(std::span(reinterpret_cast<const std::uint8_t*>(handBuiltFile().constData()), 380), setup);
    TEQBand band = setup.Band[0];
    struct Case {
        int number;
        std::int32_t fo;
        float q, vu;
        std::uint8_t on;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {3, 250, 2.5f, -4.5f, 1, "3<On > fo=00250Hz Q =02.5 Vu=-4.5dB",
         "3<On > fo=00250Hz Q =02,5 Vu=-4,5dB"},
        {1, 1000, 10, 15, 0, "1<Off> fo=01000Hz Q =10.0 Vu=15.0dB", "1<Off> fo=01000Hz Q =10,0 Vu=15,0dB"},
        // Halves away from zero; a value shown as zero has no sign.
        {9, 19505, 0.25f, -0.04f, 1, "9<On > fo=19505Hz Q =00.3 Vu=0.0dB",
         "9<On > fo=19505Hz Q =00,3 Vu=0,0dB"},
        {2, 123456, 1.05f, -0.25f, 1, "2<On > fo=123456Hz Q =01.0 Vu=-0.3dB",
         "2<On > fo=123456Hz Q =01,0 Vu=-0,3dB"},
    };
    for (const Case& c : cases) {
        band.fo = c.fo;
        band.Q = c.q;
        band.Vu = c.vu;
        band.On = c.on;
        EXPECT_EQ(bandListLine(c.number, band, LocaleScope::english()), c.english);
        EXPECT_EQ(bandListLine(c.number, band, LocaleScope::german()), c.german);
    }
    band.Vu = 0;
    EXPECT_EQ(bandListLine(4, band), "EQ free: Set fo/Vu/Q value");
    band.Vu = -3;
    band.fo = 0;
    EXPECT_EQ(bandListLine(4, band), "EQ free: Set fo/Vu/Q value");
}

} // namespace
