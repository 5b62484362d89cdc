#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a saved export: the text followed by one more CR LF, in Windows-1250 without a mark.
QByteArray ExportFileBytes(const QString& text);
// Writes those bytes through a temporary file renamed over the target. Throws OperationError.
void WriteExportFile(const QString& path, const QString& text);
