#pragma once

#include "contest/ContestSetup.h"
#include "contest/StageClock.h"
#include "i18n/Languages.h"
#include "log/CallRowIndex.h"
#include "log/LogRows.h"
#include "session/BandLogs.h"
#include "session/ContactLogger.h"
#include "session/ContactMerge.h"
#include "storage/KnownStations.h"
#include "storage/LogDocument.h"
#include "storage/LogFile.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <chrono>
#include <memory>

class Clock;
class FileWriter;
class IniStore;
class LogFileLock;
class LogPrefetch;
class WriteFaults;

// The open contest (serves TForm1 and everything that listens to it): the rows, the settings, the journal,
// both known-station lists with their writer, the log's path and lock, and the edit state. Every contact,
// typed, edited, from WSJT-X or from a file, is saved by its verbs through one road, and every listener
// (the window, the tabs, the station network) hears of it through its signals whatever the road.
class ContestSession : public QObject
{
    Q_OBJECT
public:
    // Where a contact came from, for the listeners that tell it apart.
    enum class Road { Typed, Edited, Incoming, Deleted };
    Q_ENUM(Road)

    // programFolder ends with '/'; the lists live there and are written by a writer thread of the session.
    // faults: a test's stand-in for the disk (null: the real disk).
    ContestSession(const QString& programFolder, const Clock& clock, WriteFaults* faults = nullptr,
                   QObject* parent = nullptr);
    ~ContestSession() override;

    const QString& programFolder() const { return m_folder; }
    LogRows& rows() { return m_rows; }
    const LogRows& rows() const { return m_rows; }
    // The rows by callsign, for the dupe check of every key.
    const CallRowIndex& callRows() const { return m_callRows; }
    // The settings store: null until openSettings().
    IniStore* settings() { return m_settings.get(); }
    const IniStore* settings() const { return m_settings.get(); }
    Journal& journal() { return m_journal; }
    // The open log as this program holds it on disk (what it last read or wrote, the logs it guards).
    LogDocument& document() { return m_document; }
    WriteFaults* writeFaults() const { return m_faults; }
    KnownStationList& callList() { return m_callList; }
    KnownStationList& qthList() { return m_qthList; }
    FileWriter& fileWriter() { return *m_writer; }
    // How long the known-station lists wait after a change before they are written: a pause of the
    // operator (no contact for that long), and at the latest (see FileWriter::setQuietPeriod).
    static constexpr std::chrono::seconds kListWritePause{30};
    static constexpr std::chrono::seconds kListWriteLongest{60};
    // Both lists on disk as they are in memory, now: when the program ends, before another log or band is
    // opened, before another part of the program writes them. A change another program made to a list
    // file meanwhile is kept, the log's stations added to it.
    void writeLists();
    // Both lists given the stations of the open log they lack (after a crash cut their write off), and
    // written at once when they gained any, without waiting for a pause.
    void catchUpLists();
    ContactLogger& logger() { return *m_logger; }
    // The log the settings name, read while the window is built (see LogPrefetch).
    LogPrefetch& logPrefetch() { return *m_prefetch; }

    // The contest as the settings configure it now (read through the table of keys).
    ContestSetup setup() const;
    // setup.ini of the program folder opened (the start, once).
    void openSettings();

    // --- the open log ---------------------------------------------------------------------------------
    const QString& logPath() const { return m_logPath; }
    void setLogPath(const QString& path);
    bool hasLog() const { return !m_logPath.isEmpty(); }
    // The lock of the open log (null when none is held); taking another lets the old one go.
    void holdLogLock(std::unique_ptr<LogFileLock> lock);
    const LogFileLock* logLock() const { return m_logLock.get(); }
    void releaseLogLock();
    // The language of the boxes the session's refusals fill (a log another program holds).
    void setLanguage(Language language) { m_language = language; }
    // A new log at `path` (called `name` in the journal) becomes the log in use: locked before its first
    // byte, named in the settings, its creation in the journal. writeNewLog() then empties the rows and
    // writes it. Throws OperationError (the lock refused: nothing changed).
    void claimNewLog(const QString& path, const QString& name, Language language);
    void writeNewLog();
    // Another log, read and checked, becomes the log in use: the settings take its header first (when that
    // fails the open log stays), then its path and lock; the rows are emptied for its contacts.
    void adoptLog(const QString& path, const LogFileContent& content, std::unique_ptr<LogFileLock> lock);
    // A log's content becomes the open contest: the settings take its header (and encoding), the rows its
    // contacts, the points are worked out again. The totals and the serial are left to the caller, which
    // tells a number it cannot read with its place in the file.
    void takeLogContent(LogFileContent& content);
    // An empty log: one empty row, the claimed totals of no contact.
    void clearRows();

