#pragma once

#include "map/AzimuthalProjection.h"

#include <QList>
#include <QString>

// The range rings for a map that shows everything up to `farthestKm`: from a round sequence (25, 50, 100,
// 200, 500, 1000, 2000, 5000, 10000, 20000 km) the smallest ring that holds the farthest point (at least
// 100 km) and the three below it, inner first.
QList<int> RangeRings(double farthestKm);

// A Maidenhead field's two letters at the field's centre on the map.
struct FieldLabel
{
    QString name;
    MapPoint at;
    bool operator==(const FieldLabel&) const = default;
};

// The labels of every field whose centre lies within `radiusKm` of the map's centre.
QList<FieldLabel> FieldLabels(const AzimuthalProjection& projection, double radiusKm);
