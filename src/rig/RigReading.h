#pragma once

#include <QMetaType>
#include <QString>

// Why the rig cannot be read, in the few kinds the operator needs to tell apart.
enum class RigFault
{
    None,
    NoConnection, // device missing or busy, rigctld not running, cable pulled
    NoAnswer,     // the port opens but the radio does not answer (switched off, wrong speed)
    BadAnswer,    // the radio answers something Hamlib does not understand
    BadSettings,  // a model, device or speed Hamlib refuses
    BadReading,   // it answers, but with a value no radio or rotator can read (not a number, out of range)
    Other,
};

// What the rig client knows about the radio at one moment.
struct RigReading
{
    enum class Status
    {
        Off,
        Connecting,
        Connected,
        Slow, // the radio missed a poll: frequency and mode are its last answer, not to be relied on
        Lost
    };
    Status status = Status::Off;
    qint64 frequencyHz = 0; // while connected (while slow: the last answer)
    QString mode;           // Hamlib's mode name ("USB", "CW", ...), empty when the rig does not tell
    RigFault fault = RigFault::None;
    QString error;  // Hamlib's own error text, while lost
    QString detail; // the lines of Hamlib's trail that say more (device, system error), while lost

    bool connected() const { return status == Status::Connected; }
    bool operator==(const RigReading&) const = default;
};

Q_DECLARE_METATYPE(RigReading)
