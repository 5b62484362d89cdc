#pragma once

#include "stats/StatisticsInputs.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QVector>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// One bar of the hours chart: an hour of a stage (counted from the stage's start, the last one possibly
// shorter), or a clock hour when the contest has no stages.
struct HourSlot
{
    int stage = -1;    // 0 or 1; -1 without stages
    qint64 start = 0;  // UTC seconds since 1970
    qint64 end = 0;
};

struct HourFigure
{
    int contacts = 0;
    qint64 points = 0;
};

// The best DX: the first row with the greatest QRB (as the claimed totals pick it).
struct OdxContact
{
    QString call;
    QString locator;
    int km = 0;
};

struct RateFigures
{
    int last10 = 0;        // contacts in the 10 minutes up to now
    int last60 = 0;        // contacts in the 60 minutes up to now
    int best60 = 0;        // the most contacts in any 60 minutes of the log
    qint64 best60Start = 0; // UTC seconds of the first minute of that hour (0 when the log is empty)
    int perHour10() const { return last10 * 6; }
};

// Contacts and points per 10° of QTF: bin i holds QTF 10i … 10i + 9 (360 counts as 0).
// The rose's bin of a QTF of 0 … 360 degrees.
inline int RoseBin(int qtf)
{
    return (qtf % 360) / 10;
}

struct RoseBins
{
    std::array<int, 36> contacts{};
    std::array<qint64, 36> points{};
};

// The figures of how the contest goes, worked out from the band logs' rows: every row counts as the claimed
// totals count it (dupes included, with the points their row holds). update() looks only at rows that
// changed since the last call, so one new contact costs one row's work, not the log's.
// Figures take a band index, or -1 for all bands together.
class ContestStatistics
{
public:
    ContestStatistics();
    ~ContestStatistics();

    // Brings the figures up to the rows as they stand now. A change of setup (own locator, stages) or of a
    // band's label works that band out anew.
    void update(const QVector<BandLog>& logs, const StatisticsSetup& setup);
    // Forgets what was seen: the next update reads every row.
    void clear();

    const StatisticsSetup& setup() const { return m_setup; }
    int bandCount() const { return int(m_bands.size()); }
    QString bandLabel(int band) const;

    int contacts(int band = -1) const;
    qint64 points(int band = -1) const;
    // Contacts whose time lies in no stage (always 0 without stages); rows without a readable time too.
    int outsideStages(int band = -1) const;
    // The average QRB of the rows that hold one; 0 when none does.
    double averageKm(int band = -1) const;
    std::optional<OdxContact> odx(int band = -1) const;

    int squareCount(int band = -1) const;
    int fieldCount(int band = -1) const;
    // The worked squares (upper case, sorted).
    QStringList workedSquares(int band = -1) const;
    bool squareWorked(int band, const QString& square) const;
    int squareContacts(int band, const QString& square) const;
    // Every worked square with its contacts.
    QHash<QString, int> squareCounts(int band = -1) const;
    // The stations worked in a square, sorted.
    QStringList squareStations(int band, const QString& square) const;

    RoseBins rose(int band = -1) const;
    // Contacts per 100 km of QRB: bin i holds i × 100 … i × 100 + 99 km; as long as the farthest bin worked.
    QVector<int> distanceBins(int band = -1) const;

    // The bars of the hours chart: every hour of the stages, or the clock hours from the first contact to the
    // last without stages.
    QVector<HourSlot> hourSlots() const;
    // The figures of each slot, in the order of hourSlots().
    QVector<HourFigure> hours(int band = -1) const;
    // The slot holding `utcSeconds`, -1 when none.
    int slotAt(qint64 utcSeconds) const;

    RateFigures rate(qint64 nowUtcSeconds, int band = -1) const;

private:
    struct Record;
    struct Band;
    void readBand(Band& band, const LogRows& rows);
    Record recordOf(const QStringList& row) const;
    void count(Band& band, const Record& record, int sign) const;
    template <typename F> void forBands(int band, F f) const;

    StatisticsSetup m_setup;
    std::vector<std::unique_ptr<Band>> m_bands;
};
