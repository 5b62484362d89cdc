#pragma once

#include "storage/FileStamp.h"
#include "storage/TextFile.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class FileWriter;
class LogRows;

// Stations as logging records them in a list: callsign and value.
using StationValues = QList<QPair<QString, QString>>;
// The stations of a log with the value of their last contact in `column` (the locator or the QTH), in
// the order they were first worked; a callsign counts once whatever its letter case.
StationValues LoggedStations(const LogRows& grid, int column);

// The two lists in the program folder.
inline constexpr char kLocatorListFile[] = "call.txt";
inline constexpr char kQthListFile[] = "EXCHQTH.txt";

// One known-station list ("call.txt": callsign=locator, "EXCHQTH.txt": callsign=QTH). The file is kept
// in memory as one text with the place of each line, and two sorted arrays of line numbers find a name
// (ignoring case) or a value; it is read again only when the file changed on disk (size, time or identity).
class KnownStationList
{
public:
    // indexValues: keep the value index ready (the locator list, for the locator-first lookup);
    // without it the index is made on the first locator lookup.
    explicit KnownStationList(QString path, bool indexValues = true);
    ~KnownStationList();
    KnownStationList(const KnownStationList&) = delete;
    KnownStationList& operator=(const KnownStationList&) = delete;

    // With a writer, recordStation hands the rewrite of the file to it and returns at once; the list in
    // memory is what was last recorded. Without one, recordStation writes before it returns.
    void setWriter(FileWriter* writer);
    // A test's stand-in for the disk under the writes made without a writer (null: the real disk).
    void setWriteFaults(WriteFaults* faults) { m_faults = faults; }

    // Starts reading the file on another thread; the next use waits for that read only.
    void startLoading();

    // True when a use would not wait for the read that startLoading began (or none was begun).
    bool readDone() const;

    // Makes sure the lines are current. Throws OperationError when the file cannot be read.
    void load();
    // For a use that needs no line yet: the same as load() once the lines are in memory; before that it
    // only opens the file (the same error when it cannot be read) and leaves the reading to startLoading.
    void check();
    // When another program changed the file while a write of ours waited, its lines are taken and the
    // stations of the log added to them again (see setLogStations); a list not read yet is left alone.
    void keepOutsideChanges();
    // The lines as they stand (after load).
    QStringList lines() const;
    int lineCount() const;

    // Callsign lookup: nullopt when the list is empty (the field stays), otherwise the value to put
    // into the field (empty when the callsign is not found).
    std::optional<QString> lookupCallsign(const QString& call);
    // Locator lookup (locator typed first): nullopt for an empty list, else the callsign (first in
    // file order whose value equals the locator exactly) or empty.
    std::optional<QString> lookupLocator(const QString& locator);
    // Records a station: add or replace its value (an empty value removes a stored line), sort the
    // lines case-blind, and rewrite the file in its encoding. Throws OperationError.
    void recordStation(const QString& call, const QString& value);
    // The same for many stations in the order given (the contacts of an imported file), with one rewrite:
    // stations the list lacks go in with one merge instead of one move of the tables each.
    void recordStations(const StationValues& stations);

    // Where the stations of the open log come from, for catchUp.
    void setLogStations(std::function<StationValues()> source);
    // Records every station of the open log that the list lacks, as logging would have (lines already
    // there are not changed), and writes the list when it gained any. Returns how many were added; a list
    // that cannot be read is left alone (its next use tells why). The next recordStation after a write
    // that failed does the same before it records its station.
    int catchUp();

    static constexpr quint32 kAddedText = 0x80000000u;
    // A line is where it starts: it runs to the next line break (every line has one but the last of a
    // file), and its name to its first '='. Four bytes a line, for lists of hundreds of thousands.
    struct Line
    {
        quint32 start = 0;
    };
    struct Content
    {
        TextFile::CompactText text;   // the lines as read live here; a replaced line leaves its old text behind
        QString added;                // lines recorded since, each ending "\n" (Line::start with kAddedText), so the read text
                                      // is never copied while a write in flight shares it
        QList<Line> lines;            // file order; shared with a write in flight until the list changes
        std::vector<quint32> byName;  // lines with a name, by name ignoring case, then file order
        std::vector<quint32> byValue; // lines with a name, by value, then file order (may be unbuilt)
        bool valuesIndexed = false;
        bool sorted = false;          // the lines are in list order
        qsizetype unused = 0;         // characters of text no line uses
        TextEncoding encoding = TextEncoding::Ansi;
        FileStamp stamp;
    };
    // Shared with writes in flight: how many are queued and the file's stamp after the last one.
    struct WriteState;

    // The lines as they stand, sharing the list's memory (a later change of the list copies what it
    // changes, never these): a long list read on another thread without a copy of it.
    class SharedLines
    {
    public:
        SharedLines() = default;
        // Lines split at CR LF, LF or CR, as a list file is.
        static SharedLines fromText(QString text);
        // A line "callsign=value" per station.
        static SharedLines fromStations(const StationValues& stations);

        qsizetype size() const { return m_lines.size(); }
        // The text before the first '=' (empty when the line has none) and the text after it: Latin-1 or
        // UTF-16, as the list holds it.
        QAnyStringView name(qsizetype i) const;
        QAnyStringView value(qsizetype i) const;

    private:
        friend class KnownStationList;
        TextFile::CompactText m_text;
        QString m_added;
        QList<Line> m_lines;
        // Lines made from stations: the sizes of each callsign and value, which may hold anything.
        struct StationSizes
        {
            quint32 call = 0, value = 0;
        };
        std::vector<StationSizes> m_stationSizes;
    };
    SharedLines sharedLines() const;

private:
    QString m_path;
    bool m_indexValues;
    Content m_content;
    bool m_loaded = false;
    FileWriter* m_writer = nullptr;
    WriteFaults* m_faults = nullptr;
    std::shared_ptr<WriteState> m_writes;
    // A read on another thread hands over the lines and the name index first (all a callsign lookup
    // needs), then goes on with the list order check and the value index.
    struct ReadRest
    {
        bool done = false;
        bool sorted = false;
        bool valuesIndexed = false;
        std::vector<quint32> byValue;
    };
    std::future<std::shared_ptr<Content>> m_reading;
    std::future<ReadRest> m_readingRest;
    QString m_readError;

    void adoptRead();
    void readAgain();
    void rememberStamp(); // the file as the list now knows it, for the writes that follow
    void adoptRest();   // before a use of the list order or the value index
    void dropRest();    // the content of that read is no longer the one in memory
    void removeLine(int index);
    void insertLine(int index, const QString& line);
    void prepareToRecord();
    void addLogStationsAfterFailedWrite();
    bool recordInMemory(const QString& call, const QString& value);
    int insertPosition(const QString& line, int preferred) const;
    void writeOut();
    // Before the lines change: a write still waiting shares them, and would make the change copy the whole
    // table. It is withdrawn, and queued again by the writeOut that follows (or by requeueWithdrawnWrite).
    void withdrawPendingWrite();
    void requeueWithdrawnWrite();
    int addMissing(const StationValues& stations);
    void finishChange();
    std::function<StationValues()> m_logStations;
    bool m_writeFailed = false;
    bool m_writeWithdrawn = false;
    bool m_diskHoldsMemory = false; // the file holds these lines: this list wrote them since it last read it
};
