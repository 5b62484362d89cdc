#include "station/MosquittoLink.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QUuid>

#include "platform/LazyLibrary.h"

#include <mosquitto.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
// libmosquitto is opened when a station network is first started, not with the program.
LazyLibrary& MosquittoLibrary()
{
    // Every symbol this file uses, checked when the library is opened.
    static LazyLibrary library(QStringLiteral("mosquitto"), 1, {
        "mosquitto_strerror", "mosquitto_lib_init", "mosquitto_new", "mosquitto_int_option",
        "mosquitto_username_pw_set", "mosquitto_tls_set", "mosquitto_connect_callback_set",
        "mosquitto_message_callback_set", "mosquitto_connack_string", "mosquitto_subscribe", "mosquitto_publish",
        "mosquitto_socket", "mosquitto_want_write", "mosquitto_loop_read", "mosquitto_loop_write",
        "mosquitto_loop_misc", "mosquitto_connect_async", "mosquitto_disconnect", "mosquitto_destroy"
    });
    return library;
}

// run() loads the library before the first of these calls. It reports a failed load without
// errorText(), which itself calls into the library.
#define MOSQUITTO(fn) LAZY_FUNCTION(MosquittoLibrary(), fn)

struct Outgoing
{
    QByteArray topic;
    QByteArray payload;
    bool retained = false;
};

// The connection's own answer never came (see pump): not one of the library's codes.
constexpr int kNoConnack = -1000;

QString errorText(int rc, int savedErrno, int connackWaitMs)
{
    if (rc == kNoConnack)
        return QStringLiteral("the broker took the connection but did not answer the login within %1 s")
            .arg(connackWaitMs / 1000.0);
    // A failure whose system error was lost ("Success" from errno 0) still reads as a failure.
    if (rc == MOSQ_ERR_ERRNO && savedErrno == 0)
        return QStringLiteral("the connection to the broker failed");
    if (rc == MOSQ_ERR_ERRNO)
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    return QString::fromUtf8(MOSQUITTO(mosquitto_strerror)(rc));
}

constexpr int kKeepAliveSeconds = 30;
}

class MosquittoLink::Worker
{
public:
    Worker(const StationSettings& settings, const QString& clientId, const QString& subscription, Events events,
           int retryMs, int connackWaitMs)
        : m_settings(settings), m_clientId(clientId.toUtf8()), m_subscription(subscription.toUtf8()),
          m_events(std::move(events)), m_retryMs(retryMs), m_connackWaitMs(connackWaitMs)
    {
        m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        m_thread = std::thread([this] { run(); });
    }
    ~Worker()
    {
        m_stop = true;
        wake();
        m_thread.join();
        ::close(m_wake);
    }

    void publish(Outgoing message)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_queue.push_back(std::move(message));
        }
        wake();
    }

