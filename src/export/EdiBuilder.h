#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class EdiRecordCache;
class LogRows;
class IniStore;
class Journal;

// The EDI (REG1TEST) text of the log, every line ending with CR LF. Pure: the journal snapshot that goes
// with every build on a non-empty log is the caller's (EdiTextIsEmptyLog tells when there is none).
// records: the record lines kept from the last build of this grid (none: every record formatted now).
QString BuildEdiText(const LogRows& grid, const IniStore& settings, EdiRecordCache* records = nullptr);
// A QSO-record value as written into the record: every ";" becomes ",", so a record always has 15 fields.
QString EdiRecordValue(const QString& value);
// True when the grid counts as empty for the EDI text (one data row whose time cell is empty).
bool EdiTextIsEmptyLog(const LogRows& grid);
// BuildEdiText followed by the journal snapshot of a non-empty log: the build the windows use.
QString BuildEdiTextWithSnapshot(const LogRows& grid, const IniStore& settings, Journal& journal,
                                 const QString& logFilePath);
// The operator's remark lines kept with the log (an imported file's "[Remarks]"), written after the banner.
QStringList EdiRemarks(const IniStore& settings);
// Keeps `remarks` as the log's remark lines, emptying any further ones the settings held before.
void WriteEdiRemarks(IniStore& settings, const QStringList& remarks);
// The claimed total score as the EDI text writes it (CToSc): the one figure every export claims.
QString EdiClaimedScore(const IniStore& settings);
// EDI band code of a band label ("1,3 GHz" -> "1.3"); empty for a label outside the table.
QString EdiBandCode(const QString& bandLabel);
// REG1TEST mode code of a mode text ("SSB" 1, "CW" 2, "FM" 6, "DIGI" 7, and the texts an imported record
// keeps for the other codes: "OTHER" 0, "SSB/CW" 3, "CW/SSB" 4, "AM" 5, "SSTV" 8, "ATV" 9); empty for anything
// else.
QString EdiModeCode(const QString& mode);
// The proposed export file name: PCall (or "Log dd.MM.yyyy" when the key is absent) + "_" + code + ".edi",
// every "/" turned into "-".
QString EdiFileNameProposal(const IniStore& settings, const QDate& today);
