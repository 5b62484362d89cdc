#include "session/ContactRoad.h"
#include "session/ContactSaveCaches.h"

#include "contest/Locator.h"
#include "contest/Scoring.h"
#include "export/EdiBuilder.h"
#include "log/IncomingContact.h"
#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/LogDocument.h"
#include "storage/OperationError.h"

#include <QRegularExpression>

const QString kNoLogOpenText = QStringLiteral("No log file is open: create or open a log first (Log menu).");

namespace {

bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

} // namespace

QString PaddedSerial(const QString& serial)
{
    if (serial.isEmpty())
        return serial;
    if (!allDigits(serial))
        return serial.rightJustified(3, u'0');
    return QString::number(StrToInt(serial)).rightJustified(3, u'0');
}

QStringList ContactRowCells(const ContactEntry& entry, bool dupe, int number, const QStringList& previous,
                            const QString& ownLocator, int multiplier)
{
    const int qrb = ContactQrb(ownLocator, entry.locator);
    QStringList cells = previous;
    while (cells.size() < LogRows::ColumnCount)
        cells.append(QString());
    cells[LogRows::ColNr] = QString::number(number);
    cells[LogRows::ColDate] = entry.year.right(2) + entry.month + entry.day;
    cells[LogRows::ColTime] = entry.hour + entry.minute;
    cells[LogRows::ColCall] = entry.call;
    cells[LogRows::ColMode] = entry.mode;
    cells[LogRows::ColRstSent] = entry.rstSent;
    cells[LogRows::ColNrSent] = PaddedSerial(entry.nrSent);
    cells[LogRows::ColRstRcvd] = entry.rstReceived;
    cells[LogRows::ColNrRcvd] = PaddedSerial(entry.nrReceived);
    cells[LogRows::ColLocator] = entry.locator;
    cells[LogRows::ColQrb] = QString::number(qrb);
    cells[LogRows::ColPoints] = QString::number(LoggedPoints(qrb, multiplier));
    cells[LogRows::ColQth] = entry.qth;
    if (dupe) {
        cells[LogRows::ColPoints] = QStringLiteral("0");
        cells[LogRows::ColDupe] = QStringLiteral("D");
    }
    return cells;
}

