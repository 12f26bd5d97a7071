/*
 * Builds one panel per way and the loudspeaker picture. Each panel keeps its way number and turns
 * every click into a signal that carries this number. A right click on the driver, x-over or
 * volume button asks to delete that item instead. The panel holds no project data: show() fills it
 * from a way entry each time the window refreshes, and stateIcon() draws the assigned or
 * unassigned mark on each way button. The picture paints one driver per way for the count given to
 * setWays().
 */
#include "project/ui/project_way_panel.h"

#include "project/project_window_captions.h"
#include "shell/text_catalog.h"

#include "crossover/fw_document.h"
#include "project/project_types.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// A text counts as set when it is not empty and is not "?", the placeholder the labels show.
bool named(const QString& text)
{
    return !text.isEmpty() && text != QLatin1String("?");
}

// The way is clamped to 1..6, so wayColours needs six entries; for example, way 0 takes way 1's
// colour and way 9 takes way 6's.
QColor wayColour(int way)
{
    return QColor(wayColours.at(std::clamp(way, 1, 6) - 1));
}

// A way button that also answers the right mouse button.
class WayButton : public QPushButton {
public:
    // The right-click action is called unchecked on release, so it must not be empty; wayButton
    // always supplies one.
    WayButton(const QString& text, std::function<void()> rightClick, QWidget* parent)
        : QPushButton(text, parent), m_rightClick(std::move(rightClick))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A right-button release inside the button runs the delete request and skips the base
        // handler, so no clicked() follows; a release outside the button does nothing. Other
        // buttons go to QPushButton as usual.
        if (event->button() == Qt::RightButton && rect().contains(event->position().toPoint())) {
            m_rightClick();
            return;
        }
        QPushButton::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_rightClick;
};

} // namespace

