#include "export/ExportFile.h"

#include "storage/TextFile.h"

bool FitsExportCodePage(const QString& text)
{
    return TextFile::fromAnsi(TextFile::toAnsi(text)) == text;
}

QByteArray ExportTextBytes(const QString& text, ExportEncoding encoding)
{
    QByteArray ansi = TextFile::toAnsi(text);
    if (encoding == ExportEncoding::Ansi || TextFile::fromAnsi(ansi) == text)
        return ansi;
    return text.toUtf8();
}

QByteArray ExportFileBytes(const QString& text, ExportEncoding encoding)
{
    return ExportTextBytes(text + QStringLiteral("\r\n"), encoding);
}

void WriteExportFile(const QString& path, const QString& text, ExportEncoding encoding)
{
    TextFile::writeBytes(path, ExportFileBytes(text, encoding));
}
