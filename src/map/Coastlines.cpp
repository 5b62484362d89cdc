/*
 * Loads coastlines from a binary file and cuts them into polylines for a map. A read stores its
 * result only after the whole file has passed the checks, so the object holds either one complete
 * file or nothing. Projecting leaves the stored degrees alone and does the full work on each call,
 * so a caller that paints often should keep the result.
 */
#include "map/Coastlines.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

constexpr char kMagic[] = "VTCOAST1";
// No real file comes near these; a count beyond them is a damaged file, not a reason to allocate.
constexpr quint32 kMaxLines = 1'000'000;
constexpr quint32 kMaxPoints = 10'000'000;
// Two neighbours of one coastline further apart than this on the map lie across the tear at the antipode.
constexpr double kTearKm = 1500.0;

// The result is false in every case, so a caller can report and leave in one statement; error may
// be null.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool Coastlines::read(QIODevice& device, QString* error)
{
    m_lines.clear();
    if (device.read(8) != QByteArray(kMagic, 8))
        return fail(error, QStringLiteral("not a coastline file"));
    QDataStream in(&device);
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 lineCount = 0;
    in >> lineCount;
    if (in.status() != QDataStream::Ok || lineCount > kMaxLines)
        return fail(error, QStringLiteral("damaged coastline file (line count)"));
    QList<GeoLine> lines;
    quint64 total = 0;
    for (quint32 i = 0; i < lineCount; ++i) {
        quint32 count = 0;
        in >> count;
        // Checked before the reserve below, so a damaged count cannot ask for a huge block. The
        // sum is 64-bit because a 32-bit one could wrap: 9,000,000 points plus a count of
        // 4,294,967,295 would come out as 8,999,999 and pass.
        total += count;
        if (in.status() != QDataStream::Ok || total > kMaxPoints)
            return fail(error, QStringLiteral("damaged coastline file (line %1)").arg(i + 1));
        GeoLine line;
        line.reserve(int(count));
        for (quint32 p = 0; p < count; ++p) {
            qint16 lon = 0;
            qint16 lat = 0;
            in >> lon >> lat;
            if (in.status() != QDataStream::Ok)
                return fail(error, QStringLiteral("coastline file cut short (line %1)").arg(i + 1));
            if (std::abs(lon) > 18000 || std::abs(lat) > 9000)
                return fail(error, QStringLiteral("coordinate off the globe (line %1)").arg(i + 1));
            // The file has longitude first, GeoPoint latitude first: the pair 2345, 4512 becomes
            // 45.12° north, 23.45° east.
            line.append({lat / 100.0, lon / 100.0});
        }
        lines.append(std::move(line));
    }
    if (!device.atEnd())
        return fail(error, QStringLiteral("damaged coastline file (bytes after the last line)"));
    m_lines = std::move(lines);
    return true;
}

bool Coastlines::readFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // read is not reached on this path, so the old lines are dropped here to end like any
        // other failure.
        m_lines.clear();
        return fail(error, file.errorString());
    }
    return read(file, error);
}

int Coastlines::pointCount() const
{
    int n = 0;
    for (const GeoLine& line : m_lines)
        n += line.size();
    return n;
}

QList<MapLine> Coastlines::project(const AzimuthalProjection& projection, double radiusKm) const
{
    QList<MapLine> out;
    for (const GeoLine& line : m_lines) {
        MapLine piece;
        for (const GeoPoint& g : line) {
            const bool inside = projection.sphericalDistanceKm(g.latitude, g.longitude) <= radiusKm;
            const MapPoint p = inside ? projection.geographic(g.latitude, g.longitude) : MapPoint();
            const bool torn =
                inside && !piece.isEmpty() && std::hypot(p.x - piece.last().x, p.y - piece.last().y) > kTearKm;
            // Either break ends the current piece, and a piece of one point is dropped since it
            // draws no line. After a tear the point opens the next piece; a point outside opens
            // none. Two points inside, one outside and two inside thus give two pieces of two.
            if (!inside || torn) {
                if (piece.size() > 1)
                    out.append(piece);
                piece.clear();
            }
            if (inside)
                piece.append(p);
        }
        if (piece.size() > 1)
            out.append(piece);
    }
    return out;
}

QString CoastlineFilePath(const QString& executableFolder)
{
    const QString beside = QDir(executableFolder).filePath(QString::fromLatin1(Coastlines::fileName()));
    if (QFileInfo(beside).isFile())
        return beside;
    // Returned without a look at the disk; if nothing is there, readFile reports it.
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/vantrebisko/") +
                           QString::fromLatin1(Coastlines::fileName()));
}
