// The log-file reader and what a loaded log goes through: the grid, points and totals, the place of a bad
// number, and the EDI and ADIF texts. A damaged file is refused with an error, never a crash.
#include "FuzzSupport.h"

#include "contest/Scoring.h"
#include "export/AdifBuilder.h"
#include "export/EdiBuilder.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LogFileContent log;
    try {
        log = ParseLogFile(fuzz::text(data, size), QStringLiteral("fuzz.log"));
    } catch (const OperationError&) {
        return 0;
    }
    IniStore settings = IniStore(QString()).detachedCopy();
    settings.replaceLines(log.header, log.encoding);
    LogRows grid;
    FillGridFromLog(grid, log);
    RecomputePoints(grid, settings);
    LocateBadInteger(QStringLiteral("fuzz.log"), log, grid);
    try {
        NextSerialToSend(grid);
    } catch (const OperationError&) {
    }
    try {
        RecomputeClaimedTotals(grid, settings);
    } catch (const OperationError&) {
    }
    BuildEdiText(grid, settings);
    BuildAdifText(grid, settings);
    QStringList lines;
    GridToLines(grid, lines);
    return 0;
}
