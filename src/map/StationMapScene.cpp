#include "map/StationMapScene.h"

#include "contest/Locator.h"
#include "log/LogRows.h"
#include "storage/DateTimeUtil.h"

#include <QRegularExpression>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLabelSpacing = 0.12; // of the view's radius: two field labels never nearer

bool isFullLocator(const QString& text)
{
    // Anchored to exactly six characters: KN24 and KN24EK12 both fail, so such rows get no dot.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-R]{2}[0-9]{2}[A-X]{2}")),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

// The row's date (yymmdd) and time (hhmm) as a day number; 0 when they do not read as such.
double rowTime(const QStringList& row)
{
    const QString date = row[LogRows::ColDate];
    const QString time = row[LogRows::ColTime];
    if (date.size() != 6 || time.size() != 4)
        return 0;
    // toInt returns 0 for text that is no number, and 0 is a valid hour or minute, so only these
    // flags tell the two apart.
    bool ok[5] = {};
    const int yy = date.left(2).toInt(&ok[0]);
    const int mm = date.mid(2, 2).toInt(&ok[1]);
    const int dd = date.right(2).toInt(&ok[2]);
    const int hh = time.left(2).toInt(&ok[3]);
    const int mi = time.right(2).toInt(&ok[4]);
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || mm < 1 || mm > 12 || dd < 1 ||
        dd > 31 || hh > 23 || mi > 59)
        return 0;
    return EncodeDateTime(2000 + yy, mm, dd, hh, mi);
}

} // namespace

StationMapScene::StationMapScene() = default;

void StationMapScene::setOwnLocator(const QString& locator)
{
    if (locator == m_projection.ownLocator())
        return;
    m_projection = AzimuthalProjection(locator);
    m_placeOf.clear();
    m_bandDots.clear(); // every dot moves
    invalidateView();
}

void StationMapScene::setCoastlines(Coastlines coastlines)
{
    m_coast = std::move(coastlines);
    invalidateView();
}

void StationMapScene::setContacts(const LogRows& rows, double stageStart, double stageEnd)
{
    setBandContacts({MapBandLog{QString(), &rows}}, stageStart, stageEnd);
}

void StationMapScene::setBandContacts(const QVector<MapBandLog>& logs, double stageStart, double stageEnd)
{
    m_bands.clear();
    m_bandDots.resize(logs.size());
    for (qsizetype i = 0; i < logs.size(); ++i) {
        m_bands.append(logs[i].band);
        BandDots& cached = m_bandDots[i];
        if (unchanged(cached, logs[i], stageStart, stageEnd))
            continue;
        cached = BandDots{logs[i].band, logs[i].rows, {}, {}, stageStart, stageEnd};
        readBand(cached, stageStart, stageEnd);
    }
    for (qsizetype i = 0; i < m_bandDots.size(); ++i)
        for (MapContact& c : m_bandDots[i].dots)
            c.band = int(i);
    applyFilter();
}

bool StationMapScene::unchanged(const BandDots& cached, const MapBandLog& log, double stageStart,
                                double stageEnd) const
{
    if (cached.band != log.band || cached.rows != log.rows || !log.rows || cached.stageStart != stageStart
        || cached.stageEnd != stageEnd || cached.seen.size() != log.rows->rowCount() - 1)
        return false;
    // A row the log changed was detached from the copy kept here, so sharing means unchanged.
    for (int r = 1; r < log.rows->rowCount(); ++r)
        if (!cached.seen[r - 1].isSharedWith(log.rows->row(r)))
            return false;
    return true;
}

// One dot per callsign and locator of the band; dupes, repeats and rows without a full locator left out.
void StationMapScene::readBand(BandDots& band, double stageStart, double stageEnd)
{
    if (!band.rows)
        return;
    const LogRows& rows = *band.rows;
    QSet<QString> seen;
    const bool staged = stageStart != 0 || stageEnd != 0;
    band.seen.reserve(rows.rowCount() - 1);
    for (int r = 1; r < rows.rowCount(); ++r) {
        const QStringList& row = rows.row(r);
        band.seen.append(row);
        const QString locator = row[LogRows::ColLocator].trimmed().toUpper();
        const QString call = row[LogRows::ColCall].trimmed();
        if (row[LogRows::ColDupe] == QLatin1String("D") || !isFullLocator(locator))
            continue;
        const QString key = call + QLatin1Char(' ') + locator;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        auto place = m_placeOf.constFind(locator);
        if (place == m_placeOf.constEnd())
            place = m_placeOf.insert(locator, m_projection.locator(locator));
        MapContact c;
        c.call = call;
        c.locator = locator;
        c.qrb = ContactQrb(m_projection.ownLocator(), locator);
        c.qtf = c.qrb == 1 && locator == m_projection.ownLocator() ? 0 : ContactQtf(m_projection.ownLocator(), locator);
        c.at = *place;
        if (staged) {
            const double t = rowTime(row);
            c.currentStage = t >= stageStart && t < stageEnd;
        }
        band.dots.append(c);
    }
}

