#include "station/StationContacts.h"

#include "contest/StageClock.h"
#include "contest/StageTimes.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"

#include <QSet>

#include <algorithm>

StationContacts::StationContacts(QObject* parent)
    : QObject(parent), m_utcNow([] { return QDateTime::currentDateTimeUtc(); })
{
}

StationContacts::~StationContacts() = default;

QString StationContacts::callOf(const Contact& c)
{
    return c.cells.value(LogRows::ColCall).trimmed().toUpper();
}

void StationContacts::indexCall(const Contact& c, const QString& k)
{
    m_byCall[callOf(c)].append(k);
}

void StationContacts::unindexCall(const Contact& c, const QString& k)
{
    const auto it = m_byCall.find(callOf(c));
    if (it == m_byCall.end())
        return;
    it->removeOne(k);
    if (it->isEmpty())
        m_byCall.erase(it);
}

bool StationContacts::set(const Contact& contact)
{
    const QString k = key(contact.position, contact.id);
    const auto it = m_index.constFind(k);
    if (it != m_index.constEnd()) {
        Contact& old = m_rows[*it];
        if (old.band == contact.band && old.cells == contact.cells)
            return false;
        unindexCall(old, k);
        old = contact;
        indexCall(old, k);
        emit changed(*it);
        return true;
    }
    const int row = m_rows.size();
    emit aboutToInsert(row);
    m_rows.append(contact);
    m_index.insert(k, row);
    indexCall(contact, k);
    emit inserted();
    if (m_contactsPerPosition[contact.position]++ == 0 && !m_settings.contains(contact.position))
        emit positionsChanged();
    return true;
}

bool StationContacts::clear(const QString& position, const QString& id)
{
    const auto it = m_index.constFind(key(position, id));
    if (it == m_index.constEnd())
        return false;
    const int row = *it;
    emit aboutToRemove(row);
    unindexCall(m_rows[row], it.key());
    m_index.erase(it);
    m_rows.removeAt(row);
    for (int r = row; r < m_rows.size(); ++r)
        m_index[key(m_rows[r].position, m_rows[r].id)] = r;
    emit removed();
    if (--m_contactsPerPosition[position] == 0) {
        m_contactsPerPosition.remove(position);
        if (!m_settings.contains(position))
            emit positionsChanged();
    }
    return true;
}

void StationContacts::clearAll()
{
    if (m_rows.isEmpty() && m_settings.isEmpty())
        return;
    emit aboutToReset();
    m_rows.clear();
    m_index.clear();
    m_byCall.clear();
    m_settings.clear();
    m_contactsPerPosition.clear();
    m_stageSettings.clear();
    emit reset();
    emit positionsChanged();
}

bool StationContacts::contains(const QString& position, const QString& id) const
{
    return m_index.contains(key(position, id));
}

void StationContacts::setSettings(const Settings& settings)
{
    // Must be read before the insert below, after which the position would always be known.
    const bool known = m_settings.contains(settings.position) || m_contactsPerPosition.contains(settings.position);
    m_settings.insert(settings.position, settings);
    auto store = std::make_shared<IniStore>(IniStore(QString()).detachedCopy());
    store->replaceLines(settings.lines);
    m_stageSettings.insert(settings.position, std::move(store));
    if (!known)
        emit positionsChanged();
}

void StationContacts::clearSettings(const QString& position)
{
    m_stageSettings.remove(position);
    if (m_settings.remove(position) && !m_contactsPerPosition.contains(position))
        emit positionsChanged();
}

QStringList StationContacts::positions() const
{
    QStringList out = m_settings.keys();
    for (auto it = m_contactsPerPosition.constBegin(); it != m_contactsPerPosition.constEnd(); ++it)
        if (!m_settings.contains(it.key()))
            out.append(it.key());
    std::sort(out.begin(), out.end());
    return out;
}

QVector<StationContacts::Contact> StationContacts::contactsOf(const QString& position) const
{
    QVector<Contact> out;
    for (const Contact& c : m_rows)
        if (c.position == position)
            out.append(c);
    // Numbers are compared as integers, so 9 comes before 10; text that is no number counts as 0.
    // Equal numbers stay in arrival order.
    std::stable_sort(out.begin(), out.end(), [](const Contact& a, const Contact& b) {
        return a.cells[LogRows::ColNr].toInt() < b.cells[LogRows::ColNr].toInt();
    });
    return out;
}

StationContacts::StageRule StationContacts::stageRule(const QString& position, const QDateTime& utcNow) const
{
    const auto settings = m_stageSettings.value(position);
    // Without a settings copy, or with no stage times in it, there is no stage to go by: every contact of
    // the position counts.
    const StageTimes stages = settings ? StageTimes::read(*settings) : StageTimes();
    if (!stages.anySet())
        return [](const Contact&) { return true; };
    // The window the position's contest clock has in force now, read by the same rule as its own.
    const StageWindow window = ContestClockTick(utcNow, stages, QString()).window;
    return [window](const Contact& c) {
        try {
            return RowInStageWindow(c.cells[LogRows::ColDate], c.cells[LogRows::ColTime], window);
        } catch (const OperationError&) {
            return false; // not a date and time: in no stage
        }
    };
}

QStringList StationContacts::bandsWorked(const QString& call, const QString& exceptBand) const
{
    const QString wanted = call.trimmed().toUpper();
    if (wanted.isEmpty())
        return {};
    const QDateTime now = m_utcNow();
    QHash<QString, StageRule> rules;
    QStringList bands;
    const auto keys = m_byCall.constFind(wanted);
    if (keys == m_byCall.constEnd())
        return {};
    for (const QString& k : *keys) {
        const Contact& c = m_rows[m_index.value(k)];
        if (c.band == exceptBand || bands.contains(c.band))
            continue;
        auto rule = rules.find(c.position);
        if (rule == rules.end())
            rule = rules.insert(c.position, stageRule(c.position, now));
        if ((*rule)(c))
            bands.append(c.band);
    }
    std::sort(bands.begin(), bands.end(), [](const QString& a, const QString& b) {
        const double fa = a.section(QLatin1Char(' '), 0, 0).toDouble();
        const double fb = b.section(QLatin1Char(' '), 0, 0).toDouble();
        return fa != fb ? fa < fb : a < b;
    });
    return bands;
}

QVector<StationContacts::BandSummary> StationContacts::summary() const
{
    QMap<QString, BandSummary> bands;
    for (const Contact& c : m_rows) {
        BandSummary& s = bands[c.band];
        s.band = c.band;
        ++s.contacts;
        s.points += c.cells[LogRows::ColPoints].toLongLong();
        const int km = c.cells[LogRows::ColQrb].toInt();
        // Strictly greater, so the first contact to arrive wins a tie, and the call stays empty
        // while no distance is above 0.
        if (km > s.odxKm) {
            s.odxKm = km;
            s.odxCall = c.cells[LogRows::ColCall];
        }
    }
    return bands.values().toVector();
}