namespace {

constexpr int kQthLength = 32; // the entry's QTH field

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control
           || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Control characters out, ";" (the EDI's separator, refused by the entry) out, blanks at the ends gone,
// the entry's length.
QString cleanedQth(const QString& qth)
{
    QString out;
    out.reserve(qMin<qsizetype>(qth.size(), kQthLength));
    for (const QChar c : qth)
        if (!isControl(c) && c != u';')
            out.append(c);
    return out.trimmed().left(kQthLength);
}

bool matches(const QString& text, const QRegularExpression& pattern)
{
    return pattern.match(text).hasMatch();
}

} // namespace

QString ShownValue(const QString& value)
{
    QString shown = value.left(20);
    for (QChar& c : shown)
        if (isControl(c))
            c = u'?';
    return value.size() > 20 ? shown + QStringLiteral("...") : shown;
}

QString IncomingContactProblem(const IncomingContact& c)
{
    static const QRegularExpression callsign(QRegularExpression::anchoredPattern(QStringLiteral("[A-Z0-9/]{3,13}")));
    // Reports as WSJT-X and ADIF give them ("599", "59", "-10", "+05", "R-12").
    static const QRegularExpression report(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Z+-]{0,4}")));
    static const QRegularExpression serial(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{0,4}")));
    if (!matches(c.call, callsign))
        return QStringLiteral("callsign \"%1\"").arg(ShownValue(c.call));
    if (!matches(c.rstSent, report))
        return QStringLiteral("report sent \"%1\"").arg(ShownValue(c.rstSent));
    if (!matches(c.rstRcvd, report))
        return QStringLiteral("report received \"%1\"").arg(ShownValue(c.rstRcvd));
    if (!matches(c.nrSent, serial))
        return QStringLiteral("serial sent \"%1\"").arg(ShownValue(c.nrSent));
    if (!matches(c.nrRcvd, serial))
        return QStringLiteral("serial received \"%1\"").arg(ShownValue(c.nrRcvd));
    for (const QChar ch : c.locator)
        if (isControl(ch))
            return QStringLiteral("locator \"%1\"").arg(ShownValue(c.locator));
    return QString();
}

ContactEntry EntryFromIncoming(const IncomingContact& c)
{
    ContactEntry entry;
    entry.year = c.utc.toString(QStringLiteral("yyyy"));
    entry.month = c.utc.toString(QStringLiteral("MM"));
    entry.day = c.utc.toString(QStringLiteral("dd"));
    entry.hour = c.utc.toString(QStringLiteral("HH"));
    entry.minute = c.utc.toString(QStringLiteral("mm"));
    entry.call = c.call;
    entry.mode = c.mode;
    entry.rstSent = c.rstSent;
    entry.nrSent = c.nrSent;
    entry.rstReceived = c.rstRcvd;
    entry.nrReceived = c.nrRcvd;
    entry.locator = c.locator.left(6).toUpper();
    entry.qth = cleanedQth(c.qth);
    return entry;
}

namespace {

// Where a serial's digits start without leading zeros, and how many there are; none when the cell is
// not a number.
ContactSaveCaches::SerialDigits serialDigitsAt(const QString& cell)
{
    for (const QChar c : cell)
        if (c < u'0' || c > u'9')
            return {};
    qsizetype offset = 0;
    while (cell.size() - offset > 1 && cell[offset] == u'0')
        ++offset;
    return {offset, cell.size() - offset};
}

QStringView serialDigits(const QString& cell, ContactSaveCaches::SerialDigits at)
{
    return QStringView(cell).mid(at.offset, at.length);
}

QStringView serialDigits(const QString& cell)
{
    return serialDigits(cell, serialDigitsAt(cell));
}

// Numbers as digit strings: the longer is larger, then the text decides (no number is made per row).
bool greaterSerial(QStringView a, QStringView b)
{
    return a.size() != b.size() ? a.size() > b.size() : a.compare(b) > 0;
}

} // namespace

QString NextSerialOfLog(const LogRows& rows, ContactSaveCaches* kept)
{
    const QString next = NextSerialToSend(rows);
    if (rows.isEmptyLog(LogRows::ColDate))
        return next;
    if (kept)
        kept->serials.trim(rows.rowCount());
    // Only a row before the last can lift it; a cell that is not a number was told by the last row's read.
    QStringView largest;
    for (int r = 1; r + 1 < rows.rowCount(); ++r) {
        const QString& cell = rows.cell(r, LogRows::ColNrSent);
        const QStringView sent =
            kept ? serialDigits(cell, kept->serials.value(rows, r, [](const QStringList& cells) {
                return serialDigitsAt(cells[LogRows::ColNrSent]);
            }))
                 : serialDigits(cell);
        if (!sent.isEmpty() && (largest.isEmpty() || greaterSerial(sent, largest)))
            largest = sent;
    }
    if (largest.isEmpty() || !greaterSerial(largest, serialDigits(rows.cell(rows.rowCount() - 1, LogRows::ColNrSent))))
        return next;
    return QString::asprintf("%.3lld", largest.toLongLong() + 1);
}

StagedSave SaveChangedRows(const LogRows& rows, const IniStore& settings, const QString& logPath, Journal* journal,
                           LogDocument& document, ContactSaveCaches* kept)
{
    auto staged = std::make_shared<IniStore>(settings.detachedCopy());
    StagedSave save{staged, QString(), QStringList()};
    try {
        RecomputeClaimedTotals(rows, *staged, kept ? &kept->totals : nullptr);
    } catch (const OperationError& e) {
        save.problems.append(e.messageWithCause()); // a hand-edited cell; the contacts are still saved
    }
    if (logPath.isEmpty())
        throw OperationError(kNoLogOpenText);
    if (!journal) {
        document.write(logPath, save.settings->lines(), rows);
        return save;
    }
    save.ediText = BuildEdiText(rows, *save.settings, kept ? &kept->ediRecords : nullptr);
    document.saveStep(logPath, save.settings->lines(), rows, *journal, save.ediText, EdiTextIsEmptyLog(rows) ? 0 : 2);
    return save;
}

bool AdoptSavedSettings(IniStore& settings, const StagedSave& save, QStringList& problems)
{
    try {
        // The log just synced holds these lines, and a start takes them from it: setup.ini needs no sync of
        // its own here.
        if (save.settings->lines() != settings.lines())
            settings.replaceLinesStoredElsewhere(save.settings->lines());
    } catch (const OperationError& e) {
        problems.append(e.messageWithCause());
    }
    return save.settings->lines() == settings.lines();
}
