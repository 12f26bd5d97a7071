/*
 * Paints a fixed 460 by 220 splash picture (a dark gradient, three orange arcs, a title and a
 * subtitle) and draws an info line over it. setInfoText repaints at once and processes events, so
 * a new line appears even while startup work keeps the event loop busy.
 */
#include "shell/ui/startup_splash.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>

namespace {

QPixmap splashPicture()
{
    QPixmap picture(460, 220);
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, 0, picture.height());
    gradient.setColorAt(0, QColor(0x1d, 0x2b, 0x3a));
    gradient.setColorAt(1, QColor(0x0e, 0x15, 0x1d));
    p.fillRect(picture.rect(), gradient);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xe0, 0x8a, 0x2c), 3));
    // Radii are 16, 32 and 48. Each rectangle is centred on (40, 70) and then shifted right by
    // r/2, so every arc's left edge sits at x = 40; for r = 32 the span is 24..56, moved to
    // 40..72. Angles are in sixteenths of a degree: the arc starts at -60° and spans 120°, so it
    // opens to the right.
    for (int r = 16; r <= 48; r += 16)
        p.drawArc(QRect(40 - r / 2, 70 - r / 2, r, r).translated(r / 2, 0), -60 * 16, 120 * 16);
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPointSize(30);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(110, 40, 330, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvana"));
    QFont small = p.font();
    small.setPointSize(10);
    small.setBold(false);
    p.setFont(small);
    p.setPen(QColor(0xb8, 0xc4, 0xd0));
    p.drawText(QRect(112, 100, 330, 24), Qt::AlignLeft, QStringLiteral("Loudspeaker design suite  V25"));
    return picture;
}

} // namespace

StartupSplash::StartupSplash() : QSplashScreen(splashPicture())
{
    setInfoText(QStringLiteral("Please wait..."));
}

void StartupSplash::setInfoText(const QString& text)
{
    m_info = text;
    // repaint paints immediately instead of scheduling an update.
    repaint();
    QApplication::processEvents();
}

void StartupSplash::drawContents(QPainter* painter)
{
    painter->setPen(Qt::white);
    // The info line sits at the bottom left, 22 px in from each side and 18 px above the bottom
    // edge.
    painter->drawText(rect().adjusted(22, 0, -22, -18), Qt::AlignLeft | Qt::AlignBottom, m_info);
}
