#pragma once

#include "storage/KnownStations.h"
#include "storage/PartialCallIndex.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class LogRows;

// One partial match shown while a callsign is typed.
struct PartialMatch
{
    QString call;
    QString locator; // empty when none is known
    int qrb = 0;     // km from the own locator; 0 without a locator
    int qtf = 0;
    bool worked = false; // a dupe in the current stage
    bool operator==(const PartialMatch&) const = default;
};

// The callsigns that complete a half-typed one ("check partial"): the known stations of the locator list in
// its order, then this log's stations that list lacks, in the order first worked. The list's index is made
// once per list content (setKnownStations, off the key path); the log's few calls are indexed on each change.
class CallCompletion
{
public:
    static constexpr int kMinimumTyped = 2;
    static constexpr int kDefaultLimit = 8;

    // The locator list's lines ("callsign=locator"), read where they lie (the list's own memory is shared,
    // never copied); lines without a name are skipped.
    void setKnownStations(KnownStationList::SharedLines lines);
    void setKnownStations(const QStringList& lines);
    // The same, keeping only the index: a known station's locator is asked of locatorOf (the list itself,
    // as it stands then) instead of a second table of the list's lines being held.
    void setKnownStations(KnownStationList::SharedLines lines, std::function<QString(const QString& call)> locatorOf);
    void setLoggedStations(const LogRows& rows);

    // Matches of `typed` (at least two characters, else none), prefix matches first, at most `limit`.
    // `worked` tells whether a callsign is a dupe in the current stage; it is asked only for callsigns
    // the rows given to setLoggedStations hold. total (optional): how many callsigns match in all.
    QList<PartialMatch> matches(const QString& typed, const QString& ownLocator,
                                const std::function<bool(const QString&)>& worked, int limit = kDefaultLimit,
                                int* total = nullptr) const;

private:
    struct Source
    {
        PartialCallIndex index;
        KnownStationList::SharedLines lines; // "callsign=locator"; kept unless a lookup gives the locators
        std::vector<quint32> lineOf;         // index id -> its line
        std::function<QString(const QString& call)> locatorOf;
        QString locator(int id) const;
    };
    // skip: callsigns left out.
    static std::shared_ptr<const Source> makeSource(KnownStationList::SharedLines lines,
                                                    const std::function<bool(QAnyStringView)>& skip,
                                                    std::function<QString(const QString& call)> locatorOf = {});
    std::shared_ptr<const Source> m_known;
    std::shared_ptr<const Source> m_logged;
    // The callsign cells of the log as they stand: `worked` (a scan of the log) is asked only for these.
    QSet<QString> m_loggedCallCells;
};
