#include "keyer/BandPlan.h"

#include <array>

namespace {

struct Row
{
    qint64 lowerKhz;
    qint64 upperKhz;
    const char* use;
    bool cw, ssb, fm, digi;
};

// IARU Region 1 VHF/UHF/SHF band plan, narrow-band and channel parts (kHz). Beacon segments fit no mode.
constexpr std::array kRows = {
    Row{50000, 50100, "CW", true, false, false, false},
    Row{50100, 50500, "CW, SSB, DIGI", true, true, false, true},
    Row{50500, 52000, "all modes", true, true, true, true},
    Row{70000, 70100, "CW, beacons", true, false, false, false},
    Row{70100, 70250, "CW, SSB, DIGI", true, true, false, true},
    Row{70250, 70500, "all modes", true, true, true, true},
    Row{144000, 144110, "CW", true, false, false, false},
    Row{144110, 144150, "CW, DIGI", true, false, false, true},
    Row{144150, 144400, "CW, SSB, DIGI", true, true, false, true},
    Row{144400, 144500, "beacons", false, false, false, false},
    Row{144500, 144794, "all modes", true, true, true, true},
    Row{144794, 144990, "DIGI", false, false, false, true},
    Row{144990, 146000, "FM, satellites", true, true, true, true},
    Row{432000, 432100, "CW, DIGI", true, false, false, true},
    Row{432100, 432400, "CW, SSB, DIGI", true, true, false, true},
    Row{432400, 432500, "beacons", false, false, false, false},
    Row{432500, 440000, "all modes", true, true, true, true},
    Row{1296000, 1296150, "CW, DIGI", true, false, false, true},
    Row{1296150, 1296800, "CW, SSB, DIGI", true, true, false, true},
    Row{1296800, 1297000, "beacons", false, false, false, false},
    Row{2320000, 2320150, "CW, DIGI", true, false, false, true},
    Row{2320150, 2320800, "CW, SSB, DIGI", true, true, false, true},
    Row{2320800, 2321000, "beacons", false, false, false, false},
};

} // namespace

bool BandPlanSegment::fits(const QString& logMode) const
{
    if (logMode == QLatin1String("CW"))
        return cw;
    if (logMode == QLatin1String("SSB"))
        return ssb;
    if (logMode == QLatin1String("FM"))
        return fm;
    if (logMode == QLatin1String("DIGI"))
        return digi;
    return true;
}

BandPlanSegment BandPlanSegmentAt(qint64 hz)
{
    for (const Row& r : kRows) {
        if (hz >= r.lowerKhz * 1000 && hz < r.upperKhz * 1000)
            return {r.lowerKhz * 1000, r.upperKhz * 1000, QString::fromLatin1(r.use), r.cw, r.ssb, r.fm, r.digi};
    }
    return {};
}

bool OutsideBandPlan(qint64 hz, const QString& logMode)
{
    const BandPlanSegment segment = BandPlanSegmentAt(hz);
    return segment.valid() && !segment.fits(logMode);
}

QString BandPlanSegmentText(const BandPlanSegment& segment)
{
    return QStringLiteral("%1–%2 MHz: %3")
        .arg(segment.lowerHz / 1e6, 0, 'f', 3)
        .arg(segment.upperHz / 1e6, 0, 'f', 3)
        .arg(segment.use);
}
