#include "storage/TextFile.h"

#include "storage/OperationError.h"
#include "storage/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <functional>
#include <cerrno>
#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Windows-1250, bytes 0x80..0xFF. The five bytes the code page leaves undefined (0x81, 0x83, 0x88, 0x90,
// 0x98) map to the C1 control of the same number, as the system converter does, so they survive a round trip.
constexpr std::array<char16_t, 128> kCp1250High = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Unicode -> Windows-1250 for the whole BMP; 0 means "not in the code page" (ASCII is handled apart).
const std::array<quint8, 0x10000>& reverseTable()
{
    static const auto table = [] {
        auto t = std::make_unique<std::array<quint8, 0x10000>>();
        t->fill(0);
        for (int i = 0; i < 128; ++i)
            (*t)[i] = static_cast<quint8>(i);
        for (int i = 0; i < 128; ++i)
            (*t)[kCp1250High[i]] = static_cast<quint8>(0x80 + i);
        // Romanian s and t with comma below are not in the code page; their cedilla forms are the letters
        // the Romanian code page has always used for them, which keeps a typed name readable.
        (*t)[0x0218] = 0xAA;
        (*t)[0x0219] = 0xBA;
        (*t)[0x021A] = 0xDE;
        (*t)[0x021B] = 0xFE;
        return t;
    }();
    return *table;
}

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LEBom("\xFF\xFE", 2);
const QByteArray kUtf16BEBom("\xFE\xFF", 2);

TextEncoding encodingOf(const QByteArray& head)
{
    if (head.startsWith(kUtf8Bom))
        return TextEncoding::Utf8Bom;
    if (head.startsWith(kUtf16LEBom))
        return TextEncoding::Utf16LE;
    if (head.startsWith(kUtf16BEBom))
        return TextEncoding::Utf16BE;
    return TextEncoding::Ansi;
}

int bomLength(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return 3;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return 2;
    case TextEncoding::Ansi:
        break;
    }
    return 0;
}

// The text bytes without a byte-order mark.
QByteArray encodeBody(QStringView text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ansi:
        return TextFile::toAnsi(text);
    case TextEncoding::Utf8Bom:
        return text.toUtf8();
    case TextEncoding::Utf16LE: {
        QStringEncoder enc(QStringConverter::Utf16LE);
        return enc.encode(text);
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder enc(QStringConverter::Utf16BE);
        return enc.encode(text);
    }
    }
    return {};
}

QString writeError(const QString& path)
{
    return QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path));
}

// Pushes the file's data to the disk before we rely on it (the rename of a save file, an appended entry).
// On failure *cause gets what the system said.
bool syncToDisk(QFileDevice& file, QString* cause, const WriteFaults* faults, const QString& name = QString(),
                TextFile::Sync sync = TextFile::Sync::File)
{
    if (!file.flush()) {
        *cause = file.errorString();
        return false;
    }
    if (sync == TextFile::Sync::Unsynced)
        return true;
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    if (fd >= 0 && ::fsync(fd) != 0) {
        *cause = QString::fromLocal8Bit(::strerror(errno));
        return false;
    }
#endif
    if (faults)
        faults->synced(QFileInfo(name.isEmpty() ? file.fileName() : name).absoluteFilePath());
    return true;
}

QString noSpaceCause()
{
    return QString::fromLocal8Bit(::strerror(ENOSPC));
}

// The cause a test's stand-in disk gives for refusing a write to path; empty when the write may go ahead.
QString refusedWrite(const QString& path, const WriteFaults* faults)
{
    return faults ? faults->refusal(path) : QString();
}

