#pragma once

#include <QString>

// A point of the map plane in kilometres from the own station: x to the east, y to the north.
struct MapPoint
{
    double x = 0;
    double y = 0;
    bool operator==(const MapPoint&) const = default;
};

// The azimuthal equidistant projection centred on the own locator, north up: a point lies at its distance
// from the centre in the direction of its bearing. Contacts are placed by the log's own QRB and QTF, so a
// dot sits exactly where the numbers in the log say; coastlines and field labels (given as latitude and
// longitude) by the spherical great circle, which differs from the ellipsoidal QRB by well under 1%.
class AzimuthalProjection
{
public:
    explicit AzimuthalProjection(const QString& ownLocator = QStringLiteral("KN24EK"));

    const QString& ownLocator() const { return m_own; }
    double latitude() const { return m_lat; }
    double longitude() const { return m_lon; }

    // The point at a distance (km) and bearing (degrees from north, clockwise).
    static MapPoint atBearing(double km, double degrees);
    // A contact's locator through ContactQrb/ContactQtf; the own locator itself is the centre.
    MapPoint locator(const QString& locator) const;
    // A place given by latitude and longitude (degrees), by the spherical great circle.
    MapPoint geographic(double latitude, double longitude) const;
    // The spherical distance (km) of a place from the centre; the projection tears near the antipode.
    double sphericalDistanceKm(double latitude, double longitude) const;

    static constexpr double earthRadiusKm() { return 6371.0; }

private:
    QString m_own;
    double m_lat = 0;
    double m_lon = 0;
    double m_sinLat = 0;
    double m_cosLat = 1;
};
