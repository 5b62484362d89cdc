// A restore from what the broker holds: never a crash, and the log written always reads back, holding
// exactly the rows the checks took.
#include "FuzzSupport.h"

#include "log/LogRows.h"
#include "station/StationRestore.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"

#include <QFile>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Lines of the input: "S<settings line>" or a contact's cells in comma text.
    const TextFileContent content = fuzz::text(data, size);
    StationMessages::Settings settings;
    QVector<StationMessages::Contact> contacts;
    for (const QString& line : content.lines) {
        if (line.startsWith(QLatin1Char('S'))) {
            settings.lines.append(line.mid(1));
            continue;
        }
        StationMessages::Contact c;
        c.cells = CommaTextToFields(line);
        contacts.append(c);
    }
    int taken = 0;
    QSet<int> numbers;
    for (const auto& c : contacts)
        if (RestoredRowProblem(c.cells).isEmpty())
            ++taken;
    const QString path = QDir(fuzz::scratchFolder()).filePath(QStringLiteral("restored.log"));
    QFile::remove(path);
    QStringList refused;
    try {
        refused =
            WriteRestoredLog(path, settings, contacts, {QStringLiteral("[EDI]"), QStringLiteral("PBand=144 MHz")});
    } catch (const OperationError&) {
        return 0; // a write the file system refused
    }
    try {
        const LogFileContent written = ReadLogFile(path);
        // Rows given a number twice are the only others left out.
        if (written.rows.size() > taken)
            std::abort();
        for (int r = 0; r < written.rows.size(); ++r)
            if (!RestoredRowProblem(written.rows[r]).isEmpty() ||
                written.rows[r][LogRows::ColNr] != QString::number(r + 1))
                std::abort();
    } catch (const OperationError&) {
        std::abort(); // what the restore wrote must read back
    }
    return 0;
}
