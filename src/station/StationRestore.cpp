#include "station/StationRestore.h"

#include "log/LogRows.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <algorithm>

namespace {
bool matches(const QString& pattern, const QString& text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text.left(40) + (text.size() > 40 ? QStringLiteral("...\"") : QStringLiteral("\""));
}

// The form of each cell a logged contact can have (the entry's fields and what logging works out).
struct CellForm
{
    int column;
    const char* name;
    const char* pattern;
};
const CellForm kCellForms[] = {
    {LogRows::ColNr, "number", "[1-9][0-9]{0,5}"},
    {LogRows::ColCall, "callsign", "(?=.*[0-9])(?=.*[A-Z])[A-Z0-9/]{3,15}"},
    {LogRows::ColMode, "mode", "[A-Z0-9]{0,6}"},
    {LogRows::ColRstSent, "report sent", "[0-9A-Z]{0,4}"},
    {LogRows::ColNrSent, "serial sent", "[0-9]{0,4}"},
    {LogRows::ColRstRcvd, "report received", "[0-9A-Z]{0,4}"},
    {LogRows::ColNrRcvd, "serial received", "[0-9]{0,4}"},
    {LogRows::ColLocator, "locator", "([A-R]{2}[0-9]{2}[A-X]{2})?"},
    {LogRows::ColQrb, "QRB", "[0-9]{1,5}"},
    {LogRows::ColPoints, "points", "[0-9]{1,7}"},
    {LogRows::ColDupe, "dupe mark", "D?"},
};

// The settings whose values have a form of their own.
struct SettingForm
{
    const SettingKey* key;
    const char* pattern;
};
const SettingForm kSettingForms[] = {
    {&Setting::Stage1Start, "[0-9]{1,12}"},
    {&Setting::Stage1Stop, "[0-9]{1,12}"},
    {&Setting::Stage2Start, "[0-9]{1,12}"},
    {&Setting::Stage2Stop, "[0-9]{1,12}"},
    {&Setting::DateStart, "([0-9]{8})?"},
    {&Setting::DateStop, "([0-9]{8})?"},
    {&Setting::OwnLocator, "([A-Ra-r]{2}[0-9]{2}[A-Xa-x]{2})?"},
    {&Setting::OwnCall, "[A-Za-z0-9/]{0,15}"},
    {&Setting::Band, "[0-9]+(\\.[0-9]+)? (MHz|GHz)"},
    {&Setting::Multiplier, "[0-9]{1,4}"},
};
} // namespace

QString RestoredRowProblem(const QStringList& cells)
{
    if (cells.size() != LogRows::ColumnCount)
        return QStringLiteral("%1 cells instead of %2").arg(cells.size()).arg(int(LogRows::ColumnCount));
    const QString date = cells[LogRows::ColDate];
    if (!matches(QStringLiteral("[0-9]{6}"), date) ||
        !QDate::fromString(QStringLiteral("20") + date, QStringLiteral("yyyyMMdd")).isValid())
        return QStringLiteral("the date %1 is not a date").arg(quoted(date));
    const QString time = cells[LogRows::ColTime];
    if (!matches(QStringLiteral("[0-9]{4}"), time) || !QTime::fromString(time, QStringLiteral("HHmm")).isValid())
        return QStringLiteral("the time %1 is not a time").arg(quoted(time));
    for (const CellForm& form : kCellForms)
        if (!matches(QString::fromLatin1(form.pattern), cells[form.column]))
            return QStringLiteral("the %1 %2 is not one a contact can have")
                .arg(QLatin1String(form.name), quoted(cells[form.column]));
    return QString();
}

QString RestoredSettingProblem(const QString& line)
{
    if (line.trimmed().isEmpty())
        return QString();
    if (line.startsWith(QLatin1Char('[')))
        return matches(QStringLiteral("\\[[A-Za-z0-9 _-]{1,40}\\]"), line) ? QString()
                                                                           : QStringLiteral("not a section");
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0 || eq > 60)
        return QStringLiteral("not a setting");
    const QString key = line.left(eq);
    const QString value = line.mid(eq + 1);
    // Values end in the HTML log and the map page; markup there is never a setting's.
    if (value.contains(QLatin1Char('<')) || value.contains(QLatin1Char('>')))
        return QStringLiteral("markup in %1").arg(key);
    for (const SettingForm& form : kSettingForms)
        if (key == form.key->key && !matches(QString::fromLatin1(form.pattern), value))
            return QStringLiteral("%1 %2 is out of form").arg(key, quoted(value));
    return QString();
}

