#include "export/LogCheck.h"

#include "contest/ContestSetup.h"
#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "export/EdiBuilder.h"
#include "log/LogRows.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace {

bool isLocator(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-R]{2}[0-9]{2}[A-X]{2}")),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

bool isCallsign(const QString& text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9/]+")));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    return pattern.match(text).hasMatch() && digit.match(text).hasMatch();
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

QString utcText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Number, start and end of every stage in force, for a contact outside all of them: the usual cause is a
// stage set for the wrong day.
QStringList stageWindowTexts(const StageTimes& stages)
{
    QStringList values;
    for (int i = 0; i < stages.inForce(); ++i) {
        if (stages.start[i] == 0 && stages.stop[i] == 0)
            continue; // never set
        values << QString::number(i + 1) << utcText(stages.start[i]) << utcText(stages.stop[i]);
    }
    return values;
}

// The row's date (yymmdd) and time (hhmm) as seconds since 1970, or nothing when they are no date and time.
std::optional<qint64> rowInstant(const QString& date, const QString& time)
{
    static const QRegularExpression sixDigits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{6}")));
    static const QRegularExpression fourDigits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{4}")));
    if (!sixDigits.match(date).hasMatch() || !fourDigits.match(time).hasMatch())
        return std::nullopt;
    const QDate day(2000 + date.left(2).toInt(), date.mid(2, 2).toInt(), date.mid(4, 2).toInt());
    const QTime minute(time.left(2).toInt(), time.right(2).toInt());
    if (!day.isValid() || !minute.isValid())
        return std::nullopt;
    return QDateTime(day, minute, Qt::UTC).toSecsSinceEpoch();
}

bool modesAgree(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QLatin1String ssb("SSB"), fm("FM");
    return (a == ssb && b == fm) || (a == fm && b == ssb);
}

class Checker
{
public:
    Checker(const LogRows& grid, IniStore& settings)
        : m_grid(grid), m_settings(settings), m_setup(ContestSetup::read(settings))
    {
    }

    QVector<LogCheckFinding> run()
    {
        checkHeader();
        if (!EdiTextIsEmptyLog(m_grid)) {
            for (int r = 1; r < m_grid.rowCount(); ++r)
                checkRow(r);
        }
        return m_findings;
    }

private:
    void add(int row, LogCheckIssue issue, const QStringList& values = {})
    {
        m_findings.append({row, issue, values});
    }
    // A value as stored, empty when missing.
    QString storedValue(const SettingKey& key) const { return readSetting(m_settings, key, QString()); }

    void checkHeader()
    {
        // The values as the EDI text will carry them, defaults included.
        const QString& call = m_setup.ownCall;
        if (call.isEmpty())
            add(0, LogCheckIssue::OwnCallEmpty);
        else if (!isCallsign(call))
            add(0, LogCheckIssue::OwnCallInvalid, {quoted(call)});
        const QString& own = m_setup.ownLocator;
        if (own.isEmpty())
            add(0, LogCheckIssue::OwnLocatorEmpty);
        else if (!isLocator(own))
            add(0, LogCheckIssue::OwnLocatorInvalid, {quoted(own)});
        m_ownLocatorValid = isLocator(own);
        m_ownLocator = own;
        const QString& band = m_setup.band;
        if (band.isEmpty())
            add(0, LogCheckIssue::BandEmpty);
        else if (EdiBandCode(band).isEmpty())
            add(0, LogCheckIssue::BandUnknown, {quoted(band)});
        if (m_setup.contestName.isEmpty())
            add(0, LogCheckIssue::ContestNameEmpty);
        if (m_setup.section.isEmpty())
            add(0, LogCheckIssue::SectionEmpty);

        // Values that fill one field of the EDI text, where ';' would start another.
        for (const SettingKey* key : EdiHeaderSettings()) {
            const QString value = storedValue(*key);
            if (value.contains(u';'))
                add(0, LogCheckIssue::SettingHoldsSemicolon, {key->key, quoted(value)});
        }
        if (m_setup.ownQth.contains(u';'))
            add(0, LogCheckIssue::OwnQthHoldsSemicolon, {quoted(m_setup.ownQth)});

        checkClaimedTotals();
    }

