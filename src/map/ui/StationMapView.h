#pragma once

#include "map/StationMapScene.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

// Paints the station map's scene, north up, the own station in the middle: the still part (coastlines, rings,
// bearing lines, field labels, squares when zoomed in, contacts, the bands' legend, the scale bar) is drawn once
// into a pixmap and kept until the scene or the size changes, so the station being typed and the antenna move
// with a few lines drawn over it. Zoom with the wheel, + and −, Home for all contacts; the contact under the
// mouse in the tooltip.
class StationMapView : public QWidget
{
    Q_OBJECT
public:
    explicit StationMapView(QWidget* parent = nullptr);

    StationMapScene& scene() { return m_scene; }
    const StationMapScene& scene() const { return m_scene; }
    // Call after a change of the scene's contacts, own locator or coastlines (the still part).
    void sceneChanged();
    // Call after a change of the typed station or the antenna (drawn over the still part).
    void overlayChanged() { update(); }

    // Between the map and the widget.
    double pixelsPerKm() const;
    QPointF toWidget(const MapPoint& p) const;
    MapPoint toMap(const QPointF& p) const;
    // The contact under a widget position, or -1.
    int contactAtPixel(const QPointF& p) const;
    // The colour of a band's dots: the band's own in a contest of several bands (the legend names them), the
    // one red of every dot in a contest of one band.
    QColor contactColour(int band) const;
    static QColor bandColour(const QString& band);
    // A band's dot for the filter's items.
    static QIcon dotIcon(const QColor& colour);
    // The bands the legend names (the bands shown, in the contest's order); none for a one-band contest.
    QStringList legendBands() const;

    // How many times the still part has been drawn (a repaint of the overlay does not draw it).
    int stillDraws() const { return m_stillDraws; }

signals:
    // The text for the status line: the contact under the mouse, or empty.
    void hovered(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void drawStill(QPainter& p) const;
    void drawWorkedSquares(QPainter& p) const;
    void drawContacts(QPainter& p) const;
    void drawLegend(QPainter& p) const;
    void drawSquares(QPainter& p) const;
    void drawScaleBar(QPainter& p) const;
    void drawOverlay(QPainter& p) const;
    void zoomed();
    QString contactText(const MapContact& c) const;

    StationMapScene m_scene;
    QPixmap m_still;
    bool m_stillValid = false;
    int m_stillDraws = 0;
};
