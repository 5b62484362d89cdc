#include "session/ContactLogger.h"

#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "export/EdiBuilder.h"
#include "log/LogRows.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"
#include "storage/KnownStations.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"

#include <QDir>
#include <QFileInfo>

const QString kNoLogOpenText = QStringLiteral("No log file is open: create or open a log first (Log menu).");

namespace {

QString padded(const QString& text, int width)
{
    return QString::number(StrToInt(text)).rightJustified(width, QLatin1Char('0'));
}

} // namespace

ContactEntry ContactEntry::fromRow(const QStringList& cells)
{
    ContactEntry entry;
    const QString& date = cells[LogRows::ColDate];
    const QString& time = cells[LogRows::ColTime];
    entry.day = date.right(2);
    entry.month = date.mid(2, 2);
    entry.year = QStringLiteral("20") + date.left(2);
    entry.hour = time.left(2);
    entry.minute = time.right(2);
    entry.mode = cells[LogRows::ColMode];
    entry.call = cells[LogRows::ColCall];
    entry.nrSent = cells[LogRows::ColNrSent];
    entry.nrReceived = cells[LogRows::ColNrRcvd];
    entry.locator = cells[LogRows::ColLocator];
    entry.qth = cells[LogRows::ColQth];
    entry.rstSent = cells[LogRows::ColRstSent];
    entry.rstReceived = cells[LogRows::ColRstRcvd];
    return entry;
}

EntryRefusal CheckEntry(const ContactEntry& entry, const IniStore& settings)
{
    if (entry.call.isEmpty())
        return EntryRefusal::MissingCall;
    if (entry.nrReceived.isEmpty())
        return EntryRefusal::MissingNrReceived;
    if (entry.locator.isEmpty())
        return EntryRefusal::MissingLocator;
    if (entry.nrSent.isEmpty())
        return EntryRefusal::MissingNrSent;
    if (entry.locator.size() < 6)
        return EntryRefusal::ShortLocator;
    if (entry.call.size() < 3)
        return EntryRefusal::ShortCall;
    if (entry.rstReceived.isEmpty())
        return EntryRefusal::MissingRstReceived;
    if (isMoonContest(settings) && entry.qth.isEmpty())
        return EntryRefusal::MissingQth;
    if (ownCall(settings).isEmpty())
        return EntryRefusal::MissingOwnCall;
    return EntryRefusal::None;
}

ContactLogger::ContactLogger(LogRows& rows, IniStore& settings, Journal& journal, KnownStationList& callList,
                             KnownStationList& qthList)
    : m_rows(rows), m_settings(settings), m_journal(journal), m_callList(callList), m_qthList(qthList)
{
}

int ContactLogger::targetRow(int editRow) const
{
    if (editRow > 0)
        return editRow;
    const int count = m_rows.rowCount();
    // A new row at the end, or the one empty row of an empty log.
    return m_rows.cell(count - 1, LogRows::ColNr).isEmpty() ? count - 1 : count;
}

QStringList ContactLogger::rowCells(const ContactEntry& entry, bool dupe, int target, const QStringList& previous) const
{
    const int qrb = ContactQrb(ownLocator(m_settings), entry.locator);
    QStringList cells = previous;
    while (cells.size() < LogRows::ColumnCount)
        cells.append(QString());
    cells[LogRows::ColNr] = QString::number(target);
    cells[LogRows::ColDate] = entry.year.right(2) + entry.month + entry.day;
    cells[LogRows::ColTime] = entry.hour + entry.minute;
    cells[LogRows::ColCall] = entry.call;
    cells[LogRows::ColMode] = entry.mode;
    cells[LogRows::ColRstSent] = entry.rstSent;
    cells[LogRows::ColNrSent] = padded(entry.nrSent, 3);
    cells[LogRows::ColRstRcvd] = entry.rstReceived;
    cells[LogRows::ColNrRcvd] = padded(entry.nrReceived, 3);
    cells[LogRows::ColLocator] = entry.locator;
    cells[LogRows::ColQrb] = QString::number(qrb);
    cells[LogRows::ColPoints] = QString::number(LoggedPoints(qrb, Multiplier(m_settings)));
    cells[LogRows::ColQth] = entry.qth;
    if (dupe) {
        cells[LogRows::ColPoints] = QStringLiteral("0");
        cells[LogRows::ColDupe] = QStringLiteral("D");
    }
    return cells;
}

