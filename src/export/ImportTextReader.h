#pragma once

#include "storage/TextFile.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <memory>

// A file written by another program, read and decoded a piece at a time: the same text as ImportText::readFile
// gives whole, with the same checks, without ever holding the whole file.
class ImportTextReader
{
public:
    // Bytes read per piece.
    static constexpr qint64 kPieceBytes = 1 << 20;

    // Opens the file and settles its encoding (a byte-order mark, else UTF-8 when the whole file is valid
    // UTF-8, else Windows-1250). Throws OperationError as ImportText::readFile does.
    explicit ImportTextReader(const QString& path);
    ~ImportTextReader();

    // Appends the next piece of the text to `text`; false once the whole file was read. Throws
    // OperationError when the file cannot be read or grew past the limit meanwhile.
    bool readPiece(QString& text);

    qint64 size() const { return m_size; }
    qint64 position() const { return m_read; }

private:
    bool isWholeUtf8();
    QString m_path;
    QFile m_file;
    qint64 m_size = 0;
    qint64 m_read = 0;
    TextEncoding m_encoding = TextEncoding::Ansi;
    std::unique_ptr<QStringDecoder> m_decoder; // none: Windows-1250, a byte a character
};
