#include "export/KnownStationsImport.h"

#include "export/EdiReader.h"
#include "export/ImportText.h"
#include "storage/KnownStations.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace {

bool isLocator(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-R]{2}[0-9]{2}[A-X]{2}")));
    return pattern.match(text).hasMatch();
}

bool isCallHistory(const QStringList& lines)
{
    for (const QString& line : lines)
        if (line.trimmed().startsWith(QLatin1String("!!Order!!"), Qt::CaseInsensitive))
            return true;
    return false;
}

// How one list takes the stations: each either added, already there with the same value, or differing.
struct ListTally
{
    int added = 0, same = 0, differing = 0;
};

} // namespace

KnownStationsImport::KnownStationsImport(QString locatorListPath, QString qthListPath)
    : m_locatorList(std::move(locatorListPath)), m_qthList(std::move(qthListPath))
{
}

void KnownStationsImport::readFile(const QString& path)
{
    const QStringList lines = TextFile::splitLines(ImportText::readFile(path));
    if (isCallHistory(lines))
        readCallHistory(path, lines);
    else
        readEdi(path);
}

void KnownStationsImport::readEdi(const QString& path)
{
    const EdiContent edi = ReadEdiFile(path);
    for (const QString& note : edi.notes)
        m_notes.append(QStringLiteral("%1, %2").arg(path, note));
    for (const EdiRecord& r : edi.records)
        m_stations.append({r.call, r.locator, r.exchange, path, r.line});
}

// "!!Order!!,Call,Name,Loc1,Exch1" names the columns of the comma lines after it; "#" starts a comment.
void KnownStationsImport::readCallHistory(const QString& path, const QStringList& lines)
{
    QStringList columns;
    QVector<Station> read;
    int withoutLocator = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        QStringList fields = line.split(u',');
        for (QString& f : fields)
            f = f.trimmed();
        if (fields[0].compare(QLatin1String("!!Order!!"), Qt::CaseInsensitive) == 0) {
            columns.clear();
            for (const QString& f : fields.mid(1))
                columns.append(f.toUpper());
            continue;
        }
        if (columns.isEmpty())
            throw OperationError(
                ImportText::problemAt(path, i + 1, QStringLiteral("a line before the \"!!Order!!\" line")));
        auto column = [&](std::initializer_list<const char*> names) {
            for (const char* name : names)
                if (const qsizetype at = columns.indexOf(QLatin1String(name)); at >= 0 && !fields.value(at).isEmpty())
                    return fields.value(at);
            return QString();
        };
        Station s{column({"CALL"}).toUpper(), QString(), column({"EXCH1", "QTH"}), path, i + 1};
        for (const char* name : {"GRID", "GRIDSQUARE", "LOCATOR", "LOC1", "LOC2"})
            if (const QString value = column({name}).toUpper(); s.locator.isEmpty() && isLocator(value))
                s.locator = value;
        if (s.call.isEmpty())
            continue;
        if (s.locator.isEmpty() && s.exchange.isEmpty())
            ++withoutLocator;
        else
            read.append(s);
    }
    m_stations += read;
    m_withoutLocator += withoutLocator;
}

namespace {

// Adds to one list the stations it lacks, in one write; counts the same and tells the differing lines.
ListTally addToList(const QString& listPath, const QString& listName, const QVector<QPair<QString, QString>>& wanted,
                    const QVector<QString>& where, QStringList& differences)
{
    KnownStationList list(listPath);
    list.load();
    ListTally tally;
    QHash<QString, QString> taken; // the value each callsign has now, the additions included
    StationValues additions;
    for (int i = 0; i < wanted.size(); ++i) {
        const auto& [call, value] = wanted[i];
        const QString key = call.toCaseFolded();
        std::optional<QString> present;
        if (taken.contains(key))
            present = taken.value(key);
        else if (const std::optional<QString> found = list.lookupCallsign(call); found && !found->isEmpty())
            present = *found;
        if (!present) {
            taken.insert(key, value);
            additions.append({call, value});
            ++tally.added;
        } else if (present->compare(value, Qt::CaseInsensitive) == 0) {
            ++tally.same;
        } else {
            ++tally.differing;
            differences.append(QStringLiteral("%1: %2 %3, %4 has %5").arg(where[i], call, value, listName, *present));
        }
    }
    if (!additions.isEmpty()) {
        list.setLogStations([&additions] { return additions; });
        list.catchUp();
    }
    return tally;
}

} // namespace

KnownStationsSummary KnownStationsImport::apply()
{
    KnownStationsSummary summary;
    summary.notes = m_notes;
    summary.withoutLocator = m_withoutLocator;
    QVector<QPair<QString, QString>> locators, exchanges;
    QVector<QString> locatorWhere, exchangeWhere;
    for (const Station& s : std::as_const(m_stations)) {
        const QString where = QStringLiteral("%1, line %2").arg(s.file).arg(s.line);
        if (!s.locator.isEmpty()) {
            locators.append({s.call, s.locator});
            locatorWhere.append(where);
        }
        if (!s.exchange.isEmpty()) {
            exchanges.append({s.call, s.exchange});
            exchangeWhere.append(where);
        }
    }
    const ListTally calls =
        addToList(m_locatorList, QFileInfo(m_locatorList).fileName(), locators, locatorWhere, summary.differences);
    summary.added = calls.added;
    summary.same = calls.same;
    summary.differing = calls.differing;
    summary.qthListPresent = QFileInfo::exists(m_qthList);
    if (summary.qthListPresent && !exchanges.isEmpty()) {
        const ListTally qth =
            addToList(m_qthList, QFileInfo(m_qthList).fileName(), exchanges, exchangeWhere, summary.differences);
        summary.qthAdded = qth.added;
        summary.qthSame = qth.same;
        summary.qthDiffering = qth.differing;
    }
    return summary;
}

QString KnownStationsImport::summaryText(const KnownStationsSummary& s)
{
    QStringList lines;
    lines << QStringLiteral("call.txt: %1 added, %2 same, %3 differing (kept as they are)")
                 .arg(s.added)
                 .arg(s.same)
                 .arg(s.differing);
    if (s.qthListPresent)
        lines << QStringLiteral("EXCHQTH.txt: %1 added, %2 same, %3 differing (kept as they are)")
                     .arg(s.qthAdded)
                     .arg(s.qthSame)
                     .arg(s.qthDiffering);
    if (s.withoutLocator > 0)
        lines << QStringLiteral("%1 call-history lines without a locator").arg(s.withoutLocator);
    return (lines + s.differences + s.notes).join(u'\n');
}
