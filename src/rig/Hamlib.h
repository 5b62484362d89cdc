#pragma once

#include "rig/RigReading.h"
#include "rig/RigSettings.h"

#include <QList>
#include <QString>
#include <mutex>

struct s_rig;

// One Hamlib rig model as Hamlib lists it.
struct RigModelInfo
{
    int model = 0;
    QString manufacturer;
    QString name;
    QString status; // "Stable", "Beta", ...
};

// Hamlib keeps global state (backend registry, error trail, the numeric locale it switches around every
// number): every Hamlib call, rig or rotator, holds this lock. HamlibInitialise() runs before the first call.
std::mutex& HamlibLock();
// Opens Hamlib (once) and sets it up; false with the reason when the library cannot be loaded.
bool HamlibInitialise(QString* error = nullptr);
// The same before a rig or rotator is opened: false with the fault and its text for the reading.
bool HamlibReadyToOpen(RigFault& fault, QString& error);
// The kind of a Hamlib error code, and its text with the lines of Hamlib's trail that name the cause
// (call with the lock held: the trail is a static buffer).
RigFault HamlibFault(int code);
void HamlibFailureText(int code, QString& error, QString& detail);

// Every model Hamlib knows, sorted by manufacturer and name. Blocks: call it off the GUI thread.
QList<RigModelInfo> HamlibModels();
QString HamlibVersion();

// One open connection to a radio through Hamlib's C API. Every call blocks (serial timeouts, network
// round trips), so an instance lives on a worker thread; it is not shared between threads.
class HamlibRig
{
public:
    HamlibRig() = default;
    ~HamlibRig();
    HamlibRig(const HamlibRig&) = delete;
    HamlibRig& operator=(const HamlibRig&) = delete;

    // Opens the model on the device (serial path or host:port; empty: the model's default) at the
    // speed (0: the model's default). False on failure, with the reason in the reading's fault fields.
    bool open(const RigSettings& settings, RigReading& failure);
    void close();
    bool isOpen() const { return m_rig != nullptr; }

    // Reads the frequency and mode of the current VFO into a connected reading, or the fault.
    bool read(RigReading& reading);
    // Changes the radio (a QSY or mode change asked by the program).
    bool setMode(const QString& hamlibMode, RigReading& failure);
    bool setFrequency(qint64 hz, RigReading& failure);

private:
    s_rig* m_rig = nullptr;
};
