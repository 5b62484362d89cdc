#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;
class WriteFaults;

// Encodings of the text files we read and write. Ansi is Windows-1250 without a byte-order mark,
// the code page of the systems whose files we share; new files and exports use it.
enum class TextEncoding { Ansi, Utf8Bom, Utf16LE, Utf16BE };

struct TextFileContent
{
    QStringList lines;
    TextEncoding encoding = TextEncoding::Ansi;
};

namespace TextFile {

// A text held in 8 bits (Latin-1) when every character fits, else in 16: a long list of callsigns and
// locators then takes half the memory.
struct CompactText
{
    QByteArray latin1; // the text when narrow
    QString wide;      // the text otherwise
    bool narrow = false;

    qsizetype size() const { return narrow ? latin1.size() : wide.size(); }
    QAnyStringView mid(qsizetype start, qsizetype length) const
    {
        if (narrow)
            return QLatin1StringView(latin1.constData() + start, length);
        return QStringView(wide).mid(start, length);
    }
};
// Views of Latin-1 or UTF-16 text: the only kinds CompactText makes (a UTF-8 view is taken for UTF-16).
bool isLatin1View(QAnyStringView text);
// Parts of such a view, as QStringView's own.
QAnyStringView leftOf(QAnyStringView text, qsizetype n);
QAnyStringView midOf(QAnyStringView text, qsizetype from);
QAnyStringView trimmedOf(QAnyStringView text);
// Character i of such a view.
char16_t unitAt(QAnyStringView text, qsizetype i);
void appendTo(QString& out, QAnyStringView text);

// Decodes file bytes: a UTF-8 or UTF-16 byte-order mark is honoured, otherwise Windows-1250.
QString decode(const QByteArray& bytes, TextEncoding* detected = nullptr);
// Encodes text in the given encoding, with the byte-order mark where the encoding has one.
QByteArray encode(const QString& text, TextEncoding encoding);
// Lines, each followed by CR LF, encoded as encode() would encode them joined, without ever holding the
// joined text (a long list is written on every logged contact).
QByteArray encodeLines(qsizetype count, const std::function<QAnyStringView(qsizetype)>& lineAt, TextEncoding encoding);
// Takes a file's bytes a piece at a time; false when a piece could not be written (then no more come).
using PieceSink = std::function<bool(const QByteArray& piece)>;
// The same bytes as encodeLines, handed to `put` a piece at a time as they are made, so they are never
// held whole. False when put refused a piece.
bool encodeLinesInPieces(qsizetype count, const std::function<QAnyStringView(qsizetype)>& lineAt, TextEncoding encoding,
                         const PieceSink& put);
QByteArray toAnsi(QStringView text);
QString fromAnsi(const QByteArray& bytes);
// The encoding of a file from its byte-order mark; Ansi when it has none or cannot be read.
TextEncoding detectEncoding(const QString& path);

// Splits text into lines at CR LF, LF or CR; a final line break does not make an extra empty line.
QStringList splitLines(const QString& text);
// Joins lines, each followed by CR LF.
QString joinLines(const QStringList& lines);

// Reads a whole file as one text and tells its encoding. Throws as read does.
QString readText(const QString& path, TextEncoding* encoding);
// The same, the text held in 8 bits when every character is Latin-1 (an ANSI file is then never
// held twice, its bytes being turned into Latin-1 where they lie).
CompactText readCompactText(const QString& path, TextEncoding* encoding);
// Opens the file for reading and closes it again: throws the error readText would give when it cannot be opened.
void checkReadable(const QString& path);
// Reads a whole file. Throws OperationError ("Cannot open file \"<path>\". <reason>") when it cannot be read.
TextFileContent read(const QString& path);
// How durable a rewrite is once it returns. Both leave the old or the new file whole after a crash (the
// new data is on disk before the rename). FileAndFolder also syncs the folder, so the new file itself
// survives a power cut: for what nothing else holds (the log). File leaves that to the file system: for
// files the program can make again from the log (the known-station lists, setup.ini's totals) or
// rewritten from a dialog. Unsynced only flushes the new data to the system before the rename: for a file
// whose every line another file has just stored durably (setup.ini after a contact, a copy of the log's
// settings lines that a start takes from the log again); a kill still leaves it whole.
enum class Sync
{
    FileAndFolder,
    File,
    Unsynced
};

// Every write below takes the disk's stand-in of a test (WriteFaults), asked before and during the write;
// null, as the program runs, writes to the real disk.

// Writes lines (each + CR LF) in the encoding, through a temporary file in the same folder that is
// flushed to disk and renamed over the old file, so a crash or a full disk never leaves a half-written
// file. Throws OperationError ("Unable to write to <path>") on failure; the old file then stays whole.
void write(const QString& path, const QStringList& lines, TextEncoding encoding = TextEncoding::Ansi,
           Sync sync = Sync::FileAndFolder, WriteFaults* faults = nullptr);
// Writes raw bytes the same safe way.
void writeBytes(const QString& path, const QByteArray& bytes, Sync sync = Sync::FileAndFolder,
                WriteFaults* faults = nullptr);
// The same, the bytes handed to the sink by `produce` a piece at a time, so a long file is never held
// whole; `produce` is let go of before the sync.
void writePieces(const QString& path, std::function<void(const PieceSink& put)> produce, Sync sync = Sync::FileAndFolder,
                 WriteFaults* faults = nullptr);
// The same, the bytes written by `produce` a piece at a time, so a long export is never held whole;
// produce returns false when a write to the device failed.
void writeStreamed(const QString& path, const std::function<bool(QIODevice& out)>& produce,
                   Sync sync = Sync::FileAndFolder, WriteFaults* faults = nullptr);
// Appends lines to the end of a file in the file's own encoding (found from its byte-order mark),
// giving the same bytes as reading the file, adding the lines and writing it whole: a missing final
// line break is added first. Creates the file (Ansi) when missing. Flushed to disk. Throws on failure.
void append(const QString& path, const QStringList& lines, WriteFaults* faults = nullptr);
// The same with the lines already joined (each ending with CR LF).
void appendText(const QString& path, const QString& linesText, WriteFaults* faults = nullptr);
// The same with that text given in parts, one after the other (it is never joined).
void appendText(const QString& path, const QList<QStringView>& parts, WriteFaults* faults = nullptr);

// Truncates a file back to a size it had before (an append taken back); truncating needs no room on
// the disk. A size of -1 means the file did not exist: it is removed. Throws OperationError on failure.
void truncate(const QString& path, qint64 size, WriteFaults* faults = nullptr);

// The cause the stand-in gives for a write to path, empty when there is none (or no stand-in).
QString writeProblem(const QString& path, const WriteFaults* faults);
// The bytes free for new data in the folder of path: the stand-in's room when it has one set, otherwise
// what the file system reports for an unprivileged user; -1 when it cannot be told.
qint64 roomFor(const QString& path, const WriteFaults* faults = nullptr);

} // namespace TextFile