    // The totals CalculeazaSumar writes for a grid, into the private settings copy.
    QStringList totalsOf(const LogRows& grid)
    {
        RecomputeClaimedTotals(grid, m_settings);
        QStringList values;
        for (const SettingKey* key : ClaimedTotalSettings())
            values << storedValue(*key);
        return values;
    }

    // The claimed totals must be what the rows add up to: as stored, or as recomputed when the log was opened
    // (opening recomputes the points and the totals, and writes the totals back, but not the rows).
    void checkClaimedTotals()
    {
        QStringList claimed;
        for (const SettingKey* key : ClaimedTotalSettings())
            claimed << storedValue(*key);
        QStringList stored, recomputed;
        try {
            // The settings here are a private copy: recomputing into it touches nothing of the operator's.
            stored = totalsOf(m_grid);
            LogRows copy;
            copy.setDataRows(dataRows());
            RecomputePoints(copy, m_setup);
            recomputed = totalsOf(copy);
        } catch (const OperationError& e) {
            add(0, LogCheckIssue::TotalsNotChecked, {e.message()});
            return;
        }
        for (int i = 0; i < claimed.size(); ++i) {
            if (claimed[i] == stored[i] || claimed[i] == recomputed[i])
                continue;
            if (recomputed[i] != stored[i])
                add(0, LogCheckIssue::TotalDiffersRecomputed,
                    {ClaimedTotalSettings()[i]->key, quoted(claimed[i]), quoted(stored[i]), quoted(recomputed[i])});
            else
                add(0, LogCheckIssue::TotalDiffers, {ClaimedTotalSettings()[i]->key, quoted(claimed[i]), quoted(stored[i])});
        }
    }

    QVector<QStringList> dataRows() const
    {
        QVector<QStringList> rows;
        for (int r = 1; r < m_grid.rowCount(); ++r)
            rows.append(m_grid.row(r));
        return rows;
    }

    void checkRow(int r)
    {
        const QStringList& cells = m_grid.row(r);
        const QString& call = cells[LogRows::ColCall];
        const QString& locator = cells[LogRows::ColLocator];

        const std::optional<qint64> instant = rowInstant(cells[LogRows::ColDate], cells[LogRows::ColTime]);
        int stage = 0;
        if (!instant) {
            add(r, LogCheckIssue::BadDateTime, {quoted(cells[LogRows::ColDate]), quoted(cells[LogRows::ColTime])});
        } else {
            stage = m_setup.stages.stageOfMinute(*instant);
            if (stage == 0)
                add(r, LogCheckIssue::OutsideStages, QStringList{utcText(*instant)} + stageWindowTexts(m_setup.stages));
        }

        if (!isCallsign(call))
            add(r, LogCheckIssue::CallInvalid, {quoted(call)});
        const bool locatorValid = isLocator(locator);
        if (!locatorValid)
            add(r, LogCheckIssue::LocatorInvalid, {quoted(locator)});

        checkDupe(r, stage);
        if (locatorValid && m_ownLocatorValid)
            checkPoints(r);
        for (int c = LogRows::ColDate; c < LogRows::ColumnCount; ++c) {
            if (cells[c].contains(u';'))
                add(r, LogCheckIssue::CellHoldsSemicolon, {QString::number(c), quoted(cells[c])});
        }
        checkSerial(r);
    }

    void checkDupe(int r, int stage)
    {
        const QStringList& cells = m_grid.row(r);
        const QString& mark = cells[LogRows::ColDupe];
        const bool marked = mark == QLatin1String("D");
        if (!marked && !mark.isEmpty())
            add(r, LogCheckIssue::DupeMarkInvalid, {quoted(mark)});
        if (stage == 0)
            return; // outside the stages nothing is a dupe; the row is reported already
        const bool moon = m_setup.moonContest;
        const QString& call = cells[LogRows::ColCall];
        int earlier = 0;
        for (int e : m_worked.value({stage, call})) {
            if (!moon || modesAgree(cells[LogRows::ColMode], m_grid.cell(e, LogRows::ColMode))) {
                earlier = e;
                break;
            }
        }
        if (marked && earlier == 0)
            add(r, LogCheckIssue::MarkedNotWorked, {quoted(call), QString::number(stage)});
        else if (!marked && earlier != 0)
            add(r, LogCheckIssue::DupeNotMarked, {quoted(call), QString::number(stage), QString::number(earlier)});
        if (!call.isEmpty())
            m_worked[{stage, call}].append(r);
    }