private:
    void wake()
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
    }
    void drainWake()
    {
        uint64_t value = 0;
        [[maybe_unused]] const ssize_t n = ::read(m_wake, &value, sizeof value);
    }
    // Waits up to ms, or less when stopped.
    void pause(int ms)
    {
        // publish() ends this poll too, so the loop waits for what is left: woken after 500 of
        // 2000 ms, it polls for another 1500.
        const QDeadlineTimer deadline(ms);
        while (!m_stop && !deadline.hasExpired()) {
            pollfd fd{m_wake, POLLIN, 0};
            ::poll(&fd, 1, int(deadline.remainingTime()));
            drainWake();
        }
    }

    mosquitto* create()
    {
        // A clean session: the broker keeps no subscription between connections, so onConnect()
        // subscribes each time. The last argument comes back as self in both callbacks.
        mosquitto* m = MOSQUITTO(mosquitto_new)(m_clientId.constData(), true, this);
        if (!m)
            return nullptr;
        MOSQUITTO(mosquitto_int_option)(m, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
        if (!m_settings.user.isEmpty())
            MOSQUITTO(mosquitto_username_pw_set)(m, m_settings.user.toUtf8().constData(), m_settings.password.toUtf8().constData());
        if (m_settings.tls) {
            const QByteArray ca = m_settings.caFile.toUtf8();
            // Without a CA file of its own the broker is checked against the system's authorities.
            MOSQUITTO(mosquitto_tls_set)(m, ca.isEmpty() ? nullptr : ca.constData(),
                              ca.isEmpty() ? "/etc/ssl/certs" : nullptr, nullptr, nullptr, nullptr);
        }
        MOSQUITTO(mosquitto_connect_callback_set)(m, [](mosquitto* mq, void* self, int rc) {
            static_cast<Worker*>(self)->onConnect(mq, rc);
        });
        MOSQUITTO(mosquitto_message_callback_set)(m, [](mosquitto*, void* self, const mosquitto_message* msg) {
            static_cast<Worker*>(self)->onMessage(msg);
        });
        return m;
    }

    void onConnect(mosquitto* m, int rc)
    {
        if (rc != 0) {
            // Makes pump() return MOSQ_ERR_CONN_REFUSED, so that run() does not report the same
            // failure as lost. Codes 4 and 5 are MQTT 3.1.1's bad user name or password and not
            // authorized; 3, server unavailable, is reported with login false.
            m_refused = true;
            if (m_events.refused)
                m_events.refused(QString::fromUtf8(MOSQUITTO(mosquitto_connack_string)(rc)), rc == 4 || rc == 5);
            return;
        }
        m_ready = true;
        // Received at QoS 0: the broker hands a new subscriber every retained contact at once, and would drop
        // QoS 1 messages beyond its queue limit (1,000 by default); QoS 0 to a connected client is not queued.
        // What a broken connection loses comes again as retained messages when it is back.
        if (!m_subscription.isEmpty())
            MOSQUITTO(mosquitto_subscribe)(m, nullptr, m_subscription.constData(), 0);
        if (m_events.connected)
            m_events.connected();
    }

    void onMessage(const mosquitto_message* msg)
    {
        if (!m_events.message || !msg->topic)
            return;
        // A payload of 65536 bytes still passes, one of 65537 does not. It is copied because
        // libmosquitto frees the message after the callback.
        const bool oversized = msg->payloadlen > kMaxPayload;
        const QByteArray payload = oversized || msg->payloadlen <= 0
                                       ? QByteArray()
                                       : QByteArray(static_cast<const char*>(msg->payload), msg->payloadlen);
        m_events.message(QByteArray(msg->topic), payload, msg->retain, oversized);
    }

    void sendQueued(mosquitto* m)
    {
        // Taking the whole queue by a swap keeps the lock short. Until the broker has accepted,
        // the messages taken are discarded with this local, including those queued while run()
        // waited to reconnect.
        std::deque<Outgoing> queue;
        {
            QMutexLocker lock(&m_mutex);
            queue.swap(m_queue);
        }
        if (!m_ready)
            return;
        for (const Outgoing& out : queue)
            MOSQUITTO(mosquitto_publish)(m, nullptr, out.topic.constData(), int(out.payload.size()), out.payload.constData(), 1,
                              out.retained);
    }

    // Runs one connection until it fails or the worker stops; the failure's mosquitto code.
    int pump(mosquitto* m)
    {
        const QDeadlineTimer connack(m_connackWaitMs);
        while (!m_stop) {
            sendQueued(m);
            pollfd fds[2] = {{MOSQUITTO(mosquitto_socket)(m), short(POLLIN | (MOSQUITTO(mosquitto_want_write)(m) ? POLLOUT : 0)), 0},
                             {m_wake, POLLIN, 0}};
            ::poll(fds, 2, 1000);
            if (fds[1].revents)
                drainWake();
            int rc = MOSQ_ERR_SUCCESS;
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
                rc = MOSQUITTO(mosquitto_loop_read)(m, 1);
            if (rc == MOSQ_ERR_SUCCESS && MOSQUITTO(mosquitto_want_write)(m))
                rc = MOSQUITTO(mosquitto_loop_write)(m, 1);
            if (rc == MOSQ_ERR_SUCCESS)
                rc = MOSQUITTO(mosquitto_loop_misc)(m);
            if (m_refused)
                return MOSQ_ERR_CONN_REFUSED;
            if (rc != MOSQ_ERR_SUCCESS)
                return rc;
            if (!m_ready && connack.hasExpired())
                return kNoConnack;
        }
        return MOSQ_ERR_SUCCESS;
    }

    void run()
    {
        if (QString why; !MosquittoLibrary().load(&why)) {
            if (m_events.lost)
                m_events.lost(QStringLiteral("libmosquitto cannot be loaded: %1").arg(why), false);
            return;
        }
        static std::once_flag once;
        std::call_once(once, [] { MOSQUITTO(mosquitto_lib_init)(); });
        mosquitto* m = create();
        if (!m) {
            if (m_events.lost)
                m_events.lost(errorText(MOSQ_ERR_NOMEM, 0, m_connackWaitMs), false);
            return;
        }
        const QByteArray host = m_settings.host.toUtf8();
        while (!m_stop) {
            m_ready = false;
            m_refused = false;
            int rc = MOSQUITTO(mosquitto_connect_async)(m, host.constData(), m_settings.port, kKeepAliveSeconds);
            int savedErrno = errno;
            if (rc == MOSQ_ERR_SUCCESS) {
                rc = pump(m);
                savedErrno = errno;
            }
            if (m_stop)
                break;
            if (rc != MOSQ_ERR_CONN_REFUSED && m_events.lost)
                m_events.lost(errorText(rc, savedErrno, m_connackWaitMs), rc == MOSQ_ERR_TLS);
            MOSQUITTO(mosquitto_disconnect)(m);
            pause(m_retryMs);
        }
        if (m_ready) {
            MOSQUITTO(mosquitto_disconnect)(m);
            MOSQUITTO(mosquitto_loop_write)(m, 1);
        }
        MOSQUITTO(mosquitto_destroy)(m);
    }

    const StationSettings m_settings;
    const QByteArray m_clientId;
    const QByteArray m_subscription;
    const Events m_events;
    const int m_retryMs;
    const int m_connackWaitMs;
    int m_wake = -1;
    std::atomic<bool> m_stop{false};
    bool m_ready = false;   // worker thread only
    bool m_refused = false; // worker thread only
    QMutex m_mutex;
    std::deque<Outgoing> m_queue;
    std::thread m_thread;
};

MosquittoLink::MosquittoLink(const StationSettings& settings, const QString& clientId, const QString& subscription,
                             Events events, int retryMs, int connackWaitMs)
    : m_worker(std::make_unique<Worker>(settings, clientId.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : clientId,
                                        subscription, std::move(events), retryMs, connackWaitMs))
{
}

// Defined here because the unique_ptr needs the complete Worker to delete it.
MosquittoLink::~MosquittoLink() = default;

void MosquittoLink::publish(const QString& topic, const QByteArray& payload, bool retained)
{
    m_worker->publish(Outgoing{topic.toUtf8(), payload, retained});
}
