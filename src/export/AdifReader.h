#pragma once

#include <QHash>
#include <QString>
#include <QVector>

struct IncomingContact;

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
// Reads and decodes the file (UTF-8 or Windows-1250) and parses it.
QVector<AdifRecord> ReadAdifFile(const QString& path);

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
