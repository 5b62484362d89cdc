#pragma once

#include "storage/TextFile.h"

#include <QCollator>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

// The two lists in the program folder.
inline constexpr char kLocatorListFile[] = "call.txt";
inline constexpr char kQthListFile[] = "EXCHQTH.txt";

// One known-station list ("call.txt": callsign=locator, "EXCHQTH.txt": callsign=QTH). The lines are kept
// after reading and read again only when the file changed on disk (size, time or identity).
class KnownStationList
{
public:
    explicit KnownStationList(QString path);

    // Makes sure the lines are current. Throws OperationError when the file cannot be read.
    void load();
    const QStringList& lines() const { return m_content.lines; }

    // Callsign lookup: nullopt when the list is empty (the field stays), otherwise the value to put
    // into the field (empty when the callsign is not found).
    std::optional<QString> lookupCallsign(const QString& call);
    // Locator lookup (locator typed first): nullopt for an empty list, else the callsign (first in
    // file order whose value equals the locator exactly) or empty.
    std::optional<QString> lookupLocator(const QString& locator);
    // Records a station: add or replace its value (an empty value removes a stored line), sort the
    // lines case-blind in the fixed list order, and rewrite the file in its encoding. Throws OperationError.
    void recordStation(const QString& call, const QString& value);

private:
    QString m_path;
    TextFileContent m_content;
    qint64 m_size = -1, m_mtimeNs = -1;
    quint64 m_inode = 0;
    bool m_loaded = false;
    // Indexes built on load and kept up to date by recordStation. Each maps a key to a slot (+ 1) of
    // m_firstLine, which holds the first line with that key; slots make a shift of lines one pass over ints.
    QHash<QString, int> m_exactFirst;     // name -> slot + 1
    QHash<QString, int> m_foldedFirst;    // case-folded name -> slot + 1
    QHash<QString, int> m_valueFirst;     // value -> slot + 1
    std::vector<int> m_firstLine;         // slot -> line index, -1 when free
    std::vector<int> m_freeSlots;
    void rebuildIndex();
    int firstLine(const QHash<QString, int>& index, const QString& key) const;
    void setFirstLine(QHash<QString, int>& index, const QString& key, int line);
    void dropKey(QHash<QString, int>& index, const QString& key);
    void shiftLines(int from, int delta);

    QCollator m_collator;
    bool m_sortChecked = false;           // m_sorted is known for the current lines
    bool m_sorted = false;
    void ensureSortKnown();
    void removeLine(int index);
    void insertLine(int index, const QString& line);
    int insertPosition(const QString& line, int preferred) const;
};
