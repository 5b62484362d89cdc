#include "session/ContestSession.h"

#include "contest/Scoring.h"
#include "session/ContactRoad.h"
#include "storage/ContestSettings.h"
#include "storage/FileWriter.h"
#include "storage/IniStore.h"
#include "storage/LogFileLock.h"
#include "storage/LogPrefetch.h"
#include "storage/OperationError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The program folder as every name in it is made: clean, with one '/' at its end.
QString FolderWithSlash(const QString& folder)
{
    QString path = QDir::cleanPath(folder);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

ContestSession::ContestSession(const QString& programFolder, const Clock& clock, WriteFaults* faults,
                               QObject* parent)
    : QObject(parent),
      m_folder(FolderWithSlash(programFolder)),
      m_faults(faults),
      m_document(faults),
      m_journal(m_folder, clock, faults),
      m_writer(std::make_unique<FileWriter>(std::chrono::milliseconds(0), faults)),
      m_prefetch(std::make_unique<LogPrefetch>(m_folder + QStringLiteral("setup.ini"), m_folder)),
      m_callList(QDir(m_folder).filePath(QStringLiteral("call.txt"))),
      m_qthList(QDir(m_folder).filePath(QStringLiteral("EXCHQTH.txt")), false)
{
    m_callList.setWriter(m_writer.get());
    m_qthList.setWriter(m_writer.get());
    m_callList.setLogStations([this] { return LoggedStations(m_rows, LogRows::ColLocator); });
    m_qthList.setLogStations([this] { return LoggedStations(m_rows, LogRows::ColQth); });
    // The lists follow the log, which holds every station (a start catches them up when they lag): they
    // are written when the operator pauses, and at the latest a minute after a change, not on every
    // contact, whose Enter would otherwise pay for two long files.
    m_writer->setQuietPeriod(kListWritePause, kListWriteLongest);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ContestSession::writeLists);
}

ContestSession::~ContestSession()
{
    writeLists();
}

void ContestSession::writeLists()
{
    m_callList.keepOutsideChanges();
    m_qthList.keepOutsideChanges();
    m_writer->waitForIdle();
}

ContestSetup ContestSession::setup() const
{
    return ContestSetup::read(*m_settings);
}

void ContestSession::openSettings()
{
    m_settings = std::make_unique<IniStore>(m_folder + QStringLiteral("setup.ini"));
    m_settings->setWriteFaults(m_faults);
    m_logger = std::make_unique<ContactLogger>(m_rows, *m_settings, m_journal, m_callList, m_qthList, m_document);
    m_logger->setLogPath(m_logPath);
    m_logger->setSavedHook([this] { emit logSaved(); });
}

void ContestSession::catchUpLists()
{
    const int added = m_callList.catchUp() + m_qthList.catchUp();
    if (added > 0)
        m_writer->startQueued();
}

void ContestSession::setLogPath(const QString& path)
{
    if (!m_logPath.isEmpty() && path != m_logPath)
        writeLists(); // the lists lag no log but the open one, which the next start catches them up from
    m_logPath = path;
    if (m_logger)
        m_logger->setLogPath(path); // another log: its listeners hear of it as of a save
}

void ContestSession::holdLogLock(std::unique_ptr<LogFileLock> lock)
{
    m_logLock = std::move(lock);
}

void ContestSession::releaseLogLock()
{
    m_logLock.reset();
}

void ContestSession::claimNewLog(const QString& path, const QString& name, Language language)
{
    holdLogLock(LockLogForOpening(path, nullptr, language, m_document));
    setLogPath(path);
    writeSetting(*m_settings, Setting::LogName, path);
    m_journal.FindBackup();
    m_journal.logCreated(name);
}

void ContestSession::writeNewLog()
{
    clearRows();
    RecomputeClaimedTotals(m_rows, *m_settings);
    m_document.create(m_logPath, m_settings->lines());
    emit nextSerialChanged(QStringLiteral("001"));
}

void ContestSession::adoptLog(const QString& path, const LogFileContent& content, std::unique_ptr<LogFileLock> lock)
{
    // setup.ini first: if that fails, the open log and its rows stay, and the next contact cannot be
    // written over the chosen file with the old contest's rows.
    m_settings->replaceLines(content.header, content.encoding);
    setLogPath(path);
    if (lock)
        holdLogLock(std::move(lock));
    clearRows();
    emit nextSerialChanged(QStringLiteral("001"));
}

