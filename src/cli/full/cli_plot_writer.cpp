#include "cli/cli_app.h"
#include "cli/cli_start.h"

#include "diagram/diagram_model.h"
#include "diagram/diagram_painter.h"
#include "diagram/diagram_scene.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

// The pictures of `curve plot` and of --plot: the diagram drawn by the diagram window's painter.

namespace {

// Draws the diagram scene at its own size onto any paint device, the title centred on top.
void drawPlot(QPainter& painter, const DiagramScene& scene, const QString& title)
{
    paintDiagramScene(painter, scene);
    if (title.isEmpty())
        return;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, scene.width, 16), Qt::AlignHCenter | Qt::AlignTop, title);
}

// Writes the plot to `out` (PNG, SVG or PDF by its extension), replacing the file only when
// the whole picture was written.
bool writePlot(const QString& out, const DiagramScene& scene, const QString& title, QString& error)
{
    const QString kind = QFileInfo(out).suffix().toLower();
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (kind == QLatin1String("png")) {
        QImage image(scene.width, scene.height, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            drawPlot(painter, scene, title);
        }
        if (!image.save(&file, "PNG")) {
            error = QStringLiteral("the picture could not be encoded");
            file.cancelWriting();
            return false;
        }
    } else if (kind == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(scene.width, scene.height));
        svg.setViewBox(QRect(0, 0, scene.width, scene.height));
        svg.setTitle(title);
        QPainter painter(&svg);
        drawPlot(painter, scene, title);
    } else {
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QSizeF(scene.width, scene.height), QPageSize::Point));
        pdf.setPageMargins(QMarginsF());
        pdf.setResolution(72);
        pdf.setTitle(title);
        QPainter painter(&pdf);
        drawPlot(painter, scene, title);
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool writePicture(CliContext& cli, DiagramModel& diagram, const QString& out, QSize size,
                      const QString& title)
{
    // Fonts and pictures need the GUI application, which main starts for the commands that draw.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        cli.err << "error: " << out << ": pictures are drawn only by the commands that start the GUI side\n";
        return false;
    }
    const DiagramScene scene = FormPaint(diagram, size.width(), size.height());
    QString error;
    if (!writePlot(out, scene, title, error)) {
        cli.err << "error: " << out << ": " << error << '\n';
        return false;
    }
    return true;
}

const bool registered = registerDiagramPlotWriter(writePicture);

} // namespace
