#pragma once

#include "i18n/Languages.h"

#include <QString>
#include <QStringList>

// The kinds of finding of the log check; each has one text per language, with %1, %2... for its values.
enum class LogCheckIssue {
    OwnCallEmpty,
    OwnCallInvalid,         // %1 value
    OwnLocatorEmpty,
    OwnLocatorInvalid,      // %1 value
    BandEmpty,
    BandUnknown,            // %1 value
    ContestNameEmpty,
    SectionEmpty,
    SettingHoldsSemicolon,  // %1 key, %2 value
    OwnQthHoldsSemicolon,   // %1 value
    TotalsNotChecked,       // %1 why
    TotalDiffers,           // %1 key, %2 claimed, %3 the rows'
    TotalDiffersRecomputed, // %1 key, %2 claimed, %3 the rows', %4 once recomputed
    BadDateTime,            // %1 date, %2 time
    OutsideStages,          // %1 instant; then number, start and end of every stage set
    CallInvalid,            // %1 value
    LocatorInvalid,         // %1 value
    CellHoldsSemicolon,     // %1 column number, %2 value
    DupeMarkInvalid,        // %1 mark
    MarkedNotWorked,        // %1 callsign, %2 stage
    DupeNotMarked,          // %1 callsign, %2 stage, %3 first row
    QrbDiffers,             // %1 QRB, %2 distance
    DupePointsNotZero,      // %1 points
    PointsDiffer,           // %1 points, %2 as logged, %3 once recomputed
    SerialNotNumber,        // %1 serial
    SerialRepeats,          // %1 serial, %2 row
    SerialNotFromOne,       // %1 serial
    SerialSkipsOne,         // %1 serial, %2 the one skipped
    SerialSkipsRange,       // %1 serial, %2 first and %3 last skipped
    SerialGoesBack,         // %1 serial, %2 the serial before
};

// The finding's text in a language (Romanian for None, as the designed captions), values filled in.
QString LogCheckIssueText(LogCheckIssue issue, const QStringList& values, Language language);
// "row 3: ..." and "settings: ..." around a finding's text.
QString LogCheckRowLine(int row, const QString& text, Language language);
QString LogCheckSettingsLine(const QString& text, Language language);

// The check's and the printed log's own messages.
QString NoLogOpenText(Language language);
QString PdfWriteFailedText(Language language, const QString& path);
