#pragma once

#include "rig/Hamlib.h"
#include "rig/RotatorReading.h"
#include "rig/RotatorSettings.h"

#include <QList>
#include <QString>
#include <chrono>

struct s_rot;

using RotatorModelInfo = HamlibModelInfo;

// Every rotator model Hamlib knows, sorted by manufacturer and name. Blocks: call it off the GUI thread.
QList<HamlibModelInfo> HamlibRotatorModels();

// One open connection to a rotator through Hamlib's C API: the rotator driver of the device worker. Every
// call blocks, so an instance lives on the worker's thread.
class HamlibRotator
{
public:
    using Settings = RotatorSettings;
    using Reading = RotatorReading;

    HamlibRotator() = default;
    ~HamlibRotator();
    HamlibRotator(const HamlibRotator&) = delete;
    HamlibRotator& operator=(const HamlibRotator&) = delete;

    // Opens the model on the device (serial path or host:port; empty: the model's default) at the speed
    // (0: the model's default). False on failure, with the reason in the reading's fault fields.
    bool open(const RotatorSettings& settings, RotatorReading& failure);
    void close();
    bool isOpen() const { return m_rot != nullptr; }

    // Reads the azimuth into a connected reading, or the fault.
    bool read(RotatorReading& reading);
    // A rotator that misses a read is taken as gone at once.
    bool onlyLate(RotatorReading&, std::chrono::milliseconds) const { return false; }
    // Turns the antenna to an azimuth in degrees (the elevation stays 0), and stops it.
    bool turnTo(double azimuth, RotatorReading& failure);
    bool stop(RotatorReading& failure);

private:
    s_rot* m_rot = nullptr;
};
