#pragma once

#include "export/BroadcastSettings.h"
#include "export/N1mmPackets.h"

#include <QHash>
#include <QStringList>
#include <QUdpSocket>
#include <QVector>

// Tells other programs what the log does, as N1MM Logger+ does: contactinfo for a contact added,
// contactreplace for one edited (under the ID it had), contactdelete for one deleted, RadioInfo when the
// radio's frequency or mode changes. Sends nothing unless the settings enable it; a datagram that cannot be
// sent is dropped (nobody listening is no fault).
class ContactBroadcast
{
public:
    explicit ContactBroadcast(BroadcastSettings settings = BroadcastSettings());

    void setSettings(const BroadcastSettings& settings);
    const BroadcastSettings& settings() const { return m_settings; }
    bool enabled() const { return m_settings.enabled && !m_targets.isEmpty(); }

    void contactAdded(const BroadcastContest& contest, const BroadcastContact& contact);
    void contactReplaced(const BroadcastContest& contest, const QStringList& oldCells, const BroadcastContact& contact);
    void contactDeleted(const BroadcastContest& contest, const QStringList& cells);
    // Sent only when the frequency or the mode differs from the last RadioInfo.
    void radioChanged(const BroadcastContest& contest, qint64 frequencyHz, const QString& mode);

    // The datagrams sent so far (for a status line or a test without a socket).
    int sentCount() const { return m_sent; }

private:
    void send(const QByteArray& datagram);
    QString idOf(const BroadcastContest& contest, const QStringList& cells) const;

    BroadcastSettings m_settings;
    QVector<BroadcastSettings::Target> m_targets;
    QUdpSocket m_socket;
    // An edited contact keeps the ID it was first told under: its new cells are mapped to it.
    QHash<QString, QString> m_ids;
    qint64 m_lastFrequency = -1;
    QString m_lastMode;
    int m_sent = 0;
};

// How the rows changed between two saves: contacts added, edited (before, after) and deleted. Rows are
// matched by their contact (date, time, call, mode, reports, serials, locator, QTH): the numbers, distances
// and points that a save works out again do not count as an edit.
struct ContactRowChanges
{
    QVector<QStringList> added;
    QVector<QPair<QStringList, QStringList>> edited;
    QVector<QStringList> deleted;
    bool isEmpty() const { return added.isEmpty() && edited.isEmpty() && deleted.isEmpty(); }
};
ContactRowChanges DiffContactRows(const QVector<QStringList>& before, const QVector<QStringList>& after);
