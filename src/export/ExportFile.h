#pragma once

#include <QByteArray>
#include <QString>

// How an export's text becomes bytes. ADIF counts its lengths in characters of the code page and stays
// in it; an EDI file keeps every character, so a text Windows-1250 cannot write makes it UTF-8.
enum class ExportEncoding
{
    Ansi,       // Windows-1250 without a mark, "?" for what it cannot write
    AnsiOrUtf8, // Windows-1250 when every character fits, else UTF-8 without a mark
};

// True when every character of the text has a Windows-1250 form.
bool FitsExportCodePage(const QString& text);
// The bytes of an export text in the given encoding.
QByteArray ExportTextBytes(const QString& text, ExportEncoding encoding = ExportEncoding::Ansi);
// The bytes of a saved export: the text followed by one more CR LF.
QByteArray ExportFileBytes(const QString& text, ExportEncoding encoding = ExportEncoding::Ansi);
// Writes those bytes through a temporary file renamed over the target. Throws OperationError.
void WriteExportFile(const QString& path, const QString& text, ExportEncoding encoding = ExportEncoding::Ansi);
