#include "station/StationProbe.h"

#include "station/MosquittoLink.h"

#include <QPointer>
#include <QTimer>

StationProbe::StationProbe(QObject* parent) : QObject(parent) {}

StationProbe::~StationProbe() = default;

void StationProbe::start(const StationSettings& settings, int timeoutMs)
{
    m_link.reset();
    const quint64 generation = ++m_generation;
    if (settings.host.trimmed().isEmpty()) {
        QTimer::singleShot(0, this, [this, generation] { finish(generation, false, QStringLiteral("No broker given.")); });
        return;
    }
    if (IsDigitsOnlyHost(settings.host)) {
        QTimer::singleShot(0, this, [this, generation, host = settings.host.trimmed()] {
            finish(generation, false, QStringLiteral("\"%1\" is not a host name or address.").arg(host));
        });
        return;
    }
    QPointer<StationProbe> self(this);
    const auto hand = [self, generation](bool ok, const QString& text) {
        QMetaObject::invokeMethod(self, [=] { if (self) self->finish(generation, ok, text); }, Qt::QueuedConnection);
    };
    MosquittoLink::Events events;
    // Only the broker's answer to the login counts as success.
    events.connected = [hand] { hand(true, QString()); };
    events.refused = [hand](const QString& reason, bool) { hand(false, reason); };
    events.lost = [hand](const QString& reason, bool) { hand(false, reason); };
    // The link says itself when a broker took the connection and never answered the login; this timer only
    // covers a connection that never came about.
    m_link = std::make_unique<MosquittoLink>(settings, QString(), QString(), std::move(events), 60000, timeoutMs);
    QTimer::singleShot(timeoutMs + 2000, this, [this, generation] {
        finish(generation, false, QStringLiteral("the broker could not be reached"));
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
