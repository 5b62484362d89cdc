#include "rig/RigClient.h"

#include "rig/Hamlib.h"

RigClient::RigClient(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<RigReading>();
    m_intervals.silentLimit = std::chrono::milliseconds(silentLimitMs());
}

RigClient::~RigClient()
{
    m_worker.reset();
}

void RigClient::start(const RigSettings& settings)
{
    stop();
    m_settings = settings;
    if (!settings.configured())
        return;
    m_worker = std::make_unique<DeviceWorker<HamlibRig>>(
        this, settings, m_intervals,
        [this, generation = ++m_generation](const RigReading& reading) { apply(generation, reading); });
}

bool RigClient::running() const
{
    return m_worker != nullptr;
}

void RigClient::stop()
{
    if (!m_worker)
        return;
    m_worker.reset();
    ++m_generation; // readings still queued from the old worker are dropped
    apply(m_generation, RigReading());
}

void RigClient::setIntervals(int pollMs, int retryMs)
{
    m_intervals.poll = std::chrono::milliseconds(pollMs);
    m_intervals.retry = std::chrono::milliseconds(retryMs);
}

void RigClient::setRigMode(const QString& hamlibMode)
{
    if (m_worker)
        m_worker->post([hamlibMode](HamlibRig& rig, const auto&) {
            RigReading ignored;
            rig.setMode(hamlibMode, ignored);
        });
}

void RigClient::setRigFrequency(qint64 hz)
{
    if (m_worker)
        m_worker->post([hz](HamlibRig& rig, const auto&) {
            RigReading ignored;
            rig.setFrequency(hz, ignored);
        });
}

bool RigClient::sendMorse(const QString& text)
{
    if (!m_worker)
        return false;
    m_worker->post([this, text](HamlibRig& rig, const DeviceWorker<HamlibRig>::Later& later) {
        if (RigReading failure; !rig.sendMorse(text, failure))
            later([this, reason = failure.error] { emit morseRefused(reason); });
    });
    return true;
}

bool RigClient::stopMorse()
{
    if (!m_worker)
        return false;
    m_worker->post([](HamlibRig& rig, const auto&) {
        RigReading ignored;
        rig.stopMorse(ignored);
    });
    return true;
}

void RigClient::setMorseSpeed(int wpm)
{
    if (m_worker)
        m_worker->post([wpm](HamlibRig& rig, const auto&) {
            RigReading ignored;
            rig.setMorseSpeed(wpm, ignored);
        });
}

void RigClient::apply(quint64 generation, const RigReading& reading)
{
    if (generation != m_generation || reading == m_reading)
        return;
    m_reading = reading;
    emit readingChanged(m_reading);
}
