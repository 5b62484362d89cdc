#pragma once

#include "storage/FileStamp.h"
#include "storage/TextFile.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The settings file with private-profile semantics:
// - section and key names match ignoring letter case;
// - a read returns the value after '=' with surrounding blanks removed, at most 2047 characters;
//   a missing file, section or key gives the caller's default;
// - every write goes to the file at once; it replaces a value in place, appends a new key at the end
//   of its section and a new section at the end of the file; the file keeps its encoding;
// - integer reads accept decimal and "0x" hexadecimal and give the default for anything else;
// - the boolean writer stores "1"/"0", a boolean read is an integer read tested for non-zero.
// A write the file system refuses throws OperationError("Unable to write to <file>").
// Values are cached; the cache is refreshed by every write and whenever the file changes on disk
// (size, time or identity), so a whole-file replacement is seen by the next read.
class WriteFaults;

class IniStore
{
public:
    explicit IniStore(QString path);

    const QString& path() const { return m_path; }
    bool exists() const;
    // A test's stand-in for the disk under this store's writes (null, the default: the real disk).
    void setWriteFaults(WriteFaults* faults) { m_faults = faults; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    // Writes made between beginBatch and commitBatch go to the file together, in one rewrite, when the
    // outermost batch commits; reads meanwhile see them. abandonBatch drops them (the file is read again).
    void beginBatch();
    void commitBatch();
    void abandonBatch();
    // A batch over one scope: commit() writes; leaving the scope without it (an error) abandons.
    class Batch
    {
    public:
        explicit Batch(IniStore& store) : m_store(store) { m_store.beginBatch(); }
        ~Batch()
        {
            if (!m_done)
                m_store.abandonBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void commit()
        {
            m_done = true;
            m_store.commitBatch();
        }

    private:
        IniStore& m_store;
        bool m_done = false;
    };

    // A number that changes whenever the settings change (a write, or a new file read from disk), so a
    // text built from them is known to be current.
    quint64 revision() const;

    // The file as lines (empty when missing), and its whole-file replacement (kept in the file's encoding
    // when it exists, Windows-1250 for a new file).
    QStringList lines() const;
    void replaceLines(const QStringList& lines);
    // The same in a given encoding (a loaded log's header keeps the log's encoding).
    void replaceLines(const QStringList& lines, TextEncoding encoding);
    // The same for lines another file has just stored durably (the log's settings copy after a contact):
    // written whole, not synced to disk a second time.
    void replaceLinesStoredElsewhere(const QStringList& lines);

    // A copy held in memory only: its writes change the copy, never the file. A change that must reach
    // several files as one step is worked out in a copy, then stored with replaceLines once the rest is saved.
    IniStore detachedCopy() const;

    static constexpr int kMaxValueLength = 2047;

private:
    // Where a section lies in the cached lines; keys are case-folded.
    struct Section
    {
        int lastNonBlank = -1;      // the header or the last non-blank line before the next section
        QHash<QString, int> keys;   // first line of each key
    };
    void refresh() const;
    void reindex() const;
    void store(const QStringList& lines, TextEncoding encoding, TextFile::Sync sync = TextFile::Sync::File);
    const QString* findValueLine(const QString& section, const QString& key) const;
    QString m_path;
    mutable TextFileContent m_content;
    mutable bool m_loaded = false;
    mutable bool m_unreadable = false; // present but not readable: reads give defaults, writes refuse
    bool m_detached = false;           // a copy in memory: the file is neither read nor written
    WriteFaults* m_faults = nullptr;
    mutable FileStamp m_stamp;
    mutable QHash<QString, Section> m_sections;
    mutable quint64 m_revision = 0;
    int m_batchDepth = 0;
    bool m_batchDirty = false;
};
