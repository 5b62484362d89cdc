// The known-station list reader: any file loads, lookups answer, and recording a station leaves on disk
// exactly the lines the list holds, one of them the station (its name perhaps in another case: a stored
// "qx1aa=KN34AA" stays as it is).
#include "FuzzSupport.h"

#include "storage/KnownStations.h"
#include "storage/OperationError.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::writeScratch(QStringLiteral("call.txt"), data, size);
    KnownStationList list(path);
    try {
        list.load();
    } catch (const OperationError&) {
        return 0;
    }
    const QStringList lines = list.lines();
    for (const QString& line : lines.mid(0, 4)) {
        list.lookupCallsign(line.section(QLatin1Char('='), 0, 0));
        list.lookupLocator(line.section(QLatin1Char('='), 1));
    }
    list.lookupCallsign(QStringLiteral("QX1AA"));
    list.lookupLocator(QStringLiteral("KN34AA"));
    try {
        list.recordStation(QStringLiteral("QX1AA"), QStringLiteral("KN34AA"));
    } catch (const OperationError&) {
        return 0;
    }
    KnownStationList again(path);
    again.load();
    if (again.lines() != list.lines())
        std::abort();
    bool recorded = false;
    for (const QString& line : again.lines()) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        recorded = recorded ||
                   (eq >= 0 && QStringView(line).left(eq).compare(QLatin1String("QX1AA"), Qt::CaseInsensitive) == 0 &&
                    QStringView(line).mid(eq + 1) == QLatin1String("KN34AA"));
    }
    if (!recorded)
        std::abort();
    return 0;
}