LoggedContact ContactLogger::logContact(const ContactEntry& entry, bool dupe, int editRow)
{
    LoggedContact result;
    m_callList.load();

    // The target row; the grid as it was is kept, to be put back when the contact cannot be saved.
    const int oldRowCount = m_rows.rowCount();
    // No usable log: none named, or one in a folder that is not there (a start on another computer's
    // settings, then no new log made), where no file can be made.
    const bool noLog = m_logPath.isEmpty() || !QFileInfo(m_logPath).dir().exists();
    const int oldSelected = m_rows.selectedRow();
    const int target = targetRow(editRow);
    const QStringList oldCells = target < oldRowCount ? m_rows.row(target) : QStringList();
    const QStringList cells = rowCells(entry, dupe, target, oldCells);
    if (target == oldRowCount)
        m_rows.setRowCount(oldRowCount + 1);
    m_rows.setRow(target, cells);

    // One step: the totals go into a copy of the settings, then the journal's two EDI snapshots and the log
    // file (which carries the new settings) are written. Only when both are on disk does the contact count
    // as logged; otherwise the rows are put back.
    IniStore staged = m_settings.detachedCopy();
    try {
        RecomputeClaimedTotals(m_rows, staged);
    } catch (const OperationError& e) {
        result.problems.append(e.messageWithCause()); // a hand-edited cell; the contact is still saved
    }
    try {
        if (noLog)
            throw OperationError(kNoLogOpenText);
        result.ediText = BuildEdiText(m_rows, staged);
        SaveLogStep(m_logPath, staged.lines(), m_rows, m_journal, result.ediText, EdiTextIsEmptyLog(m_rows) ? 0 : 2);
    } catch (const OperationError& e) {
        if (target == oldRowCount)
            m_rows.setRowCount(oldRowCount);
        else
            m_rows.setRow(target, oldCells);
        m_rows.selectRow(oldSelected);
        result.problems.clear();
        result.error = e.messageWithCause();
        result.noLog = noLog;
        if (const auto* changed = dynamic_cast<const LogChangedError*>(&e))
            result.changedLog = QDir::toNativeSeparators(changed->path());
        return result;
    }
    result.saved = true;
    savedHook();
    result.row = target;
    result.newRow = target == oldRowCount;

    // The contact is saved: the settings, the next serial and the lists follow.
    try {
        if (staged.lines() != m_settings.lines())
            m_settings.replaceLines(staged.lines());
    } catch (const OperationError& e) {
        result.problems.append(e.messageWithCause());
    }
    result.ediTextCurrent = staged.lines() == m_settings.lines();
    try {
        result.nextSerial = NextSerialToSend(m_rows);
    } catch (const OperationError& e) {
        result.problems.append(e.messageWithCause());
    }
    recordStation(entry, result);
    return result;
}

void ContactLogger::recordStation(const ContactEntry& entry, LoggedContact& result)
{
    try {
        m_callList.recordStation(entry.call, entry.locator);
    } catch (const OperationError& e) {
        result.problems.append(e.messageWithCause());
    }
    try {
        m_qthList.load();
        m_qthList.recordStation(entry.call, entry.qth);
    } catch (const OperationError& e) {
        result.problems.append(e.messageWithCause());
    }
}

void ContactLogger::deleteContact(int row, const DeleteSteps& steps)
{
    const QString station = m_rows.cell(row, LogRows::ColCall);
    DeleteGridRow(row, m_rows);
    if (!m_rows.isEmptyLog(LogRows::ColDate)) {
        for (int r = 1; r < m_rows.rowCount(); ++r)
            m_rows.setCell(r, LogRows::ColNr, QString::number(r));
        // The station's next contact is no longer a dupe of the deleted one.
        for (int r = 1; r < m_rows.rowCount(); ++r) {
            if (m_rows.cell(r, LogRows::ColCall) == station) {
                m_rows.setCell(r, LogRows::ColDupe, QString());
                m_rows.setCell(r, LogRows::ColPoints, m_rows.cell(r, LogRows::ColQrb));
                break;
            }
        }
        steps.serialKnown(NextSerialToSend(m_rows));
    } else {
        steps.serialKnown(QStringLiteral("001"));
    }
    RecomputePoints(m_rows, m_settings);
    steps.rescored();
    RecomputeClaimedTotals(m_rows, m_settings);
    writeLogFile();
}

void ContactLogger::storeSetting(const QString& section, const QString& key, const QString& value)
{
    // Both files or neither: a setting the log's copy did not take is put back in the settings too.
    const QStringList before = m_settings.lines();
    m_settings.writeString(section, key, value);
    try {
        saveSettingsCopy();
    } catch (const OperationError&) {
        if (m_settings.lines() != before) {
            try {
                m_settings.replaceLines(before);
            } catch (const OperationError&) {
                // the first failure is the one to tell
            }
        }
        throw;
    }
}

void ContactLogger::saveSettingsCopy()
{
    if (m_logPath.isEmpty())
        return;
    SaveChanges(m_logPath, m_settings.lines());
    savedHook();
}

void ContactLogger::writeLogFile()
{
    if (m_logPath.isEmpty())
        throw OperationError(kNoLogOpenText);
    WriteLogFile(m_logPath, m_settings.lines(), m_rows);
    savedHook();
}
