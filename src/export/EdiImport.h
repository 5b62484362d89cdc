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
};

// The log an EDI text becomes, on top of `baseSettingsLines` (the settings in force; empty for none):
// the header values go to the EDI keys (TDate to TDateStart/TDateStop, SAntH to SAntH1/SAntH2, PExch to
// Setari/Locator, the multiplier after ";" in CQSOs to Statistica/Multiplicator), a missing optional line
// empties its key, the stage keys span the TDate days (one stage), MoonContest is on when a record carries a
// received exchange (its QTH); each record is a row with QRB from the locators and the points and duplicate
// mark of the record; the claimed totals are recomputed from the rows. Setari/Nume Log names `logPath`.
// Throws OperationError "<ediPath>, line <n>: …" when PCall, PWWLo or PBand is missing or PWWLo is no locator.
ImportedLog LogFromEdi(const EdiContent& edi, const QStringList& baseSettingsLines, const QString& logPath,
                       const QString& ediPath);

// Reads the EDI file and writes the new log file `logPath` (which must not exist). Nothing is written when
// the file cannot be read or holds something that cannot be a contest log: OperationError naming the file
// and the line. The log is Windows-1250 like every new file, UTF-8 with a mark when a text needs it.
EdiImportResult ImportEdiFile(const QString& ediPath, const QString& logPath,
                              const QStringList& baseSettingsLines = QStringList());