// Writes all of data, or tells the system's cause. A disk that fills up takes part of a write without an
// error and refuses only the next one: the rest is written again, so the cause is the system's, never
// Qt's "Unknown error".
bool writeAll(QFileDevice& file, const QByteArray& data, QString* cause, WriteFaults* faults,
              qint64* written = nullptr)
{
    bool full = false;
    const qint64 allowed = faults ? faults->admit(data.size(), &full) : data.size();
    qint64 done = 0;
    while (done < allowed) {
        const qint64 n = file.write(data.constData() + done, allowed - done);
        if (n <= 0) {
            *cause = file.errorString();
            break;
        }
        done += n;
    }
    if (faults)
        faults->used(done);
    if (full && cause->isEmpty())
        *cause = noSpaceCause();
    if (written)
        *written = done;
    return done == data.size() && cause->isEmpty();
}

// A replaced file frees its old blocks (for the stand-in disk).
void giveBackRoom(qint64 bytes, WriteFaults* faults)
{
    if (faults)
        faults->freed(bytes);
}

void syncFolder(const QString& path)
{
#ifdef Q_OS_UNIX
    // Makes the rename itself durable; a folder that cannot be opened is no reason to fail the write.
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

// The temporary file of a safe rewrite: the file's name and six random letters and digits, beside it,
// with the old file's permissions (a new one gets what the process's mask allows), renamed over the file
// once its data is on disk. Qt's save file syncs a second time on its commit; a rewrite needs one sync.
// A file reached through a link is replaced where the link points, so the link stays.
class ReplacementFile
{
public:
    explicit ReplacementFile(const QString& path) : m_path(finalPath(path)) {}
    ~ReplacementFile()
    {
        if (!m_temp.isEmpty() && !m_committed) {
            m_file.close();
            QFile::remove(m_temp);
        }
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool open(QString* cause)
    {
        const QByteArray target = QFile::encodeName(m_path);
        struct stat old{};
        const bool exists = ::stat(target.constData(), &old) == 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString temp = m_path + QLatin1Char('.') + randomSuffix();
            const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST)
                continue;
            if (fd < 0) {
                *cause = QString::fromLocal8Bit(::strerror(errno));
                return false;
            }
            if (exists)
                (void)::fchmod(fd, old.st_mode & 07777);
            m_temp = temp;
            if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
                ::close(fd);
                *cause = m_file.errorString();
                return false;
            }
            return true;
        }
        *cause = QStringLiteral("No free temporary name");
        return false;
    }
    QFile& device() { return m_file; }
    // The file replaced (where a link points).
    const QString& path() const { return m_path; }

    // Closes the synced temporary file and renames it over the file.
    bool commit(QString* cause)
    {
        m_file.close();
        if (::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_path).constData()) != 0) {
            *cause = QString::fromLocal8Bit(::strerror(errno));
            return false;
        }
        m_committed = true;
        return true;
    }

private:
    static QString finalPath(const QString& path)
    {
        const QFileInfo info(path);
        return info.isSymLink() ? info.symLinkTarget() : path;
    }
    static QString randomSuffix()
    {
        static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        QString suffix;
        // One capital first: a suffix of only small letters or only digits reads as a person's own copy,
        // which the start-up clean-up of leftovers leaves alone.
        suffix += QLatin1Char(kChars[QRandomGenerator::global()->bounded(26)]);
        for (int i = 1; i < 6; ++i)
            suffix += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)]);
        return suffix;
    }

    QString m_path;
    QString m_temp;
    QFile m_file;
    bool m_committed = false;
};

} // namespace

namespace TextFile {

QString fromAnsi(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const char c : bytes) {
        const auto b = static_cast<quint8>(c);
        *dst++ = b < 0x80 ? QChar(b) : QChar(kCp1250High[b - 0x80]);
    }
    return out;
}

QByteArray toAnsi(QStringView text)
{
    const auto& table = reverseTable();
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    const auto* src = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = src[i];
        if (u < 0x80) {
            *dst++ = static_cast<char>(u);
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(src[i + 1])) {
            *dst++ = '?'; // one character, one question mark
            ++i;
            continue;
        }
        const quint8 b = table[u];
        *dst++ = b ? static_cast<char>(b) : '?';
    }
    out.truncate(dst - out.constData());
    return out;
}

