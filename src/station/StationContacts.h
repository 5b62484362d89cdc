#pragma once

#include "station/StationMessages.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class IniStore;

// Every position's contacts and settings copies as the broker holds them, in the order they arrived.
class StationContacts : public QObject
{
    Q_OBJECT
public:
    using Contact = StationMessages::Contact;
    using Settings = StationMessages::Settings;

    explicit StationContacts(QObject* parent = nullptr);
    ~StationContacts() override;

    int count() const { return m_rows.size(); }
    const Contact& at(int row) const { return m_rows[row]; }
    // Sets (adds or replaces) or clears one contact; true when anything changed.
    bool set(const Contact& contact);
    bool clear(const QString& position, const QString& id);
    bool contains(const QString& position, const QString& id) const;
    // Forgets every contact and settings copy (the station left, or another contest's).
    void clearAll();

    void setSettings(const Settings& settings);
    void clearSettings(const QString& position);
    const QMap<QString, Settings>& settings() const { return m_settings; }
    // The positions heard of: those with a settings copy or a contact.
    QStringList positions() const;
    // The contacts of one position, in the order of their log.
    QVector<Contact> contactsOf(const QString& position) const;

    // The bands other than `exceptBand` on which `call` is logged, in order. A contact counts as its
    // position's own duplicate check would judge it now: only inside the stage running now by that
    // position's settings copy (none running: nothing counts).
    QStringList bandsWorked(const QString& call, const QString& exceptBand) const;
    // The UTC clock "now" is read from (the computer's by default).
    void setClock(std::function<QDateTime()> utcNow) { m_utcNow = std::move(utcNow); }

    struct BandSummary
    {
        QString band;
        int contacts = 0;
        qint64 points = 0;
        int odxKm = 0;
        QString odxCall;
    };
    QVector<BandSummary> summary() const;

signals:
    void aboutToInsert(int row);
    void inserted();
    void aboutToRemove(int row);
    void removed();
    void changed(int row);
    void aboutToReset();
    void reset();
    void positionsChanged();

private:
    static QString key(const QString& position, const QString& id) { return position + QLatin1Char('/') + id; }
    static QString callOf(const Contact& c);
    void indexCall(const Contact& c, const QString& k);
    void unindexCall(const Contact& c, const QString& k);
    using StageRule = std::function<bool(const Contact&)>;
    StageRule stageRule(const QString& position, const QDateTime& utcNow) const;
    QVector<Contact> m_rows;
    QHash<QString, int> m_index;
    // The keys of the contacts of each callsign (upper case): "worked on" looks at those only, so a callsign
    // typed while thousands of contacts arrive costs its own few contacts, not the station's whole log.
    QHash<QString, QStringList> m_byCall;
    QMap<QString, Settings> m_settings;
    QMap<QString, int> m_contactsPerPosition;
    // Each settings copy read as a settings store, for its stage times.
    QHash<QString, std::shared_ptr<const IniStore>> m_stageSettings;
    std::function<QDateTime()> m_utcNow;
};
