#pragma once

#include "rig/HamlibPortSettings.h"

// How to reach the antenna rotator, kept in "rot.ini" beside the program (never in the log's settings copy):
//   [Rotator]  Model, Device, Speed (HamlibPortSettings)  BeamWidth=<the antenna's beam width in degrees>
struct RotatorSettings : HamlibPortSettings
{
    int beamWidth = 30;

    bool operator==(const RotatorSettings&) const = default;

    // A missing file or key gives the defaults above (no rotator); a beam width outside 1..360 gives 30.
    static RotatorSettings load(const QString& path);
    // Throws OperationError when the file cannot be written.
    void save(const QString& path) const;
};

inline constexpr const char* kRotatorSettingsFile = "rot.ini";
