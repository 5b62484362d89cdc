#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

#include "log/IncomingContact.h"

// One ADIF record: its fields by upper-case name, and the line its first field starts on.
struct AdifRecord
{
    int line = 0;
    QHash<QString, QString> fields;
    QString value(const char* name) const { return fields.value(QLatin1String(name)); }
};

// Reads the ADI form of ADIF: an optional header up to <EOH>, then fields <NAME:LENGTH[:TYPE]>VALUE, each
// record ended by <EOR>; names in any case, text between fields ignored. Throws OperationError
// "<path>, line <n>: …" for a malformed tag, a value that runs past the end, or a last record without <EOR>
// that is no whole contact (a truncated file). A tag without a length ("<APP_LoTW_EOF>") is skipped.
QVector<AdifRecord> ParseAdifText(const QString& text, const QString& path);
// Reads the file a piece at a time (decoded as ImportText reads it: UTF-8 or Windows-1250) and hands each
// record to `take` as it is read, so that no more than one record is held. `progress`, when given, hears the
// bytes read so far and the file's size before each piece and at the end; false from it stops the reading
// (false is then returned). Throws OperationError as ParseAdifText and ImportText::readFile do.
bool ReadAdifFileRecords(const QString& path, const std::function<void(const AdifRecord&)>& take,
                         const std::function<bool(qint64 done, qint64 total)>& progress = {});

// The log's mode of an ADIF MODE (and SUBMODE): SSB (USB, LSB), CW, FM, or DIGI for the data modes
// (FT8, FT4, MSK144, JT65, Q65, FSK441, RTTY, PSK, …); empty for a mode the log has none for (AM, SSTV, ATV).
QString ModeFromAdif(const QString& mode, const QString& submode = QString());

// The records as contacts of the log: QSO_DATE and TIME_ON, CALL, BAND (or FREQ, "." or "," before the
// decimals), GRIDSQUARE, MODE, RST_SENT and RST_RCVD (59 or 599 by mode when missing), STX and SRX (or their
// _STRING forms), QTH. Throws OperationError "<path>, line <n>: …" for a record without a call, a date or
// time that is none, a mode the log has none for, a record with neither BAND nor FREQ. A record on a band
// outside the table, or on another band than `logBand` when that is given, holds only its line, call and
// band: the merge skips it, and nothing else of it is judged. Band and grid are checked by the merge.
QVector<IncomingContact> ContactsFromAdif(const QVector<AdifRecord>& records, const QString& path,
                                          const QString& logBand = QString());
// One record as ContactsFromAdif makes it.
IncomingContact ContactFromAdif(const AdifRecord& record, const QString& path, const QString& logBand = QString());
// The contacts of an ADIF file as ContactsFromAdif makes them, read record by record: memory grows with the
// contacts, not with the file (a record the band rule skips keeps its line, call and band only). Nothing when
// `progress` stopped it.
std::optional<QVector<IncomingContact>>
ReadAdifContacts(const QString& path, const QString& logBand = QString(),
                 const std::function<bool(qint64 done, qint64 total)>& progress = {});
