/*
 * Loads and saves the rig settings through IniStore under the same section and key names, so a key
 * renamed in one method must be renamed in the other.
 */
#include "rig/RigSettings.h"

#include "storage/IniStore.h"

namespace {
const QString kSection = QStringLiteral("Rig");
}

RigSettings RigSettings::load(const QString& path)
{
    const IniStore ini(path);
    RigSettings s;
    // A negative number counts as no rig: Model=-3 loads as 0, and configured() is false.
    s.model = qMax(0, ini.readInteger(kSection, QStringLiteral("Model"), 0));
    s.device = ini.readString(kSection, QStringLiteral("Device"), QString());
    s.speed = qMax(0, ini.readInteger(kSection, QStringLiteral("Speed"), 0));
    s.followMode = ini.readBool(kSection, QStringLiteral("FollowMode"), true);
    return s;
}

void RigSettings::save(const QString& path) const
{
    IniStore ini(path);
    ini.writeInteger(kSection, QStringLiteral("Model"), model);
    ini.writeString(kSection, QStringLiteral("Device"), device);
    ini.writeInteger(kSection, QStringLiteral("Speed"), speed);
    ini.writeBool(kSection, QStringLiteral("FollowMode"), followMode);
}