    // --- the contest's band logs -------------------------------------------------------------------------
    const BandLogs& bands() const { return m_bands; }
    // The open log and the other band logs of its contest in its folder held open beside it (after a log is
    // loaded, opened or made). Logs that cannot be held are told in the result.
    QStringList holdContestBands(Language language);
    // Band `i` shown: its rows and settings become the session's (setup.ini and the journal follow as an
    // opening would), the shown one waits whole. An edit ends. Throws OperationError (setup.ini refused:
    // nothing changed).
    void switchToBand(int i);
    // The other band logs let go (their locks released), the shown one kept: before the log of one of them is
    // opened as a log of its own.
    void releaseOtherBands();
    // The contest's log for another band made from the shown one (station, contest, stages and section
    // copied, the band set, no rows) at `path`, locked before its first byte, then shown. Throws.
    void addBand(const QString& band, const QString& path, Language language);
    // Band `i`'s rows and a copy of its settings (the shown band's are the session's own).
    const LogRows& bandRows(int i) const;
    IniStore bandSettings(int i) const;
    // On which other bands of the contest `call` was worked in that band's stage running at `utcNow`, and
    // when ("hh:mm"; empty when not yet), in the bands' order.
    QVector<QPair<QString, QString>> workedOnOtherBands(const QString& call, const QDateTime& utcNow) const;

    // --- the edit state -------------------------------------------------------------------------------
    bool isEditing() const { return m_editRow > 0; }
    int editRow() const { return m_editRow; }
    void beginEdit(int row) { m_editRow = row; }
    void endEdit() { m_editRow = 0; }
    // The stage window in force (0 and 0 when none), set by the contest clock.
    StageWindow& stage() { return m_stage; }
    // Whether the last contact may not (any longer) be announced to the cluster.
    bool spotAlreadySent() const { return m_spotAlreadySent; }
    void setSpotAlreadySent(bool sent) { m_spotAlreadySent = sent; }
    // The new-log flow runs the configuration dialog: contacts from elsewhere wait.
    bool newLogInProgress() const { return m_newLogInProgress; }
    void setNewLogInProgress(bool running) { m_newLogInProgress = running; }

    // --- contacts: the one road -------------------------------------------------------------------------
    // The serial to send next: after the last row, and past every serial sent so far (a contact from
    // elsewhere may sit before the last row with a higher one). "001" for an empty log.
    QString nextSerial() const;
    // The serial counts on over every band of the contest instead of band by band.
    void setOneSerialAcrossBands(bool one);
    // The entry logged as a new row, or over the row under edit (which then ends). Nothing is changed
    // when the save is refused (`error` says why).
    LoggedContact logEntry(const ContactEntry& entry, bool dupe);
    // Contacts made elsewhere (WSJT-X, an ADIF file) merged in time order and saved in one step, as typed
    // ones are; a row under edit keeps its contact (its number moves). Throws OperationError (bad input or
    // a refused write): nothing changed then.
    MergeResult takeIncoming(const QVector<IncomingContact>& contacts, const MergeOptions& options);
    // Data row `row` deleted (the rows renumbered, the next contact of the station no longer a dupe, the
    // points and totals worked out again, the log written). Throws OperationError.
    void deleteContact(int row);
    // One setting in the settings and the log's copy, or in neither (throws OperationError).
    void storeSetting(const QString& section, const QString& key, const QString& value);
    // The log's settings copy written from the settings (nothing when no log is open).
    void saveSettingsCopy();

signals:
    // The rows changed (a contact logged, edited, taken, deleted, or the log replaced).
    void rowsChanged();
    // Contacts of a road are in the log file; rows: the rows they are in now (none for a deletion).
    void contactsSaved(ContestSession::Road road, const QVector<int>& rows);
    // The log file was written (contacts or its settings copy), or another log was opened.
    void logSaved();
    // The serial to send next changed (not told while a row is under edit: the entry shows the row's).
    void nextSerialChanged(const QString& serial);
    // The contest's bands changed (held, added) or another one is shown.
    void bandsChanged();

private:
    void recordStations(const QVector<QStringList>& stations, QStringList& problems);
    // The log in use is locked before this program writes it (the first byte of a log being made too);
    // throws LogInUseError when another program holds it.
    void lockBeforeWriting();
    // serial: the next one when already worked out.
    void tellSaved(Road road, const QVector<int>& rows, QString serial = QString());

    QString m_folder;
    WriteFaults* m_faults = nullptr;
    LogDocument m_document;
    LogRows m_rows;
    CallRowIndex m_callRows{m_rows};
    std::unique_ptr<IniStore> m_settings;
    Journal m_journal;
    std::unique_ptr<FileWriter> m_writer;
    std::unique_ptr<LogPrefetch> m_prefetch;
    KnownStationList m_callList;
    KnownStationList m_qthList;
    std::unique_ptr<ContactLogger> m_logger;
    std::unique_ptr<LogFileLock> m_logLock;
    BandLogs m_bands;
    TextEncoding m_logEncoding = TextEncoding::Ansi; // the shown log's, for its settings copy when it waits
    QString m_logPath;
    int m_editRow = 0;
    StageWindow m_stage;
    bool m_spotAlreadySent = true;
    bool m_newLogInProgress = false;
    bool m_oneSerial = false;
    Language m_language = Language::English;
};
