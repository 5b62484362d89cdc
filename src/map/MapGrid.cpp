#include "map/MapGrid.h"

#include <algorithm>
#include <array>
#include <cmath>

QList<int> RangeRings(double farthestKm)
{
    static constexpr std::array<int, 10> kSteps = {25, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
    int outer = 2; // 100 km at least
    // For 700 km this stops at 1000, giving 100, 200, 500 and 1000. Beyond 20000 the last step
    // stays the outer ring.
    while (outer + 1 < int(kSteps.size()) && kSteps[outer] < farthestKm)
        ++outer;
    QList<int> rings;
    for (int i = std::max(0, outer - 3); i <= outer; ++i)
        rings << kSteps[i];
    return rings;
}

double HomeRadiusKm(double farthestKm)
{
    static constexpr std::array<int, 12> kSteps = {100,  200,  300,  500,   1000,  1500,
                                                   2000, 3000, 5000, 10000, 15000, 20000};
    for (int step : kSteps)
        if (step >= farthestKm)
            return step;
    return kSteps.back();
}

namespace {
constexpr std::array<int, 14> kRingSteps = {1, 2, 5, 10, 25, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
constexpr std::array<int, 14> kScaleSteps = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};

// Labels nearer the centre first; each kept unless one kept already lies within `spacingKm`.
QList<FieldLabel> thinned(QList<FieldLabel> labels, double spacingKm)
{
    std::stable_sort(labels.begin(), labels.end(), [](const FieldLabel& a, const FieldLabel& b) {
        return std::hypot(a.at.x, a.at.y) < std::hypot(b.at.x, b.at.y);
    });
    QList<FieldLabel> kept;
    for (const FieldLabel& l : labels) {
        const bool crowded = std::any_of(kept.begin(), kept.end(), [&](const FieldLabel& k) {
            return std::hypot(k.at.x - l.at.x, k.at.y - l.at.y) < spacingKm;
        });
        if (!crowded)
            kept.append(l);
    }
    return kept;
}

// The latitudes and longitudes (degrees) a view of `radiusKm` around the projection's centre can reach.
struct Reach
{
    double south, north, west, east;
};

Reach reachOf(const AzimuthalProjection& projection, double radiusKm)
{
    const double degrees = radiusKm / 111.0 + 1;
    const double south = std::max(-90.0, projection.latitude() - degrees);
    const double north = std::min(90.0, projection.latitude() + degrees);
    const double widest = std::max(std::abs(south), std::abs(north));
    const double cosine = std::cos(std::min(89.0, widest) * 3.14159265358979 / 180);
    const double across = std::min(180.0, degrees / cosine);
    return {south, north, projection.longitude() - across, projection.longitude() + across};
}

} // namespace

QList<int> ViewRings(double viewRadiusKm)
{
    int outer = 0;
    while (outer + 1 < int(kRingSteps.size()) && kRingSteps[outer] < viewRadiusKm - 1e-9)
        ++outer;
    QList<int> rings;
    for (int i = std::max(0, outer - 3); i <= outer; ++i)
        rings << kRingSteps[i];
    return rings;
}

int ScaleBarKm(double viewRadiusKm)
{
    int length = kScaleSteps.front();
    for (int step : kScaleSteps)
        if (step <= viewRadiusKm / 3)
            length = step;
    return length;
}

QList<FieldLabel> SquareLabels(const AzimuthalProjection& projection, double radiusKm)
{
    QList<FieldLabel> labels;
    const Reach r = reachOf(projection, radiusKm);
    for (int lonSquare = int(std::floor((r.west + 180) / 2)); lonSquare <= int(std::floor((r.east + 180) / 2));
         ++lonSquare) {
        for (int latSquare = int(std::floor(r.south + 90)); latSquare <= int(std::floor(r.north + 90)); ++latSquare) {
            const int lonIndex = ((lonSquare % 180) + 180) % 180; // across the date line
            if (latSquare < 0 || latSquare >= 180)
                continue;
            const double lat = -90.0 + latSquare + 0.5;
            const double lon = -180.0 + lonIndex * 2 + 1;
            if (projection.sphericalDistanceKm(lat, lon) > radiusKm)
                continue;
            const QString name = QString(QChar(u'A' + lonIndex / 10)) + QChar(u'A' + latSquare / 10) +
                                 QChar(u'0' + lonIndex % 10) + QChar(u'0' + latSquare % 10);
            labels.append({name, projection.geographic(lat, lon)});
        }
    }
    return labels;
}

QList<MapLine> SquareLines(const AzimuthalProjection& projection, double radiusKm)
{
    QList<MapLine> lines;
    const Reach r = reachOf(projection, radiusKm);
    // A line is cut where it leaves the view, so no stroke crosses the map from a point beyond its edge.
    auto addTraced = [&](auto pointAt, double from, double to, double step) {
        MapLine line;
        for (double v = from; v <= to + 1e-9; v += step) {
            const auto [lat, lon] = pointAt(v);
            if (projection.sphericalDistanceKm(lat, lon) <= radiusKm) {
                line.append(projection.geographic(lat, lon));
                continue;
            }
            if (line.size() > 1)
                lines.append(line);
            line.clear();
        }
        if (line.size() > 1)
            lines.append(line);
    };
    for (double lon = std::floor(r.west / 2) * 2; lon <= r.east; lon += 2)
        addTraced([lon](double lat) { return std::pair(lat, lon); }, r.south, r.north, 0.1);
    for (double lat = std::floor(r.south); lat <= r.north; lat += 1)
        addTraced([lat](double lon) { return std::pair(lat, lon); }, r.west, r.east, 0.2);
    return lines;
}

QList<FieldLabel> FieldLabels(const AzimuthalProjection& projection, double radiusKm, double spacingKm)
{
    QList<FieldLabel> labels;
    for (int lonField = 0; lonField < 18; ++lonField) {
        for (int latField = 0; latField < 18; ++latField) {
            const double lat = -90.0 + latField * 10.0 + 5.0;
            const double lon = -180.0 + lonField * 20.0 + 10.0;
            if (projection.sphericalDistanceKm(lat, lon) > radiusKm)
                continue;
            const QString name = QString(QChar(u'A' + lonField)) + QChar(u'A' + latField);
            labels.append({name, projection.geographic(lat, lon)});
        }
    }
    return spacingKm > 0 ? thinned(std::move(labels), spacingKm) : labels;
}
