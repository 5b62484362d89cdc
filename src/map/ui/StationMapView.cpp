#include "map/ui/StationMapView.h"

#include "map/StationMapTexts.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
const QColor kSea(236, 244, 250);
const QColor kLand(120, 140, 110);
const QColor kRing(150, 150, 170);
const QColor kBearing(200, 200, 215);
const QColor kField(170, 120, 60);
const QColor kSquare(190, 170, 140);
const QColor kCurrent(200, 0, 0);
const QColor kEarlier(130, 130, 130);
const QColor kTyped(0, 70, 200);
const QColor kAntenna(0, 150, 0);
// A colour per band of the band table, the same in every contest, told apart on the pale sea; 144 MHz keeps
// the red of a one-band map.
struct BandColour
{
    const char* band;
    QRgb colour;
};
constexpr BandColour kBandColours[] = {
    {"50 MHz", 0x8a4b08},  {"70 MHz", 0x8c8c00},  {"144 MHz", 0xc80000}, {"432 MHz", 0x0050dc},
    {"1,3 GHz", 0x008c3c}, {"2,3 GHz", 0x9b00c8}, {"3,4 GHz", 0xe07800}, {"5,7 GHz", 0x00a0aa},
    {"10 GHz", 0xdc008c},  {"24 GHz", 0x5a3ca0},  {"47 GHz", 0x6e6e00},  {"76 GHz", 0x003c78},
    {"120 GHz", 0x5a9600}, {"144 GHz", 0xb45050}, {"248 GHz", 0x282828},
};
constexpr QRgb kOtherBand = 0x505050;
constexpr int kMargin = 24;        // room for the bearing labels
constexpr double kHitPixels = 6.0; // how near the mouse must come to a dot
} // namespace

StationMapView::StationMapView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StationMapView"));
    // Without tracking Qt sends move events only while a button is held, and hovering would report
    // nothing.
    setMouseTracking(true);
    // Key events arrive only with the focus, which this policy grants by click, Tab or wheel.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(240, 240);
}

void StationMapView::sceneChanged()
{
    // Only marks the picture as stale. The redraw waits for the paint event, so several changes in
    // a row cost one.
    m_stillValid = false;
    update();
}

double StationMapView::pixelsPerKm() const
{
    // The shorter side decides: 600 by 400 pixels gives 200 − 24 = 176 pixels for the view radius,
    // or 0.176 pixels per km when that is 1000 km. The floor of 10 keeps the scale above zero, as
    // toMap divides by it.
    const double radiusPixels = std::max(10.0, std::min(width(), height()) / 2.0 - kMargin);
    return radiusPixels / m_scene.viewRadiusKm();
}

QPointF StationMapView::toWidget(const MapPoint& p) const
{
    const double s = pixelsPerKm();
    // Map y grows to the north but widget y grows downwards, hence the minus. toMap has to remain
    // the exact inverse, or the mouse would miss the dots.
    return {width() / 2.0 + p.x * s, height() / 2.0 - p.y * s};
}

MapPoint StationMapView::toMap(const QPointF& p) const
{
    const double s = pixelsPerKm();
    return {(p.x() - width() / 2.0) / s, (height() / 2.0 - p.y()) / s};
}

int StationMapView::contactAtPixel(const QPointF& p) const
{
    // Six pixels turned into kilometres, so the reach on the screen is the same at any zoom: about
    // 34 km at 0.176 pixels per km.
    return m_scene.contactAt(toMap(p), kHitPixels / pixelsPerKm());
}

void StationMapView::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels: a 400 by 400 widget at ratio 2 needs 800 by 800. The
    // comparison therefore also catches a changed ratio, not just a new widget size.
    if (!m_stillValid || m_still.size() != size() * ratio) {
        m_still = QPixmap(size() * ratio);
        m_still.setDevicePixelRatio(ratio);
        QPainter still(&m_still);
        drawStill(still);
        m_stillValid = true;
        // Counts redraws of the cached layer; paints that reuse it leave the number alone.
        ++m_stillDraws;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_still);
    drawOverlay(p);
}

