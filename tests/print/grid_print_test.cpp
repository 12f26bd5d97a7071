// Table rows as printed, the packed file date and pictures scaled into millimetre boxes.
#include "print/grid_print.h"
#include "print/image_helpers.h"
#include "print/print_canvas.h"
#include "shell/scripted_dialogs.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// Each case gives one cell, the column width and the expected line for both modes; every column
// ends with '|' after padding to its width.
struct RowCase {
    const char* cell;
    int width;
    const char* row;    // PrintGridRow: cut to width - 1
    const char* boxRow; // PrintGridBox: cut to width
};

class GridRowText : public ::testing::TestWithParam<RowCase> {};

// Only column 0 gets a width and only one cell is passed, so the line is that single column.
TEST_P(GridRowText, CutAndPadded)
{
    const RowCase& c = GetParam();
    TGridPrint grid;
    grid.ColWidth[0] = std::uint8_t(c.width);
    EXPECT_EQ(gridRowText({QString::fromUtf8(c.cell)}, grid), QString::fromUtf8(c.row));
    // Row mode cuts "abcdefg" at width 5 to four characters plus a space, box mode to five;
    // "Größe" has five characters, so at width 6 neither mode cuts it.
    EXPECT_EQ(gridRowText({QString::fromUtf8(c.cell)}, grid, true), QString::fromUtf8(c.boxRow));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cells, GridRowText, ::testing::Values(
    //      cell        width  row         box row
    RowCase{"abc",      5,     "abc  |",   "abc  |"},
    RowCase{"abcdefg",  5,     "abcd |",   "abcde|"},
    RowCase{"",         3,     "   |",     "   |"},
    RowCase{"Größe",    6,     "Größe |",  "Größe |"}));
// clang-format on

TEST(GridRowText, OnlySixteenColumns)
{
    // Each of the 16 widths is 2, so a digit fits width - 1 uncut and gets one space; cells 16 to
    // 19 are dropped.
    TGridPrint grid;
    grid.ColWidth.fill(2);
    QStringList cells;
    for (int c = 0; c < 20; ++c)
        cells << QString::number(c % 10);
    EXPECT_EQ(gridRowText(cells, grid), "0 |1 |2 |3 |4 |5 |6 |7 |8 |9 |0 |1 |2 |3 |4 |5 |");
}

TEST(PackedFileDate, RoundTripAndNone)
{
    const QDateTime t(QDate(2025, 12, 31), QTime(23, 59, 58));
    const std::int32_t packed = packedFileDate(t);
    // The date sits in the upper 16 bits: (2025 - 1980) << 9 | 12 << 5 | 31 = 23040 + 384 + 31 =
    // 23455.
    EXPECT_EQ(std::uint32_t(packed) >> 16, std::uint32_t((2025 - 1980) << 9 | 12 << 5 | 31));
    EXPECT_EQ(dateOfPackedFileDate(packed), QDate(2025, 12, 31));
    // Zero and negative packed values give an invalid date rather than one from 1980.
    EXPECT_FALSE(dateOfPackedFileDate(0).isValid());
    EXPECT_FALSE(dateOfPackedFileDate(-5).isValid());
    LocaleScope english(LocaleScope::english());
    EXPECT_EQ(legendDateText(QDate(2026, 3, 5)), "2026, 05. Mar");
}

// A page of 210 x 297 mm at 10 pixels per millimetre.
QImage page()
{
    // 2100 x 2970 pixels at 10000 dots per metre give 10 pixels per millimetre, a 210 x 297 mm
    // page.
    QImage image(2100, 2970, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    return image;
}

TEST(PrintBitmap, ScaledIntoItsMillimetreBox)
{
    QImage sheet = page();
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ScriptedDialogs dialogs;
    {
        QPainter painter(&sheet);
        PrintCanvas canvas(painter);
        EXPECT_DOUBLE_EQ(canvas.pixelsPerMmX(), 10.0);
        // The picture fills a 40 x 20 mm box at (20, 30) mm, that is pixels 200 to 599 across and
        // 300 to 499 down, stretched from 3:2 to 2:1.
        EXPECT_TRUE(canvas.PrintBitmap(20, 30, 20, red, 40, dialogs));
        // A null image is refused and produces the single message checked below.
        EXPECT_FALSE(canvas.PrintBitmap(0, 0, 10, QImage(), 10, dialogs));
    }
    EXPECT_EQ(sheet.pixel(200, 300), qRgb(255, 0, 0));
    EXPECT_EQ(sheet.pixel(599, 499), qRgb(255, 0, 0));
    // Each check is one pixel past an edge of the box and must stay white.
    EXPECT_EQ(sheet.pixel(199, 300), qRgb(255, 255, 255));
    EXPECT_EQ(sheet.pixel(600, 499), qRgb(255, 255, 255));
    EXPECT_EQ(sheet.pixel(599, 500), qRgb(255, 255, 255));
    EXPECT_EQ(dialogs.texts(), QStringList{"u prtstd/printbitmap: can`t open tmpprt.$$$"});
}

TEST(PageParameters, FromTheDeviceAndPrinterError)
{
    const QImage sheet = page();
    ScriptedDialogs dialogs;
    Seitenparameter p;
    ASSERT_TRUE(ReadPageParameters(sheet, p, dialogs));
    // The printable area ends 20 mm short of the page each way: 210 - 20 = 190 and 297 - 20 = 277.
    EXPECT_EQ(p.xende, 190);
    EXPECT_EQ(p.yende, 277);
    EXPECT_DOUBLE_EQ(p.pixelsPerMmY, 10.0);
    Seitenparameter kept = p;
    // A failed read reports the printer error and leaves the parameters as they were.
    EXPECT_FALSE(ReadPageParameters(QImage(), kept, dialogs));
    EXPECT_EQ(kept.xende, 190);
    EXPECT_EQ(dialogs.texts(), QStringList{"Printer error!"});
}

TEST(ImageRotation, QuarterTurns)
{
    QImage source(3, 2, QImage::Format_RGB32);
    source.fill(Qt::white);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(2, 1, qRgb(0, 0, 255));
    QImage left;
    RotateImageLeft(source, left);
    ASSERT_EQ(left.size(), QSize(2, 3));
    EXPECT_EQ(left.pixel(0, 2), qRgb(255, 0, 0)); // (x, y) -> (y, W - 1 - x)
    EXPECT_EQ(left.pixel(1, 0), qRgb(0, 0, 255));
    QImage right;
    QImage square = source;
    // With 3 as the size, the result is 3 x 3 and H in the mapping is 3: red at (0, 0) lands at
    // (2, 0) and blue at (2, 1) at (1, 2).
    RotateImageRight(square, right, 3);
    ASSERT_EQ(right.size(), QSize(3, 3));
    EXPECT_EQ(right.pixel(2, 0), qRgb(255, 0, 0)); // (x, y) -> (H - 1 - y, x)
    EXPECT_EQ(right.pixel(1, 2), qRgb(0, 0, 255));
}

} // namespace
