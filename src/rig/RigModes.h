#pragma once

#include <QString>

// The log's mode for a Hamlib mode name: USB/LSB "SSB", CW/CWR "CW", FM/FMN/WFM "FM",
// RTTY and the packet modes "DIGI"; empty for any other mode (the mode box stays as it is).
QString LogModeForRigMode(const QString& hamlibMode);

// Whole kHz of a frequency in Hz, cut (not rounded) so a dial just below a band edge stays inside.
qint64 WholeKilohertz(qint64 hz);

// The band range (kHz) of a band label where a spot may be announced, lower bound included, upper bound not.
struct RigBandKhz
{
    qint64 lower = 0;
    qint64 upper = 0;
    bool valid() const { return upper > lower; }
    bool contains(qint64 khz) const { return khz >= lower && khz < upper; }
};
// An invalid range for a band that has none.
RigBandKhz RigBandRange(const QString& bandLabel);
