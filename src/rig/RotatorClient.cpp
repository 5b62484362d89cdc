#include "rig/RotatorClient.h"

#include "rig/HamlibRotator.h"

#include <cmath>

namespace {

// The shorter way round the circle, 0 to 180 degrees: for 359 and 1 the difference is 358, so the
// result is 2.
double angleBetween(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}
} // namespace

RotatorClient::RotatorClient(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<RotatorReading>();
}

RotatorClient::~RotatorClient()
{
    // Reset directly and not through stop(), which would emit a last Off reading from a client
    // being destroyed.
    m_worker.reset();
}

void RotatorClient::start(const RotatorSettings& settings)
{
    stop();
    m_settings = settings;
    if (!settings.configured())
        return;
    m_worker = std::make_unique<DeviceWorker<HamlibRotator>>(
        this, settings, m_intervals,
        [this, generation = ++m_generation](const RotatorReading& reading) { apply(generation, reading); });
}

bool RotatorClient::running() const
{
    return m_worker != nullptr;
}

void RotatorClient::stop()
{
    if (!m_worker)
        return;
    m_worker.reset();
    ++m_generation; // readings still queued from the old worker are dropped
    m_requested = -1;
    apply(m_generation, RotatorReading());
}

void RotatorClient::setIntervals(int pollMs, int retryMs)
{
    m_intervals.poll = std::chrono::milliseconds(pollMs);
    m_intervals.retry = std::chrono::milliseconds(retryMs);
}

bool RotatorClient::turnTo(double azimuth)
{
    if (!m_worker)
        return false;
    azimuth = std::fmod(std::fmod(azimuth, 360.0) + 360.0, 360.0);
    m_worker->post([azimuth](HamlibRotator& rotator, const auto&) {
        RotatorReading ignored;
        rotator.turnTo(azimuth, ignored);
    });
    m_requested = azimuth;
    publish(m_last);
    return true;
}

bool RotatorClient::stopTurning()
{
    if (!m_worker)
        return false;
    m_worker->post([](HamlibRotator& rotator, const auto&) {
        RotatorReading ignored;
        rotator.stop(ignored);
    });
    m_requested = -1;
    publish(m_last);
    return true;
}

void RotatorClient::apply(quint64 generation, const RotatorReading& reading)
{
    if (generation != m_generation)
        return;
    m_last = reading;
    publish(reading);
}

// The worker's reading with the heading still asked for; an antenna that has arrived asks for nothing more.
void RotatorClient::publish(RotatorReading reading)
{
    // Measured round the circle: asked for 1 and reading 359, the antenna is 2 degrees away and
    // has arrived.
    if (reading.connected() && m_requested >= 0 && angleBetween(reading.azimuth, m_requested) <= arrivedWithin())
        m_requested = -1;
    if (reading.status == RotatorReading::Status::Lost) // a turn asked of a rotator gone is not going on
        m_requested = -1;
    reading.requested = m_requested;
    if (reading == m_reading)
        return;
    m_reading = reading;
    emit readingChanged(m_reading);
}
