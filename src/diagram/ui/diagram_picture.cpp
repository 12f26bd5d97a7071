/*
 * Writes the diagram to a PNG or SVG file. Each writer first renders into an in-memory byte
 * buffer, then passes the bytes to store. store writes them atomically and, on failure, shows an
 * error box naming the file and the write error.
 */
#include "diagram/ui/diagram_picture.h"

#include "diagram/diagram_painter.h"
#include "shell/atomic_file.h"
#include "shell/user_dialogs.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace {

bool store(const QString& path, const QByteArray& bytes, UserDialogs& dialogs)
{
    // The result's ok flag is returned unchanged, so callers get false after the user has already
    // seen the error box.
    const AtomicWriteResult result = writeFileAtomically(path, bytes);
    if (!result.ok)
        dialogs.showErrorBox(QStringLiteral("Can not write the picture ") + path + QStringLiteral(": ") +
                             result.error);
    return result.ok;
}

} // namespace

bool writeDiagramPng(DiagramModel& diagram, int width, int height, const QString& path, UserDialogs& dialogs)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    renderDiagram(diagram, width, height).save(&buffer, "PNG");
    return store(path, bytes, dialogs);
}

bool writeDiagramSvg(DiagramModel& diagram, int width, int height, const QString& path, UserDialogs& dialogs)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setTitle(QStringLiteral("Response diagram"));
    {
        // The painter is scoped to this block so that its destruction ends painting on the
        // generator before the buffer is stored; otherwise the bytes could be an unfinished SVG.
        const DiagramScene scene = FormPaint(diagram, width, height);
        QPainter painter(&generator);
        paintDiagramScene(painter, scene);
    }
    return store(path, bytes, dialogs);
}