void StationMapView::drawStill(QPainter& p) const
{
    p.fillRect(rect(), kSea);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = toWidget({});
    const double s = pixelsPerKm();
    // Coastlines: a cosmetic pen one pixel wide, the rasteriser's fast path for tens of thousands of points.
    p.setPen(QPen(kLand, 0));
    for (const MapLine& line : m_scene.coastlines()) {
        QPolygonF poly;
        poly.reserve(line.size());
        for (const MapPoint& m : line)
            poly << toWidget(m);
        p.drawPolyline(poly);
    }
    // Bearing lines every 30° with their degrees at the edge.
    const double viewRadius = m_scene.viewRadiusKm();
    for (const BearingLine& b : m_scene.bearingLines()) {
        p.setPen(QPen(kBearing, 1));
        p.drawLine(centre, toWidget(b.end));
        p.setPen(kRing);
        const QPointF at = toWidget(AzimuthalProjection::atBearing(viewRadius + 11 / s, b.degrees));
        p.drawText(QRectF(at.x() - 20, at.y() - 8, 40, 16), Qt::AlignCenter, QStringLiteral("%1°").arg(b.degrees));
    }
    // Range rings of the view's own size, with their distance.
    p.setBrush(Qt::NoBrush);
    for (int ring : m_scene.ringsInView()) {
        p.setPen(QPen(kRing, 1));
        p.drawEllipse(centre, ring * s, ring * s);
        // A ring running through the window's corners keeps its label only where the whole label shows.
        const QString label = QStringLiteral("%1 km").arg(ring);
        const QPointF at = toWidget(AzimuthalProjection::atBearing(ring, 45)) + QPointF(3, -3);
        const QRectF box(at - QPointF(0, p.fontMetrics().ascent()), QSizeF(p.fontMetrics().horizontalAdvance(label),
                                                                           p.fontMetrics().height()));
        if (rect().contains(box.toAlignedRect()))
            p.drawText(at, label);
    }
    drawSquares(p);
    // Maidenhead fields.
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(kField);
    for (const FieldLabel& f : m_scene.fieldLabels()) {
        const QRectF box(toWidget(f.at) - QPointF(20, 8), QSizeF(40, 16));
        if (rect().contains(box.toAlignedRect())) // never half a name at the edge
            p.drawText(box, Qt::AlignCenter, f.name);
    }
    p.setFont(font());
    if (m_scene.workedSquaresShown())
        drawWorkedSquares(p);
    drawContacts(p);
    drawScaleBar(p);
    drawLegend(p);
}

// The four-character squares once the view is small enough for them to matter: thin edges, small names.
void StationMapView::drawSquares(QPainter& p) const
{
    if (!m_scene.showsSquares())
        return;
    p.setPen(QPen(kSquare, 0));
    for (const MapLine& line : m_scene.squareLines()) {
        QPolygonF poly;
        poly.reserve(line.size());
        for (const MapPoint& m : line)
            poly << toWidget(m);
        p.drawPolyline(poly);
    }
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    p.setFont(small);
    p.setPen(kSquare.darker(140));
    for (const FieldLabel& sq : m_scene.squareLabels()) {
        const QRectF box(toWidget(sq.at) - QPointF(24, 7), QSizeF(48, 14));
        if (rect().contains(box.toAlignedRect()))
            p.drawText(box, Qt::AlignCenter, sq.name);
    }
    p.setFont(font());
}

// A scale bar in the lower left corner, whatever the zoom.
void StationMapView::drawScaleBar(QPainter& p) const
{
    const int km = m_scene.scaleBarKm();
    const double length = km * pixelsPerKm();
    const QPointF start(10, height() - 12);
    const QPointF end = start + QPointF(length, 0);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(start, end);
    p.drawLine(start, start - QPointF(0, 5));
    p.drawLine(end, end - QPointF(0, 5));
    p.drawText(QRectF(start.x(), start.y() - 22, std::max(length, 60.0), 16), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("%1 km").arg(km));
}