    void checkPoints(int r)
    {
        const QStringList& cells = m_grid.row(r);
        const qint64 qrb = ContactQrb(m_ownLocator, cells[LogRows::ColLocator]);
        if (cells[LogRows::ColQrb] != QString::number(qrb))
            add(r, LogCheckIssue::QrbDiffers, {quoted(cells[LogRows::ColQrb]), QString::number(qrb)});
        const QString& points = cells[LogRows::ColPoints];
        if (cells[LogRows::ColDupe] == QLatin1String("D")) {
            if (points != QLatin1String("0"))
                add(r, LogCheckIssue::DupePointsNotZero, {quoted(points)});
            return;
        }
        // A contact scores QRB × m when logged and (QRB + 1) × m once the log's points are recomputed.
        const qint64 m = m_setup.multiplier;
        const QString logged = QString::number(qrb * m);
        const QString recomputed = QString::number((qrb + 1) * m);
        if (points != logged && points != recomputed)
            add(r, LogCheckIssue::PointsDiffer, {quoted(points), logged, recomputed});
    }

    void checkSerial(int r)
    {
        const QString& text = m_grid.cell(r, LogRows::ColNrSent);
        bool ok = false;
        const qint64 serial = text.toLongLong(&ok);
        if (!ok || text.isEmpty() || !text.at(0).isDigit()) {
            add(r, LogCheckIssue::SerialNotNumber, {quoted(text)});
            return;
        }
        const auto padded = [](qint64 n) { return QString::asprintf("%.3lld", static_cast<long long>(n)); };
        const qint64 expected = m_lastSerial ? *m_lastSerial + 1 : 1;
        if (const auto seen = m_serialRows.constFind(serial); seen != m_serialRows.cend()) {
            add(r, LogCheckIssue::SerialRepeats, {text, QString::number(*seen)});
        } else if (!m_lastSerial && serial < 1) {
            add(r, LogCheckIssue::SerialNotFromOne, {text});
        } else if (serial > expected) {
            if (serial == expected + 1)
                add(r, LogCheckIssue::SerialSkipsOne, {text, padded(expected)});
            else
                add(r, LogCheckIssue::SerialSkipsRange, {text, padded(expected), padded(serial - 1)});
        } else if (serial < expected) {
            add(r, LogCheckIssue::SerialGoesBack, {text, padded(expected - 1)});
        }
        if (!m_serialRows.contains(serial))
            m_serialRows.insert(serial, r);
        m_lastSerial = serial;
    }

    const LogRows& m_grid;
    IniStore& m_settings;
    const ContestSetup m_setup;
    QString m_ownLocator;
    bool m_ownLocatorValid = false;
    QHash<QPair<int, QString>, QList<int>> m_worked; // (stage, callsign) -> rows
    QHash<qint64, int> m_serialRows;                 // serial -> first row sending it
    std::optional<qint64> m_lastSerial;
    QVector<LogCheckFinding> m_findings;
};

} // namespace

QVector<LogCheckFinding> CheckLog(const LogFileContent& log)
{
    // The settings store reads a file: the settings copy goes to a private temporary folder.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw OperationError(QStringLiteral("Cannot create a temporary folder: %1").arg(folder.errorString()));
    IniStore settings(folder.filePath(QStringLiteral("setup.ini")));
    settings.replaceLines(log.header);
    LogRows grid;
    FillGridFromLog(grid, log);
    return Checker(grid, settings).run();
}

QVector<LogCheckFinding> CheckLog(const LogRows& grid, const IniStore& settings)
{
    // The claimed totals are recomputed into the settings: into a copy, never the operator's file.
    IniStore copy = settings.detachedCopy();
    return Checker(grid, copy).run();
}

QVector<LogCheckFinding> CheckLogFile(const QString& path)
{
    return CheckLog(ReadLogFile(path));
}

QString LogCheckLine(const LogCheckFinding& finding, Language language)
{
    if (finding.row == 0)
        return LogCheckSettingsLine(finding.text(language), language);
    return LogCheckRowLine(finding.row, finding.text(language), language);
}

QStringList LogCheckLines(const QVector<LogCheckFinding>& findings, Language language)
{
    QStringList lines;
    lines.reserve(findings.size());
    for (const LogCheckFinding& f : findings)
        lines.append(LogCheckLine(f, language));
    return lines;
}