void StationMapScene::setBandFilter(const QString& band)
{
    if (band == m_bandFilter)
        return;
    m_bandFilter = band;
    applyFilter();
}

int StationMapScene::filteredBand() const
{
    return m_bandFilter.isEmpty() ? -1 : int(m_bands.indexOf(m_bandFilter));
}

// The dots shown, their squares, and the farthest of them, which Home fits.
void StationMapScene::applyFilter()
{
    const double before = allContactsRadiusKm();
    const int only = filteredBand();
    m_contacts.clear();
    m_farthest = 0;
    for (qsizetype b = 0; b < m_bandDots.size(); ++b) {
        if (only >= 0 && b != only)
            continue;
        for (const MapContact& c : std::as_const(m_bandDots[b].dots)) {
            m_farthest = std::max(m_farthest, double(c.qrb));
            m_contacts.append(c);
        }
    }
    collectSquares();
    if (allContactsRadiusKm() != before)
        invalidateView();
}

void StationMapScene::collectSquares()
{
    QMap<QString, int> counts; // sorted, so the layer is drawn in the same order every time
    for (const MapContact& c : std::as_const(m_contacts))
        ++counts[c.locator.left(4)];
    m_squares.clear();
    m_squares.reserve(counts.size());
    constexpr int kSteps = 4; // points per edge: the edges bend on the map
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QString& sq = it.key();
        const double west = (sq[0].unicode() - 'A') * 20 + (sq[2].unicode() - '0') * 2 - 180;
        const double south = (sq[1].unicode() - 'A') * 10 + (sq[3].unicode() - '0') - 90;
        WorkedSquareArea area{sq, it.value(), {}};
        const double corners[5][2] = {{south, west}, {south, west + 2}, {south + 1, west + 2}, {south + 1, west},
                                      {south, west}};
        for (int edge = 0; edge < 4; ++edge) {
            for (int i = 0; i < kSteps; ++i) {
                const double f = double(i) / kSteps;
                const double lat = corners[edge][0] + (corners[edge + 1][0] - corners[edge][0]) * f;
                const double lon = corners[edge][1] + (corners[edge + 1][1] - corners[edge][1]) * f;
                area.outline.append(m_projection.geographic(lat, lon));
            }
        }
        m_squares.append(area);
    }
}

void StationMapScene::setTypedLocator(const QString& locator)
{
    // The text is kept even while incomplete; m_typed alone tells whether there is a place to
    // draw.
    m_typedLocator = locator.trimmed().toUpper();
    if (isFullLocator(m_typedLocator))
        m_typed = m_projection.locator(m_typedLocator);
    else
        m_typed.reset();
}

void StationMapScene::setZoom(double zoom)
{
    // Zooming in at 64 or out at 1 changes nothing, and the early return then spares the cache.
    const double clamped = std::clamp(zoom, 1.0, 64.0);
    if (clamped == m_zoom)
        return;
    m_zoom = clamped;
    invalidateView();
}

QList<BearingLine> StationMapScene::bearingLines() const
{
    QList<BearingLine> lines;
    for (int degrees = 0; degrees < 360; degrees += 30)
        lines.append({degrees, AzimuthalProjection::atBearing(viewRadiusKm(), degrees)});
    return lines;
}

const QList<FieldLabel>& StationMapScene::fieldLabels() const
{
    if (!m_viewValid) {
        // The window's corners lie beyond the outer ring: they get coastlines and labels too. A label takes
        // about a tenth of the view's radius on the screen.
        m_labels = FieldLabels(m_projection, viewRadiusKm() * 1.45, viewRadiusKm() * kLabelSpacing);
        m_coastOnMap = m_coast.project(m_projection, viewRadiusKm() * 1.5);
        m_squareLabels.clear();
        m_squareLines.clear();
        if (showsSquares()) {
            m_squareLabels = SquareLabels(m_projection, viewRadiusKm() * 1.45);
            m_squareLines = SquareLines(m_projection, viewRadiusKm() * 1.5);
        }
        m_viewValid = true;
    }
    return m_labels;
}

const QList<MapLine>& StationMapScene::coastlines() const
{
    // Called for its side effect: it refills both caches when they are stale.
    fieldLabels();
    return m_coastOnMap;
}

const QList<FieldLabel>& StationMapScene::squareLabels() const
{
    fieldLabels();
    return m_squareLabels;
}

const QList<MapLine>& StationMapScene::squareLines() const
{
    fieldLabels();
    return m_squareLines;
}

QList<int> StationMapScene::ringsInView() const
{
    QList<int> shown;
    for (int ring : rings())
        if (ring <= viewRadiusKm() * 1.45)
            shown.append(ring);
    return shown;
}

int StationMapScene::contactAt(const MapPoint& point, double toleranceKm) const
{
    int best = -1;
    double bestDistance = toleranceKm;
    for (int i = 0; i < m_contacts.size(); ++i) {
        const double d = std::hypot(m_contacts[i].at.x - point.x, m_contacts[i].at.y - point.y);
        // Of dots equally near the later one wins, which within one stage is also the one painted
        // on top.
        if (d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void StationMapScene::invalidateView()
{
    m_viewValid = false;
}
