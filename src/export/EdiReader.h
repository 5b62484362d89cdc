#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// One QSO record of an EDI file, its 15 fields as written (the locator in upper case, a "d" dupe mark as "D").
struct EdiRecord
{
    int line = 0; // in the file, from 1
    QString date, time, call, modeCode, rstSent, nrSent, rstRcvd, nrRcvd, exchange, locator, points, dupe;
};

// What an EDI (REG1TEST) file holds: its header values under the format's key names (whatever case the
// file used) and its QSO records.
struct EdiContent
{
    QVector<QPair<QString, QString>> header; // canonical key ("PCall") and value, in file order
    QVector<EdiRecord> records;
    bool recordCountGiven = false;           // "[QSORecords;N]" rather than "[QSORecords]"
    QHash<QString, int> keyLines;            // the line of each header key
    int recordsLine = 0;                     // the line of "[QSORecords…]"
    QStringList remarks;                     // the lines of "[Remarks]", trimmed, blank lines left out
    QStringList notes;                       // "line <n>: <what>" of what was taken with a remark or skipped
    int skippedRecords = 0;                  // void records and records with a malformed locator

    // The value of a header key; `fallback` when the file has no such line.
    QString value(const QString& key, const QString& fallback = QString()) const;
    bool has(const QString& key) const;
};

// The header keys of the format, in the order of the file this program writes.
const QStringList& EdiHeaderKeys();

// Reads an EDI text as the usual writers make it: keys in any case, optional header lines missing,
// "[QSORecords;N]" or "[QSORecords]", blank lines, CR LF or LF, lines before "[REG1TEST" (a mail header,
// another program's section) left out. Records that stand for no contact (an empty callsign, "ERROR") and
// records with a malformed locator are skipped, counted and named in the notes; when "[END;" closes the
// records, a count that differs from the records found is a note, not a refusal. Throws OperationError
// "<path>, line <n>: <what>" for what cannot be a contest log: no "[REG1TEST" line, a header line without
// "=", no records section, a record with fewer than 15 fields, fewer or more records than announced with
// no "[END;" line after them, an invalid date or time, a date outside the TDate days, an unknown mode code,
// points that are not a number.
EdiContent ParseEdiText(const QString& text, const QString& path);
// The mode cell an imported record keeps: the log's four modes for their codes (1 SSB, 2 CW, 6 FM,
// 7 DIGI), "SSB/CW" (3), "CW/SSB" (4), "AM" (5), "SSTV" (8), "ATV" (9), "OTHER" (0); empty for no code.
QString ModeTextFromEdiCode(const QString& code);
// Reads and decodes the file (UTF-8 or Windows-1250, see ImportText) and parses it.
EdiContent ReadEdiFile(const QString& path);
// The log's mode text of a REG1TEST mode code ("1" SSB, "2" CW, "3" SSB, "4" CW, "6" FM, "7" DIGI); empty
// for the codes the log has no mode for.
QString ModeFromEdiCode(const QString& code);
