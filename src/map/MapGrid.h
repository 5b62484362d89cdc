#pragma once

#include "map/AzimuthalProjection.h"
#include "map/Coastlines.h"

#include <QList>
#include <QString>

// The range rings for a map that shows everything up to `farthestKm`: from a round sequence (25, 50, 100,
// 200, 500, 1000, 2000, 5000, 10000, 20000 km) the smallest ring that holds the farthest point (at least
// 100 km) and the three below it, inner first.
QList<int> RangeRings(double farthestKm);

// The radius Home shows for contacts up to `farthestKm`: the smallest of 100, 200, 300, 500, 1000, 1500, 2000, 3000,
// 5000, 10000, 15000, 20000 km that holds them, so the farthest lies in the outer part of the map.
double HomeRadiusKm(double farthestKm);

// The range rings of a view of `viewRadiusKm`: from 1, 2, 5, 10, 25, 50, 100, 200 … 20000 km the smallest
// that reaches the view's edge and the three below it, inner first. A view fitted to its contacts gets
// the rings RangeRings gives them; a view zoomed in gets rings of its own size.
QList<int> ViewRings(double viewRadiusKm);

// The length of the map's scale bar for a view: the largest of 1, 2, 5, 10, 20, 50 … km within a third of
// the view's radius.
int ScaleBarKm(double viewRadiusKm);

// A Maidenhead field's two letters at the field's centre on the map.
struct FieldLabel
{
    QString name;
    MapPoint at;
    bool operator==(const FieldLabel&) const = default;
};

// The labels of every field whose centre lies within `radiusKm` of the map's centre. With a spacing, a label
// nearer than that to one kept before it (nearer the centre) is left out, so the fields that meet at a pole
// do not write over each other.
QList<FieldLabel> FieldLabels(const AzimuthalProjection& projection, double radiusKm, double spacingKm = 0);

// The four-character squares (2° by 1°) of the view: their labels ("KN24") at the squares' centres within
// `radiusKm`, and their edges as lines on the map as far as `radiusKm`.
QList<FieldLabel> SquareLabels(const AzimuthalProjection& projection, double radiusKm);
QList<MapLine> SquareLines(const AzimuthalProjection& projection, double radiusKm);
