#include "session/ContactLogger.h"
#include "session/ContactRoad.h"

#include "contest/ContestSetup.h"
#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "export/EdiBuilder.h"
#include "log/LogRows.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"
#include "storage/KnownStations.h"
#include "storage/LogDocument.h"
#include "storage/OperationError.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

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
                             KnownStationList& qthList, LogDocument& document)
    : m_rows(rows), m_settings(settings), m_journal(journal), m_callList(callList), m_qthList(qthList),
      m_document(document)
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
    const ContestSetup setup = ContestSetup::read(m_settings);
    return ContactRowCells(entry, dupe, target, previous, setup.ownLocator, setup.multiplier);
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
    std::optional<StagedSave> save;
    try {
        if (noLog)
            throw OperationError(kNoLogOpenText);
        save.emplace(SaveChangedRows(m_rows, m_settings, m_logPath, &m_journal, m_document, &m_saveCaches));
    } catch (const OperationError& e) {
        if (target == oldRowCount)
            m_rows.setRowCount(oldRowCount);
        else
            m_rows.setRow(target, oldCells);
        m_rows.selectRow(oldSelected);
        result.error = e.messageWithCause();
        result.noLog = noLog;
        if (const auto* changed = dynamic_cast<const LogChangedError*>(&e))
            result.changedLog = QDir::toNativeSeparators(changed->path());
        return result;
    }
    result.saved = true;
    result.problems = save->problems;
    result.ediText = save->ediText;
    savedHook();
    result.row = target;
    result.newRow = target == oldRowCount;

    // The contact is saved: the settings, the next serial and the lists follow.
    result.ediTextCurrent = AdoptSavedSettings(m_settings, *save, result.problems);
    try {
        result.nextSerial = NextSerialOfLog(m_rows, &m_saveCaches);
    } catch (const OperationError& e) {
        result.problems.append(e.messageWithCause());
    }
    recordStation(entry.call, entry.locator, entry.qth, result.problems);
    return result;
}

MergeResult ContactLogger::takeContacts(const QVector<IncomingContact>& contacts, const MergeOptions& options)
{
    m_callList.load();
    MergeResult result = MergeAndSaveContacts(m_rows, m_settings, contacts, options, m_logPath, &m_journal,
                                              &m_document, &m_saveCaches);
    if (result.added == 0)
        return result;
    savedHook();
    // The stations go into the known-station lists as a typed contact's do, each list in one step.
    StationValues locators;
    StationValues qths;
    for (const QStringList& station : result.stations) {
        locators.append({station.value(0), station.value(1)});
        qths.append({station.value(0), station.value(2)});
    }
    try {
        m_callList.recordStations(locators);
    } catch (const OperationError& e) {
        result.problems.append(e.messageWithCause());
    }
    try {
        m_qthList.load();
        m_qthList.recordStations(qths);
    } catch (const OperationError& e) {
        result.problems.append(e.messageWithCause());
    }
    return result;
}

void ContactLogger::recordStation(const QString& call, const QString& locator, const QString& qth,
                                  QStringList& problems)
{
    try {
        m_callList.recordStation(call, locator);
    } catch (const OperationError& e) {
        problems.append(e.messageWithCause());
    }
    try {
        m_qthList.load();
        m_qthList.recordStation(call, qth);
    } catch (const OperationError& e) {
        problems.append(e.messageWithCause());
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
        steps.serialKnown(NextSerialOfLog(m_rows));
    } else {
        steps.serialKnown(QStringLiteral("001"));
    }
    RecomputePoints(m_rows, ContestSetup::read(m_settings));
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
    m_document.saveChanges(m_logPath, m_settings.lines());
    savedHook();
}

void ContactLogger::writeLogFile()
{
    if (m_logPath.isEmpty())
        throw OperationError(kNoLogOpenText);
    m_document.write(m_logPath, m_settings.lines(), m_rows);
    savedHook();
}
