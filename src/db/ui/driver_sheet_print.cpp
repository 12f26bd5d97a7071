/*
 * Prints driver sheet lines downward from the page's top left corner, 5 units in from it. Each
 * line's height, space above, weight and font come from its style, and printing stops at the first
 * line that would pass the bottom.
 */
#include "db/ui/driver_sheet_print.h"

#include "print/print_canvas.h"
#include "print/print_records.h"

namespace {

const QString proportionalFont = QStringLiteral("Arial");
const QString fixedFont = QStringLiteral("Courier New");

} // namespace

void printDriverSheet(PrintCanvas& canvas, const Seitenparameter& page,
                      const std::vector<DriverSheetLine>& lines)
{
    const int x = page.xstart + 5;
    int y = page.ystart + 5;
    // yende is taken as the page's height measured from ystart.
    const int bottom = page.ystart + page.yende;
    for (const DriverSheetLine& line : lines) {
        int height = 4;
        int before = 0;
        int style = PrintCanvas::Normal;
        QString font = fixedFont;
        switch (line.style) {
        case DriverSheetLine::Style::Title:
            height = 7;
            style = PrintCanvas::Bold;
            font = proportionalFont;
            break;
        case DriverSheetLine::Style::Heading:
            height = 5;
            before = 3;
            style = PrintCanvas::Bold;
            font = proportionalFont;
            break;
        case DriverSheetLine::Style::Value:
            break;
        }
        y += before;
        // Stopping here also drops every later line, even shorter ones that would still fit.
        if (y + height > bottom)
            return;
        canvas.PrintText(x, y, height, style, font, line.text);
        // Each line advances by its height plus 2. A title starting at y 10 spans 10 to 17, its
        // rule is drawn at 19 and the next line starts at 22.
        y += height + 2;
        if (line.style == DriverSheetLine::Style::Title) {
            canvas.PrintHLine(x, y, page.xende - 10, 3);
            y += 3;
        }
    }
}
