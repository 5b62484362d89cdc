#pragma once

#include "storage/TextFile.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct EdiContent;

// A log made from an EDI file: the settings copy and the rows, as the new log file holds them.
struct ImportedLog
{
    QStringList settingsLines;
    QVector<QStringList> rows;  // 14 cells each, numbered from 1
    TextEncoding encoding = TextEncoding::Ansi;
};

// What an EDI import did, for the summary the operator is shown.
struct EdiImportResult
{
    QString logPath;  // the new log (absolute)
    int contacts = 0; // QSO rows written
    int dupes = 0;    // of which marked "D"
    QString band;     // the log's band label (EDI/PBand)
    int skipped = 0;  // records left out (no contact in them, a malformed locator)
    QStringList notes; // "<ediPath>, line <n>: <what>" of each record skipped and each count that differed
};

// The log an EDI text becomes, on top of `baseSettingsLines` (the settings in force; empty for none):
// the header values go to the EDI keys (TDate to TDateStart/TDateStop, SAntH to SAntH1/SAntH2, PExch to
// Setari/Locator, the multiplier after ";" in CQSOs to Statistica/Multiplicator), a missing optional line
// empties its key, the stage keys span the TDate days (one stage), MoonContest is on when a record carries a
// received exchange (its QTH); each record is a row with QRB from the locators, its duplicate mark, and points
// scored by this program's rule (another logger's points would not agree with the log check); the claimed
// totals are recomputed from the rows. The "[Remarks]" lines other than this program's banner are kept.
// Setari/Nume Log names `logPath`.
// Throws OperationError "<ediPath>, line <n>: …" when PCall, PWWLo or PBand is missing or PWWLo is no locator.
ImportedLog LogFromEdi(const EdiContent& edi, const QStringList& baseSettingsLines, const QString& logPath,
                       const QString& ediPath);

// The notes of an import for the operator's summary: empty when there are none, else a blank line and the
// notes one a line (the first 20, then how many more).
QString EdiImportNotesText(const EdiImportResult& result);

// Reads the EDI file and writes the new log file `logPath` (which must not exist). Nothing is written when
// the file cannot be read or holds something that cannot be a contest log: OperationError naming the file
// and the line. The log is Windows-1250 like every new file, UTF-8 with a mark when a text needs it.
EdiImportResult ImportEdiFile(const QString& ediPath, const QString& logPath,
                              const QStringList& baseSettingsLines = QStringList());
