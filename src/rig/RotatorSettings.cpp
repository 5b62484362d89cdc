/*
 * Loads and saves the rotator settings in one section of an ini file, bringing unusable numbers
 * back into range on loading. Both methods must use the same key names.
 */
#include "rig/RotatorSettings.h"

#include "storage/IniStore.h"

namespace {
const QString kSection = QStringLiteral("Rotator");
constexpr int kDefaultBeamWidth = 30;
} // namespace

RotatorSettings RotatorSettings::load(const QString& path)
{
    const IniStore ini(path);
    RotatorSettings s;
    // A negative model becomes 0, which configured() takes as no rotator.
    s.model = qMax(0, ini.readInteger(kSection, QStringLiteral("Model"), 0));
    s.device = ini.readString(kSection, QStringLiteral("Device"), QString());
    s.speed = qMax(0, ini.readInteger(kSection, QStringLiteral("Speed"), 0));
    s.beamWidth = ini.readInteger(kSection, QStringLiteral("BeamWidth"), kDefaultBeamWidth);
    // For example, 0 or 400 gives 30, not the nearest limit.
    if (s.beamWidth < 1 || s.beamWidth > 360)
        s.beamWidth = kDefaultBeamWidth;
    return s;
}

void RotatorSettings::save(const QString& path) const
{
    IniStore ini(path);
    ini.writeInteger(kSection, QStringLiteral("Model"), model);
    ini.writeString(kSection, QStringLiteral("Device"), device);
    ini.writeInteger(kSection, QStringLiteral("Speed"), speed);
    ini.writeInteger(kSection, QStringLiteral("BeamWidth"), beamWidth);
}
