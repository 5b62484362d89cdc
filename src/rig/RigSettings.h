#pragma once

#include "rig/HamlibPortSettings.h"

// How to reach the radio, kept in "rig.ini" beside the program (never in the log's settings copy):
//   [Rig]  Model, Device, Speed (HamlibPortSettings)  FollowMode=<1 or 0>
struct RigSettings : HamlibPortSettings
{
    bool followMode = true;

    bool operator==(const RigSettings&) const = default;

    // A missing file or key gives the defaults above (no rig).
    static RigSettings load(const QString& path);
    // Throws OperationError when the file cannot be written.
    void save(const QString& path) const;
};

inline constexpr const char* kRigSettingsFile = "rig.ini";