QString decode(const QByteArray& bytes, TextEncoding* detected)
{
    const TextEncoding encoding = encodingOf(bytes);
    if (detected)
        *detected = encoding;
    const QByteArray body = bytes.mid(bomLength(encoding));
    switch (encoding) {
    case TextEncoding::Ansi:
        return fromAnsi(body);
    case TextEncoding::Utf8Bom: {
        QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return dec.decode(body);
    }
    case TextEncoding::Utf16LE: {
        QStringDecoder dec(QStringConverter::Utf16LE, QStringConverter::Flag::ConvertInitialBom);
        return dec.decode(body);
    }
    case TextEncoding::Utf16BE: {
        QStringDecoder dec(QStringConverter::Utf16BE, QStringConverter::Flag::ConvertInitialBom);
        return dec.decode(body);
    }
    }
    return {};
}

QByteArray encode(const QString& text, TextEncoding encoding)
{
    QByteArray bom;
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        bom = kUtf8Bom;
        break;
    case TextEncoding::Utf16LE:
        bom = kUtf16LEBom;
        break;
    case TextEncoding::Utf16BE:
        bom = kUtf16BEBom;
        break;
    case TextEncoding::Ansi: {
        QByteArray body = encodeBody(text, encoding);
        // Bytes that open like a byte-order mark would be read back as another encoding (a list whose first
        // line sorts to "˙ţ…" would come back as UTF-16): such a text is written as UTF-8 with its mark.
        if (encodingOf(body) != TextEncoding::Ansi)
            return kUtf8Bom + text.toUtf8();
        return body;
    }
    }
    return bom + encodeBody(text, encoding);
}

bool isLatin1View(QAnyStringView text)
{
    return text.visit([](auto view) { return std::is_same_v<decltype(view), QLatin1StringView>; });
}

QAnyStringView leftOf(QAnyStringView text, qsizetype n)
{
    return text.visit([n](auto view) { return QAnyStringView(view.first(n)); });
}

QAnyStringView midOf(QAnyStringView text, qsizetype from)
{
    return text.visit([from](auto view) { return QAnyStringView(view.sliced(from)); });
}

QAnyStringView trimmedOf(QAnyStringView text)
{
    if (isLatin1View(text))
        return QLatin1StringView(static_cast<const char*>(text.data()), text.size()).trimmed();
    if (text.isEmpty())
        return text;
    return QStringView(static_cast<const QChar*>(text.data()), text.size()).trimmed();
}

char16_t unitAt(QAnyStringView text, qsizetype i)
{
    if (isLatin1View(text))
        return static_cast<quint8>(static_cast<const char*>(text.data())[i]);
    return static_cast<const char16_t*>(text.data())[i];
}

void appendTo(QString& out, QAnyStringView text)
{
    if (isLatin1View(text))
        out += QLatin1StringView(static_cast<const char*>(text.data()), text.size());
    else
        out += QStringView(static_cast<const QChar*>(text.data()), text.size());
}

namespace {

// The code page's bytes of one line and its CR LF at `dst`, which has room for them (a byte a unit at most);
// returns the end. As toAnsi, without a text of its own.
char* ansiLineTo(char* dst, QAnyStringView line, const std::array<quint8, 0x10000>& table)
{
    const qsizetype n = line.size();
    if (isLatin1View(line)) {
        const auto* src = static_cast<const quint8*>(line.data());
        for (qsizetype i = 0; i < n; ++i) {
            const quint8 b = src[i];
            *dst++ = static_cast<char>(b < 0x80 ? b : (table[b] ? table[b] : quint8('?')));
        }
    } else {
        const auto* src = static_cast<const char16_t*>(line.data());
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = src[i];
            if (u < 0x80) {
                *dst++ = static_cast<char>(u);
            } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(src[i + 1])) {
                *dst++ = '?'; // one character, one question mark
                ++i;
            } else {
                *dst++ = static_cast<char>(table[u] ? table[u] : quint8('?'));
            }
        }
    }
    *dst++ = '\r';
    *dst++ = '\n';
    return dst;
}

