#include "app/CallCompletion.h"

#include "contest/Locator.h"
#include "log/LogRows.h"

#include <QHash>
#include <QSet>

std::shared_ptr<const CallCompletion::Source> CallCompletion::makeSource(
    const std::vector<QStringView>& calls, const std::vector<QStringView>& locators,
    const std::function<bool(QStringView)>& skip)
{
    std::vector<QStringView> shown;
    std::vector<size_t> shownFrom;
    shown.reserve(calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        if (skip && skip(calls[i]))
            continue;
        shown.push_back(calls[i]);
        shownFrom.push_back(i);
    }
    auto source = std::make_shared<Source>();
    std::vector<int> kept; // the index drops empty and repeated callsigns: its ids are places in `shown`
    source->index = PartialCallIndex(shown, &kept);
    source->locatorStarts.reserve(kept.size() + 1);
    for (int place : kept) {
        source->locatorStarts.push_back(quint32(source->locators.size()));
        const size_t i = shownFrom[size_t(place)];
        source->locators += i < locators.size() ? locators[i].trimmed() : QStringView();
        source->locators += QChar(0);
    }
    source->locatorStarts.push_back(quint32(source->locators.size()));
    source->locators.squeeze();
    return source;
}

QString CallCompletion::Source::locator(int id) const
{
    const qsizetype start = locatorStarts[size_t(id)];
    return QStringView(locators).mid(start, qsizetype(locatorStarts[size_t(id) + 1]) - start - 1).toString();
}

void CallCompletion::setKnownStations(const QStringList& lines)
{
    setKnownStations(lines.join(QLatin1Char('\n')));
}

void CallCompletion::setKnownStations(const QString& text)
{
    std::vector<QStringView> calls, locators;
    for (QStringView line : QStringView(text).tokenize(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        calls.push_back(line.left(eq));
        locators.push_back(line.mid(eq + 1));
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
    m_logged = makeSource(std::vector<QStringView>(calls.cbegin(), calls.cend()),
                          std::vector<QStringView>(locators.cbegin(), locators.cend()),
                          [&known](QStringView call) { return known && known->index.find(call) >= 0; });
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
