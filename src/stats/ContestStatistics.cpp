#include "stats/ContestStatistics.h"

#include "contest/Locator.h"
#include "log/LogRows.h"

#include <QDate>
#include <QSet>

#include <algorithm>

namespace {

constexpr int kMaxSlotsPerStage = 24 * 31; // a month of hours: more is a mistyped stage, not a contest
constexpr qint64 kStageKey = 100000;       // hour key of a stage's hour: stage × kStageKey + hour index
constexpr qint64 kNoTime = -1;

int twoDigits(const QString& text, int at)
{
    const char16_t a = text[at].unicode(), b = text[at + 1].unicode();
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

// The row's date (yymmdd) and time (hhmm) in UTC seconds since 1970; kNoTime when they are not a time.
qint64 rowSeconds(const QString& date, const QString& time)
{
    if (date.size() != 6 || time.size() != 4)
        return kNoTime;
    const int yy = twoDigits(date, 0), mm = twoDigits(date, 2), dd = twoDigits(date, 4);
    const int hh = twoDigits(time, 0), mi = twoDigits(time, 2);
    if (yy < 0 || mm < 0 || dd < 0 || hh < 0 || hh > 23 || mi < 0 || mi > 59)
        return kNoTime;
    const QDate day(2000 + yy, mm, dd);
    if (!day.isValid())
        return kNoTime;
    return (day.toJulianDay() - 2440588) * 86400 + hh * 3600 + mi * 60;
}

template <typename Map, typename Key> void addTo(Map& map, const Key& key, int sign)
{
    auto it = map.find(key);
    if (it == map.end()) {
        if (sign > 0)
            map.insert(key, sign);
        return;
    }
    *it += sign;
    if (*it <= 0)
        map.erase(it);
}

qint64 floorDiv(qint64 a, qint64 b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

// What one row gives the figures.
struct ContestStatistics::Record
{
    qint64 minute = kNoTime; // UTC minutes since 1970
    qint64 hourKey = kNoTime; // the hour bar it falls in; kNoTime outside the stages
    int qrb = -1;            // -1: no number in the QRB cell
    qint64 points = 0;
    int roseBin = -1;        // -1: no bearing (no full locator, or the own locator)
    QString call;
    QString locator;
    QString square;
};

struct ContestStatistics::Band
{
    QString label;
    QVector<QStringList> seen; // the rows as last read, shared with the store's so an unchanged row is known
    QVector<Record> records;
    int contacts = 0;
    qint64 points = 0;
    int outside = 0;
    qint64 qrbSum = 0;
    int qrbCount = 0;
    QHash<qint64, HourFigure> hours;
    RoseBins rose;
    QMap<int, int> distances;
    QHash<QString, int> squares;
    // A map, not a hash, per square: most squares hold one station or a few, and an empty hash's first
    // insert reserves room for dozens (1.5 KB a square, megabytes over a log of distinct squares).
    QHash<QString, QMap<QString, int>> squareStations;
    QHash<QString, int> fields;
    std::map<qint64, int> minutes;
};

ContestStatistics::ContestStatistics() = default;
ContestStatistics::~ContestStatistics() = default;

void ContestStatistics::clear()
{
    m_bands.clear();
}

void ContestStatistics::update(const QVector<BandLog>& logs, const StatisticsSetup& setup)
{
    if (setup != m_setup) {
        m_setup = setup;
        m_bands.clear();
    }
    if (int(m_bands.size()) > logs.size())
        m_bands.resize(logs.size());
    for (qsizetype i = 0; i < logs.size(); ++i) {
        if (i == qsizetype(m_bands.size()))
            m_bands.push_back(std::make_unique<Band>());
        if (m_bands[i]->label != logs[i].band) {
            m_bands[i] = std::make_unique<Band>();
            m_bands[i]->label = logs[i].band;
        }
        if (logs[i].rows)
            readBand(*m_bands[i], *logs[i].rows);
    }
}

void ContestStatistics::readBand(Band& band, const LogRows& rows)
{
    const int n = rows.isEmptyLog(LogRows::ColNr) ? 0 : rows.rowCount() - 1;
    for (int r = int(band.records.size()) - 1; r >= n; --r)
        count(band, band.records[r], -1);
    band.records.resize(std::min<qsizetype>(band.records.size(), n));
    band.seen.resize(band.records.size());
    band.records.reserve(n);
    band.seen.reserve(n);
    for (int r = 0; r < n; ++r) {
        const QStringList& row = rows.row(r + 1);
        if (r < band.records.size()) {
            // A row the store changed was detached from the copy kept here, so sharing means unchanged.
            if (band.seen[r].isSharedWith(row))
                continue;
            count(band, band.records[r], -1);
            band.records[r] = recordOf(row);
            band.seen[r] = row;
        } else {
            band.records.append(recordOf(row));
            band.seen.append(row);
        }
        count(band, band.records[r], +1);
    }
}

ContestStatistics::Record ContestStatistics::recordOf(const QStringList& row) const
{
    Record rec;
    rec.call = row.value(LogRows::ColCall);
    rec.locator = row.value(LogRows::ColLocator);
    bool ok = false;
    const int qrb = row.value(LogRows::ColQrb).toInt(&ok);
    rec.qrb = ok && qrb >= 0 ? qrb : -1;
    const qint64 points = row.value(LogRows::ColPoints).toLongLong(&ok);
    rec.points = ok ? points : 0;
    rec.square = SquareOfLocator(rec.locator);
    const QString& own = m_setup.ownLocator;
    if (IsFullLocator(rec.locator) && IsFullLocator(own) && rec.locator.compare(own, Qt::CaseInsensitive) != 0)
        rec.roseBin = RoseBin(ContactQtf(own, rec.locator.toUpper()));

    const qint64 seconds = rowSeconds(row.value(LogRows::ColDate), row.value(LogRows::ColTime));
    if (seconds == kNoTime)
        return rec;
    rec.minute = seconds / 60;
    if (m_setup.stages.isEmpty()) {
        rec.hourKey = seconds / 3600;
        return rec;
    }
    for (int s = 0; s < m_setup.stages.size(); ++s) {
        const StageSpan& stage = m_setup.stages[s];
        if (stage.start <= seconds && seconds < stage.end) {
            const qint64 index = (seconds - stage.start) / 3600;
            if (index < kMaxSlotsPerStage)
                rec.hourKey = s * kStageKey + index;
            break;
        }
    }
    return rec;
}

void ContestStatistics::count(Band& band, const Record& rec, int sign) const
{
    band.contacts += sign;
    band.points += sign * rec.points;
    if (rec.qrb >= 0) {
        band.qrbSum += sign * qint64(rec.qrb);
        band.qrbCount += sign;
        addTo(band.distances, rec.qrb / 100, sign);
    }
    if (rec.hourKey != kNoTime) {
        HourFigure& hour = band.hours[rec.hourKey];
        hour.contacts += sign;
        hour.points += sign * rec.points;
        if (hour.contacts <= 0)
            band.hours.remove(rec.hourKey);
    } else {
        band.outside += sign;
    }
    if (rec.roseBin >= 0) {
        band.rose.contacts[rec.roseBin] += sign;
        band.rose.points[rec.roseBin] += sign * rec.points;
    }
    if (!rec.square.isEmpty()) {
        addTo(band.squares, rec.square, sign);
        QMap<QString, int>& stations = band.squareStations[rec.square];
        addTo(stations, rec.call, sign);
        if (stations.isEmpty())
            band.squareStations.remove(rec.square);
        addTo(band.fields, rec.square.left(2), sign);
    }
    if (rec.minute != kNoTime) {
        int& n = band.minutes[rec.minute];
        n += sign;
        if (n <= 0)
            band.minutes.erase(rec.minute);
    }
}

template <typename F> void ContestStatistics::forBands(int band, F f) const
{
    if (band >= 0) {
        if (band < int(m_bands.size()))
            f(*m_bands[band]);
        return;
    }
    for (const auto& b : m_bands)
        f(*b);
}

QString ContestStatistics::bandLabel(int band) const
{
    return band >= 0 && band < int(m_bands.size()) ? m_bands[band]->label : QString();
}

int ContestStatistics::contacts(int band) const
{
    int n = 0;
    forBands(band, [&n](const Band& b) { n += b.contacts; });
    return n;
}

qint64 ContestStatistics::points(int band) const
{
    qint64 n = 0;
    forBands(band, [&n](const Band& b) { n += b.points; });
    return n;
}

int ContestStatistics::outsideStages(int band) const
{
    int n = 0;
    forBands(band, [&n](const Band& b) { n += b.outside; });
    return n;
}

double ContestStatistics::averageKm(int band) const
{
    qint64 sum = 0;
    int n = 0;
    forBands(band, [&](const Band& b) {
        sum += b.qrbSum;
        n += b.qrbCount;
    });
    return n > 0 ? double(sum) / n : 0.0;
}

std::optional<OdxContact> ContestStatistics::odx(int band) const
{
    const Record* best = nullptr;
    forBands(band, [&best](const Band& b) {
        for (const Record& rec : b.records)
            if (rec.qrb > 0 && (!best || rec.qrb > best->qrb))
                best = &rec;
    });
    if (!best)
        return std::nullopt;
    return OdxContact{best->call, best->locator, best->qrb};
}

int ContestStatistics::squareCount(int band) const
{
    return workedSquares(band).size();
}

int ContestStatistics::fieldCount(int band) const
{
    if (band >= 0)
        return band < int(m_bands.size()) ? m_bands[band]->fields.size() : 0;
    QSet<QString> all;
    forBands(band, [&all](const Band& b) {
        for (auto it = b.fields.cbegin(); it != b.fields.cend(); ++it)
            all.insert(it.key());
    });
    return all.size();
}

QStringList ContestStatistics::workedSquares(int band) const
{
    QSet<QString> all;
    forBands(band, [&all](const Band& b) {
        for (auto it = b.squares.cbegin(); it != b.squares.cend(); ++it)
            all.insert(it.key());
    });
    QStringList out(all.cbegin(), all.cend());
    out.sort();
    return out;
}

bool ContestStatistics::squareWorked(int band, const QString& square) const
{
    return squareContacts(band, square) > 0;
}

int ContestStatistics::squareContacts(int band, const QString& square) const
{
    const QString key = square.left(4).toUpper();
    int n = 0;
    forBands(band, [&](const Band& b) { n += b.squares.value(key); });
    return n;
}

QHash<QString, int> ContestStatistics::squareCounts(int band) const
{
    if (band >= 0)
        return band < int(m_bands.size()) ? m_bands[band]->squares : QHash<QString, int>();
    if (m_bands.size() == 1)
        return m_bands[0]->squares;
    QHash<QString, int> all;
    forBands(band, [&all](const Band& b) {
        for (auto it = b.squares.cbegin(); it != b.squares.cend(); ++it)
            all[it.key()] += it.value();
    });
    return all;
}

QStringList ContestStatistics::squareStations(int band, const QString& square) const
{
    const QString key = square.left(4).toUpper();
    QSet<QString> all;
    forBands(band, [&](const Band& b) {
        const QMap<QString, int> stations = b.squareStations.value(key);
        for (auto it = stations.cbegin(); it != stations.cend(); ++it)
            all.insert(it.key());
    });
    QStringList out(all.cbegin(), all.cend());
    out.sort();
    return out;
}

RoseBins ContestStatistics::rose(int band) const
{
    RoseBins out;
    forBands(band, [&out](const Band& b) {
        for (int i = 0; i < 36; ++i) {
            out.contacts[i] += b.rose.contacts[i];
            out.points[i] += b.rose.points[i];
        }
    });
    return out;
}

QVector<int> ContestStatistics::distanceBins(int band) const
{
    QVector<int> out;
    forBands(band, [&out](const Band& b) {
        if (b.distances.isEmpty())
            return;
        if (out.size() <= b.distances.lastKey())
            out.resize(b.distances.lastKey() + 1);
        for (auto it = b.distances.cbegin(); it != b.distances.cend(); ++it)
            out[it.key()] += it.value();
    });
    return out;
}

QVector<HourSlot> ContestStatistics::hourSlots() const
{
    QVector<HourSlot> bars;
    if (!m_setup.stages.isEmpty()) {
        for (int s = 0; s < m_setup.stages.size(); ++s) {
            const StageSpan& stage = m_setup.stages[s];
            for (qint64 t = stage.start, i = 0; t < stage.end && i < kMaxSlotsPerStage; t += 3600, ++i)
                bars.append({s, t, std::min(t + 3600, stage.end)});
        }
        return bars;
    }
    qint64 first = 0, last = -1;
    forBands(-1, [&](const Band& b) {
        for (auto it = b.hours.cbegin(); it != b.hours.cend(); ++it) {
            if (last < first) {
                first = last = it.key();
                continue;
            }
            first = std::min(first, it.key());
            last = std::max(last, it.key());
        }
    });
    first = std::max(first, last - kMaxSlotsPerStage + 1);
    for (qint64 h = first; h <= last; ++h)
        bars.append({-1, h * 3600, (h + 1) * 3600});
    return bars;
}

QVector<HourFigure> ContestStatistics::hours(int band) const
{
    const QVector<HourSlot> bars = hourSlots();
    QVector<HourFigure> out(bars.size());
    for (int i = 0; i < bars.size(); ++i) {
        const HourSlot& slot = bars[i];
        const qint64 key = slot.stage < 0 ? slot.start / 3600
                                          : slot.stage * kStageKey + (slot.start - m_setup.stages[slot.stage].start) / 3600;
        forBands(band, [&](const Band& b) {
            const HourFigure f = b.hours.value(key);
            out[i].contacts += f.contacts;
            out[i].points += f.points;
        });
    }
    return out;
}

int ContestStatistics::slotAt(qint64 utcSeconds) const
{
    const QVector<HourSlot> bars = hourSlots();
    for (int i = 0; i < bars.size(); ++i)
        if (bars[i].start <= utcSeconds && utcSeconds < bars[i].end)
            return i;
    return -1;
}

RateFigures ContestStatistics::rate(qint64 nowUtcSeconds, int band) const
{
    std::map<qint64, int> merged;
    const std::map<qint64, int>* minutes = &merged;
    if (band >= 0 || m_bands.size() == 1) {
        if (band >= int(m_bands.size()) || m_bands.empty())
            return {};
        minutes = &m_bands[std::max(band, 0)]->minutes;
    } else {
        forBands(-1, [&merged](const Band& b) {
            for (const auto& [minute, n] : b.minutes)
                merged[minute] += n;
        });
    }
    RateFigures out;
    // The last N minutes: contacts at minutes m with now − N·60 < m·60 ≤ now.
    auto countSince = [&](qint64 span) {
        int n = 0;
        const qint64 from = floorDiv(nowUtcSeconds - span, 60) + 1;
        const qint64 to = floorDiv(nowUtcSeconds, 60);
        for (auto it = minutes->lower_bound(from); it != minutes->end() && it->first <= to; ++it)
            n += it->second;
        return n;
    };
    out.last10 = countSince(600);
    out.last60 = countSince(3600);
    // The best hour: minutes m0 … m0 + 59, m0 being a worked minute.
    int inWindow = 0;
    auto tail = minutes->begin();
    for (auto head = minutes->begin(); head != minutes->end(); ++head) {
        inWindow += head->second;
        while (tail->first <= head->first - 60) {
            inWindow -= tail->second;
            ++tail;
        }
        if (inWindow > out.best60) {
            out.best60 = inWindow;
            out.best60Start = tail->first * 60;
        }
    }
    return out;
}
