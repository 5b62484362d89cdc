#include "export/EdiImport.h"
#include "storage/ContestSettings.h"

#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "export/BandLabels.h"
#include "export/EdiReader.h"
#include "export/ImportText.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool isLocator(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-R]{2}[0-9]{2}[A-X]{2}")));
    return pattern.match(text).hasMatch();
}

// The line of a header key in the file, for messages (where the header ends when the key is missing).
int headerLine(const EdiContent& edi, const QString& key = QString())
{
    return edi.keyLines.value(key, edi.recordsLine);
}

qint64 utcMidnight(const QString& yyyymmdd, int addDays)
{
    const QDate day(yyyymmdd.left(4).toInt(), yyyymmdd.mid(4, 2).toInt(), yyyymmdd.mid(6, 2).toInt());
    return QDateTime(day.addDays(addDays), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
}

bool fitsAnsi(const QString& text)
{
    return TextFile::fromAnsi(TextFile::toAnsi(text)) == text;
}

// The value a header line gives its setting: the own locator checked and in upper case, another
// logger's spelling of a band ("145 MHz", "1.3 GHz") as the label of the band table.
QString headerSettingValue(const SettingKey& setting, const QString& value, const QString& own)
{
    if (&setting == &Setting::OwnLocator)
        return own;
    if (&setting == &Setting::Band) {
        const QString label = BandLabelFromEdiText(value);
        return label.isEmpty() ? value : label;
    }
    return value;
}

} // namespace

namespace {

// The own station's locator, after the header lines the log cannot do without are checked.
QString checkedOwnLocator(const EdiContent& edi, const QString& ediPath)
{
    // The EDI header lines carry the names of the settings they fill.
    for (const SettingKey* setting : {&Setting::OwnCall, &Setting::OwnLocator, &Setting::Band})
        if (edi.value(setting->key).isEmpty())
            throw OperationError(ImportText::problemAt(ediPath, headerLine(edi, setting->key),
                                                       QStringLiteral("the header has no %1 value").arg(setting->key)));
    const QString own = edi.value(Setting::OwnLocator.key).toUpper();
    if (!isLocator(own))
        throw OperationError(ImportText::problemAt(ediPath, headerLine(edi, Setting::OwnLocator.key),
                                                   QStringLiteral("malformed own locator PWWLo \"%1\"").arg(own)));
    return own;
}

// Each header value into its settings key (some split or renamed). The header lines that are settings
// carry the names of their keys.
void writeHeaderSettings(IniStore& settings, const EdiContent& edi, const QString& own)
{
    for (const QString& key : EdiHeaderKeys()) {
        const QString value = edi.value(key);
        if (key == QLatin1String("TDate")) {
            const QStringList days = value.split(u';');
            writeSetting(settings, Setting::DateStart,
                         days.value(0).isEmpty() ? QStringLiteral("20000101") : days.value(0).trimmed());
            writeSetting(settings, Setting::DateStop,
                         days.value(1, days.value(0)).isEmpty() ? QStringLiteral("20000101")
                                                                : days.value(1, days.value(0)).trimmed());
        } else if (key == QLatin1String("SAntH")) {
            writeSetting(settings, Setting::AntennaHeightGround, value.section(u';', 0, 0).trimmed());
            writeSetting(settings, Setting::AntennaHeightSea, value.section(u';', 1, 1).trimmed());
        } else if (key == QLatin1String("PExch")) {
            writeSetting(settings, Setting::MoonLocator, value);
        } else if (key.startsWith(u'C')) {
            // Claimed totals are recomputed later; the fixed empty ones are not settings at all.
        } else if (const SettingKey* setting = FindEdiSetting(key)) {
            writeSetting(settings, *setting, headerSettingValue(*setting, value, own));
        }
    }
}

// The multiplier, the stage over the contest days, the moon contest flag and the log's name.
void writeContestSettings(IniStore& settings, const EdiContent& edi, const QString& logPath)
{
    bool multiplierOk = false;
    const int multiplier =
        edi.value(Setting::ClaimedQsos.key).section(u';', 1, 1).trimmed().toInt(&multiplierOk);
    if (multiplierOk && multiplier > 0)
        writeSetting(settings, Setting::Multiplier, QString::number(multiplier));
    const QString start = readSetting(settings, Setting::DateStart);
    const QString stop = readSetting(settings, Setting::DateStop);
    if (edi.has(QStringLiteral("TDate")) && !edi.value(QStringLiteral("TDate")).isEmpty()) {
        // One stage over the contest days: the dupe rule and the log check then see every record inside it.
        const QString first = QString::number(utcMidnight(start, 0));
        const QString last = QString::number(utcMidnight(stop, 1));
        writeSetting(settings, Setting::SecondStage, QStringLiteral("False"));
        writeSetting(settings, Setting::Stage1Start, first);
        writeSetting(settings, Setting::Stage1Stop, last);
        writeSetting(settings, Setting::Stage2Start, first);
        writeSetting(settings, Setting::Stage2Stop, last);
    }
    bool exchanges = false;
    for (const EdiRecord& r : edi.records)
        exchanges = exchanges || !r.exchange.isEmpty();
    if (!edi.records.isEmpty())
        writeSettingFlag(settings, Setting::MoonContest, exchanges);
    writeSetting(settings, Setting::LogName, QFileInfo(logPath).absoluteFilePath());
}

QVector<QStringList> rowsFromRecords(const QVector<EdiRecord>& records, const QString& own)
{
    QVector<QStringList> rows;
    rows.reserve(records.size());
    for (int i = 0; i < records.size(); ++i) {
        const EdiRecord& r = records[i];
        QStringList cells(LogRows::ColumnCount);
        cells[LogRows::ColNr] = QString::number(i + 1);
        cells[LogRows::ColDate] = r.date;
        cells[LogRows::ColTime] = r.time;
        cells[LogRows::ColCall] = r.call;
        cells[LogRows::ColMode] = ModeFromEdiCode(r.modeCode);
        cells[LogRows::ColRstSent] = r.rstSent;
        cells[LogRows::ColNrSent] = r.nrSent;
        cells[LogRows::ColRstRcvd] = r.rstRcvd;
        cells[LogRows::ColNrRcvd] = r.nrRcvd;
        cells[LogRows::ColLocator] = r.locator;
        cells[LogRows::ColQrb] = QString::number(ContactQrb(own, r.locator));
        cells[LogRows::ColPoints] = r.points;
        cells[LogRows::ColDupe] = r.dupe;
        cells[LogRows::ColQth] = r.exchange;
        rows.append(cells);
    }
    return rows;
}

} // namespace