namespace {
// The settings copy checked line by line over the base, with "Nume Log" naming the new file.
QStringList restoredSettings(const QString& path, const QStringList& copy, const QStringList& base,
                             QStringList& refused)
{
    IniStore store = IniStore(QString()).detachedCopy();
    store.replaceLines(base.isEmpty() ? copy : base);
    if (!base.isEmpty()) {
        QString section;
        for (const QString& line : copy) {
            if (!RestoredSettingProblem(line).isEmpty() || line.trimmed().isEmpty())
                continue;
            if (line.startsWith(QLatin1Char('['))) {
                section = line.mid(1, line.size() - 2);
                continue;
            }
            if (!section.isEmpty())
                store.writeString(section, line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        }
    }
    for (const QString& line : copy)
        if (const QString why = RestoredSettingProblem(line); !why.isEmpty())
            refused.append(QStringLiteral("settings line %1: %2").arg(quoted(line), why));
    QStringList lines;
    for (const QString& line : store.lines())
        if (RestoredSettingProblem(line).isEmpty())
            lines.append(line);
    store.replaceLines(lines);
    writeSetting(store, Setting::LogName, QDir::toNativeSeparators(path));
    return store.lines();
}
} // namespace

QStringList WriteRestoredLog(const QString& path, const StationMessages::Settings& settings,
                             const QVector<StationMessages::Contact>& contacts, const QStringList& base)
{
    if (QFileInfo::exists(path))
        throw OperationError(QStringLiteral("%1 exists already; a restored log is written as a new file.")
                                 .arg(QDir::toNativeSeparators(path)));
    // A log from part of the copies is a log with contacts missing: nothing is written.
    if (settings.count > int(contacts.size()))
        throw OperationError(QStringLiteral("The station handed over %1 of the %2 contacts of this position; nothing was "
                                            "written. Restore again once all of them have come (a broker set with "
                                            "max_queued_messages 0 hands them all at once).")
                                 .arg(contacts.size())
                                 .arg(settings.count));
    QStringList refused;
    if (settings.lines.isEmpty() && !base.isEmpty())
        refused.append(
            QStringLiteral("the station held no settings copy of the position: the settings in force are used"));
    QVector<StationMessages::Contact> ordered;
    for (const auto& c : contacts) {
        if (const QString why = RestoredRowProblem(c.cells); !why.isEmpty())
            refused.append(QStringLiteral("contact %1 (%2): %3")
                               .arg(c.cells.value(LogRows::ColNr), c.cells.value(LogRows::ColCall).left(20), why));
        else
            ordered.append(c);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.cells[LogRows::ColNr].toInt() < b.cells[LogRows::ColNr].toInt();
    });
    QStringList rowLines;
    QSet<int> numbers;
    rowLines.reserve(ordered.size());
    for (const auto& c : ordered) {
        const int number = c.cells[LogRows::ColNr].toInt();
        if (numbers.contains(number)) {
            refused.append(QStringLiteral("contact %1 (%2): its number is another contact's")
                               .arg(c.cells[LogRows::ColNr], c.cells[LogRows::ColCall]));
            continue;
        }
        numbers.insert(number);
        // Numbered as the log numbers its rows, whatever was left out.
        QStringList cells = c.cells;
        cells[LogRows::ColNr] = QString::number(rowLines.size() + 1);
        rowLines.append(RowToCommaText(cells));
    }
    const QStringList lines = restoredSettings(path, settings.lines, base, refused);
    const TextEncoding encoding = settings.utf8 ? TextEncoding::Utf8Bom : TextEncoding::Ansi;
    TextFile::writeBytes(path, TextFile::encode(TextFile::joinLines(LogFileLines(lines, rowLines)), encoding));
    return refused;
}
