// Writes the program's icons for the hicolor theme: corvana.png at each size into
// <out>/<n>x<n>/apps/ and corvana.svg into <out>/scalable/apps/, all drawn by paintProgramIcon.
#include "shell/program_icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

int main(int argc, char** argv)
{
    // The platform must be set before QGuiApplication is created, so the tool can draw without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The arguments are checked after the application is built, because QGuiApplication removes
    // its own options from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvana-makeicons OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = out + QStringLiteral("/%1x%1/apps").arg(size);
        QDir().mkpath(dir);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared to transparent before the icon is
        // painted.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintProgramIcon(painter, QRectF(0, 0, size, size));
        // The painter is ended before saving so all drawing has reached the image.
        painter.end();
        if (!image.save(dir + QStringLiteral("/corvana.png"))) {
            std::fprintf(stderr, "error: cannot write %s/corvana.png\n", qPrintable(dir));
            return 1;
        }
    }
    const QString scalable = out + QStringLiteral("/scalable/apps");
    QDir().mkpath(scalable);
    QSvgGenerator svg;
    svg.setFileName(scalable + QStringLiteral("/corvana.svg"));
    svg.setSize(QSize(256, 256));
    // The view box matches the 256 pixel size, so the SVG uses the same coordinates as the largest
    // PNG.
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Corvana"));
    QPainter painter(&svg);
    paintProgramIcon(painter, QRectF(0, 0, 256, 256));
    // end() reports whether the SVG was written, and a failure gives exit code 1.
    return painter.end() ? 0 : 1;
}