ImportedLog LogFromEdi(const EdiContent& edi, const QStringList& baseSettingsLines, const QString& logPath,
                       const QString& ediPath)
{
    const QString own = checkedOwnLocator(edi, ediPath);
    IniStore settings = IniStore(QString()).detachedCopy();
    settings.replaceLines(baseSettingsLines);
    writeHeaderSettings(settings, edi, own);
    writeContestSettings(settings, edi, logPath);

    ImportedLog log;
    log.rows = rowsFromRecords(edi.records, own);
    LogRows grid;
    grid.setDataRows(log.rows);
    try {
        RecomputeClaimedTotals(grid, settings);
    } catch (const OperationError& e) {
        throw OperationError(ImportText::problemAt(ediPath, edi.recordsLine, e.message()));
    }
    log.settingsLines = settings.lines();

    QStringList rowLines;
    if (!log.rows.isEmpty())
        GridToLines(grid, rowLines);
    const QString all = TextFile::joinLines(LogFileLines(log.settingsLines, rowLines));
    log.encoding = fitsAnsi(all) ? TextEncoding::Ansi : TextEncoding::Utf8Bom;
    return log;
}

EdiImportResult ImportEdiFile(const QString& ediPath, const QString& logPath, const QStringList& baseSettingsLines)
{
    // A new log only: an existing file is somebody's contacts.
    if (QFileInfo::exists(logPath))
        throw OperationError(QStringLiteral("%1: the log file already exists").arg(logPath));
    const EdiContent edi = ReadEdiFile(ediPath);
    const ImportedLog log = LogFromEdi(edi, baseSettingsLines, logPath, ediPath);
    QStringList rowLines;
    rowLines.reserve(log.rows.size());
    for (const QStringList& row : log.rows)
        rowLines.append(RowToCommaText(row));
    TextFile::write(logPath, LogFileLines(log.settingsLines, rowLines), log.encoding);

    EdiImportResult result;
    result.logPath = QFileInfo(logPath).absoluteFilePath();
    result.contacts = log.rows.size();
    for (const QStringList& row : log.rows)
        result.dupes += row[LogRows::ColDupe] == QLatin1String("D") ? 1 : 0;
    IniStore settings = IniStore(QString()).detachedCopy();
    settings.replaceLines(log.settingsLines);
    result.band = readSetting(settings, Setting::Band, QString());
    return result;
}
