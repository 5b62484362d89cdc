#pragma once

#include <QString>

// How to reach the radio, kept in "rig.ini" beside the program (never in the log's settings copy):
//   [Rig]  Model=<Hamlib model number, 0 for none>  Device=<serial device or host:port>
//          Speed=<serial speed, 0 for the model's own>  FollowMode=<1 or 0>
struct RigSettings
{
    int model = 0;
    QString device;
    int speed = 0;
    bool followMode = true;

    bool configured() const { return model > 0; }
    bool operator==(const RigSettings&) const = default;

    // A missing file or key gives the defaults above (no rig).
    static RigSettings load(const QString& path);
    // Throws OperationError when the file cannot be written.
    void save(const QString& path) const;
};

inline constexpr const char* kRigSettingsFile = "rig.ini";
