#pragma once

#include "log/IncomingContact.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class IniStore;
class Journal;
class LogDocument;
struct ContactSaveCaches;
class LogRows;


// BadValue: a value no entry could hold (detail names it); OutsideContest: a contact of a file outside the
// contest's stages.
enum class SkipReason { OtherBand, NoGrid, AlreadyInLog, BadValue, OutsideContest };

struct SkippedContact
{
    int line = 0;
    QString call;
    SkipReason reason = SkipReason::OtherBand;
    QString detail; // the band or grid it had
};

// What a merge did: the rows added and the contacts left out, for one summary.
struct MergeResult
{
    int added = 0;
    int dupes = 0;              // added rows marked "D"
    QVector<int> addedRows;     // rows (1-based, after the merge) that are new
    QVector<SkippedContact> skipped;
    int skippedFor(SkipReason reason) const;
    // The stations added (callsign, locator, QTH): the window records them in its known-station lists.
    QVector<QStringList> stations;
    // Failures after the contacts were saved (the settings file not rewritten), told in one box.
    QStringList problems;
};

struct MergeOptions
{
    // A contact outside the log's stage windows belongs to another contest (a WSJT-X log grows over years):
    // it is skipped and counted; a live contact is logged whatever the time, as a typed one is.
    bool refuseOutsideContest = true;
    QString source; // the file name for messages
};

// Merges contacts into the rows as LOG QSO would log them one by one: only the log's band (EDI/PBand),
// a six-character locator, not already in the log (same call, date and time); the dupe rule of the contact's
// own stage; QRB and points as when logged (QRB × multiplier, "0" and "D" for a dupe); the sent serial the
// contact's own or the log's next one, counting on; each row put in time order among the rows (after rows of
// the same minute). Rows are renumbered and the claimed totals recomputed in `settings`.
// With refuseOutsideContest, a contact outside the stages is skipped (OutsideContest, its time as detail).
// Throws OperationError "<source>, line <n>: …" for a malformed locator; the rows and settings may then
// hold part of the merge (work on copies).
MergeResult MergeContacts(LogRows& grid, IniStore& settings, const QVector<IncomingContact>& contacts,
                          const MergeOptions& options);

// The whole step, all or nothing: merges into copies, then saves the log file once with the journal's
// snapshots as a typed contact does (no journal when `journal` is null), and only then gives `grid` and
// `settings` the new rows and totals (a settings file that refuses the totals is told in `problems`, the
// contacts being saved). Nothing is added: nothing is written. On an error (bad input or a
// refused write) `grid`, `settings`, the log file and the journal stay as they were and OperationError is
// thrown. The log is written through `document` (the window's, which guards the open log); without one,
// as from the command line, through a document of its own that holds nothing open. kept: what earlier saves
// of these rows worked out (see SaveChangedRows).
MergeResult MergeAndSaveContacts(LogRows& grid, IniStore& settings, const QVector<IncomingContact>& contacts,
                                 const MergeOptions& options, const QString& logPath, Journal* journal,
                                 LogDocument* document = nullptr, ContactSaveCaches* kept = nullptr);
