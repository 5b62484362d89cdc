#pragma once

#include <QMetaObject>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// How often a device is read while it answers, and how soon a lost one is opened again.
struct DeviceIntervals
{
    std::chrono::milliseconds poll{500};
    std::chrono::milliseconds retry{1000};
    // How long a device that misses reads may stay open (its driver decides whether it is only late).
    std::chrono::milliseconds silentLimit{2000};
};

// One Hamlib device (a rig or a rotator) on a worker thread of its own. The driver owns the device from
// open to close; every one of its calls blocks, and none runs on the owner's thread. The worker opens the
// device, reads it every poll, hands each changed reading to the receiver's thread, runs the commands
// posted to it before the next read, and reopens a lost device every retry. What the thread shares with
// its owner lives in one block it co-owns, so a worker left behind by a slow stop never touches an owner
// that is gone.
//
// The driver: types Settings and Reading; bool open(const Settings&, Reading& failure); void close();
// bool isOpen() const; bool read(Reading&); bool onlyLate(Reading& failure, milliseconds silentLimit) const.
template <typename Driver> class DeviceWorker
{
public:
    using Settings = typename Driver::Settings;
    using Reading = typename Driver::Reading;
    // Queues a function to the receiver's thread (a command's answer); dropped once the worker is left behind.
    using Later = std::function<void(std::function<void()>)>;
    using Command = std::function<void(Driver&, const Later&)>;
    using Delivery = std::function<void(const Reading&)>;

    // Starts the thread. Readings reach deliver on the receiver's thread, until the worker is destroyed.
    DeviceWorker(QObject* receiver, Settings settings, DeviceIntervals intervals, Delivery deliver)
        : m_shared(std::make_shared<Shared>())
    {
        m_shared->receiver = receiver;
        m_shared->deliver = std::move(deliver);
        m_thread = std::thread(&DeviceWorker::run, m_shared, std::move(settings), intervals);
    }

    // Closes the device and ends the thread. A call in progress is waited for two seconds at most; a thread
    // still held by a silent device after that closes it on its own when the call returns.
    ~DeviceWorker()
    {
        std::unique_lock lock(m_shared->mutex);
        m_shared->stop = true;
        m_shared->wake.notify_all();
        if (m_shared->wake.wait_for(lock, kStopWait, [this] { return m_shared->finished; })) {
            lock.unlock();
            m_thread.join();
        } else {
            m_shared->receiver = nullptr; // no more readings from this worker
            lock.unlock();
            m_thread.detach();
        }
    }
    DeviceWorker(const DeviceWorker&) = delete;
    DeviceWorker& operator=(const DeviceWorker&) = delete;

    // Runs a command on the worker's thread before its next read; dropped while the device is not open.
    void post(Command command)
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->commands.push_back(std::move(command));
        m_shared->wake.notify_all();
    }

private:
    static constexpr std::chrono::milliseconds kStopWait{2000};
    using Clock = std::chrono::steady_clock;

    struct Shared
    {
        std::mutex mutex;
        std::condition_variable wake;
        bool stop = false;
        bool finished = false;
        QObject* receiver = nullptr; // null once the worker is left behind
        Delivery deliver;
        std::deque<Command> commands;
    };

    // Waits for the next read or a command; false once asked to stop.
    static bool waitForWork(Shared& shared, Clock::time_point next, std::deque<Command>& commands)
    {
        std::unique_lock lock(shared.mutex);
        shared.wake.wait_until(lock, next, [&] { return shared.stop || !shared.commands.empty(); });
        if (shared.stop)
            return false;
        commands.swap(shared.commands);
        return true;
    }

    static void run(std::shared_ptr<Shared> shared, Settings settings, DeviceIntervals intervals)
    {
        Reading last;
        bool published = false;
        const Later later = [&shared](std::function<void()> function) {
            std::lock_guard lock(shared->mutex);
            if (QObject* receiver = shared->receiver)
                QMetaObject::invokeMethod(receiver, std::move(function), Qt::QueuedConnection);
        };
        auto publish = [&](const Reading& reading) {
            if (published && reading == last)
                return;
            published = true;
            last = reading;
            later([deliver = shared->deliver, reading] { deliver(reading); });
        };

        Driver driver;
        Reading connecting;
        connecting.status = Reading::Status::Connecting;
        publish(connecting);
        auto next = Clock::now();
        for (std::deque<Command> commands; waitForWork(*shared, next, commands); commands.clear()) {
            if (!driver.isOpen()) {
                if (Clock::now() < next)
                    continue; // a command for a device that is not there: dropped
                Reading failure;
                if (!driver.open(settings, failure)) {
                    publish(failure);
                    next = Clock::now() + intervals.retry;
                    continue;
                }
            }
            for (const Command& command : commands)
                command(driver, later);
            Reading reading;
            const bool answered = driver.read(reading);
            const auto now = Clock::now();
            if (answered) {
                next = now + intervals.poll;
            } else if (driver.onlyLate(reading, intervals.silentLimit)) {
                // Only late so far (a busy machine, a device between two answers): asked again soon.
                next = now + std::min<std::chrono::milliseconds>(intervals.poll, std::chrono::milliseconds(100));
            } else {
                driver.close();
                next = now + intervals.retry;
            }
            publish(reading);
        }
        driver.close();
        std::lock_guard lock(shared->mutex);
        shared->finished = true;
        shared->wake.notify_all();
    }

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
