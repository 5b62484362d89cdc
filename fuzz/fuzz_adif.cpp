// The ADIF reader and the merge of its records into a log: a damaged file is refused with an error, never a crash.
#include "FuzzSupport.h"

#include "export/AdifReader.h"
#include "export/ImportText.h"
#include "log/LogRows.h"
#include "session/ContactMerge.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const QVector<IncomingContact> contacts =
            ContactsFromAdif(ParseAdifText(ImportText::decode(fuzz::bytes(data, size)), QStringLiteral("fuzz.adi")),
                             QStringLiteral("fuzz.adi"));
        IniStore settings = IniStore(QString()).detachedCopy();
        settings.replaceLines({QStringLiteral("[EDI]"), QStringLiteral("PBand=144 MHz"), QStringLiteral("PWWLo=KN24EK")});
        LogRows grid;
        MergeContacts(grid, settings, contacts, MergeOptions{true, QStringLiteral("fuzz.adi")});
    } catch (const OperationError&) {
    }
    return 0;
}
