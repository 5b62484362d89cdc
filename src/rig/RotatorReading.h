#pragma once

#include "rig/RigReading.h"

#include <QMetaType>
#include <QString>

// What the rotator client knows about the antenna at one moment.
struct RotatorReading
{
    enum class Status
    {
        Off,
        Connecting,
        Connected,
        Lost
    };
    Status status = Status::Off;
    double azimuth = 0;    // degrees from north, while connected
    double requested = -1; // the heading asked for while the antenna turns towards it, -1 when none
    RigFault fault = RigFault::None;
    QString error;  // Hamlib's own error text, while lost
    QString detail; // the lines of Hamlib's trail that say more, while lost

    bool connected() const { return status == Status::Connected; }
    bool turning() const { return requested >= 0; }
    bool operator==(const RotatorReading&) const = default;
};

Q_DECLARE_METATYPE(RotatorReading)
