/*
 * Loads a file written by another program and turns it into text. readFile checks the path and
 * size, reads the bytes and hands them to decode; its failures throw OperationError with the path
 * in the message. problemAt only formats a message and leaves the throwing to its caller.
 */
#include "export/ImportText.h"

#include "storage/OperationError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace ImportText {

QString decode(const QByteArray& bytes)
{
    TextEncoding encoding = TextEncoding::Ansi;
    const QString marked = TextFile::decode(bytes, &encoding);
    if (encoding != TextEncoding::Ansi)
        return marked;
    // A lone byte 0xE1, "á" in Windows-1250, is malformed UTF-8, so such text keeps the first
    // decoding. Plain ASCII passes as UTF-8 with the same result.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return marked;
}

QString readFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw OperationError(QStringLiteral("%1: no such file").arg(path));
    if (!info.isFile())
        throw OperationError(QStringLiteral("%1: not a file").arg(path));
    if (info.size() > kMaxFileBytes)
        throw OperationError(QStringLiteral("%1: the file is too large (%2 bytes; at most %3 are read)")
                                 .arg(path)
                                 .arg(info.size())
                                 .arg(kMaxFileBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OperationError(QStringLiteral("%1: cannot be read").arg(path), file.errorString());
    // The one extra byte reveals a file that grew past the limit after its size was checked.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        throw OperationError(QStringLiteral("%1: the file is too large (at most %2 bytes are read)")
                                 .arg(path)
                                 .arg(kMaxFileBytes));
    return decode(bytes);
}

QString problemAt(const QString& path, int line, const QString& what)
{
    return QStringLiteral("%1, line %2: %3").arg(path).arg(line).arg(what);
}

} // namespace ImportText
