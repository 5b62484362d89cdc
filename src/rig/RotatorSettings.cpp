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
    s.readPort(ini, kSection);
    s.beamWidth = ini.readInteger(kSection, QStringLiteral("BeamWidth"), kDefaultBeamWidth);
    if (s.beamWidth < 1 || s.beamWidth > 360)
        s.beamWidth = kDefaultBeamWidth;
    return s;
}

void RotatorSettings::save(const QString& path) const
{
    IniStore ini(path);
    writePort(ini, kSection);
    ini.writeInteger(kSection, QStringLiteral("BeamWidth"), beamWidth);
}
