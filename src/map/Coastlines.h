#pragma once

#include "map/AzimuthalProjection.h"

#include <QList>
#include <QString>
#include <QVector>

class QIODevice;

// One coastline as latitude/longitude points in degrees.
struct GeoPoint
{
    double latitude = 0;
    double longitude = 0;
    bool operator==(const GeoPoint&) const = default;
};
using GeoLine = QVector<GeoPoint>;
using MapLine = QVector<MapPoint>;

// The compact coastline file shipped beside the program ("coastlines.bin", made once from Natural Earth by
// tools/make-coastlines.py): the 8 bytes "VTCOAST1", a little-endian uint32 count of lines, then per line a
// uint32 count of points and the points as little-endian int16 pairs (longitude, latitude) in hundredths of
// a degree.
class Coastlines
{
public:
    static constexpr const char* fileName() { return "coastlines.bin"; }

    // Reads a whole file; false, with the reason in `error` and nothing kept, when it is not one of ours,
    // is cut short, or holds a coordinate off the globe.
    bool read(QIODevice& device, QString* error = nullptr);
    bool readFile(const QString& path, QString* error = nullptr);

    const QList<GeoLine>& lines() const { return m_lines; }
    int pointCount() const;

    // The lines on the map, within `radiusKm` of its centre; a line is broken where it leaves that disc or
    // where the projection tears (near the antipode, where neighbours land far apart).
    QList<MapLine> project(const AzimuthalProjection& projection, double radiusKm) const;

private:
    QList<GeoLine> m_lines;
};

// Where the shipped coastline file is: beside the program, or in the installed layout's shared folder.
QString CoastlineFilePath(const QString& executableFolder);
