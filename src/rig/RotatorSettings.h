#pragma once

#include <QString>

// How to reach the antenna rotator, kept in "rot.ini" beside the program (never in the log's settings copy):
//   [Rotator]  Model=<Hamlib rotator model, 0 for none>  Device=<serial device or host:port>
//              Speed=<serial speed, 0 for the model's own>  BeamWidth=<the antenna's beam width in degrees>
struct RotatorSettings
{
    int model = 0;
    QString device;
    int speed = 0;
    int beamWidth = 30;

    bool configured() const { return model > 0; }
    bool operator==(const RotatorSettings&) const = default;

    // A missing file or key gives the defaults above (no rotator); a beam width outside 1..360 gives 30.
    static RotatorSettings load(const QString& path);
    // Throws OperationError when the file cannot be written.
    void save(const QString& path) const;
};

inline constexpr const char* kRotatorSettingsFile = "rot.ini";
