#pragma once

#include "contest/ContestSetup.h"
#include "i18n/Languages.h"
#include "log/LogRows.h"
#include "storage/TextFile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class LogDocument;
class LogFileLock;

// The band logs of one contest held open together (serves the Band menu): each an ordinary log file of its
// own (its band, its settings copy, its rows), locked while held. One of them is shown: its rows and
// settings are the session's; the others wait here whole, so a switch reads no file.
//
// Which logs form one contest: the log files of the shown log's folder whose settings copy names the same
// contest (TName) with the same start of its first stage, each on a band of its own.
class BandLogs
{
public:
    struct Band
    {
        QString band;          // the band label (EDI/PBand)
        QString path;          // absolute
        std::unique_ptr<LogFileLock> lock;
        std::unique_ptr<LogRows> rows; // null for the shown band (its rows are the session's)
        QStringList settingsLines;     // its settings copy (stale for the shown band until it is left)
        TextEncoding encoding = TextEncoding::Ansi;
        ContestSetup setup;            // read from settingsLines

        // The rows of `rows` holding `call`, ascending. A held band's rows do not change until it is shown, so
        // the callsigns are sorted once, at the first question (the line of the other bands asks at every key).
        QList<int> rowsOf(const QString& call) const;
        // `rows` was given other rows (the band was left or shown): the callsigns are sorted again when asked.
        void forgetCallIndex() { callIndex = {}; callIndexMade = false; }
        // Kept by rowsOf() alone.
        mutable std::vector<std::pair<QString, int>> callIndex; // (callsign, row), sorted
        mutable bool callIndexMade = false;
    };

    BandLogs();
    ~BandLogs();

    int count() const { return int(m_bands.size()); }
    int shown() const { return m_shown; }
    const Band& at(int i) const { return m_bands[size_t(i)]; }
    Band& at(int i) { return m_bands[size_t(i)]; }
    QStringList labels() const;
    // The band index of a label, -1 when the contest has no log for it.
    int indexOf(const QString& band) const;

    // The shown log alone (no other band held): its band and path; its lock and rows stay the session's.
    void reset(const QString& band, const QString& path, const ContestSetup& setup, TextEncoding encoding);
    // The other band logs of the shown one's contest in its folder, read and locked. A log another program
    // has open, or one that cannot be read, is left out and told in `problems`.
    void gatherFromFolder(Language language, LogDocument& document, QStringList& problems);
    // A band log held beside the others (a band just made); its rows are given, the log is already on disk.
    int add(Band band);
    void setShown(int i) { m_shown = i; }

private:
    // The bands in the band table's order, the shown one still shown.
    void sortByBand();

    std::vector<Band> m_bands;
    int m_shown = -1;
};

// The contest of a log's settings copy as the band logs compare it: its name and first stage start.
struct ContestIdentity
{
    QString name;
    QString firstStart;
    QString band;
    bool sameContest(const ContestIdentity& other) const
    {
        return !name.isEmpty() && name == other.name && firstStart == other.firstStart;
    }
};
ContestIdentity ContestIdentityOf(const QStringList& settingsLines);