// One dot drawn once, antialiased, then stamped for every contact: thousands of ellipses cost far more.
// Earlier stages' dots are grey rings on a one-band map, rings of their band's colour on a map of several.
static QPixmap dotSprite(bool current, const QColor& colour, bool bandColoured, qreal ratio)
{
    const int size = 10;
    QPixmap sprite(QSize(size, size) * ratio);
    sprite.setDevicePixelRatio(ratio);
    sprite.fill(Qt::transparent);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing);
    QColor earlier = colour;
    earlier.setAlpha(150);
    p.setPen(current ? QPen(colour.darker(130), 1) : QPen(bandColoured ? earlier : kEarlier, 1));
    p.setBrush(current ? QBrush(colour) : QBrush(Qt::NoBrush));
    const double r = current ? 3.5 : 2.5;
    p.drawEllipse(QPointF(size / 2.0, size / 2.0), r, r);
    return sprite;
}

void StationMapView::drawWorkedSquares(QPainter& p) const
{
    // Translucent, under the dots: the holes between the worked squares show where no one was worked.
    p.setPen(QPen(QColor(200, 110, 0), 1));
    p.setBrush(QColor(255, 150, 30, 90));
    for (const WorkedSquareArea& area : m_scene.workedSquares()) {
        QPolygonF poly;
        poly.reserve(area.outline.size());
        for (const MapPoint& m : area.outline)
            poly << toWidget(m);
        p.drawPolygon(poly);
    }
}

QColor StationMapView::bandColour(const QString& band)
{
    for (const BandColour& b : kBandColours)
        if (band == QLatin1String(b.band))
            return QColor::fromRgb(b.colour);
    return QColor::fromRgb(kOtherBand);
}

QIcon StationMapView::dotIcon(const QColor& colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(colour);
    p.drawEllipse(QPointF(6, 6), 4, 4);
    return QIcon(pixmap);
}

QColor StationMapView::contactColour(int band) const
{
    const QStringList& bands = m_scene.bands();
    if (bands.size() <= 1 || band < 0 || band >= bands.size())
        return kCurrent;
    return bandColour(bands[band]);
}

QStringList StationMapView::legendBands() const
{
    const QStringList& bands = m_scene.bands();
    if (bands.size() <= 1)
        return {};
    const int only = m_scene.filteredBand();
    return only >= 0 ? QStringList{bands[only]} : bands;
}

void StationMapView::drawContacts(QPainter& p) const
{
    // Earlier stages first, pale and small; the current stage over them. A sprite per band and stage.
    const int bands = std::max(1, int(m_scene.bands().size()));
    for (bool current : {false, true}) {
        QVector<QPixmap> sprites;
        for (int b = 0; b < bands; ++b)
            sprites.append(dotSprite(current, contactColour(b), bands > 1, devicePixelRatioF()));
        const QPointF half(5, 5);
        for (const MapContact& c : m_scene.contacts())
            if (c.currentStage == current)
                p.drawPixmap(toWidget(c.at) - half, sprites[std::clamp(c.band, 0, bands - 1)]);
    }
    // The own station.
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::yellow);
    p.drawEllipse(toWidget({}), 4, 4);
}

// The bands' colours in the upper left corner, on a pale ground over the map.
void StationMapView::drawLegend(QPainter& p) const
{
    const QStringList bands = legendBands();
    if (bands.isEmpty())
        return;
    const QFontMetrics metrics = p.fontMetrics();
    int textWidth = 0;
    for (const QString& band : bands)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(band));
    const int line = metrics.height() + 2;
    const QRectF box(4, 4, textWidth + 30, line * bands.size() + 6);
    p.setPen(QPen(kRing, 1));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRect(box);
    for (int i = 0; i < bands.size(); ++i) {
        const double y = box.top() + 3 + i * line;
        const int band = int(m_scene.bands().indexOf(bands[i]));
        p.setPen(QPen(contactColour(band).darker(130), 1));
        p.setBrush(contactColour(band));
        p.drawEllipse(QPointF(box.left() + 11, y + line / 2.0), 4, 4);
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left() + 22, y, textWidth + 4, line), Qt::AlignLeft | Qt::AlignVCenter, bands[i]);
    }
}