// encodeLinesInPieces for the code page, the lists' encoding: each line goes straight into the piece's
// bytes in one pass. *asText: the text opens like a byte-order mark, and nothing was handed on (encode()'s
// way out is then taken by the caller).
bool encodeAnsiLinesInPieces(qsizetype count, const std::function<QAnyStringView(qsizetype)>& lineAt,
                             const PieceSink& put, bool* asText)
{
    constexpr qsizetype kPiece = 256 * 1024;
    const auto& table = reverseTable();
    QByteArray piece;
    piece.resize(kPiece);
    qsizetype used = 0;
    bool first = true;
    auto flush = [&] {
        piece.truncate(used);
        if (first) {
            first = false;
            if (encodingOf(piece) != TextEncoding::Ansi) {
                *asText = true;
                return false;
            }
        }
        const bool ok = put(piece);
        piece.resize(std::max(kPiece, piece.capacity()));
        used = 0;
        return ok;
    };
    for (qsizetype i = 0; i < count; ++i) {
        const QAnyStringView line = lineAt(i);
        const qsizetype needed = line.size() + 2;
        if (used + needed > piece.size()) {
            if (used > 0 && !flush())
                return false;
            if (needed > piece.size())
                piece.resize(needed);
        }
        used = ansiLineTo(piece.data() + used, line, table) - piece.constData();
    }
    return flush();
}

} // namespace

bool encodeLinesInPieces(qsizetype count, const std::function<QAnyStringView(qsizetype)>& lineAt, TextEncoding encoding,
                         const PieceSink& put)
{
    if (encoding == TextEncoding::Ansi) {
        bool asText = false;
        const bool ok = encodeAnsiLinesInPieces(count, lineAt, put, &asText);
        if (!asText)
            return ok;
    }
    // The lines are joined and encoded a piece at a time; a piece always ends with a line, so no
    // character is ever cut in two.
    constexpr qsizetype kPiece = 32 * 1024;
    QString piece;
    piece.reserve(kPiece + 256);
    bool first = true;
    auto flush = [&] {
        QByteArray bytes;
        if (!first) {
            bytes = encodeBody(piece, encoding);
        } else {
            first = false;
            // The first piece is the whole start of the text, so encode() chooses the mark (and the
            // way out for a text that would read back as another encoding) as it would for the whole.
            bytes = encode(piece, encoding);
            if (encoding == TextEncoding::Ansi && encodingOf(bytes) != TextEncoding::Ansi)
                encoding = TextEncoding::Utf8Bom;
        }
        piece.clear();
        return put(bytes);
    };
    for (qsizetype i = 0; i < count; ++i) {
        appendTo(piece, lineAt(i));
        piece += QLatin1String("\r\n");
        if (piece.size() >= kPiece && !flush())
            return false;
    }
    if (first || !piece.isEmpty())
        return flush();
    return true;
}

QByteArray encodeLines(qsizetype count, const std::function<QAnyStringView(qsizetype)>& lineAt, TextEncoding encoding)
{
    qsizetype chars = 0;
    for (qsizetype i = 0; i < count; ++i)
        chars += lineAt(i).size() + 2;
    QByteArray out;
    encodeLinesInPieces(count, lineAt, encoding, [&](const QByteArray& piece) {
        if (out.isEmpty()) {
            const bool wide = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
            out.reserve((wide ? 2 : 1) * chars + 3);
        }
        out += piece;
        return true;
    });
    return out;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    const int n = text.size();
    int start = 0;
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = ++i;
            continue;
        }
        ++i;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString joinLines(const QStringList& lines)
{
    qsizetype total = 0;
    for (const QString& l : lines)
        total += l.size() + 2;
    QString out;
    out.reserve(total);
    for (const QString& l : lines) {
        out += l;
        out += QLatin1String("\r\n");
    }
    return out;
}

