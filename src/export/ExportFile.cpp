/*
 * Appends a final CR LF to an export text, encodes it and writes it.
 */
#include "export/ExportFile.h"

#include "storage/TextFile.h"

QByteArray ExportFileBytes(const QString& text)
{
    return TextFile::toAnsi(text + QStringLiteral("\r\n"));
}

void WriteExportFile(const QString& path, const QString& text)
{
    TextFile::writeBytes(path, ExportFileBytes(text));
}
