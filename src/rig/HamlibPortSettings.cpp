#include "rig/HamlibPortSettings.h"

#include "storage/IniStore.h"

void HamlibPortSettings::readPort(const IniStore& ini, const QString& section)
{
    model = qMax(0, ini.readInteger(section, QStringLiteral("Model"), 0));
    device = ini.readString(section, QStringLiteral("Device"), QString());
    speed = qMax(0, ini.readInteger(section, QStringLiteral("Speed"), 0));
}

void HamlibPortSettings::writePort(IniStore& ini, const QString& section) const
{
    ini.writeInteger(section, QStringLiteral("Model"), model);
    ini.writeString(section, QStringLiteral("Device"), device);
    ini.writeInteger(section, QStringLiteral("Speed"), speed);
}
