#pragma once

#include "storage/TextFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The raw input as the bytes of a file.
inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Decoded as the program decodes a file read from disk (byte-order mark honoured, else Windows-1250).
inline TextFileContent text(const uint8_t* data, size_t size)
{
    TextFileContent content;
    content.lines = TextFile::splitLines(TextFile::decode(bytes(data, size), &content.encoding));
    return content;
}

// A folder of our own for readers that take a path; lives for the whole run.
inline QString scratchFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}

inline QString writeScratch(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = QDir(scratchFolder()).filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes(data, size));
    return path;
}

} // namespace fuzz
