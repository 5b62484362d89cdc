#pragma once

#include "station/StationSettings.h"

#include <QObject>

#include <memory>

class MosquittoLink;

// The settings dialog's "Test": connects once with the settings given and says how it went (connected, or the
// broker's or the library's reason), then lets go. The work runs on MosquittoLink's worker.
class StationProbe : public QObject
{
    Q_OBJECT
public:
    explicit StationProbe(QObject* parent = nullptr);
    ~StationProbe() override;

    void start(const StationSettings& settings, int timeoutMs = 10000);
    bool running() const { return m_link != nullptr; }

signals:
    // ok: the broker accepted; otherwise text says why (never the password).
    void finished(bool ok, const QString& text);

private:
    void finish(quint64 generation, bool ok, const QString& text);
    std::unique_ptr<MosquittoLink> m_link;
    quint64 m_generation = 0;
};
