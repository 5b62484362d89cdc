#pragma once

#include <QString>

// The IARU Region 1 band plan's segments on the bands of the contests (6 m to 13 cm): what each segment is
// for, and whether a mode of the log ("CW", "SSB", "FM", "DIGI") fits there.
struct BandPlanSegment
{
    qint64 lowerHz = 0;
    qint64 upperHz = 0; // not included
    QString use;        // "CW", "CW, DIGI", "CW, SSB, DIGI", "beacons", "all modes", ...
    bool cw = false;
    bool ssb = false;
    bool fm = false;
    bool digi = false;

    bool valid() const { return upperHz > lowerHz; }
    bool fits(const QString& logMode) const;
};

// The segment holding a frequency; an invalid one outside the plan's bands (no warning there).
BandPlanSegment BandPlanSegmentAt(qint64 hz);
// True when the mode does not fit the segment of the frequency (an unknown mode or frequency fits).
bool OutsideBandPlan(qint64 hz, const QString& logMode);
// "144.000–144.150 MHz: CW, DIGI", for the strip's warning.
QString BandPlanSegmentText(const BandPlanSegment& segment);
