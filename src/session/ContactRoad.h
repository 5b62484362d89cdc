#pragma once

#include "session/ContactEntry.h"

#include <QString>
#include <QStringList>

#include <memory>

struct ContactSaveCaches;
class IniStore;
class Journal;
class LogDocument;
class LogRows;
struct IncomingContact;

// The parts every contact's road shares, whatever the contact's source (typed, edited, WSJT-X, a file):
// the row built from it, the one save of the changed rows, the serial sent next.

// A serial as the log stores it: digits at least three wide ("7" gives "007", "0042" "042"); empty stays
// empty (a contact from elsewhere may not have received one); text that is not a number stays as it is,
// made three wide.
QString PaddedSerial(const QString& serial);

// The cells of a contact's row numbered `number`, over what the row held (`previous`, empty for a new row):
// QRB from the own locator, points from the multiplier, and for a dupe no points and the "D" mark (a row
// that was a dupe keeps its mark when edited).
QStringList ContactRowCells(const ContactEntry& entry, bool dupe, int number, const QStringList& previous,
                            const QString& ownLocator, int multiplier);

// A contact from elsewhere in the terms of an entry (its locator as the log stores it, upper case).
ContactEntry EntryFromIncoming(const IncomingContact& contact);

// Why a contact from elsewhere cannot be logged as it is: a value no entry could hold (a callsign of other
// than 3 to 13 letters, digits and "/", a report or serial of other characters or longer than the entry's
// field, a control character anywhere). Empty when it passes as a typed contact would. Its QTH is cleaned
// instead (EntryFromIncoming).
QString IncomingContactProblem(const IncomingContact& contact);
// A value from elsewhere as a message may show it: control characters as "?", at most 20 characters.
QString ShownValue(const QString& value);

// The serial to send after these rows: the last row's plus one, or past the largest sent when a contact
// taken from elsewhere sits before the last row with a higher one; "001" for an empty log. Throws
// OperationError naming the cell that is not a number. kept: what earlier calls read from these rows.
QString NextSerialOfLog(const LogRows& rows, ContactSaveCaches* kept = nullptr);

// One save of changed rows: the claimed totals go into a copy of the settings, then the journal's EDI
// snapshots and the log file (which carries the new settings) are written together. Throws OperationError
// when either is refused (the caller puts its rows back): nothing of the step is on disk then.
struct StagedSave
{
    std::shared_ptr<const IniStore> settings; // the settings with the new totals
    QString ediText;      // the EDI text of the saved log
    QStringList problems; // failures that did not cost the contacts (a hand-edited cell in the totals)
};
// journal: none for the command line, which writes the log file only. document: the log's, which guards it.
// kept: what earlier saves of these rows worked out (none: everything worked out from every row now).
StagedSave SaveChangedRows(const LogRows& rows, const IniStore& settings, const QString& logPath, Journal* journal,
                           LogDocument& document, ContactSaveCaches* kept = nullptr);
// After the save: the settings store takes the new totals; a refusal lands in `problems` (the contacts
// are saved). Returns whether the store now holds what was saved.
bool AdoptSavedSettings(IniStore& settings, const StagedSave& save, QStringList& problems);

// "No log file is open: ..." (every road's error when no log is open).
extern const QString kNoLogOpenText;
