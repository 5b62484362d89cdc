#include "stats/ui/RoseView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The point at `degrees` from north, clockwise, `r` from the centre (screen y grows downwards).
QPointF polar(const QPointF& centre, double degrees, double r)
{
    const double a = degrees * M_PI / 180.0;
    return centre + QPointF(r * std::sin(a), -r * std::cos(a));
}

} // namespace

RoseView::RoseView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatisticsRose"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RoseView::setRose(const RoseBins& rose, bool byPoints)
{
    if (rose.contacts == m_rose.contacts && rose.points == m_rose.points && byPoints == m_byPoints)
        return;
    m_rose = rose;
    m_byPoints = byPoints;
    update();
}

void RoseView::setAntenna(std::optional<double> azimuth, const QString& caption)
{
    if (azimuth == m_antenna && caption == m_antennaCaption)
        return;
    m_antenna = azimuth;
    m_antennaCaption = caption;
    update();
}

void RoseView::setTexts(const QString& title, const QStringList& compass)
{
    m_title = title;
    if (compass.size() == 4)
        m_compass = compass;
    update();
}

void RoseView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const int titleHeight = fontMetrics().height() + 4;
    p.setPen(Qt::black);
    p.drawText(QRect(0, 2, width(), titleHeight), Qt::AlignHCenter | Qt::AlignTop, m_title);

    const QRectF area(0, titleHeight, width(), height() - titleHeight);
    const double labelRoom = fontMetrics().height() + 2;
    const double radius = std::max(10.0, std::min(area.width(), area.height()) / 2 - labelRoom);
    const QPointF centre = area.center();

    p.setPen(QPen(QColor(200, 200, 200), 1));
    for (int ring = 1; ring <= 4; ++ring)
        p.drawEllipse(centre, radius * ring / 4, radius * ring / 4);
    for (int deg = 0; deg < 360; deg += 30)
        p.drawLine(centre, polar(centre, deg, radius));
    paintWedges(p, centre, radius);

    p.setPen(Qt::black);
    const QStringList& points = m_compass;
    for (int i = 0; i < 4; ++i) {
        const QPointF at = polar(centre, i * 90, radius + labelRoom / 2 + 1);
        p.drawText(QRectF(at.x() - 20, at.y() - labelRoom / 2, 40, labelRoom), Qt::AlignCenter, points[i]);
    }
    paintAntenna(p, centre, radius);
}

void RoseView::paintWedges(QPainter& p, const QPointF& centre, double radius) const
{
    double fullest = 0;
    for (int i = 0; i < 36; ++i)
        fullest = std::max(fullest, m_byPoints ? double(m_rose.points[i]) : double(m_rose.contacts[i]));
    if (fullest <= 0)
        return;
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(70, 130, 210, 200));
    for (int i = 0; i < 36; ++i) {
        const double value = m_byPoints ? double(m_rose.points[i]) : double(m_rose.contacts[i]);
        if (value <= 0)
            continue;
        const double r = radius * value / fullest;
        // Qt's angles run anticlockwise from three o'clock; the bin runs clockwise from north.
        QPainterPath wedge(centre);
        wedge.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 90 - i * 10, -10);
        wedge.closeSubpath();
        p.drawPath(wedge);
    }
}

void RoseView::paintAntenna(QPainter& p, const QPointF& centre, double radius) const
{
    if (!m_antenna)
        return;
    p.setPen(QPen(QColor(200, 0, 0), 3));
    const QPointF tip = polar(centre, *m_antenna, radius);
    p.drawLine(centre, tip);
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(tip, 4, 4);
    p.setPen(QColor(200, 0, 0));
    p.drawText(QRectF(4, height() - fontMetrics().height() - 2, width() - 8, fontMetrics().height()),
               Qt::AlignLeft | Qt::AlignVCenter, m_antennaCaption);
}
