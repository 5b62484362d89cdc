#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// Finds the callsigns that contain a typed text anywhere, without reading every callsign per key: every
// suffix of every callsign (upper case) sorted once, so the suffixes starting with the text are one range
// found by binary search. Building costs a sort; look it up as often as wanted.
class PartialCallIndex
{
public:
    PartialCallIndex() = default;
    // `calls` in their order; a callsign met again (whatever its letter case) keeps its first place.
    explicit PartialCallIndex(const QStringList& calls);

    int size() const { return int(m_calls.size()); }
    const QString& call(int id) const { return m_calls[size_t(id)]; }

    // Ids (the order of the calls given) of at most `limit` callsigns holding `text` (case-blind): those
    // starting with it first, then the others, each group in the order given.
    std::vector<int> find(const QString& text, int limit) const;

private:
    struct Suffix
    {
        quint32 call;
        quint32 offset;
    };
    QStringView suffix(const Suffix& s) const;
    std::vector<QString> m_calls;  // as given
    std::vector<QString> m_upper;  // upper case, for the search
    std::vector<Suffix> m_suffixes; // by suffix text, then call order
};
