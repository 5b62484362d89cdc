#pragma once

#include "stats/ContestStatistics.h"

#include <QWidget>
#include <optional>

// The direction rose: one wedge per 10° of QTF, as long as its share of the fullest bin, north up; the
// antenna's heading drawn over it while a rotator is connected.
class RoseView : public QWidget
{
    Q_OBJECT
public:
    explicit RoseView(QWidget* parent = nullptr);

    void setRose(const RoseBins& rose, bool byPoints);
    // The antenna's azimuth in degrees, or none (no rotator connected).
    void setAntenna(std::optional<double> azimuth, const QString& caption);
    // The title and the letters of north, east, south and west.
    void setTexts(const QString& title, const QStringList& compass);

    const RoseBins& rose() const { return m_rose; }
    bool byPoints() const { return m_byPoints; }
    const std::optional<double>& antenna() const { return m_antenna; }

    QSize sizeHint() const override { return {260, 260}; }
    QSize minimumSizeHint() const override { return {180, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintWedges(QPainter& p, const QPointF& centre, double radius) const;
    void paintAntenna(QPainter& p, const QPointF& centre, double radius) const;

    RoseBins m_rose;
    bool m_byPoints = false;
    std::optional<double> m_antenna;
    QString m_antennaCaption;
    QString m_title;
    QStringList m_compass = {QStringLiteral("N"), QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("W")};
};