TextEncoding detectEncoding(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return TextEncoding::Ansi;
    return encodingOf(f.read(3));
}

QString readText(const QString& path, TextEncoding* encoding)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw OperationError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        throw OperationError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    }
    return decode(bytes, encoding);
}

CompactText readCompactText(const QString& path, TextEncoding* encoding)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw OperationError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        throw OperationError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    }
    f.close();
    CompactText out;
    const auto fitsLatin1 = [](quint8 b) { return b < 0x80 || kCp1250High[b - 0x80] <= 0xFF; };
    if (encodingOf(bytes) == TextEncoding::Ansi
        && std::all_of(bytes.cbegin(), bytes.cend(), [&](char c) { return fitsLatin1(quint8(c)); })) {
        if (encoding)
            *encoding = TextEncoding::Ansi;
        // Most lists are plain ASCII, which is the same in both.
        for (char& c : bytes) {
            const auto b = quint8(c);
            if (b >= 0x80)
                c = char(kCp1250High[b - 0x80]);
        }
        out.latin1 = std::move(bytes);
        out.narrow = true;
        return out;
    }
    out.wide = decode(bytes, encoding);
    bytes = QByteArray();
    if (std::all_of(out.wide.cbegin(), out.wide.cend(), [](QChar ch) { return ch.unicode() <= 0xFF; })) {
        out.latin1 = out.wide.toLatin1();
        out.wide = QString();
        out.narrow = true;
    }
    return out;
}

void checkReadable(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw OperationError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    }
}

TextFileContent read(const QString& path)
{
    TextFileContent content;
    content.lines = splitLines(readText(path, &content.encoding));
    return content;
}

QString writeProblem(const QString& path, const WriteFaults* faults)
{
    return refusedWrite(path, faults);
}

