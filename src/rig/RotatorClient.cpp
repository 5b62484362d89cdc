/*
 * Runs a Hamlib rotator on a worker thread and merges what it reads with the heading the owner
 * last asked for. Commands go to the worker through a queue under a mutex; readings come back as
 * queued calls to apply(), which drops those of an earlier worker by their generation number.
 * publish() then adds the requested heading and emits only real changes. The requested heading,
 * the generation and both stored readings belong to the owner's thread and have no lock, so the
 * public methods must be called there.
 */
#include "rig/RotatorClient.h"

#include "rig/HamlibRotator.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

using Clock = std::chrono::steady_clock;

namespace {
// The longest time that stopping may block the owner's thread while a Hamlib call is still
// running.
constexpr std::chrono::milliseconds kStopWait(2000);

// The shorter way round the circle, 0 to 180 degrees: for 359 and 1 the difference is 358, so the
// result is 2.
double angleBetween(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}
} // namespace

// The worker thread: owns the Hamlib rotator from open to close. As in the rig client, what it shares with
// the client lives in a block the thread co-owns, so a worker left behind by stop() never touches a gone client.
class RotatorClient::Worker
{
public:
    using Command = std::function<void(HamlibRotator&)>;

    Worker(RotatorClient* client, RotatorSettings settings, quint64 generation, int pollMs, int retryMs)
        : m_shared(std::make_shared<Shared>())
    {
        // Set before the thread starts, since run() publishes its first reading at once.
        m_shared->client = client;
        m_thread = std::thread(&Worker::run, m_shared, std::move(settings), generation,
                               std::chrono::milliseconds(pollMs), std::chrono::milliseconds(retryMs));
    }

    ~Worker()
    {
        std::unique_lock lock(m_shared->mutex);
        m_shared->stop = true;
        m_shared->wake.notify_all();
        // One condition variable serves both directions, the call to stop and the answer that the
        // worker has finished, so each wait checks its own predicate.
        if (m_shared->wake.wait_for(lock, kStopWait, [this] { return m_shared->finished; })) {
            lock.unlock();
            m_thread.join();
        } else {
            // Cleared under the mutex that publishing also takes: the worker left behind either
            // has queued its call already or finds no client. It ends by itself once its Hamlib
            // call returns.
            m_shared->client = nullptr;
            lock.unlock();
            m_thread.detach();
        }
    }

    void post(Command command)
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->commands.push_back(std::move(command));
        m_shared->wake.notify_all();
    }

private:
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable wake;
        bool stop = false;
        bool finished = false;
        RotatorClient* client = nullptr;
        std::deque<Command> commands;
    };

    static void run(std::shared_ptr<Shared> shared, RotatorSettings settings, quint64 generation,
                    std::chrono::milliseconds poll, std::chrono::milliseconds retry)
    {
        RotatorReading last;
        bool published = false;
        auto publish = [&](const RotatorReading& reading) {
            // An unchanged reading is not sent again, so a resting antenna puts no events in the
            // owner's queue.
            if (published && reading == last)
                return;
            published = true;
            last = reading;
            std::lock_guard lock(shared->mutex);
            if (RotatorClient* client = shared->client)
                QMetaObject::invokeMethod(
                    client, [client, generation, reading] { client->apply(generation, reading); },
                    Qt::QueuedConnection);
        };

        HamlibRotator rotator;
        RotatorReading connecting;
        connecting.status = RotatorReading::Status::Connecting;
        publish(connecting);
        auto next = Clock::now();
        for (;;) {
            std::deque<Command> commands;
            {
                std::unique_lock lock(shared->mutex);
                // Wakes at the next poll or retry time, or earlier for a command or a stop. The
                // predicate also catches a command posted before the wait began.
                shared->wake.wait_until(lock, next, [&] { return shared->stop || !shared->commands.empty(); });
                if (shared->stop)
                    break;
                // Taken out in one go, so that the mutex is free during the slow Hamlib calls and
                // post() does not block on them.
                commands.swap(shared->commands);
            }
            if (!rotator.isOpen()) {
                // The retry time stays as it was: with a retry of 1000 ms, a turn asked 300 ms
                // after a failed open is discarded and the loop waits the other 700 ms.
                if (Clock::now() < next)
                    continue; // a command for a rotator that is not there: dropped
                RotatorReading failure;
                if (!rotator.open(settings, failure)) {
                    publish(failure);
                    next = Clock::now() + retry;
                    continue;
                }
            }
            for (const Command& command : commands)
                command(rotator);
            // Reading right after the commands shows their effect without waiting for the next
            // poll.
            RotatorReading reading;
            if (rotator.read(reading)) {
                publish(reading);
                next = Clock::now() + poll;
            } else {
                // Closed so that the next pass goes through open() again.
                rotator.close();
                publish(reading);
                next = Clock::now() + retry;
            }
        }
        rotator.close();
        std::lock_guard lock(shared->mutex);
        shared->finished = true;
        shared->wake.notify_all();
    }

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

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
    m_worker = std::make_unique<Worker>(this, settings, ++m_generation, m_pollMs, m_retryMs);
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
    // Handed to the worker when it is created, so new intervals count from the next start().
    m_pollMs = pollMs;
    m_retryMs = retryMs;
}

bool RotatorClient::turnTo(double azimuth)
{
    if (!m_worker)
        return false;
    // Brings any angle into 0 up to but not including 360: -90 becomes 270, 450 becomes 90. The
    // result is never negative, so it cannot be mistaken for the -1 that means no heading.
    azimuth = std::fmod(std::fmod(azimuth, 360.0) + 360.0, 360.0);
    m_worker->post([azimuth](HamlibRotator& rotator) {
        RotatorReading ignored;
        rotator.turnTo(azimuth, ignored);
    });
    m_requested = azimuth;
    // Shows the new heading at once, before the worker has acted on it.
    publish(m_last);
    return true;
}

bool RotatorClient::stopTurning()
{
    if (!m_worker)
        return false;
    m_worker->post([](HamlibRotator& rotator) {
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
