#include "rig/RigClient.h"

#include "rig/Hamlib.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using Clock = std::chrono::steady_clock;

namespace {
// How long a stop waits for a Hamlib call in progress (a silent radio holds one for the model's whole
// timeout, ten seconds and more) before the worker is left to finish that call on its own.
constexpr std::chrono::milliseconds kStopWait(2000);
constexpr std::chrono::milliseconds kSilentLimit(RigClient::silentLimitMs());
} // namespace

// The worker thread: owns the Hamlib rig from open to close. What it shares with the client lives in
// one block that the thread co-owns, so a worker left behind by stop() never touches a client that is gone.
class RigClient::Worker
{
public:
    using Command = std::function<void(HamlibRig&)>;

    Worker(RigClient* client, RigSettings settings, quint64 generation, int pollMs, int retryMs)
        : m_shared(std::make_shared<Shared>())
    {
        m_shared->client = client;
        m_thread = std::thread(&Worker::run, m_shared, std::move(settings), generation,
                               std::chrono::milliseconds(pollMs), std::chrono::milliseconds(retryMs));
    }

    ~Worker()
    {
        std::unique_lock lock(m_shared->mutex);
        m_shared->stop = true;
        m_shared->wake.notify_all();
        if (m_shared->wake.wait_for(lock, kStopWait, [this] { return m_shared->finished; })) {
            lock.unlock();
            m_thread.join();
        } else {
            m_shared->client = nullptr; // no more readings from this worker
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
        RigClient* client = nullptr; // null once the worker is left behind
        std::deque<Command> commands;
    };

    static void run(std::shared_ptr<Shared> shared, RigSettings settings, quint64 generation,
                    std::chrono::milliseconds poll, std::chrono::milliseconds retry)
    {
        RigReading last;
        bool published = false;
        // Hands a changed reading to the client's thread; the client drops readings of an older worker.
        auto publish = [&](const RigReading& reading) {
            if (published && reading == last)
                return;
            published = true;
            last = reading;
            std::lock_guard lock(shared->mutex);
            if (RigClient* client = shared->client)
                QMetaObject::invokeMethod(
                    client, [client, generation, reading] { client->apply(generation, reading); },
                    Qt::QueuedConnection);
        };

        HamlibRig rig;
        RigReading lastGood; // the last answer of the rig as it is open now
        Clock::time_point lastAnswer;
        RigReading connecting;
        connecting.status = RigReading::Status::Connecting;
        publish(connecting);
        auto next = Clock::now();
        for (;;) {
            std::deque<Command> commands;
            {
                std::unique_lock lock(shared->mutex);
                shared->wake.wait_until(lock, next, [&] { return shared->stop || !shared->commands.empty(); });
                if (shared->stop)
                    break;
                commands.swap(shared->commands);
            }
            if (!rig.isOpen()) {
                if (Clock::now() < next)
                    continue; // a command for a rig that is not there: dropped
                RigReading failure;
                if (!rig.open(settings, failure)) {
                    publish(failure);
                    next = Clock::now() + retry;
                    continue;
                }
            }
            for (const Command& command : commands)
                command(rig);
            RigReading reading;
            const bool answered = rig.read(reading);
            const auto now = Clock::now();
            if (answered) {
                lastAnswer = now;
                lastGood = reading;
                publish(reading);
                next = now + poll;
            } else if (reading.fault == RigFault::NoAnswer && lastGood.connected() && now - lastAnswer < kSilentLimit) {
                // Only late so far (a busy machine, a radio between two answers): the last answer stays,
                // marked, until the radio answers again or has been silent too long.
                RigReading slow = lastGood;
                slow.status = RigReading::Status::Slow;
                publish(slow);
                next = now + std::min<std::chrono::milliseconds>(poll, std::chrono::milliseconds(100));
            } else {
                rig.close();
                lastGood = RigReading();
                publish(reading);
                next = now + retry;
            }
        }
        rig.close();
        std::lock_guard lock(shared->mutex);
        shared->finished = true;
        shared->wake.notify_all();
    }

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

RigClient::RigClient(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<RigReading>();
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
    m_worker = std::make_unique<Worker>(this, settings, ++m_generation, m_pollMs, m_retryMs);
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
    m_pollMs = pollMs;
    m_retryMs = retryMs;
}

void RigClient::setRigMode(const QString& hamlibMode)
{
    if (m_worker)
        m_worker->post([hamlibMode](HamlibRig& rig) {
            RigReading ignored;
            rig.setMode(hamlibMode, ignored);
        });
}

void RigClient::setRigFrequency(qint64 hz)
{
    if (m_worker)
        m_worker->post([hz](HamlibRig& rig) {
            RigReading ignored;
            rig.setFrequency(hz, ignored);
        });
}

void RigClient::apply(quint64 generation, const RigReading& reading)
{
    if (generation != m_generation || reading == m_reading)
        return;
    m_reading = reading;
    emit readingChanged(m_reading);
}
