#pragma once

#include "storage/TextFile.h"

#include <QString>

// Files written by other programs: read whole, with a size limit, and decoded the way their writers do.
namespace ImportText {

// Larger files are refused before they are read: no contest log comes near it.
inline constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

// Decodes bytes: a byte-order mark is honoured; otherwise text that is valid UTF-8 is UTF-8 (other loggers
// and WSJT-X write it without a mark), anything else Windows-1250.
QString decode(const QByteArray& bytes);
// Reads and decodes a whole file. Throws OperationError naming the file when it is missing, unreadable
// or larger than kMaxFileBytes.
QString readFile(const QString& path);
// "<file>, line <n>: <what>": the form of every complaint about the contents of an imported file.
QString problemAt(const QString& path, int line, const QString& what);

} // namespace ImportText
