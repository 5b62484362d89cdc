#include "stats/ui/SquareGridView.h"

#include "stats/StatisticsInputs.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The square's column (east) and row (north) on the world grid, or (-1, -1).
QPoint gridPlace(const QString& square)
{
    if (SquareOfLocator(square).isEmpty())
        return {-1, -1};
    const QString s = square.left(4).toUpper();
    return {(s[0].unicode() - 'A') * 10 + (s[2].unicode() - '0'), (s[1].unicode() - 'A') * 10 + (s[3].unicode() - '0')};
}

// How far `square` lies east and north of `own`, the shorter way round the world.
QPoint offsetFrom(const QString& own, const QString& square)
{
    const QPoint a = gridPlace(own), b = gridPlace(square);
    int east = b.x() - a.x();
    if (east >= 90)
        east -= 180;
    if (east < -90)
        east += 180;
    return {east, b.y() - a.y()};
}

} // namespace

SquareGridView::SquareGridView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatisticsSquares"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SquareGridView::setSquares(const QString& ownSquare, const QHash<QString, int>& worked,
                                std::function<QStringList(const QString&)> stationsOf)
{
    m_stationsOf = std::move(stationsOf);
    const QString own = SquareOfLocator(ownSquare);
    if (own == m_own && worked == m_worked)
        return;
    m_own = own;
    m_worked = worked;
    int reach = 3;
    if (!m_own.isEmpty()) {
        for (auto it = m_worked.cbegin(); it != m_worked.cend(); ++it) {
            const QPoint o = offsetFrom(m_own, it.key());
            reach = std::max({reach, std::abs(o.x()), std::abs(o.y())});
        }
    }
    m_reach = std::min(reach, kMaxReach);
    update();
}

void SquareGridView::setTexts(const QString& title, const QString& squareWith, const QString& squareEmpty)
{
    m_title = title;
    m_squareWith = squareWith;
    m_squareEmpty = squareEmpty;
    update();
}

SquareGridView::Geometry SquareGridView::geometry() const
{
    const int titleHeight = fontMetrics().height() + 4;
    const int side = 2 * m_reach + 1;
    const int cell = std::max(4, std::min(width() - 8, height() - titleHeight - 4) / side);
    const int size = cell * side;
    return {QRect((width() - size) / 2, titleHeight + (height() - titleHeight - size) / 2, size, size), cell};
}

QRect SquareGridView::cellRect(const QString& square) const
{
    if (m_own.isEmpty() || SquareOfLocator(square).isEmpty())
        return {};
    const QPoint o = offsetFrom(m_own, square);
    if (std::abs(o.x()) > m_reach || std::abs(o.y()) > m_reach)
        return {};
    const Geometry g = geometry();
    return {g.grid.left() + (o.x() + m_reach) * g.cell, g.grid.top() + (m_reach - o.y()) * g.cell, g.cell, g.cell};
}

QString SquareGridView::squareAt(const QPoint& pos) const
{
    const Geometry g = geometry();
    if (m_own.isEmpty() || !g.grid.contains(pos))
        return QString();
    const int east = (pos.x() - g.grid.left()) / g.cell - m_reach;
    const int north = m_reach - (pos.y() - g.grid.top()) / g.cell;
    return SquareAt(m_own, east, north);
}

QString SquareGridView::textAt(const QPoint& pos) const
{
    const QString square = squareAt(pos);
    if (square.isEmpty())
        return QString();
    const auto it = m_worked.constFind(square);
    if (it == m_worked.cend())
        return m_squareEmpty.arg(square);
    const QStringList stations = m_stationsOf ? m_stationsOf(square) : QStringList();
    return m_squareWith.arg(square).arg(*it).arg(stations.join(QStringLiteral(", ")));
}

void SquareGridView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 2, width(), fontMetrics().height() + 2), Qt::AlignHCenter | Qt::AlignTop, m_title);
    if (m_own.isEmpty())
        return;
    int most = 1;
    for (int contacts : std::as_const(m_worked))
        most = std::max(most, contacts);
    QFont small = font();
    small.setPixelSize(std::clamp(geometry().cell / 4, 6, 11));
    p.setFont(small);
    for (int north = m_reach; north >= -m_reach; --north) {
        for (int east = -m_reach; east <= m_reach; ++east) {
            const QString square = SquareAt(m_own, east, north);
            if (!square.isEmpty())
                paintCell(p, cellRect(square), square, most);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 200), 3));
    p.drawRect(cellRect(m_own).adjusted(1, 1, -1, -1));
}

void SquareGridView::paintCell(QPainter& p, const QRect& r, const QString& square, int most) const
{
    const auto it = m_worked.constFind(square);
    QColor fill(238, 238, 238);
    if (it != m_worked.cend()) {
        // From pale orange for few contacts to dark red for the fullest square.
        const double share = double(*it) / most;
        fill = QColor::fromHsvF(0.08 - 0.08 * share, 0.35 + 0.65 * share, 1.0 - 0.45 * share);
    }
    p.setPen(QPen(QColor(180, 180, 180), 1));
    p.setBrush(fill);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (r.width() < 26)
        return;
    p.setPen(it != m_worked.cend() && fill.valueF() < 0.7 ? Qt::white : Qt::black);
    const QString text = it != m_worked.cend() ? square + QLatin1Char('\n') + QString::number(*it) : square;
    p.drawText(r, Qt::AlignCenter, text);
}

void SquareGridView::mouseMoveEvent(QMouseEvent* event)
{
    emit hovered(textAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void SquareGridView::leaveEvent(QEvent* event)
{
    emit hovered(QString());
    QWidget::leaveEvent(event);
}
