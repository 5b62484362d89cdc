#include "app/CallCompletion.h"

#include "contest/Locator.h"
#include "log/LogRows.h"

#include <QHash>
#include <QSet>

std::shared_ptr<const CallCompletion::Source> CallCompletion::makeSource(
    KnownStationList::SharedLines lines, const std::function<bool(QAnyStringView)>& skip,
    std::function<QString(const QString& call)> locatorOf)
{
    auto source = std::make_shared<Source>();
    if (locatorOf && !skip) {
        // The index reads the lines themselves (it leaves out those without a name): no table of the
        // lines shown is needed, not even for the time of the build.
        source->index = PartialCallIndex(
            lines.size(), [&](qsizetype i) { return lines.name(i); }, nullptr, kMinimumTyped);
        source->locatorOf = std::move(locatorOf);
        return source;
    }
    std::vector<quint32> shown; // lines with a name, less those skipped
    shown.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QAnyStringView call = lines.name(i);
        if (!call.isEmpty() && !(skip && skip(call)))
            shown.push_back(quint32(i));
    }
    std::vector<int> kept; // the index drops empty and repeated callsigns: its ids are places in `shown`
    source->index = PartialCallIndex(
        qsizetype(shown.size()), [&](qsizetype k) { return lines.name(qsizetype(shown[size_t(k)])); },
        locatorOf ? nullptr : &kept, kMinimumTyped);
    if (locatorOf) {
        source->locatorOf = std::move(locatorOf);
        return source;
    }
    source->lineOf.reserve(kept.size());
    for (int place : kept)
        source->lineOf.push_back(shown[size_t(place)]);
    source->lines = std::move(lines);
    return source;
}

QString CallCompletion::Source::locator(int id) const
{
    if (locatorOf)
        return locatorOf(index.call(id)).trimmed();
    return TextFile::trimmedOf(lines.value(qsizetype(lineOf[size_t(id)]))).toString();
}

void CallCompletion::setKnownStations(const QStringList& lines)
{
    setKnownStations(KnownStationList::SharedLines::fromText(lines.join(QLatin1Char('\n'))));
}

void CallCompletion::setKnownStations(KnownStationList::SharedLines lines)
{
    m_known = makeSource(std::move(lines), {});
}

void CallCompletion::setKnownStations(KnownStationList::SharedLines lines,
                                      std::function<QString(const QString& call)> locatorOf)
{
    m_known = makeSource(std::move(lines), {}, std::move(locatorOf));
}

void CallCompletion::setLoggedStations(const LogRows& rows)
{
    // The last contact's locator of each station, in the order first worked.
    m_logged.reset(); // let go first: the old and the new are never held together
    StationValues stations;
    QHash<QString, qsizetype> placeOf;
    m_loggedCallCells.clear();
    if (!rows.isEmptyLog(LogRows::ColCall)) {
        for (int r = 1; r < rows.rowCount(); ++r) {
            m_loggedCallCells.insert(rows.cell(r, LogRows::ColCall));
            const QString call = rows.cell(r, LogRows::ColCall).trimmed();
            if (call.isEmpty())
                continue;
            const QString upper = call.toUpper();
            const auto it = placeOf.constFind(upper);
            if (it == placeOf.cend()) {
                placeOf.insert(upper, stations.size());
                stations.append({call, rows.cell(r, LogRows::ColLocator)});
            } else {
                stations[*it].second = rows.cell(r, LogRows::ColLocator);
            }
        }
    }
    // A station of the list is shown once, from the list.
    const std::shared_ptr<const Source> known = m_known;
    m_logged = makeSource(KnownStationList::SharedLines::fromStations(stations),
                          [&known](QAnyStringView call) { return known && known->index.find(call) >= 0; });
}

QList<PartialMatch> CallCompletion::matches(const QString& typed, const QString& ownLocator,
                                            const std::function<bool(const QString&)>& worked, int limit,
                                            int* total) const
{
    QList<PartialMatch> out;
    if (total)
        *total = 0;
    if (typed.trimmed().size() < kMinimumTyped || limit <= 0)
        return out;
    // Prefix matches of both sources come before the other matches of either.
    struct Found
    {
        const Source* source;
        int id;
        bool prefix;
    };
    std::vector<Found> prefixed, others;
    const QString upper = typed.trimmed().toUpper();
    for (const Source* source : {m_known.get(), m_logged.get()}) {
        if (!source)
            continue;
        int held = 0; // the two sources never hold the same callsign: their counts add up
        const std::vector<int> found = source->index.find(upper, limit, total ? &held : nullptr);
        if (total)
            *total += held;
        for (int id : found) {
            const bool prefix = source->index.call(id).toUpper().startsWith(upper);
            (prefix ? prefixed : others).push_back({source, id, prefix});
        }
    }
    prefixed.insert(prefixed.end(), others.begin(), others.end());
    for (const Found& f : prefixed) {
        if (out.size() >= limit)
            break;
        PartialMatch m;
        m.call = f.source->index.call(f.id);
        m.locator = f.source->locator(f.id);
        if (!m.locator.isEmpty() && !ownLocator.isEmpty()) {
            m.qrb = ContactQrb(ownLocator, m.locator);
            m.qtf = ContactQtf(ownLocator, m.locator);
        }
        // A dupe is a row holding exactly this callsign: most matches were never logged, and need no scan.
        m.worked = worked && m_loggedCallCells.contains(m.call) && worked(m.call);
        out.append(m);
    }
    return out;
}
