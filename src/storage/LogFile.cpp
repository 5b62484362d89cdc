#include "storage/LogFile.h"
#include "storage/ContestSettings.h"

#include "log/LogRows.h"
#include "platform/Clock.h"
#include "storage/OperationError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kStartLog = QStringLiteral("StartLog");
const QString kEndLog = QStringLiteral("EndLog");

int indexOfMarker(const QStringList& lines, const QString& marker, int from = 0)
{
    for (int i = from; i < lines.size(); ++i) {
        if (lines[i].compare(marker, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString separator(QChar c)
{
    return QString(81, c);
}

} // namespace

namespace {

// The text split at its markers, without reading the contact lines' fields.
LogFileContent splitLogLines(const TextFileContent& file, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const int start = indexOfMarker(file.lines, kStartLog);
    if (start < 0)
        throw OperationError(QStringLiteral("\"%1\" is not a log file: it has no StartLog line.").arg(shown));
    // Rows without a closing marker would be dropped by the next write, so a cut-off file is refused as well.
    const int end = indexOfMarker(file.lines, kEndLog, start + 1);
    if (end < 0)
        throw OperationError(QStringLiteral("\"%1\" is damaged: it has no EndLog line after StartLog.").arg(shown));
    LogFileContent log;
    log.encoding = file.encoding;
    log.header = file.lines.mid(0, start);
    log.rowLines = file.lines.mid(start + 1, end - start - 1);
    return log;
}

// The fields of each contact line.
void parseRows(LogFileContent& log, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const int start = log.header.size();
    log.rows.reserve(log.rowLines.size());
    log.lineForms.reserve(log.rowLines.size());
    for (int i = 0; i < log.rowLines.size(); ++i) {
        QStringList fields = CommaTextToFields(log.rowLines[i]);
        if (fields.size() < LogRows::ColumnCount) {
            throw OperationError(QStringLiteral("\"%1\", line %2: a contact line has %3 fields instead of 14.")
                                     .arg(shown)
                                     .arg(start + 2 + i)
                                     .arg(fields.size()));
        }
        // A line already in the form a save writes is kept for that save: the row needs no line of its own.
        const bool ownForm = fields.size() == LogRows::ColumnCount && RowToCommaText(fields) == log.rowLines[i];
        log.lineForms.append(ownForm ? log.rowLines[i] : QString());
        // A cell equal to the one above (the date, the mode, the reports of most contacts) shares its
        // text: a long log is held in memory all contest long.
        if (i > 0) {
            const QStringList& above = log.rows.constLast();
            for (qsizetype c = 0; c < LogRows::ColumnCount; ++c)
                if (!fields[c].isEmpty() && fields[c] == above[c])
                    fields[c] = above[c];
        }
        log.rows.append(std::move(fields));
    }
}

} // namespace

LogFileContent ReadLogFile(const QString& path)
{
    return ParseLogFile(TextFile::read(path), path);
}

LogFileContent ParseLogFile(const TextFileContent& file, const QString& path)
{
    LogFileContent log = splitLogLines(file, path);
    parseRows(log, path);
    return log;
}

LogFileContent ReadLogLines(const QString& path)
{
    return splitLogLines(TextFile::read(path), path);
}

namespace {

// True when text is exactly how QString::number writes n (n > 0): no sign, blank or leading zero.
bool isNumberedAs(QStringView text, int n)
{
    int digits = 1;
    for (int rest = n; rest >= 10; rest /= 10)
        ++digits;
    bool ok = false;
    return text.size() == digits && text.toInt(&ok) == n && ok;
}

} // namespace

void FillGridFromLog(LogRows& grid, const LogFileContent& log)
{
    QVector<QStringList> rows;
    rows.reserve(log.rows.size());
    QStringList lineForms = log.lineForms;
    for (int i = 0; i < log.rows.size(); ++i) {
        // The stored number is ignored: rows are numbered as they come. A number already right is kept, so the
        // row stays shared with the file's fields instead of being copied.
        QStringList cells = log.rows[i].mid(0, LogRows::ColumnCount);
        if (!isNumberedAs(cells.at(LogRows::ColNr), i + 1)) {
            cells[LogRows::ColNr] = QString::number(i + 1);
            if (i < lineForms.size())
                lineForms[i] = QString(); // no longer the row's line
        }
        rows.append(std::move(cells));
    }
    grid.setDataRows(rows, lineForms);
}

namespace {

bool readsAsInteger(const QString& text)
{
    try {
        StrToInt(text);
        return true;
    } catch (const OperationError&) {
        return false;
    }
}

// The 1-based line of a key in the settings lines (section and key ignoring case), 0 when absent.
int settingLine(const QStringList& header, const QString& section, const QString& key, QString* value)
{
    bool inSection = false;
    for (int i = 0; i < header.size(); ++i) {
        const QString t = header[i].trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            inSection = t.mid(1, t.lastIndexOf(QLatin1Char(']')) - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = int(t.indexOf(QLatin1Char('=')));
        if (inSection && eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            *value = t.mid(eq + 1).trimmed();
            return i + 1;
        }
    }
    return 0;
}

} // namespace

QString LocateBadInteger(const QString& path, const LogFileContent& log, const LogRows& grid)
{
    const QString shown = QDir::toNativeSeparators(path);
    const int firstRowLine = int(log.header.size()) + 2; // the line after "StartLog", counted from 1
    auto field = [&](int row, int column, const QString& name) {
        return QStringLiteral("\"%1\", line %2, field %3 (%4): '%5' is not a valid integer value")
            .arg(shown)
            .arg(firstRowLine + row - 1)
            .arg(column + 1)
            .arg(name, grid.cell(row, column));
    };
    const int last = grid.rowCount() - 1;
    if (last < 1 || grid.isEmptyLog(LogRows::ColDate))
        return {};
    if (!readsAsInteger(grid.cell(last, LogRows::ColNrSent)))
        return field(last, LogRows::ColNrSent, QStringLiteral("serial sent"));
    for (int r = 1; r <= last; ++r) {
        if (!readsAsInteger(grid.cell(r, LogRows::ColPoints))) {
            QString multiplier;
            const int line = settingLine(log.header, Setting::Multiplier.section, Setting::Multiplier.key, &multiplier);
            // Points are worked out from the distance and the multiplier: a number too large comes from the latter.
            const QString points = grid.cell(r, LogRows::ColPoints);
            const bool tooLarge = !points.isEmpty() && std::all_of(points.cbegin(), points.cend(), [](QChar c) { return c.isDigit(); });
            if (tooLarge && line > 0) {
                return QStringLiteral("\"%1\", line %2, key Multiplicator: the multiplier %3 makes the points of line %4 "
                                      "too large ('%5' is not a valid integer value)")
                    .arg(shown)
                    .arg(line)
                    .arg(multiplier)
                    .arg(firstRowLine + r - 1)
                    .arg(points);
            }
            return field(r, LogRows::ColPoints, QStringLiteral("points"));
        }
        if (!readsAsInteger(grid.cell(r, LogRows::ColQrb)))
            return field(r, LogRows::ColQrb, QStringLiteral("QRB"));
    }
    return {};
}

QStringList LogFileLines(const QStringList& settingsLines, const QStringList& rowLines)
{
    QStringList lines;
    lines.reserve(settingsLines.size() + rowLines.size() + 2);
    lines += settingsLines;
    lines.append(kStartLog);
    lines += rowLines;
    lines.append(kEndLog);
    return lines;
}

Journal::Journal(QString programFolder, const Clock& clock, WriteFaults* faults)
    : m_folder(QDir(programFolder).absolutePath()), m_clock(clock), m_faults(faults)
{
}

QString Journal::path() const
{
    return QDir(m_folder).filePath(QStringLiteral("backupall.txt"));
}

QString Journal::dateText() const
{
    return m_clock.nowLocal().toString(QStringLiteral("dd.MM.yyyy"));
}

QString Journal::timeText() const
{
    return m_clock.nowLocal().toString(QStringLiteral("hh.mm.ss"));
}

QString Journal::when() const
{
    const QDateTime now = m_clock.nowLocal();
    return QStringLiteral(" in data %1 ora %2")
        .arg(now.toString(QStringLiteral("dd.MM.yyyy")), now.toString(QStringLiteral("hh.mm.ss")));
}

void Journal::FindBackup()
{
    if (QFileInfo::exists(path()))
        return;
    TextFile::append(path(),
                     {separator(QLatin1Char('+')), QStringLiteral("*** Backup Log creat") + when(),
                      separator(QLatin1Char('+'))},
                     m_faults);
}

void Journal::appendLines(const QStringList& lines, bool onlyIfExists)
{
    if (onlyIfExists) {
        // These entries are skipped when the journal cannot be had, without an error of their own.
        try {
            FindBackup();
        } catch (const OperationError&) {
            return;
        }
        if (!QFileInfo::exists(path()))
            return;
    } else {
        FindBackup();
    }
    TextFile::append(path(), lines, m_faults);
}

void Journal::programStarted()
{
    appendLines({QStringLiteral("Start program") + when()}, false);
}

void Journal::programStopped()
{
    appendLines({QString(), QStringLiteral("Stop program") + when(),
                 separator(QLatin1Char('+'))},
                true);
}

void Journal::logCreated(const QString& name)
{
    appendLines({QString(), separator(QLatin1Char('+')),
                 QStringLiteral("Creat un log nou cu numele ") + name + when(),
                 separator(QLatin1Char('+'))},
                false);
}

void Journal::logOpened(const QString& path)
{
    appendLines({QString(), separator(QLatin1Char('+')),
                 QStringLiteral("Incarcat un log cu numele ") + path + when(),
                 separator(QLatin1Char('+'))},
                false);
}

namespace {

// True when every line break of the text is CR LF: the text with a CR LF after it is then its own line
// list joined.
bool breaksAreCrLf(QStringView text)
{
    const qsizetype n = text.size();
    const QChar* s = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == QLatin1Char('\r')) {
            if (i + 1 >= n || s[i + 1] != QLatin1Char('\n'))
                return false;
            ++i;
        } else if (s[i] == QLatin1Char('\n')) {
            return false;
        }
    }
    return true;
}

} // namespace

void Journal::ediSnapshot(const QString& logPath, const QString& ediText)
{
    ediSnapshots(logPath, ediText, 1);
}

void Journal::ediSnapshots(const QString& logPath, const QString& ediText, int count)
{
    QStringList one{QString(), separator(QLatin1Char('-')), QString(),
                    QStringLiteral("Backup creat ") + logPath + when()};
    // The text goes in as one item, so its own final CR LF leaves one empty line behind it.
    if (breaksAreCrLf(ediText)) {
        // Already in its line form: appended as it is, without splitting and joining thousands of lines.
        try {
            FindBackup();
        } catch (const OperationError&) {
            return;
        }
        if (!QFileInfo::exists(path()))
            return;
        const QString head = TextFile::joinLines(one);
        const QString tail = QStringLiteral("\r\n") + separator(QLatin1Char('-')) + QLatin1String("\r\n");
        QList<QStringView> parts;
        for (int i = 0; i < count; ++i)
            parts << head << ediText << tail;
        TextFile::appendText(path(), parts, m_faults);
        return;
    }
    one += TextFile::splitLines(ediText + QLatin1String("\r\n"));
    one.append(separator(QLatin1Char('-')));
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines += one;
    appendLines(lines, true);
}

qint64 Journal::mark() const
{
    const QFileInfo fi(path());
    return fi.exists() ? fi.size() : -1;
}

void Journal::rollBack(qint64 mark)
{
    TextFile::truncate(path(), mark, m_faults);
}
