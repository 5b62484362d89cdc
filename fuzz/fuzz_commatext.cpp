// The comma-text reader of contact lines: any line splits, and what it gives joins and splits back the same.
#include "FuzzSupport.h"

#include "log/LogRows.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString line = TextFile::fromAnsi(fuzz::bytes(data, size));
    const QStringList fields = CommaTextToFields(line);
    const QString joined = RowToCommaText(fields);
    if (CommaTextToFields(joined) != fields)
        std::abort();
    return 0;
}
