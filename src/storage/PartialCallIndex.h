#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <vector>

// Finds the callsigns that contain a typed text anywhere, without reading every callsign per key: every
// suffix of every callsign (upper case) sorted once, so the suffixes starting with the text are one range
// found by binary search. Building costs a sort; look it up as often as wanted.
//
// A list of half a million stations is held here all contest long, so the callsigns live in one text (a
// null character after each) and a suffix is its place in that text: a few bytes per character instead of
// a string object per callsign.
class PartialCallIndex
{
public:
    PartialCallIndex() = default;
    // `calls` in their order; a callsign met again (whatever its letter case) keeps its first place, and
    // an empty one is left out.
    explicit PartialCallIndex(const QStringList& calls);
    // The same with the calls read in place: callAt(i) for i below count (Latin-1 or UTF-16), asked a
    // few times each, so a long list is indexed without a second list of its callsigns. kept (optional):
    // for each id, the place it came from. shortestKey: texts shorter than this are never looked up
    // (find gives nothing for them), which spares the index the shortest suffixes.
    PartialCallIndex(qsizetype count, const std::function<QAnyStringView(qsizetype)>& callAt,
                     std::vector<int>* kept = nullptr, int shortestKey = 1);

    int size() const { return m_starts.empty() ? 0 : int(m_starts.size()) - 1; }
    // The callsign as given (trimmed).
    QString call(int id) const;
    // The id of a callsign (case-blind), or -1.
    int find(QAnyStringView call) const;

    // Ids (the order of the calls given) of at most `limit` callsigns holding `text` (case-blind): those
    // starting with it first, then the others, each group in the order given. total (optional): how many
    // callsigns hold the text in all.
    std::vector<int> find(const QString& text, int limit, int* total = nullptr) const;

private:
    // Places of characters in the callsign text, sorted, each in 3 bytes while the text is shorter than
    // 16 M characters (every list met so far), else in 4: a long list's largest table, a quarter smaller.
    class Places
    {
    public:
        // Room for `count` places of a text of `textLength` characters (their values unset).
        void allocate(size_t count, size_t textLength);
        void set(size_t i, quint32 place);
        size_t size() const { return m_size; }
        quint32 operator[](size_t i) const
        {
            const uchar* p = m_bytes.get() + i * m_width;
            return m_width == 3 ? quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16
                                : quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
        }

    private:
        std::unique_ptr<uchar[]> m_bytes;
        size_t m_size = 0;
        size_t m_width = 4;
    };

    // What the build needs to know of the calls before it starts: their room, and whether every one is upper
    // case (then the callsigns as given are not kept apart) and Latin-1 (then kept in 8 bits, half the memory).
    struct CallsShape
    {
        size_t characters = 0, names = 0;
        bool allUpper = true;
        bool narrow = true;
    };
    static CallsShape measureCalls(qsizetype count, const std::function<QAnyStringView(qsizetype)>& callAt);
    // The steps of the build: the callsign texts (8 or 16 bits), then the sorted suffixes.
    template <typename Text>
    void buildTexts(Text& upperText, qsizetype count, const std::function<QAnyStringView(qsizetype)>& callAt,
                    const CallsShape& shape, std::vector<int>& from);
    template <typename Text>
    void appendCalls(Text& upperText, QString& given, qsizetype count,
                     const std::function<QAnyStringView(qsizetype)>& callAt, const CallsShape& shape,
                     std::vector<int>& from);
    // For each id, whether an equal callsign (case-blind) came before it; empty when none did.
    template <typename Text>
    std::vector<bool> laterDuplicates(const Text& upperText) const;
    template <typename Text>
    void dropCalls(Text& upperText, QString& given, const std::vector<bool>& dropped, bool keepGiven,
                   std::vector<int>& from);
    void buildSuffixTable();
    // The bucket a suffix is sorted in: its first two characters in 8 bits, its first one in 16.
    quint32 bucketOf(quint32 position) const;
    void sortBuckets(const std::vector<quint32>& bucketEnds, size_t largest);

    // The upper-case callsign `id` against a key: <0, 0 or >0.
    int compareUpper(int id, QStringView key) const;
    int idAt(quint32 position) const;
    // The first sorted suffix not below `key`.
    template <typename Char>
    size_t firstSuffixFrom(const Char* base, QStringView key) const;
    const uchar* narrowText() const;
    const char16_t* wideText() const;
    char16_t unitAt(quint32 position) const;

    // Every callsign in upper case, each followed by a null character: in 8 bits (m_upper8) when every
    // character is Latin-1, else in 16 (m_upper).
    int m_shortestKey = 1;
    bool m_narrow = false;
    QByteArray m_upper8;
    QString m_upper;
    QString m_given;               // the same places as given; empty when every callsign was upper case
    std::vector<quint32> m_starts; // id -> its place in the texts; one more entry for the end
    // Places in the text, by the text from there to the null, then place. A callsign is found by name
    // among them too: it is the suffix equal to it that starts a callsign.
    Places m_suffixes;
};
