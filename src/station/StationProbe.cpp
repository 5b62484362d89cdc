/*
 * Tries one connection to a broker and reports the outcome through the finished signal. The link's
 * callbacks and a timeout timer all lead to finish, which runs on this object's own thread. There
 * the first result drops the link, so later results of the same attempt find none and are ignored.
 */
#include "station/StationProbe.h"

#include "station/MosquittoLink.h"

#include <QPointer>
#include <QTimer>

StationProbe::StationProbe(QObject* parent) : QObject(parent) {}

StationProbe::~StationProbe() = default;

void StationProbe::start(const StationSettings& settings, int timeoutMs)
{
    m_link.reset();
    // Results still under way from an earlier start carry the old number: once 2 is current, a
    // late result numbered 1 is dropped in finish.
    const quint64 generation = ++m_generation;
    if (settings.host.trimmed().isEmpty()) {
        QTimer::singleShot(0, this, [this, generation] { finish(generation, false, QStringLiteral("No broker given.")); });
        return;
    }
    QPointer<StationProbe> self(this);
    const auto hand = [self, generation](bool ok, const QString& text) {
        // Queued, so that finish, which destroys the link, does not run inside the link's own
        // callback.
        QMetaObject::invokeMethod(self, [=] { if (self) self->finish(generation, ok, text); }, Qt::QueuedConnection);
    };
    MosquittoLink::Events events;
    events.connected = [hand] { hand(true, QString()); };
    events.refused = [hand](const QString& reason, bool) { hand(false, reason); };
    events.lost = [hand](const QString& reason, bool) { hand(false, reason); };
    m_link = std::make_unique<MosquittoLink>(settings, QString(), QString(), std::move(events), 60000);
    QTimer::singleShot(timeoutMs, this, [this, generation] {
        finish(generation, false, QStringLiteral("The broker did not answer."));
    });
}

void StationProbe::finish(quint64 generation, bool ok, const QString& text)
{
    if (generation != m_generation || !m_link)
        return;
    // Let go on the next turn: the link's worker is joined outside its own event.
    m_link.reset();
    emit finished(ok, text);
}