void ContestSession::takeLogContent(LogFileContent& content)
{
    m_logEncoding = content.encoding;
    // The log in use stays the one opened: a copied or linked log's settings copy names another path, which
    // the next start would otherwise open (and log into).
    QStringList header = content.header;
    if (hasLog()) {
        IniStore named = m_settings->detachedCopy();
        named.replaceLines(header);
        const QString recorded = readSetting(named, Setting::LogName);
        if (QFileInfo(recorded).absoluteFilePath() != QFileInfo(m_logPath).absoluteFilePath()) {
            writeSetting(named, Setting::LogName, m_logPath);
            header = named.lines();
        }
    }
    // The settings take the log's encoding: a header outside the code page must survive the round trip.
    m_settings->replaceLines(header, content.encoding);
    FillGridFromLog(m_rows, content);
    // The rows are then the store's own: the points below are written into them, not into copies.
    content.rows.clear();
    content.rowLines.clear();
    RecomputePoints(m_rows, setup());
    m_spotAlreadySent = true;
    emit rowsChanged();
}

QStringList ContestSession::holdContestBands(Language language)
{
    QStringList problems;
    m_bands.reset(bandLabel(*m_settings), m_logPath, setup(), m_logEncoding);
    if (hasLog())
        m_bands.gatherFromFolder(language, m_document, problems);
    emit bandsChanged();
    return problems;
}

void ContestSession::switchToBand(int i)
{
    if (i < 0 || i >= m_bands.count() || i == m_bands.shown())
        return;
    writeLists(); // with the rows of the band they were recorded from
    BandLogs::Band& from = m_bands.at(m_bands.shown());
    BandLogs::Band& to = m_bands.at(i);
    // setup.ini first, as an opening does: when it is refused the shown band stays whole.
    const QStringList fromLines = m_settings->lines();
    const ContestSetup fromSetup = setup();
    // One write of setup.ini, naming the band's log: a crash at any moment leaves either band whole.
    IniStore shown = m_settings->detachedCopy();
    shown.replaceLines(to.settingsLines);
    writeSetting(shown, Setting::LogName, to.path);
    m_settings->replaceLines(shown.lines(), to.encoding);
    from.settingsLines = fromLines;
    from.encoding = m_logEncoding;
    from.setup = fromSetup;
    from.rows = std::make_unique<LogRows>();
    from.rows->giveRows(m_rows.takeRows());
    m_rows.giveRows(to.rows->takeRows());
    to.rows.reset();
    from.forgetCallIndex();
    to.forgetCallIndex();
    from.lock = std::move(m_logLock);
    m_logLock = std::move(to.lock);
    m_logEncoding = to.encoding;
    m_editRow = 0;
    m_bands.setShown(i);
    setLogPath(to.path);
    try {
        m_journal.FindBackup();
        m_journal.logOpened(to.path);
    } catch (const OperationError&) {
        // the band is shown; a journal or name that could not be written is told by its next write
    }
    emit rowsChanged();
    emit bandsChanged();
    try {
        emit nextSerialChanged(nextSerial());
    } catch (const OperationError&) {
    }
}

void ContestSession::releaseOtherBands()
{
    if (m_bands.count() <= 1)
        return;
    const BandLogs::Band& shown = m_bands.at(m_bands.shown());
    m_bands.reset(shown.band, shown.path, setup(), m_logEncoding);
    emit bandsChanged();
}

void ContestSession::addBand(const QString& band, const QString& path, Language language)
{
    IniStore staged = m_settings->detachedCopy();
    writeSetting(staged, Setting::Band, band);
    writeSetting(staged, Setting::LogName, path);
    LogRows none;
    RecomputeClaimedTotals(none, staged);
    BandLogs::Band made;
    made.lock = LockLogForOpening(path, nullptr, language, m_document); // before its first byte
    m_document.create(path, staged.lines());
    made.band = band;
    made.path = path;
    made.settingsLines = staged.lines();
    made.setup = ContestSetup::read(staged);
    made.rows = std::make_unique<LogRows>();
    m_journal.FindBackup();
    m_journal.logCreated(QFileInfo(path).completeBaseName());
    switchToBand(m_bands.add(std::move(made)));
}

const LogRows& ContestSession::bandRows(int i) const
{
    return i == m_bands.shown() ? m_rows : *m_bands.at(i).rows;
}

