/*
 * Works out the distance rings and the field names that belong on a map of a given reach.
 */
#include "map/MapGrid.h"

#include <array>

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

QList<FieldLabel> FieldLabels(const AzimuthalProjection& projection, double radiusKm)
{
    QList<FieldLabel> labels;
    for (int lonField = 0; lonField < 18; ++lonField) {
        for (int latField = 0; latField < 18; ++latField) {
            // Fields count from the south pole and 180° west: KN is latField 13 and lonField 10,
            // centred on 45° north, 30° east.
            const double lat = -90.0 + latField * 10.0 + 5.0;
            const double lon = -180.0 + lonField * 20.0 + 10.0;
            if (projection.sphericalDistanceKm(lat, lon) > radiusKm)
                continue;
            const QString name = QString(QChar(u'A' + lonField)) + QChar(u'A' + latField);
            labels.append({name, projection.geographic(lat, lon)});
        }
    }
    return labels;
}