void StationMapView::drawOverlay(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = toWidget({});
    const double radius = m_scene.viewRadiusKm() * pixelsPerKm();
    if (const std::optional<AntennaSector>& a = m_scene.antenna()) {
        // Qt's angles run counter-clockwise from three o'clock, in sixteenths of a degree.
        const double start = 90.0 - a->azimuth - a->beamWidth / 2.0;
        QPainterPath sector(centre);
        // arcTo takes plain degrees. Azimuth 90 with a beam of 30 starts at −15 and sweeps to 15,
        // which is centred on three o'clock, the east of the map.
        sector.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start, a->beamWidth);
        sector.closeSubpath();
        QColor fill = kAntenna;
        fill.setAlpha(50);
        p.setPen(QPen(kAntenna, 1));
        p.setBrush(fill);
        p.drawPath(sector);
        p.drawLine(centre, toWidget(AzimuthalProjection::atBearing(m_scene.viewRadiusKm(), a->azimuth)));
        // 0 is a real heading, north, so only a negative value means that no turn was asked for.
        if (a->requested >= 0) {
            p.setPen(QPen(kAntenna.darker(150), 2, Qt::DashLine));
            p.drawLine(centre, toWidget(AzimuthalProjection::atBearing(m_scene.viewRadiusKm(), a->requested)));
        }
    }
    if (const std::optional<MapPoint>& t = m_scene.typedStation()) {
        const QPointF at = toWidget(*t);
        p.setPen(QPen(kTyped, 1.5));
        p.drawLine(centre, at);
        p.setPen(QPen(kTyped, 2.5));
        // The cross and its text are offset in pixels, so zooming moves them without changing
        // their size.
        p.drawLine(at + QPointF(-7, -7), at + QPointF(7, 7));
        p.drawLine(at + QPointF(-7, 7), at + QPointF(7, -7));
        p.drawText(at + QPointF(9, -6), m_scene.typedLocator());
    }
}

void StationMapView::resizeEvent(QResizeEvent* event)
{
    m_stillValid = false;
    QWidget::resizeEvent(event);
}

void StationMapView::zoomed()
{
    // The scene does not notify the view, so each zoom has to end here; the cached layer was drawn
    // at the old scale.
    sceneChanged();
}

void StationMapView::wheelEvent(QWheelEvent* event)
{
    // Only the sign counts: one event doubles or halves the zoom however large its delta. A purely
    // sideways scroll has 0 here and leaves the zoom as it is.
    const int steps = event->angleDelta().y();
    if (steps > 0)
        m_scene.zoomIn();
    else if (steps < 0)
        m_scene.zoomOut();
    zoomed();
    event->accept();
}

void StationMapView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
    // On many layouts plus is the shifted equals key, so this lets it work without Shift.
    case Qt::Key_Equal:
        m_scene.zoomIn();
        break;
    case Qt::Key_Minus:
        m_scene.zoomOut();
        break;
    case Qt::Key_Home:
        m_scene.showAll();
        break;
    default:
        // Other keys go to the base class, which leaves them for the parent widget; the return
        // skips the redraw.
        QWidget::keyPressEvent(event);
        return;
    }
    zoomed();
}

void StationMapView::mouseMoveEvent(QMouseEvent* event)
{
    const int i = contactAtPixel(event->position());
    if (i < 0) {
        emit hovered(QString());
        return;
    }
    emit hovered(contactText(m_scene.contacts()[i]));
}

QString StationMapView::contactText(const MapContact& c) const
{
    const QStringList& bands = m_scene.bands();
    const QString band = bands.size() > 1 && c.band >= 0 && c.band < bands.size() ? bands[c.band] : QString();
    return StationMapContactText(c.call, c.locator, c.qrb, c.qtf, band);
}

bool StationMapView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int i = contactAtPixel(help->pos());
        if (i < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), contactText(m_scene.contacts()[i]), this);
        }
        return true;
    }
    return QWidget::event(event);
}
