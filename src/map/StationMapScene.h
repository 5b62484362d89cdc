#pragma once

#include "map/AzimuthalProjection.h"
#include "map/Coastlines.h"
#include "map/MapGrid.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class LogRows;

// One contact of the log on the map.
struct MapContact
{
    QString call;
    QString locator;
    int qrb = 0;
    int qtf = 0;
    MapPoint at;
    bool currentStage = true; // drawn stronger than the contacts of earlier stages
    int band = 0;             // its band's place in bands()
};

// One band log of the contest as the map reads it: the band label and its rows.
struct MapBandLog
{
    QString band;
    const LogRows* rows = nullptr;
};

// A worked square (four characters of a locator) as an outline on the map, with the contacts drawn in it.
struct WorkedSquareArea
{
    QString name;
    int contacts = 0;
    QVector<MapPoint> outline; // its edges, followed along the parallels and meridians
};

// A bearing line from the centre to the map's edge, with its label.
struct BearingLine
{
    int degrees = 0;
    MapPoint end;
};

// The antenna as the rotator reports it.
struct AntennaSector
{
    double azimuth = 0;
    double beamWidth = 30;
    double requested = -1; // the heading asked for while turning, -1 when none
};

// Everything the station map draws, in map kilometres, so a test can read what the window paints: range
// rings, bearing lines every 30°, coastlines, Maidenhead field labels, the contacts, the station being
// typed, the antenna's sector. The view shows a disc of viewRadiusKm() around the own station; "all
// contacts" is the outermost range ring, zooming divides it.
class StationMapScene
{
public:
    StationMapScene();

    // The own locator; a change moves every item.
    void setOwnLocator(const QString& locator);
    const AzimuthalProjection& projection() const { return m_projection; }
    void setCoastlines(Coastlines coastlines);

    // The contacts of the log: one dot per callsign and locator (dupes and repeats not drawn twice), rows
    // without a full locator left out. A row is of the current stage when its date and time lie in
    // [stageStart, stageEnd) (day numbers); with no stage window (0, 0) every row is.
    void setContacts(const LogRows& rows, double stageStart = 0, double stageEnd = 0);
    // The contacts of every band log of the contest, each band's dots its own (a station worked on two bands
    // is two dots); the stage window is the contest's.
    void setBandContacts(const QVector<MapBandLog>& logs, double stageStart = 0, double stageEnd = 0);
    // The contacts shown: every band's, or the filtered band's alone.
    const QVector<MapContact>& contacts() const { return m_contacts; }
    // The contest's bands in the order given (one empty label after setContacts).
    const QStringList& bands() const { return m_bands; }
    // Only the band with this label is shown; empty shows every band. A label the contest does not hold
    // shows every band too (the filter is kept for when the band comes back).
    void setBandFilter(const QString& band);
    const QString& bandFilter() const { return m_bandFilter; }
    // The band shown alone, -1 when every band is.
    int filteredBand() const;
    // The squares of the contacts (as drawn: a station once), for the worked-squares layer.
    const QVector<WorkedSquareArea>& workedSquares() const { return m_squares; }
    // The layer shown or not (drawn under the dots).
    void setWorkedSquaresShown(bool shown) { m_squaresShown = shown; }
    bool workedSquaresShown() const { return m_squaresShown; }

    // The station in the entry: a full locator puts the cross there; anything else takes it away.
    void setTypedLocator(const QString& locator);
    const std::optional<MapPoint>& typedStation() const { return m_typed; }
    const QString& typedLocator() const { return m_typedLocator; }

    void setAntenna(std::optional<AntennaSector> antenna) { m_antenna = antenna; }
    const std::optional<AntennaSector>& antenna() const { return m_antenna; }

    // Zoom: 1 shows all contacts; each step in halves or doubles the view's radius (1/64 .. 1).
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    void zoomIn() { setZoom(m_zoom * 2); }
    void zoomOut() { setZoom(m_zoom / 2); }
    void showAll() { setZoom(1); }

    double farthestKm() const { return m_farthest; }
    // The range rings of the view as it is zoomed (those of all contacts at Home); the ones that lie in the
    // view and the window's corners; the scale bar's length.
    QList<int> rings() const { return ViewRings(viewRadiusKm()); }
    QList<int> ringsInView() const;
    int scaleBarKm() const { return ScaleBarKm(viewRadiusKm()); }
    // Home fits the farthest contact.
    double allContactsRadiusKm() const { return HomeRadiusKm(m_farthest); }
    double viewRadiusKm() const { return allContactsRadiusKm() / m_zoom; }
    QList<BearingLine> bearingLines() const;
    // Field labels and coastlines of the view and the window's corners, cached until the view or the own
    // locator changes. Field labels are spaced so they never crowd (near a pole); four-character squares
    // are drawn from a view of kSquaresFromKm inward.
    const QList<FieldLabel>& fieldLabels() const;
    const QList<MapLine>& coastlines() const;
    static constexpr double kSquaresFromKm = 300;
    bool showsSquares() const { return viewRadiusKm() <= kSquaresFromKm; }
    const QList<FieldLabel>& squareLabels() const;
    const QList<MapLine>& squareLines() const;

    // The contact whose dot lies nearest to a point within `toleranceKm`, or -1.
    int contactAt(const MapPoint& point, double toleranceKm) const;

private:
    // Each band's dots with the rows they were read from (shared with the log's): a band whose rows are all
    // still shared with them is not read again. A held band's rows do not change, so after a contact only
    // the band shown is.
    struct BandDots
    {
        QString band;
        const LogRows* rows = nullptr;
        QVector<QStringList> seen;
        QVector<MapContact> dots;
        double stageStart = 0;
        double stageEnd = 0;
    };
    void invalidateView();
    void collectSquares();
    void readBand(BandDots& band, double stageStart, double stageEnd);
    void applyFilter();
    bool unchanged(const BandDots& cached, const MapBandLog& log, double stageStart, double stageEnd) const;

    AzimuthalProjection m_projection;
    Coastlines m_coast;
    QVector<BandDots> m_bandDots;
    QVector<MapContact> m_contacts; // those shown
    QStringList m_bands;
    QString m_bandFilter;
    QVector<WorkedSquareArea> m_squares;
    bool m_squaresShown = false;
    QHash<QString, MapPoint> m_placeOf; // locator → map point, kept while the own locator stays
    std::optional<MapPoint> m_typed;
    QString m_typedLocator;
    std::optional<AntennaSector> m_antenna;
    double m_zoom = 1;
    double m_farthest = 0;
    mutable bool m_viewValid = false;
    mutable QList<FieldLabel> m_labels;
    mutable QList<MapLine> m_coastOnMap;
    mutable QList<FieldLabel> m_squareLabels;
    mutable QList<MapLine> m_squareLines;
};