IniStore ContestSession::bandSettings(int i) const
{
    IniStore copy = m_settings->detachedCopy();
    if (i != m_bands.shown())
        copy.replaceLines(m_bands.at(i).settingsLines);
    return copy;
}

QVector<QPair<QString, QString>> ContestSession::workedOnOtherBands(const QString& call, const QDateTime& utcNow) const
{
    QVector<QPair<QString, QString>> out;
    for (int i = 0; i < m_bands.count(); ++i) {
        if (i == m_bands.shown())
            continue;
        const BandLogs::Band& band = m_bands.at(i);
        DupeQuery query;
        query.call = call;
        query.online = true;
        StageWindow window = ContestClockTick(utcNow, band.setup.stages, QString()).window;
        const int row = FindDupeRowAmong(*band.rows, band.rowsOf(call), query, band.setup.stages, window);
        const QString time = row > 0 ? band.rows->cell(row, LogRows::ColTime) : QString();
        out.append({band.band, time.size() == 4 ? time.left(2) + u':' + time.right(2) : time});
    }
    return out;
}

void ContestSession::clearRows()
{
    ClearLogRows(m_rows);
    emit rowsChanged();
}

QString ContestSession::nextSerial() const
{
    QString next = NextSerialOfLog(m_rows);
    if (!m_oneSerial)
        return next;
    for (int i = 0; i < m_bands.count(); ++i) {
        if (i == m_bands.shown())
            continue;
        const QString band = NextSerialOfLog(*m_bands.at(i).rows);
        if (band.size() > next.size() || (band.size() == next.size() && band > next))
            next = band;
    }
    return next;
}

void ContestSession::setOneSerialAcrossBands(bool one)
{
    if (one == m_oneSerial)
        return;
    m_oneSerial = one;
    if (!isEditing())
        emit nextSerialChanged(nextSerial());
}

void ContestSession::lockBeforeWriting()
{
    if (hasLog() && !m_logLock)
        m_logLock = LockLogForOpening(m_logPath, nullptr, m_language, m_document);
}

LoggedContact ContestSession::logEntry(const ContactEntry& entry, bool dupe)
{
    const bool editing = isEditing();
    try {
        lockBeforeWriting();
    } catch (const OperationError& e) {
        LoggedContact refused;
        refused.error = e.message();
        return refused;
    }
    LoggedContact logged = m_logger->logContact(entry, dupe, m_editRow);
    if (!logged.saved)
        return logged;
    m_editRow = 0;
    m_spotAlreadySent = editing; // an edited contact is not announced again
    tellSaved(editing ? Road::Edited : Road::Typed, {logged.row}, logged.nextSerial);
    return logged;
}

MergeResult ContestSession::takeIncoming(const QVector<IncomingContact>& contacts, const MergeOptions& options)
{
    lockBeforeWriting();
    MergeResult result = m_logger->takeContacts(contacts, options);
    if (result.added == 0)
        return result;
    QVector<int> added = result.addedRows;
    std::sort(added.begin(), added.end());
    // The row under edit keeps its contact: it moves down past the rows put before it.
    for (int row : added)
        if (m_editRow > 0 && row <= m_editRow)
            ++m_editRow;
    tellSaved(Road::Incoming, added);
    return result;
}

void ContestSession::deleteContact(int row)
{
    ContactLogger::DeleteSteps steps;
    steps.serialKnown = [this](const QString& serial) {
        if (!isEditing())
            emit nextSerialChanged(m_oneSerial ? nextSerial() : serial);
    };
    steps.rescored = [this] {
        m_spotAlreadySent = true;
        emit rowsChanged();
    };
    m_logger->deleteContact(row, steps);
    emit contactsSaved(Road::Deleted, {});
}

void ContestSession::storeSetting(const QString& section, const QString& key, const QString& value)
{
    m_logger->storeSetting(section, key, value);
}

void ContestSession::saveSettingsCopy()
{
    m_logger->saveSettingsCopy();
}

void ContestSession::tellSaved(Road road, const QVector<int>& rows, QString serial)
{
    emit rowsChanged();
    emit contactsSaved(road, rows);
    if (isEditing())
        return;
    try {
        if (serial.isEmpty() || m_oneSerial)
            serial = nextSerial();
        emit nextSerialChanged(serial);
    } catch (const OperationError&) {
        // a hand-edited serial: the entry keeps what it shows, as after a load
    }
}
