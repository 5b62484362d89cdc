/*
 * Turns locators and latitude/longitude pairs into kilometres east and north of the own station.
 * The constructor fixes the centre and keeps the sine and cosine of its latitude, which both
 * spherical methods reuse for each place. Contacts take their distance and bearing from the
 * contest functions and need only atBearing to become a point.
 */
#include "map/AzimuthalProjection.h"

#include "contest/Locator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kRadians = std::numbers::pi / 180.0;
}

AzimuthalProjection::AzimuthalProjection(const QString& ownLocator)
    : m_own(ownLocator), m_lat(LocatorToLatitude(ownLocator)), m_lon(LocatorToLongitude(ownLocator)),
      m_sinLat(std::sin(m_lat * kRadians)), m_cosLat(std::cos(m_lat * kRadians))
{
}

MapPoint AzimuthalProjection::atBearing(double km, double degrees)
{
    // Bearings start at north and turn clockwise, so the sine gives east and the cosine north: 100
    // km at 90° is (100, 0).
    return {km * std::sin(degrees * kRadians), km * std::cos(degrees * kRadians)};
}

MapPoint AzimuthalProjection::locator(const QString& locator) const
{
    if (locator.compare(m_own, Qt::CaseInsensitive) == 0)
        return {};
    return atBearing(ContactQrb(m_own, locator), ContactQtf(m_own, locator));
}

double AzimuthalProjection::sphericalDistanceKm(double latitude, double longitude) const
{
    const double phi = latitude * kRadians;
    const double cosC = m_sinLat * std::sin(phi) + m_cosLat * std::cos(phi) * std::cos((longitude - m_lon) * kRadians);
    // Rounding can push the cosine just past 1 at the centre, where acos would return NaN.
    return std::acos(std::clamp(cosC, -1.0, 1.0)) * earthRadiusKm();
}

MapPoint AzimuthalProjection::geographic(double latitude, double longitude) const
{
    const double phi = latitude * kRadians;
    const double dLon = (longitude - m_lon) * kRadians;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double cosC = std::clamp(m_sinLat * sinPhi + m_cosLat * cosPhi * std::cos(dLon), -1.0, 1.0);
    const double c = std::acos(cosC);
    // At the centre sin(c) is 0, and k below would become 0/0.
    if (c < 1e-12)
        return {};
    if (std::numbers::pi - c < 1e-9) // the antipode lies in every direction at once: put it due south
        return {0, -c * earthRadiusKm()};
    // k scales the orthographic components to the great-circle distance.
    const double k = c / std::sin(c);
    const double x = cosPhi * std::sin(dLon);
    const double y = m_cosLat * sinPhi - m_sinLat * cosPhi * std::cos(dLon);
    return {earthRadiusKm() * k * x, earthRadiusKm() * k * y};
}
