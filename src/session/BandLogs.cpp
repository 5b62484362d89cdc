#include "session/BandLogs.h"

#include "contest/Scoring.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"
#include "storage/LogDocument.h"
#include "storage/LogFileLock.h"
#include "storage/OperationError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Settings held in memory only, read from a log's settings copy.
IniStore settingsOfLines(const QStringList& lines)
{
    IniStore copy = IniStore(QString()).detachedCopy();
    copy.replaceLines(lines);
    return copy;
}

// The lines before "StartLog" of a log file, read without its rows (empty when it is not a log).
QStringList headerOf(const QString& path)
{
    QStringList header;
    for (const QString& line : TextFile::read(path).lines) {
        if (line.compare(QLatin1String("StartLog"), Qt::CaseInsensitive) == 0)
            return header;
        header.append(line);
    }
    return {};
}

} // namespace

ContestIdentity ContestIdentityOf(const QStringList& settingsLines)
{
    const IniStore settings = settingsOfLines(settingsLines);
    return {readSetting(settings, Setting::ContestName), readSetting(settings, Setting::Stage1Start),
            readSetting(settings, Setting::Band)};
}

QList<int> BandLogs::Band::rowsOf(const QString& call) const
{
    if (!rows)
        return {};
    if (!callIndexMade) {
        callIndex.clear();
        callIndex.reserve(size_t(std::max(0, rows->rowCount() - 1)));
        for (int r = 1; r < rows->rowCount(); ++r)
            callIndex.emplace_back(rows->cell(r, LogRows::ColCall), r); // shares the cell's text
        std::sort(callIndex.begin(), callIndex.end());
        callIndexMade = true;
    }
    QList<int> out;
    auto it = std::lower_bound(callIndex.begin(), callIndex.end(), std::pair<QString, int>(call, 0));
    for (; it != callIndex.end() && it->first == call; ++it)
        out.append(it->second);
    return out;
}

BandLogs::BandLogs() = default;
BandLogs::~BandLogs() = default;

QStringList BandLogs::labels() const
{
    QStringList out;
    for (const Band& b : m_bands)
        out.append(b.band);
    return out;
}

int BandLogs::indexOf(const QString& band) const
{
    for (int i = 0; i < count(); ++i)
        if (m_bands[size_t(i)].band == band)
            return i;
    return -1;
}

void BandLogs::reset(const QString& band, const QString& path, const ContestSetup& setup, TextEncoding encoding)
{
    m_bands.clear();
    Band shown;
    shown.band = band;
    shown.path = path;
    shown.setup = setup;
    shown.encoding = encoding;
    m_bands.push_back(std::move(shown));
    m_shown = 0;
}

void BandLogs::gatherFromFolder(Language language, LogDocument& document, QStringList& problems)
{
    if (m_bands.empty() || m_bands.front().path.isEmpty())
        return;
    const Band& shown = m_bands[size_t(m_shown)];
    const QFileInfo shownFile(shown.path);
    ContestIdentity contest = ContestIdentityOf(headerOf(shown.path));
    contest.band = shown.band;
    if (contest.name.isEmpty())
        return;
    const QStringList names = shownFile.dir().entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString path = shownFile.dir().absoluteFilePath(name);
        if (QFileInfo(path) == shownFile)
            continue;
        const ContestIdentity other = ContestIdentityOf(headerOf(path));
        if (!contest.sameContest(other) || other.band.isEmpty() || indexOf(other.band) >= 0)
            continue;
        try {
            Band band;
            band.lock = LockLogForOpening(path, nullptr, language, document);
            const LogFileContent content = document.read(path);
            band.band = other.band;
            band.path = path;
            band.encoding = content.encoding;
            IniStore settings = settingsOfLines(content.header);
            band.setup = ContestSetup::read(settings);
            band.rows = std::make_unique<LogRows>();
            FillGridFromLog(*band.rows, content);
            // As a load does: points worked out again, the claimed totals from the rows.
            RecomputePoints(*band.rows, band.setup);
            RecomputeClaimedTotals(*band.rows, settings);
            band.settingsLines = settings.lines();
            m_bands.push_back(std::move(band));
        } catch (const OperationError& e) {
            problems.append(e.messageWithCause());
        }
    }
    sortByBand();
}

void BandLogs::sortByBand()
{
    const QString shownPath = m_bands[size_t(m_shown)].path;
    auto rank = [](const Band& b) {
        const qsizetype i = BandLabels().indexOf(b.band);
        return i < 0 ? BandLabels().size() : i;
    };
    std::stable_sort(m_bands.begin(), m_bands.end(), [&](const Band& a, const Band& b) { return rank(a) < rank(b); });
    for (int i = 0; i < count(); ++i)
        if (m_bands[size_t(i)].path == shownPath)
            m_shown = i;
}

int BandLogs::add(Band band)
{
    const QString path = band.path;
    m_bands.push_back(std::move(band));
    sortByBand();
    for (int i = 0; i < count(); ++i)
        if (m_bands[size_t(i)].path == path)
            return i;
    return count() - 1;
}
