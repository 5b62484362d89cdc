#include "export/ContactBroadcast.h"

#include "log/LogRows.h"

namespace {

QString contactKey(const QStringList& cells)
{
    QStringList parts;
    for (int c : {LogRows::ColDate, LogRows::ColTime, LogRows::ColCall, LogRows::ColMode, LogRows::ColRstSent,
                  LogRows::ColNrSent, LogRows::ColRstRcvd, LogRows::ColNrRcvd, LogRows::ColLocator, LogRows::ColQth})
        parts << cells.value(c);
    return parts.join(u'\x1f');
}

} // namespace

ContactBroadcast::ContactBroadcast(BroadcastSettings settings)
{
    setSettings(settings);
}

void ContactBroadcast::setSettings(const BroadcastSettings& settings)
{
    m_settings = settings;
    m_targets = settings.targets();
}

QString ContactBroadcast::idOf(const BroadcastContest& contest, const QStringList& cells) const
{
    return m_ids.value(contactKey(cells), N1mmPackets::ContactId(contest, cells));
}

void ContactBroadcast::contactAdded(const BroadcastContest& contest, const BroadcastContact& contact)
{
    if (enabled())
        send(N1mmPackets::ContactInfo(contest, contact, idOf(contest, contact.cells)));
}

void ContactBroadcast::contactReplaced(const BroadcastContest& contest, const QStringList& oldCells,
                                       const BroadcastContact& contact)
{
    const QString id = idOf(contest, oldCells);
    m_ids.remove(contactKey(oldCells));
    m_ids.insert(contactKey(contact.cells), id);
    if (enabled())
        send(N1mmPackets::ContactReplace(contest, contact, id, oldCells.value(LogRows::ColCall)));
}

void ContactBroadcast::contactDeleted(const BroadcastContest& contest, const QStringList& cells)
{
    const QString id = idOf(contest, cells);
    m_ids.remove(contactKey(cells));
    if (enabled())
        send(N1mmPackets::ContactDelete(contest, cells, id));
}

void ContactBroadcast::radioChanged(const BroadcastContest& contest, qint64 frequencyHz, const QString& mode)
{
    if (frequencyHz == m_lastFrequency && mode == m_lastMode)
        return;
    m_lastFrequency = frequencyHz;
    m_lastMode = mode;
    if (enabled())
        send(N1mmPackets::RadioInfo(contest, frequencyHz, mode));
}

void ContactBroadcast::send(const QByteArray& datagram)
{
    for (const BroadcastSettings::Target& t : std::as_const(m_targets))
        if (m_socket.writeDatagram(datagram, t.address, t.port) == datagram.size())
            ++m_sent;
}

ContactRowChanges DiffContactRows(const QVector<QStringList>& before, const QVector<QStringList>& after)
{
    // Each contact of one side that the other side holds as well is no change (counted, for twins).
    QHash<QString, int> kept;
    for (const QStringList& row : after)
        ++kept[contactKey(row)];
    QVector<QStringList> gone;
    for (const QStringList& row : before) {
        auto it = kept.find(contactKey(row));
        if (it != kept.end() && *it > 0)
            --*it;
        else
            gone.append(row);
    }
    QHash<QString, int> old;
    for (const QStringList& row : before)
        ++old[contactKey(row)];
    QVector<QStringList> come;
    for (const QStringList& row : after) {
        auto it = old.find(contactKey(row));
        if (it != old.end() && *it > 0)
            --*it;
        else
            come.append(row);
    }
    // An edit changes one row in place: as many gone as come, paired in order; the rest are adds or deletes.
    ContactRowChanges changes;
    const qsizetype pairs = std::min(gone.size(), come.size());
    for (qsizetype i = 0; i < pairs; ++i)
        changes.edited.append({gone[i], come[i]});
    changes.deleted = gone.mid(pairs);
    changes.added = come.mid(pairs);
    return changes;
}
