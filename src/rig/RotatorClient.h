#pragma once

#include "rig/DeviceWorker.h"
#include "rig/RotatorReading.h"
#include "rig/RotatorSettings.h"

#include <QObject>
#include <memory>

class HamlibRotator;

// Reads the antenna's azimuth through the Hamlib device worker, about twice a second, and hands
// every change to the thread that owns the client (the GUI thread). A rotator that fails to answer (cable
// pulled, controller off, rotctld stopped) turns the reading Lost with the reason, and the worker opens it
// again every second or so until it answers. Turning and stopping are queued to the worker: no Hamlib call
// runs on the owner's thread.
class RotatorClient : public QObject
{
    Q_OBJECT
public:
    explicit RotatorClient(QObject* parent = nullptr);
    ~RotatorClient() override;

    // Starts reading with these settings (a running worker is stopped first); no model: stays off.
    void start(const RotatorSettings& settings);
    // Closes the rotator and ends the worker (a Hamlib call in progress is waited for two seconds at most).
    void stop();
    bool running() const;
    const RotatorSettings& settings() const { return m_settings; }

    const RotatorReading& reading() const { return m_reading; }

    void setIntervals(int pollMs, int retryMs);
    // How close the antenna must come to the heading asked for to count as arrived, in degrees.
    static constexpr double arrivedWithin() { return 2.0; }

    // Turns the antenna to an azimuth (0..360, 360 taken as 0); the heading shows as requested until the
    // antenna gets there or is stopped. False, and nothing asked, while the client is off.
    bool turnTo(double azimuth);
    // Stops the antenna where it is.
    bool stopTurning();

signals:
    void readingChanged(const RotatorReading& reading);

private:
    void apply(quint64 generation, const RotatorReading& reading);
    void publish(RotatorReading reading);

    std::unique_ptr<DeviceWorker<HamlibRotator>> m_worker;
    RotatorSettings m_settings;
    RotatorReading m_last; // the worker's last reading, without the requested heading
    RotatorReading m_reading;
    double m_requested = -1;
    quint64 m_generation = 0;
    DeviceIntervals m_intervals;
};
