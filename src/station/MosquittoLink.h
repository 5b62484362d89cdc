#pragma once

#include "station/StationSettings.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// One connection to an MQTT broker through libmosquitto, run entirely on a worker thread of its own: the
// connection, its reconnection every retry interval, subscribing, publishing (QoS 1) and receiving. The
// owner's calls only queue work; the events come on the worker thread (the owner hands them on).
class MosquittoLink
{
public:
    struct Events
    {
        // The broker accepted the connection (and the subscription is asked for).
        std::function<void()> connected;
        // The broker refused the connection: its reason, and whether it was the login (user or password).
        std::function<void(const QString& reason, bool login)> refused;
        // The connection failed or broke: why, and whether TLS refused the broker's certificate.
        std::function<void(const QString& reason, bool tls)> lost;
        // A message; oversized: longer than the largest message the station sends (payload then empty).
        std::function<void(const QByteArray& topic, const QByteArray& payload, bool retained, bool oversized)> message;
    };

    // Connects at once and keeps connected until destroyed. subscription: a topic filter (empty: none).
    // connackWaitMs: how long a broker that took the connection may take to answer the login.
    MosquittoLink(const StationSettings& settings, const QString& clientId, const QString& subscription,
                  Events events, int retryMs = 2000, int connackWaitMs = 10000);
    ~MosquittoLink(); // disconnects and waits for the worker

    // Queues a QoS 1 message; sent while connected, dropped otherwise (the owner catches up on connect).
    void publish(const QString& topic, const QByteArray& payload, bool retained);

    // The largest message received; anything longer is dropped unread.
    static constexpr int kMaxPayload = 65536;

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};
