#pragma once

#include "rig/RotatorReading.h"
#include "rig/RotatorSettings.h"

#include <QList>
#include <QString>

struct s_rot;

// One Hamlib rotator model as Hamlib lists it.
struct RotatorModelInfo
{
    int model = 0;
    QString manufacturer;
    QString name;
};

// Every rotator model Hamlib knows, sorted by manufacturer and name. Blocks: call it off the GUI thread.
QList<RotatorModelInfo> HamlibRotatorModels();

// One open connection to a rotator through Hamlib's C API. Every call blocks, so an instance lives on a
// worker thread; it is not shared between threads.
class HamlibRotator
{
public:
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
    // Turns the antenna to an azimuth in degrees (the elevation stays 0), and stops it.
    bool turnTo(double azimuth, RotatorReading& failure);
    bool stop(RotatorReading& failure);

private:
    s_rot* m_rot = nullptr;
};
