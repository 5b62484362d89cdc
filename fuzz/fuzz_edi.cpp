// The EDI reader and the log an EDI file becomes: another logger's file is refused with an error, never a crash.
#include "FuzzSupport.h"

#include "export/EdiReader.h"
#include "export/ImportText.h"
#include "export/EdiImport.h"
#include "storage/OperationError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const EdiContent edi = ParseEdiText(ImportText::decode(fuzz::bytes(data, size)), QStringLiteral("fuzz.edi"));
        LogFromEdi(edi, {}, QStringLiteral("fuzz.log"), QStringLiteral("fuzz.edi"));
    } catch (const OperationError&) {
    }
    return 0;
}
