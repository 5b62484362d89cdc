#pragma once

#include <QString>

class IniStore;

// The part of a Hamlib device's settings that says how to reach it, the same for the rig and the rotator:
//   Model=<Hamlib model number, 0 for none>  Device=<serial device or host:port>
//   Speed=<serial speed, 0 for the model's own>
// Each device keeps them in a section of its own small ini file beside the program, with its own keys after.
struct HamlibPortSettings
{
    int model = 0;
    QString device;
    int speed = 0;

    bool configured() const { return model > 0; }
    bool operator==(const HamlibPortSettings&) const = default;

    // A missing key gives the default above; a negative number gives 0.
    void readPort(const IniStore& ini, const QString& section);
    void writePort(IniStore& ini, const QString& section) const;
};
