#include "app/CallCompletion.h"

#include "contest/Locator.h"
#include "log/LogRows.h"

#include <QHash>
#include <QSet>

std::shared_ptr<const CallCompletion::Source> CallCompletion::makeSource(
    const QStringList& calls, const QStringList& locators, const std::function<bool(const QString&)>& skip)
{
    // Deduplicated here so the index ids are the places in `locators`.
    QStringList keptCalls, keptLocators;
    QSet<QString> seen;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const QString call = calls[i].trimmed();
        const QString upper = call.toUpper();
        if (call.isEmpty() || seen.contains(upper) || (skip && skip(upper)))
            continue;
        seen.insert(upper);
        keptCalls.append(call);
        keptLocators.append(locators.value(i).trimmed());
    }
    auto source = std::make_shared<Source>();
    source->index = PartialCallIndex(keptCalls);
    source->locators = keptLocators;
    source->upperCalls = std::move(seen);
    return source;
}

void CallCompletion::setKnownStations(const QStringList& lines)
{
    QStringList calls, locators;
    calls.reserve(lines.size());
    locators.reserve(lines.size());
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        calls.append(line.left(eq));
        locators.append(line.mid(eq + 1));
    }
    m_known = makeSource(calls, locators, {});
}

void CallCompletion::setLoggedStations(const LogRows& rows)
{
    // The last contact's locator of each station, in the order first worked.
    QStringList calls;
    QHash<QString, QString> lastLocator;
    m_loggedCallCells.clear();
    if (!rows.isEmptyLog(LogRows::ColCall)) {
        for (int r = 1; r < rows.rowCount(); ++r) {
            m_loggedCallCells.insert(rows.cell(r, LogRows::ColCall));
            const QString call = rows.cell(r, LogRows::ColCall).trimmed();
            if (call.isEmpty())
                continue;
            const QString upper = call.toUpper();
            if (!lastLocator.contains(upper))
                calls.append(call);
            lastLocator[upper] = rows.cell(r, LogRows::ColLocator);
        }
    }
    QStringList locators;
    for (const QString& call : calls)
        locators.append(lastLocator.value(call.toUpper()));
    // A station of the list is shown once, from the list.
    const std::shared_ptr<const Source> known = m_known;
    m_logged = makeSource(calls, locators,
                          [&known](const QString& upper) { return known && known->upperCalls.contains(upper); });
}

QList<PartialMatch> CallCompletion::matches(const QString& typed, const QString& ownLocator,
                                            const std::function<bool(const QString&)>& worked, int limit) const
{
    QList<PartialMatch> out;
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
        for (int id : source->index.find(upper, limit)) {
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
        m.locator = f.source->locators.value(f.id);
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
