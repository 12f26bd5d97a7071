/*
 * Keeps at most one small two-line info window open at a time. InitBox creates and shows it,
 * SetText changes its lines, and DelBox removes it. All three work on the one global guarded
 * pointer, and SetText and DelBox do nothing when no box exists. Events are processed after each
 * change so the box is repainted during the caller's long work.
 */
#include "print/ui/info_box.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A guarded pointer, so it becomes null when the dialog is deleted, whether the user closed it or
// DelBox did.
QPointer<QDialog> g_box;

} // namespace

namespace InfoBox {

void InitBox(QWidget* owner, const QString& caption, int width)
{
    // While a box exists, a further call has no effect, and its caption and width are ignored.
    if (g_box)
        return;
    auto* box = new QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                       Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    box->setObjectName("Tausgabe");
    // Closing by the user deletes the dialog, which in turn clears g_box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(caption);
    auto* layout = new QVBoxLayout(box);
    for (const char* name : {"line1", "line2"}) {
        auto* l = new QLabel;
        l->setObjectName(QString::fromLatin1(name));
        layout->addWidget(l);
    }
    box->setFixedWidth(width);
    box->adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The box is centred on the primary screen's free area.
        box->move(area.center() - QPoint(box->width() / 2, box->height() / 2));
    }
    g_box = box;
    box->show();
    QApplication::processEvents();
}

void SetText(const QString& line1, const QString& line2)
{
    if (!g_box)
        return;
    // The labels are found by the object names given in InitBox.
    g_box->findChild<QLabel*>("line1")->setText(line1);
    g_box->findChild<QLabel*>("line2")->setText(line2);
    QApplication::processEvents();
}

void DelBox()
{
    if (!g_box)
        return;
    QDialog* box = g_box;
    // The pointer is cleared before closing; the dialog is then deleted at once instead of waiting
    // for the deferred delete that closing triggers.
    g_box = nullptr;
    box->close();
    delete box;
}

// Null while no box is shown.
QWidget* current()
{
    return g_box;
}

} // namespace InfoBox
