#pragma once

#include "session/ContactEntry.h"
#include "session/ContactMerge.h"
#include "session/ContactRoad.h"
#include "session/ContactSaveCaches.h"

#include <QString>
#include <QStringList>

#include <functional>

class IniStore;
class Journal;
class LogDocument;
class KnownStationList;
class LogRows;

// What a logged contact leaves for the window to show.
struct LoggedContact
{
    bool saved = false;
    int row = 0;              // the row written (the new row, or the edited one)
    bool newRow = false;
    QString nextSerial;       // the serial to send next (empty when it could not be worked out)
    QString ediText;          // the EDI text of the saved log
    bool ediTextCurrent = false; // ediText was built from the contacts and settings as they now stand
    QString error;            // why nothing was saved (saved == false)
    bool noLog = false;       // nothing was saved because no usable log is open
    QString changedLog;       // the log another program changed, when that is why (shown as the system shows it)
    QStringList problems;     // failures after the save that did not cost the contact
};

// The logging of contacts into the open log (logqsoClick, DeleterowALTDEL1Click): the rows, the settings
// with their claimed totals, the journal and the log file as one step, then the known-station lists.
// No widgets: the window hands it the entry and shows what comes back.
class ContactLogger
{
public:
    ContactLogger(LogRows& rows, IniStore& settings, Journal& journal, KnownStationList& callList,
                  KnownStationList& qthList, LogDocument& document);

    void setLogPath(const QString& path)
    {
        m_logPath = path;
        savedHook();
    }
    // Told after the log file was written (a contact logged, edited or deleted, the settings copy saved) and
    // when another log is opened; never told of a save that failed. The hook must not throw.
    void setSavedHook(std::function<void()> hook) { m_savedHook = std::move(hook); }
    const QString& logPath() const { return m_logPath; }

    // Logs the entry as a new row (editRow 0) or over row editRow. dupe: the entry is a dupe, logged with no
    // points. The journal's snapshots and the log file are written together; when either is refused the rows
    // and files are as before and `error` says why. After the save the settings take the new totals, the
    // next serial is worked out and both lists record the station; a failure there lands in `problems`.
    LoggedContact logContact(const ContactEntry& entry, bool dupe, int editRow);

    // Contacts made elsewhere merged into the rows in time order and saved in one step with the journal's
    // snapshots, as a typed contact is (see MergeAndSaveContacts); the stations then go into both lists.
    // Throws OperationError (bad input, a refused write, no log open with something to add).
    MergeResult takeContacts(const QVector<IncomingContact>& contacts, const MergeOptions& options);

    // What the window shows while a deletion goes on, so that a step that throws leaves it as far as it got.
    struct DeleteSteps
    {
        std::function<void(const QString&)> serialKnown; // the serial to send next
        std::function<void()> rescored;                  // the points worked out again
    };
    // Deletes data row `row`: the rows renumbered, the first other row of the same station no longer a dupe,
    // the points and totals worked out again and the log file written. Throws OperationError.
    void deleteContact(int row, const DeleteSteps& steps);

    // Stores one setting in the settings and the log's copy, or in neither (then throws OperationError
    // with the cause of the first failure).
    void storeSetting(const QString& section, const QString& key, const QString& value);

    // The log file's header rewritten from the settings (nothing when no log is open).
    void saveSettingsCopy();
    // The whole log file written from the rows and settings. Throws OperationError (also when no log is open).
    void writeLogFile();

    // The row LOG QSO writes: the edited row, a new row at the end, or the one empty row of an empty log.
    int targetRow(int editRow) const;
    // The cells of the entry for row `target`, over what the row held (`previous`).
    QStringList rowCells(const ContactEntry& entry, bool dupe, int target, const QStringList& previous) const;

private:
    void recordStation(const QString& call, const QString& locator, const QString& qth, QStringList& problems);
    void savedHook() const
    {
        if (m_savedHook)
            m_savedHook();
    }

    LogRows& m_rows;
    IniStore& m_settings;
    Journal& m_journal;
    KnownStationList& m_callList;
    KnownStationList& m_qthList;
    LogDocument& m_document;
    QString m_logPath;
    std::function<void()> m_savedHook;
    ContactSaveCaches m_saveCaches; // what the last save worked out from the rows, for the next one
};
