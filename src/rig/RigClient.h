#pragma once

#include "rig/DeviceWorker.h"
#include "rig/RigReading.h"
#include "rig/RigSettings.h"

#include <QObject>
#include <memory>

class HamlibRig;

// Reads the radio's frequency and mode through the Hamlib device worker, about twice a second, and hands
// every change to the thread that owns the client (the GUI thread). A poll the radio misses turns the
// reading Slow (the last answer kept, marked); when the radio has said nothing for silentLimit() (cable
// pulled, radio off, rigctld stopped or hung) the reading turns Lost with the reason, and the worker opens
// the rig again every second or so until it answers. No Hamlib call runs on the owner's thread.
class RigClient : public QObject
{
    Q_OBJECT
public:
    explicit RigClient(QObject* parent = nullptr);
    ~RigClient() override;

    // Starts reading with these settings (a running worker is stopped first); no model: stays off.
    void start(const RigSettings& settings);
    // Closes the rig and ends the worker. A Hamlib call in progress is waited for two seconds at most;
    // a worker still held by a silent radio after that closes the rig on its own when the call returns.
    void stop();
    bool running() const;
    const RigSettings& settings() const { return m_settings; }

    const RigReading& reading() const { return m_reading; }

    // How often the radio is read while connected, and how soon a lost rig is opened again.
    void setIntervals(int pollMs, int retryMs);
    // How long a radio may stay silent before it is taken as lost.
    static constexpr int silentLimitMs() { return 2000; }

    // Asks the radio to change mode or frequency; done on the worker before its next read.
    void setRigMode(const QString& hamlibMode);
    void setRigFrequency(qint64 hz);
    // Keys text with the radio's own keyer, or stops it; a refusal comes back as morseRefused. False, and
    // nothing asked, while the client is off.
    bool sendMorse(const QString& text);
    bool stopMorse();
    // The radio keyer's speed in words a minute (a radio without the setting keeps its own).
    void setMorseSpeed(int wpm);

signals:
    void readingChanged(const RigReading& reading);
    // The radio refused to key (no keyer, not in CW, gone): Hamlib's reason.
    void morseRefused(const QString& reason);

private:
    void apply(quint64 generation, const RigReading& reading);

    std::unique_ptr<DeviceWorker<HamlibRig>> m_worker;
    RigSettings m_settings;
    RigReading m_reading;
    quint64 m_generation = 0;
    DeviceIntervals m_intervals;
};
