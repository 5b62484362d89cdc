// The comma-text reader of contact lines: any line splits, and a row made of what it gives (at least the 14
// cells of a contact, as the grid holds) joins and splits back the same. A lone empty cell is no row: it joins
// to an empty line, which splits into no cells.
#include "FuzzSupport.h"

#include "log/LogRows.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString line = TextFile::fromAnsi(fuzz::bytes(data, size));
    QStringList fields = CommaTextToFields(line);
    while (fields.size() < 14)
        fields.append(QString());
    const QString joined = RowToCommaText(fields);
    if (CommaTextToFields(joined) != fields)
        std::abort();
    return 0;
}
