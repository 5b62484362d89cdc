#pragma once

#include <QString>
#include <QVector>

class IniStore;
class LogRows;

// One band's log as the statistics read it: the band label and its rows (row 0 the header, an empty log being
// the header and one empty row). A single-band contest gives one.
struct BandLog
{
    QString band;
    const LogRows* rows = nullptr;
};

// A contest stage in whole UTC seconds since 1970: [start, end), as the dupe check takes a row's time.
struct StageSpan
{
    qint64 start = 0;
    qint64 end = 0;
    bool operator==(const StageSpan&) const = default;
};

// What the figures depend on besides the rows.
struct StatisticsSetup
{
    QString ownLocator;
    QVector<StageSpan> stages; // none: a contest without stage times
    bool operator==(const StatisticsSetup&) const = default;
};

// The own locator and the stages of the open contest: stage 1 when any stage time is set, stage 2 when the
// second stage is on; a stage that ends before it starts is left out.
StatisticsSetup StatisticsSetupFromSettings(const IniStore& settings);

// A full six-character locator (letters in either case).
bool IsFullLocator(const QString& text);
// The 4-character square of a locator in upper case ("" when the first four characters are not a square).
QString SquareOfLocator(const QString& locator);
// The square `east` squares east and `north` squares north of `square` (longitude wraps round the world);
// "" when it falls beyond a pole or `square` is not a square.
QString SquareAt(const QString& square, int east, int north);
