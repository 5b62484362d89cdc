#pragma once

#include "rig/HamlibPortSettings.h"
#include "rig/RigReading.h"
#include "rig/RigSettings.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <mutex>

struct s_rig;

// One Hamlib model, rig or rotator, as Hamlib lists it.
struct HamlibModelInfo
{
    int model = 0;
    QString manufacturer;
    QString name;
    QString status; // "Stable", "Beta", ... (rigs only)
};
using RigModelInfo = HamlibModelInfo;

// Hamlib's global tables (the backend registry, the model lists, the static error buffer) are shared by
// every device: this lock covers them, and only them. A device's own calls (open, reads, sets) run on its
// worker without it, so a radio being opened never holds up the rotator. HamlibInitialise() runs first.
std::mutex& HamlibLock();
// Opens Hamlib (once) and sets it up; false with the reason when the library cannot be loaded.
bool HamlibInitialise(QString* error = nullptr);
// The same before a rig or rotator is opened: false with the fault and its text for the reading.
bool HamlibReadyToOpen(RigFault& fault, QString& error);
// The kind of a Hamlib error code, and its text with the lines of Hamlib's trail that name the cause
// (takes the lock for the static buffer).
RigFault HamlibFault(int code);
void HamlibFailureText(int code, QString& error, QString& detail);
// Sets a device's port up before it is opened, through its set_conf: the device, the speed of a serial port
// and short timeouts. The Hamlib result of the first refusal that matters.
int HamlibConfigurePort(const std::function<int(const char* name, const QString& value)>& setConf,
                        const HamlibPortSettings& settings, bool serialPort, const char* pathToken);
// Sorts a model list by manufacturer and name.
void SortHamlibModels(QList<HamlibModelInfo>& models);

// Every rig model Hamlib knows, sorted by manufacturer and name. Blocks: call it off the GUI thread.
QList<HamlibModelInfo> HamlibModels();
QString HamlibVersion();

// One open connection to a radio through Hamlib's C API: the rig driver of the device worker. Every call
// blocks (serial timeouts, network round trips), so an instance lives on the worker's thread.
class HamlibRig
{
public:
    using Settings = RigSettings;
    using Reading = RigReading;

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
    // After a failed read: true when the radio is only late (it answered less than silentLimit ago), with
    // the failure turned into its last answer marked slow; the rig then stays open.
    bool onlyLate(RigReading& failure, std::chrono::milliseconds silentLimit) const;
    // Changes the radio (a QSY or mode change asked by the program).
    bool setMode(const QString& hamlibMode, RigReading& failure);
    bool setFrequency(qint64 hz, RigReading& failure);
    // Keys text in Morse with the radio's own keyer, and stops it.
    bool sendMorse(const QString& text, RigReading& failure);
    bool stopMorse(RigReading& failure);
    bool setMorseSpeed(int wpm, RigReading& failure);

private:
    s_rig* m_rig = nullptr;
    RigReading m_lastGood; // the last answer of the rig as it is open now
    std::chrono::steady_clock::time_point m_lastAnswer;
};
