/*
 * Builds a log file from contacts held in memory: a copy is sorted by number, each contact becomes
 * one comma text row, and the rows are joined with the settings lines, encoded and written in one
 * call.
 */
#include "station/StationRestore.h"

#include "log/LogRows.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

void WriteRestoredLog(const QString& path, const StationMessages::Settings& settings,
                      const QVector<StationMessages::Contact>& contacts)
{
    if (QFileInfo::exists(path))
        throw OperationError(QStringLiteral("%1 exists already; a restored log is written as a new file.")
                                 .arg(QDir::toNativeSeparators(path)));
    QVector<StationMessages::Contact> ordered = contacts;
    // Compared as numbers, so 9 comes before 10. A cell that is no number counts as 0 and goes
    // ahead of 1, and equal numbers keep the order they were given in.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.cells[LogRows::ColNr].toInt() < b.cells[LogRows::ColNr].toInt();
    });
    QStringList rowLines;
    rowLines.reserve(ordered.size());
    for (const auto& c : ordered)
        rowLines.append(RowToCommaText(c.cells));
    const TextEncoding encoding = settings.utf8 ? TextEncoding::Utf8Bom : TextEncoding::Ansi;
    TextFile::writeBytes(path, TextFile::encode(TextFile::joinLines(LogFileLines(settings.lines, rowLines)), encoding));
}
