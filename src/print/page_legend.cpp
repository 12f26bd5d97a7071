/*
 * Draws the page frame and the legend block at its foot, which holds the program texts on the left
 * and the author, date and file lines on the right. The three text-line helpers are shared so
 * callers can read the same strings that are printed. All positions are measured from the page's
 * xstart, ystart, xende and yende.
 */
#include "print/page_legend.h"

#include "print/print_canvas.h"
#include "print/print_texts.h"
#include "shell/text_helpers.h"

#include <QPainter>

QString legendAuthorLine(const TLegendeText& legend, const QDate& today)
{
    // The name is padded to 27 characters so that the date column lines up in the fixed-pitch
    // font.
    return GetText(texts::PrintAuthor) + fixedWidthField(legend.Name, 27) + GetText(texts::PrintDate) +
           legendDateText(today);
}

QString legendFileLine(const TLegendeText& legend)
{
    return GetText(texts::PrintFile) + legend.Dateiname;
}

QString legendFileDateLine(const TLegendeText& legend)
{
    // A packed date of 0 or less gives an invalid date and therefore an empty date text.
    return GetText(texts::PrintFileDate) + legendDateText(dateOfPackedFileDate(legend.dateiDatum));
}

bool PrintPageLegend(PrintCanvas& canvas, const TLegendeText& legend, const Seitenparameter& page,
                     const QDate& today)
{
    // When the painter is not active, nothing is drawn.
    if (!canvas.painter().isActive())
        return false;
    const int x0 = page.xstart;
    const int y0 = page.ystart;
    // Xende and yende serve as the frame's width and height; with xstart 10 and xende = printable
    // width - 20, the frame leaves 10 mm on each side.
    const int w = page.xende;
    const int h = page.yende;
    const QString tahoma = QStringLiteral("tahoma");
    const QString courier = QStringLiteral("Courier New");

    canvas.PrintRect(x0, y0, h, 3, w);
    canvas.PrintHLine(x0, h - 10, w, 2);

    canvas.PrintText(x0 + 5, h - 16, 4, PrintCanvas::Bold, tahoma,
                     legend.Seitenname + QStringLiteral(", ") + legend.Info);
    canvas.PrintText(x0 + 5, h - 8, 8, PrintCanvas::BoldItalic, tahoma, legend.PrgName);
    canvas.PrintText(x0 + 5, h, 3, PrintCanvas::Normal, tahoma, legend.PrgUnterTitel);

    // The divider lies one third of the way from x0 to w: x0 10 and w 190 give 70.
    const int m = x0 + (w - x0) / 3;
    canvas.PrintVLine(m, h - 10, 20, 1);

    canvas.PrintText(m + 1, h - 9, 4, PrintCanvas::Normal, courier, legendAuthorLine(legend, today));
    canvas.PrintText(m + 1, h - 2, 4, PrintCanvas::Normal, courier, legendFileLine(legend));
    canvas.PrintText(m + 1, h + 2, 4, PrintCanvas::Normal, courier, legendFileDateLine(legend));
    // This rule separates the author line from the file lines below it.
    canvas.PrintHLine(m, h - 4, w - m + 10, 1);
    // The result tells whether the painter survived the drawing.
    return canvas.painter().isActive();
}
