#pragma once

#include "storage/TextFile.h"

#include <QHash>
#include <QString>
#include <optional>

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
    // lines case-blind by locale, and rewrite the file in its encoding. Throws OperationError.
    void recordStation(const QString& call, const QString& value);

private:
    QString m_path;
    TextFileContent m_content;
    qint64 m_size = -1, m_mtimeNs = -1;
    quint64 m_inode = 0;
    bool m_loaded = false;
    // indexes built on load
    QHash<QString, int> m_exactFirst;     // name -> first line index
    QHash<QString, int> m_foldedFirst;    // lower-cased name -> first line index
    QHash<QString, int> m_valueFirst;     // value -> first line index
    void rebuildIndex();
};
