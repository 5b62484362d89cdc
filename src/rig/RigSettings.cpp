#include "rig/RigSettings.h"

#include "storage/IniStore.h"

namespace {
const QString kSection = QStringLiteral("Rig");
}

RigSettings RigSettings::load(const QString& path)
{
    const IniStore ini(path);
    RigSettings s;
    s.readPort(ini, kSection);
    s.followMode = ini.readBool(kSection, QStringLiteral("FollowMode"), true);
    return s;
}

void RigSettings::save(const QString& path) const
{
    IniStore ini(path);
    writePort(ini, kSection);
    ini.writeBool(kSection, QStringLiteral("FollowMode"), followMode);
}