// Draws each picture at 16 and 32 pixels, so the icon stays sharp at both sizes.
QIcon ProjectWayPanel::stateIcon(bool assigned, const QColor& colour)
{
    QIcon icon;
    for (const int size : {16, 32}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // All coordinates below are given in a 16-unit square; at 32 pixels the scale is 2, so the
        // dot covers 6..26.
        painter.scale(size / 16.0, size / 16.0);
        // Assigned: a dot filled with the colour and outlined in a darker shade, with a white tick
        // on it. Unassigned: a grey ring with a transparent inside.
        painter.setPen(QPen(assigned ? colour.darker(130) : QColor(150, 150, 150), 1.5));
        painter.setBrush(assigned ? colour : Qt::transparent);
        painter.drawEllipse(QRectF(3, 3, 10, 10));
        if (assigned) {
            painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(QPolygonF({QPointF(5.5, 8.2), QPointF(7.3, 10), QPointF(10.6, 6)}));
        }
        // The painter is ended before the image is copied into a pixmap, so all painting is
        // finished in the copy.
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// Object names carry the way number, so for way 3 they are "pnWay3", "lbDriver3", "lbVolume3",
// "lbCrossover3" and, through wayButton, "btDriver3". The labels are created without a parent and
// are reparented to the panel when the grid takes them.
ProjectWayPanel::ProjectWayPanel(int way, QWidget* parent)
    : QWidget(parent), m_way(way), m_number(new QLabel(QString::number(way))), m_name(new QLabel(QStringLiteral("?"))),
      m_volumeLine(new QLabel(QStringLiteral("n/a"))), m_summary(new QLabel)
{
    setObjectName(QStringLiteral("pnWay%1").arg(way));
    m_number->setFixedWidth(22);
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setStyleSheet(QStringLiteral("background: %1; color: white; font-weight: bold; border-radius: 4px;")
                                .arg(wayColour(way).name()));
    m_name->setObjectName(QStringLiteral("lbDriver%1").arg(way));
    m_name->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_volumeLine->setObjectName(QStringLiteral("lbVolume%1").arg(way));
    m_summary->setObjectName(QStringLiteral("lbCrossover%1").arg(way));

    m_driver = wayButton(QStringLiteral("btDriver"), GetText(texts::PwDriver), tr("Choose this way's driver in the driver database"));
    // The x-over tooltip starts empty; show() sets it from the hint it is given or from a default
    // text.
    m_crossover =
        wayButton(QStringLiteral("btXover"), GetText(texts::PwXover), QString());
    m_volume = wayButton(QStringLiteral("btVolume"), GetText(texts::PwVolume), tr("Size this way's box in the box calculator"));
    m_clear = new QPushButton(GetText(texts::PwClear), this);
    m_clear->setObjectName(QStringLiteral("btClear%1").arg(way));
    m_clear->setToolTip(tr("Remove the driver from this way"));
    // Each signal carries m_way, so one slot in the window can serve every panel.
    connect(m_driver, &QPushButton::clicked, this, [this] { Q_EMIT driverClicked(m_way); });
    connect(m_crossover, &QPushButton::clicked, this, [this] { Q_EMIT crossoverClicked(m_way); });
    connect(m_volume, &QPushButton::clicked, this, [this] { Q_EMIT volumeClicked(m_way); });
    connect(m_clear, &QPushButton::clicked, this, [this] { Q_EMIT clearClicked(m_way); });

    // Column 0 holds the number across two rows. Row 0 holds the name over columns 1–3 and the
    // summary on the right, row 1 the three way buttons and Clear, and row 2 the volume line.
    // Column 4 takes the spare width.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 3, 4, 3);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(m_number, 0, 0, 2, 1);
    grid->addWidget(m_name, 0, 1, 1, 3);
    grid->addWidget(m_summary, 0, 4, 1, 1, Qt::AlignRight);
    grid->addWidget(m_driver, 1, 1);
    grid->addWidget(m_crossover, 1, 2);
    grid->addWidget(m_volume, 1, 3);
    grid->addWidget(m_clear, 1, 4, Qt::AlignRight);
    grid->addWidget(m_volumeLine, 2, 1, 1, 4);
    grid->setColumnStretch(4, 1);
}

// The name picks the right-click signal: "btDriver" and "btXover" get their own delete requests,
// and any other name gets deleteVolumeRequested. Each button starts with the unassigned ring.
QPushButton* ProjectWayPanel::wayButton(const QString& name, const QString& text, const QString& tip)
{
    std::function<void()> rightClick;
    if (name == QLatin1String("btDriver"))
        rightClick = [this] { Q_EMIT deleteDriverRequested(m_way); };
    else if (name == QLatin1String("btXover"))
        rightClick = [this] { Q_EMIT deleteCrossoverRequested(m_way); };
    else
        rightClick = [this] { Q_EMIT deleteVolumeRequested(m_way); };
    auto* button = new WayButton(text, rightClick, this);
    button->setObjectName(name + QString::number(m_way));
    button->setToolTip(tip);
    button->setIcon(stateIcon(false, wayColour(m_way)));
    return button;
}

// The driver counts as assigned when its name is set, the crossover when its file name is set, and
// the volume when it is above 0. This overload hides QWidget::show() for callers that hold a
// ProjectWayPanel, so those callers use setVisible().
void ProjectWayPanel::show(const LSPtyp& entry, bool volumeApplies, bool crossoverApplies, const QString& volumeLine,
                           const QString& summary, const QString& crossoverHint)
{
    const QColor colour = wayColour(m_way);
    m_name->setText(named(entry.LSPBezeichnung) ? entry.LSPBezeichnung : QStringLiteral("?"));
    m_driver->setIcon(stateIcon(named(entry.LSPBezeichnung), colour));
    m_crossover->setIcon(stateIcon(named(entry.FWDatei), colour));
    m_volume->setIcon(stateIcon(entry.Gehaeuse.Volumen > 0, colour));
    m_volume->setVisible(volumeApplies);
    m_crossover->setVisible(crossoverApplies);
    // With an empty hint the default tooltip comes back, so an older hint never remains.
    m_crossover->setToolTip(crossoverHint.isEmpty() ? tr("Open this way's crossover in the crossover editor")
                                                    : crossoverHint);
    m_volumeLine->setText(volumeLine);
    m_summary->setText(summary);
    // An empty summary hides its label, so it takes no space in row 0.
    m_summary->setVisible(!summary.isEmpty());
}

LoudspeakerPicture::LoudspeakerPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imLoudspeaker"));
    setMinimumSize(120, 200);
}

void LoudspeakerPicture::setWays(int ways)
{
    // At most five ways are drawn, so the paint uses wayColours entries 0–4 only.
    m_ways = std::clamp(ways, 1, 5);
    update();
}

void LoudspeakerPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The cabinet keeps a 6-pixel margin, is at most 0.55 of its height wide and sits centred.
    const qreal h = height() - 12;
    const qreal w = std::min<qreal>(width() - 12, h * 0.55);
    const QRectF cabinet((width() - w) / 2, 6, w, h);
    QLinearGradient wood(cabinet.topLeft(), cabinet.topRight());
    wood.setColorAt(0, QColor(86, 62, 44));
    wood.setColorAt(0.5, QColor(116, 86, 60));
    wood.setColorAt(1, QColor(80, 58, 40));
    painter.setPen(QPen(QColor(50, 36, 26), 1.5));
    painter.setBrush(wood);
    painter.drawRoundedRect(cabinet, 6, 6);
    // The baffle is inset on every side by 8% of the cabinet width.
    const QRectF baffle = cabinet.adjusted(w * 0.08, w * 0.08, -w * 0.08, -w * 0.08);
    painter.setBrush(QColor(38, 38, 42));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(baffle, 4, 4);

    // Way 1 is the lowest and largest driver; higher ways sit above it, smaller.
    std::vector<qreal> sizes;
    qreal total = 0;
    // Sizes are stored from the highest way down, so sizes[0] is the top driver. For a baffle
    // width W, way 1 gets 0.32+0.45 = 0.77 W, way 2 gets 0.32+0.45/1.7 ≈ 0.58 W and way 3 ≈ 0.51
    // W.
    for (int k = m_ways; k >= 1; --k) {
        const qreal s = baffle.width() * (0.32 + 0.5 * (k == 1 ? 1.0 : 1.0 / (1.0 + 0.7 * (k - 1))) * 0.9);
        sizes.push_back(std::min(s, baffle.width() * 0.86));
        total += sizes.back();
    }
    // The free height is split into m_ways + 1 gaps, each at least 4 pixels.
    const qreal gap = std::max<qreal>(4, (baffle.height() - total) / (m_ways + 1));
    // When drivers and gaps exceed the baffle, everything shrinks by one factor: a 100-pixel
    // baffle with two drivers totalling 120 has 4-pixel gaps, so the scale is 100/132 ≈ 0.76.
    const qreal scale = total + gap * (m_ways + 1) > baffle.height() ? baffle.height() / (total + gap * (m_ways + 1)) : 1;
    qreal y = baffle.top() + gap * scale;
    for (int i = 0; i < m_ways; ++i) {
        // Drawing goes top-down, so the first circle is way m_ways and the last is way 1.
        const int way = m_ways - i;
        const qreal d = sizes[i] * scale;
        const QRectF outer(baffle.center().x() - d / 2, y, d, d);
        // The ring in the way's colour is 6% of the diameter wide, with at least 2 pixels.
        painter.setPen(QPen(QColor(wayColours.at(way - 1)), std::max<qreal>(2, d * 0.06)));
        painter.setBrush(QColor(70, 70, 76));
        painter.drawEllipse(outer);
        QRadialGradient cone(outer.center(), d / 2);
        cone.setColorAt(0, QColor(150, 150, 158));
        cone.setColorAt(0.35, QColor(60, 60, 66));
        cone.setColorAt(1, QColor(28, 28, 32));
        painter.setPen(Qt::NoPen);
        painter.setBrush(cone);
        // The cone is inset by 12% of the diameter, and the dust cap has a radius of 12% of the
        // diameter.
        painter.drawEllipse(outer.adjusted(d * 0.12, d * 0.12, -d * 0.12, -d * 0.12));
        painter.setBrush(QColor(20, 20, 22));
        painter.drawEllipse(outer.center(), d * 0.12, d * 0.12);
        y += d + gap * scale;
    }
}