qint64 roomFor(const QString& path, const WriteFaults* faults)
{
    if (faults && faults->room() >= 0)
        return faults->room();
    QFileInfo info(path);
    const QStorageInfo storage(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

void writeBytes(const QString& path, const QByteArray& bytes, Sync sync, WriteFaults* faults)
{
    writePieces(path, [&bytes](const PieceSink& put) { put(bytes); }, sync, faults);
}

void writePieces(const QString& path, std::function<void(const PieceSink& put)> produce, Sync sync,
                 WriteFaults* faults)
{
    if (const QString cause = refusedWrite(path, faults); !cause.isEmpty())
        throw OperationError(writeError(path), cause);
    ReplacementFile f(path);
    QString cause;
    if (!f.open(&cause))
        throw OperationError(writeError(path), cause);
    qint64 written = 0;
    bool ok = true;
    produce([&](const QByteArray& piece) {
        qint64 done = 0;
        ok = ok && writeAll(f.device(), piece, &cause, faults, &done);
        written += done;
        return ok;
    });
    produce = nullptr; // what it holds is let go before the slow sync
    if (!ok || !syncToDisk(f.device(), &cause, faults, f.path(), sync)) {
        if (cause.isEmpty())
            cause = f.device().errorString();
        giveBackRoom(written, faults);
        throw OperationError(writeError(path), cause);
    }
    const qint64 oldSize = QFileInfo(path).size();
    if (!f.commit(&cause))
        throw OperationError(writeError(path), cause);
    giveBackRoom(oldSize, faults);
    if (sync == Sync::FileAndFolder)
        syncFolder(path);
}

void writeStreamed(const QString& path, const std::function<bool(QIODevice& out)>& produce, Sync sync,
                   WriteFaults* faults)
{
    if (const QString cause = refusedWrite(path, faults); !cause.isEmpty())
        throw OperationError(writeError(path), cause);
    ReplacementFile f(path);
    QString cause;
    if (!f.open(&cause))
        throw OperationError(writeError(path), cause);
    if (!produce(f.device()) || !syncToDisk(f.device(), &cause, faults, f.path(), sync)) {
        if (cause.isEmpty())
            cause = f.device().errorString();
        throw OperationError(writeError(path), cause);
    }
    if (!f.commit(&cause))
        throw OperationError(writeError(path), cause);
    if (sync == Sync::FileAndFolder)
        syncFolder(path);
}

void write(const QString& path, const QStringList& lines, TextEncoding encoding, Sync sync, WriteFaults* faults)
{
    writeBytes(path, encode(joinLines(lines), encoding), sync, faults);
}

void append(const QString& path, const QStringList& lines, WriteFaults* faults)
{
    appendText(path, joinLines(lines), faults);
}

void appendText(const QString& path, const QString& linesText, WriteFaults* faults)
{
    appendText(path, QList<QStringView>{linesText}, faults);
}

void appendText(const QString& path, const QList<QStringView>& parts, WriteFaults* faults)
{
    if (const QString cause = refusedWrite(path, faults); !cause.isEmpty())
        throw OperationError(writeError(path), cause);
    QFile f(path);
    // Unbuffered, so a failed write can be taken back at once.
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        throw OperationError(writeError(path), f.errorString());
    const qint64 oldSize = f.size();

    TextEncoding encoding = TextEncoding::Ansi;
    QString lineEnd;
    if (oldSize > 0) {
        f.seek(0);
        encoding = encodingOf(f.read(3));
        // What a whole rewrite would do with the last line: end it with CR LF.
        const int unit = (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) ? 2 : 1;
        if (oldSize >= bomLength(encoding) + unit && oldSize > bomLength(encoding)) {
            f.seek(oldSize - unit);
            const QByteArray tail = f.read(unit);
            char16_t last = 0;
            if (unit == 1)
                last = static_cast<quint8>(tail.at(0));
            else if (encoding == TextEncoding::Utf16LE)
                last = static_cast<char16_t>(static_cast<quint8>(tail.at(0)) | (static_cast<quint8>(tail.at(1)) << 8));
            else
                last = static_cast<char16_t>((static_cast<quint8>(tail.at(0)) << 8) | static_cast<quint8>(tail.at(1)));
            if (last == u'\r')
                lineEnd = QStringLiteral("\n");
            else if (last != u'\n')
                lineEnd = QStringLiteral("\r\n");
        }
        f.seek(oldSize);
    }
    // Encoded and written a piece at a time: a long text (the journal's copies of the EDI text) is never
    // held a second and third time. A piece never ends between the two halves of a character.
    constexpr qsizetype kPiece = 64 * 1024;
    QString cause;
    bool ok = writeAll(f, encodeBody(lineEnd, encoding), &cause, faults);
    for (const QStringView part : parts) {
        for (qsizetype at = 0; ok && at < part.size();) {
            qsizetype n = std::min(kPiece, part.size() - at);
            if (at + n < part.size() && QChar::isHighSurrogate(part[at + n - 1].unicode()))
                --n;
            ok = writeAll(f, encodeBody(part.mid(at, n), encoding), &cause, faults);
            at += n;
        }
    }
    if (!ok || !syncToDisk(f, &cause, faults)) {
        if (cause.isEmpty())
            cause = f.errorString();
        giveBackRoom(f.size() - oldSize, faults);
        // Take back a partial entry so the file stays as it was.
        if (!f.resize(oldSize)) {
#ifdef Q_OS_UNIX
            if (::ftruncate(f.handle(), oldSize) != 0)
                qWarning("cannot take back a partial append to %s", qPrintable(path));
#endif
        }
        throw OperationError(writeError(path), cause);
    }
}

void truncate(const QString& path, qint64 size, WriteFaults* faults)
{
    if (size < 0) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw OperationError(writeError(path));
        return;
    }
    QFile f(path);
    const qint64 before = f.size();
    if (!f.resize(size))
        throw OperationError(writeError(path), f.errorString());
    giveBackRoom(before - size, faults);
    if (f.open(QIODevice::ReadWrite)) {
        QString cause;
        syncToDisk(f, &cause, faults);
    }
}

} // namespace TextFile
