#include "export/ImportTextReader.h"

#include "export/ImportText.h"
#include "storage/OperationError.h"

#include <QFileInfo>

namespace {

// Whether the last bytes end in the middle of a UTF-8 sequence (a stateful decoder keeps them unsaid).
bool endsInsideSequence(const QByteArray& tail)
{
    int continuation = 0;
    for (qsizetype i = tail.size() - 1; i >= 0; --i) {
        const auto b = static_cast<quint8>(tail[i]);
        if ((b & 0xC0) == 0x80) {
            ++continuation;
            continue;
        }
        const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return continuation + 1 < length;
    }
    return continuation > 0;
}

} // namespace

ImportTextReader::ImportTextReader(const QString& path) : m_path(path), m_file(path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw OperationError(QStringLiteral("%1: no such file").arg(path));
    if (!info.isFile())
        throw OperationError(QStringLiteral("%1: not a file").arg(path));
    if (info.size() > ImportText::kMaxFileBytes)
        throw OperationError(QStringLiteral("%1: the file is too large (%2 bytes; at most %3 are read)")
                                 .arg(path)
                                 .arg(info.size())
                                 .arg(ImportText::kMaxFileBytes));
    if (!m_file.open(QIODevice::ReadOnly))
        throw OperationError(QStringLiteral("%1: cannot be read").arg(path), m_file.errorString());
    m_size = info.size();
    TextFile::decode(m_file.peek(3), &m_encoding);
    switch (m_encoding) {
    case TextEncoding::Utf8Bom:
        m_decoder = std::make_unique<QStringDecoder>(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        m_file.skip(3);
        break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        m_decoder = std::make_unique<QStringDecoder>(m_encoding == TextEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                                                         : QStringConverter::Utf16BE,
                                                     QStringConverter::Flag::ConvertInitialBom);
        m_file.skip(2);
        break;
    case TextEncoding::Ansi:
        // Other loggers and WSJT-X write UTF-8 without a mark: it is UTF-8 when all of it reads as UTF-8.
        if (isWholeUtf8())
            m_decoder =
                std::make_unique<QStringDecoder>(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        break;
    }
    m_read = m_file.pos();
}

ImportTextReader::~ImportTextReader() = default;

bool ImportTextReader::isWholeUtf8()
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QByteArray piece;
    QByteArray tail;
    while (!(piece = m_file.read(kPieceBytes)).isEmpty()) {
        [[maybe_unused]] const QString ignored = utf8.decode(piece);
        if (utf8.hasError())
            break;
        tail = piece.right(4);
    }
    const bool whole = !utf8.hasError() && !endsInsideSequence(tail);
    m_file.seek(0);
    return whole;
}

bool ImportTextReader::readPiece(QString& text)
{
    const QByteArray piece = m_file.read(kPieceBytes);
    if (piece.isEmpty()) {
        if (m_file.error() != QFile::NoError)
            throw OperationError(QStringLiteral("%1: cannot be read").arg(m_path), m_file.errorString());
        return false;
    }
    m_read += piece.size();
    if (m_read > ImportText::kMaxFileBytes)
        throw OperationError(QStringLiteral("%1: the file is too large (at most %2 bytes are read)")
                                 .arg(m_path)
                                 .arg(ImportText::kMaxFileBytes));
    if (m_decoder)
        text += m_decoder->decode(piece);
    else
        text += TextFile::fromAnsi(piece);
    return true;
}
