#include "export/EdiReader.h"

#include "export/ImportText.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace {

bool isLocator(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-R]{2}[0-9]{2}[A-X]{2}")));
    return pattern.match(text).hasMatch();
}

// The ASCII limit matters because isDigit also accepts digits of other scripts. Callers rely on
// the exact length when they cut the text at fixed positions.
bool allDigits(const QString& text, int length)
{
    if (text.size() != length)
        return false;
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// Cuts by position, so "20240305" gives 2024, 3 and 5. A day that does not exist, such as
// "20240231", comes back as an invalid QDate, like text that is not eight digits.
QDate ediDate(const QString& yyyymmdd)
{
    if (!allDigits(yyyymmdd, 8))
        return QDate();
    return QDate(yyyymmdd.left(4).toInt(), yyyymmdd.mid(4, 2).toInt(), yyyymmdd.mid(6, 2).toInt());
}

bool isSection(const QString& line, QLatin1String name)
{
    return line.startsWith(u'[') && line.mid(1).startsWith(name, Qt::CaseInsensitive);
}

} // namespace

// The key must have the spelling of EdiHeaderKeys, since the comparison is case-sensitive. If a
// key occurs twice, its first entry wins.
QString EdiContent::value(const QString& key, const QString& fallback) const
{
    for (const auto& entry : header)
        if (entry.first == key)
            return entry.second;
    return fallback;
}

bool EdiContent::has(const QString& key) const
{
    for (const auto& entry : header)
        if (entry.first == key)
            return true;
    return false;
}

const QStringList& EdiHeaderKeys()
{
    static const QStringList keys = {
        QStringLiteral("TName"), QStringLiteral("TDate"), QStringLiteral("PCall"), QStringLiteral("PWWLo"),
        QStringLiteral("PExch"), QStringLiteral("PAdr1"), QStringLiteral("PAdr2"), QStringLiteral("PSect"),
        QStringLiteral("PBand"), QStringLiteral("PClub"), QStringLiteral("RName"), QStringLiteral("RCall"),
        QStringLiteral("RAdr1"), QStringLiteral("RAdr2"), QStringLiteral("RPoCo"), QStringLiteral("RCity"),
        QStringLiteral("RCoun"), QStringLiteral("RPhon"), QStringLiteral("RHBBS"), QStringLiteral("MOpe1"),
        QStringLiteral("MOpe2"), QStringLiteral("STXEq"), QStringLiteral("SPowe"), QStringLiteral("SRXEq"),
        QStringLiteral("SAnte"), QStringLiteral("SAntH"), QStringLiteral("CQSOs"), QStringLiteral("CQSOP"),
        QStringLiteral("CWWLs"), QStringLiteral("CWWLB"), QStringLiteral("CExcs"), QStringLiteral("CExcB"),
        QStringLiteral("CDXCs"), QStringLiteral("CDXCB"), QStringLiteral("CToSc"), QStringLiteral("CODXC"),
    };
    return keys;
}

QString ModeFromEdiCode(const QString& code)
{
    // toInt gives 0 for text that is no number, so such text lands in the default together with
    // codes like 5.
    switch (code.trimmed().toInt()) {
    case 1:
    case 3: // SSB sent, CW received: the log keeps the mode it sent
        return QStringLiteral("SSB");
    case 2:
    case 4:
        return QStringLiteral("CW");
    case 6:
        return QStringLiteral("FM");
    case 7:
        return QStringLiteral("DIGI");
    default:
        return QString();
    }
}

QString ModeTextFromEdiCode(const QString& code)
{
    static const char* const texts[] = {"OTHER", "SSB", "CW", "SSB/CW", "CW/SSB", "AM", "FM", "DIGI", "SSTV", "ATV"};
    const QString c = code.trimmed();
    if (c.size() != 1 || c[0] < u'0' || c[0] > u'9')
        return QString();
    return QString::fromLatin1(texts[c[0].unicode() - u'0']);
}

namespace {

// A record that stands for no contact: the writer's placeholder for a contact it could not log.
bool isVoidCall(const QString& call)
{
    if (call.isEmpty() || call == QLatin1String("ERROR"))
        return true;
    for (QChar c : call)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

// Reads an EDI text line by line; each line is handled by the step of the part of the file it lies in.
class EdiTextParser
{
public:
    explicit EdiTextParser(const QString& path) : m_path(path) {}

    EdiContent parse(const QString& text)
    {
        const QStringList lines = TextFile::splitLines(text);
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            if (line.isEmpty())
                continue;
            const int lineNo = i + 1;
            if (m_part == Part::Start)
                readFirstLine(line);
            else if (line.startsWith(u'['))
                readSectionLine(line, lineNo);
            else if (m_part == Part::Header)
                readHeaderLine(line, lines[i], lineNo);
            else if (m_part == Part::Remarks)
                m_content.remarks.append(line);
            else if (m_part == Part::Records)
                readRecord(line, lineNo);
        }
        checkEnd(lines.size());
        return m_content;
    }

private:
    enum class Part { Start, Header, Remarks, Records, After };

    [[noreturn]] void fail(int line, const QString& what) const
    {
        throw OperationError(ImportText::problemAt(m_path, line, what));
    }

    // Lines before "[REG1TEST" (a mail header, "[WinContest]") are not part of the log.
    void readFirstLine(const QString& line)
    {
        m_sawText = true;
        if (isSection(line, QLatin1String("REG1TEST")))
            m_part = Part::Header;
    }

    void note(int line, const QString& what)
    {
        m_content.notes.append(QStringLiteral("line %1: %2").arg(line).arg(what));
    }

    void readSectionLine(const QString& line, int lineNo)
    {
        if (isSection(line, QLatin1String("Remarks")) && m_part == Part::Header) {
            m_part = Part::Remarks;
        } else if (isSection(line, QLatin1String("QSORecords")) && m_part != Part::Records && m_part != Part::After) {
            readRecordsLine(line, lineNo);
        } else if (m_part == Part::Records || m_part == Part::After) {
            m_part = Part::After; // "[END;...]" and the like end the records
            m_endSeen = m_endSeen || isSection(line, QLatin1String("END"));
        } else if (m_part != Part::Remarks && m_part != Part::After) {
            fail(lineNo, QStringLiteral("unexpected section \"%1\"").arg(line));
        }
    }

    // "[QSORecords;N]" or "[QSORecords]".
    void readRecordsLine(const QString& line, int lineNo)
    {
        static const QRegularExpression count(QStringLiteral("^\\[QSORecords\\s*(?:;\\s*([0-9]*)\\s*)?\\]$"),
                                              QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = count.match(line);
        if (!m.hasMatch())
            fail(lineNo, QStringLiteral("malformed records line \"%1\"").arg(line));
        // Without a number m_announced stays -1 and checkEnd compares nothing; "[QSORecords;]"
        // counts as such a line. A number too large for int clears ok and is refused.
        if (!m.captured(1).isEmpty()) {
            bool ok = false;
            m_announced = m.captured(1).toInt(&ok);
            if (!ok)
                fail(lineNo, QStringLiteral("malformed records line \"%1\"").arg(line));
            m_content.recordCountGiven = true;
            m_announcedLine = lineNo;
        }
        m_content.recordsLine = lineNo;
        m_part = Part::Records;
    }

    // KEY=value; `raw` is the line untrimmed, the value being everything after its first "=".
    void readHeaderLine(const QString& line, const QString& raw, int lineNo)
    {
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            fail(lineNo, QStringLiteral("a header line needs KEY=value: \"%1\"").arg(line));
        const QString key = line.left(eq).trimmed();
        const QString value = raw.mid(raw.indexOf(u'=') + 1).trimmed();
        // The known spelling is stored instead of the file's, so "pcall=" ends up under "PCall"
        // and value() finds it. A key outside the list is dropped without an error.
        for (const QString& known : EdiHeaderKeys()) {
            if (known.compare(key, Qt::CaseInsensitive) == 0) {
                m_content.header.append({known, value});
                m_content.keyLines.insert(known, lineNo);
                break;
            }
        }
        if (key.compare(QLatin1String("TDate"), Qt::CaseInsensitive) == 0 && !value.isEmpty())
            readContestDays(value, lineNo);
    }

    void readContestDays(const QString& value, int lineNo)
    {
        const QStringList days = value.split(u';');
        m_first = ediDate(days.value(0).trimmed());
        // A single date stands for both days. With "20240302;" the second part exists but is
        // empty, so it is invalid and refused.
        m_last = ediDate(days.value(1, days.value(0)).trimmed());
        if (!m_first.isValid() || !m_last.isValid() || m_last < m_first)
            fail(lineNo, QStringLiteral("TDate needs two dates yyyymmdd;yyyymmdd: \"%1\"").arg(value));
    }

    // The 15 fields of a record, trimmed (a separator after the last one allowed).
    QStringList recordFields(const QString& line, int lineNo) const
    {
        QStringList f = line.split(u';');
        // Fifteen fields have 14 separators; a closing one makes split return 16 parts, the last
        // empty. Only that case is cut back to 15.
        if (f.size() == 16 && f.last().trimmed().isEmpty())
            f.removeLast();
        if (f.size() < 15)
            fail(lineNo, QStringLiteral("a QSO record has %1 fields, 15 expected (truncated?)").arg(f.size()));
        if (f.size() > 15)
            fail(lineNo, QStringLiteral("a QSO record has %1 fields, 15 expected").arg(f.size()));
        for (QString& field : f)
            field = field.trimmed();
        return f;
    }

    void readRecord(const QString& line, int lineNo)
    {
        const QStringList f = recordFields(line, lineNo);
        EdiRecord r;
        r.line = lineNo;
        r.date = f[0];
        r.time = f[1];
        r.call = f[2].toUpper();
        r.modeCode = f[3];
        r.rstSent = f[4];
        r.nrSent = f[5];
        r.rstRcvd = f[6];
        r.nrRcvd = f[7];
        r.exchange = f[8];
        r.locator = f[9].toUpper();
        r.points = f[10];
        r.dupe = f[14].toUpper();
        ++m_found;
        if (isVoidCall(r.call)) {
            skip(r, QStringLiteral("a record without a contact skipped (callsign \"%1\")").arg(f[2]));
            return;
        }
        checkRecordTime(r);
        checkRecordValues(r, f);
        if (!isLocator(r.locator)) {
            skip(r, QStringLiteral("%1 skipped: malformed locator \"%2\"").arg(r.call, f[9]));
            return;
        }
        m_content.records.append(r);
    }

    void skip(const EdiRecord& r, const QString& what)
    {
        ++m_content.skippedRecords;
        note(r.line, what);
    }

    void checkRecordTime(const EdiRecord& r) const
    {
        // Two-digit years count from 2000: "240302" is 2 March 2024.
        const QDate date = allDigits(r.date, 6)
                               ? QDate(2000 + r.date.left(2).toInt(), r.date.mid(2, 2).toInt(), r.date.mid(4, 2).toInt())
                               : QDate();
        if (!date.isValid())
            fail(r.line, QStringLiteral("\"%1\" is not a date (yymmdd)").arg(r.date));
        if (!allDigits(r.time, 4) || !QTime(r.time.left(2).toInt(), r.time.right(2).toInt()).isValid())
            fail(r.line, QStringLiteral("\"%1\" is not a time (hhmm)").arg(r.time));
        // A valid m_first implies a valid m_last that is not earlier, because readContestDays
        // throws otherwise. Both days are inclusive; without a TDate value any valid date passes.
        if (m_first.isValid() && (date < m_first || date > m_last))
            fail(r.line, QStringLiteral("the date %1 lies outside the contest days %2 to %3")
                             .arg(date.toString(Qt::ISODate), m_first.toString(Qt::ISODate), m_last.toString(Qt::ISODate)));
    }

    // `f`: the fields as written, for the messages.
    void checkRecordValues(const EdiRecord& r, const QStringList& f) const
    {
        if (ModeTextFromEdiCode(r.modeCode).isEmpty())
            fail(r.line, QStringLiteral("unknown mode code \"%1\" (0 to 9)").arg(r.modeCode));
        bool ok = false;
        r.points.toLongLong(&ok);
        if (!ok)
            fail(r.line, QStringLiteral("the points \"%1\" are not a number").arg(r.points));
        if (!r.dupe.isEmpty() && r.dupe != QLatin1String("D"))
            fail(r.line, QStringLiteral("the duplicate mark \"%1\" is neither \"D\" nor empty").arg(f[14]));
    }

    void checkEnd(int lineCount)
    {
        if (m_part == Part::Start)
            fail(1, m_sawText ? QStringLiteral("not an EDI file (no \"[REG1TEST;1]\" line)")
                              : QStringLiteral("not an EDI file (it is empty)"));
        if (m_part == Part::Header || m_part == Part::Remarks)
            fail(lineCount, QStringLiteral("no [QSORecords] section: the file ends early (truncated?)"));
        if (m_announced < 0 || m_announced == m_found)
            return;
        const QString counts = QStringLiteral("%1 QSO records announced, %2 found").arg(m_announced).arg(m_found);
        // A closed file or one with more records than it says is whole: its records are the log.
        if (m_endSeen || m_found > m_announced)
            note(m_announcedLine, counts + QStringLiteral(": the records found are imported"));
        else
            fail(m_announcedLine, counts + QStringLiteral(" (truncated?)"));
    }

    QString m_path;
    EdiContent m_content;
    Part m_part = Part::Start;
    int m_announced = -1;
    int m_announcedLine = 0;
    int m_found = 0;        // record lines, skipped ones included
    bool m_endSeen = false; // "[END;" after the records
    bool m_sawText = false; // any line at all before "[REG1TEST"
    QDate m_first, m_last; // the TDate days, when given
};

} // namespace

// Each call gets a new parser, because parse does not reset the state it leaves behind.
EdiContent ParseEdiText(const QString& text, const QString& path)
{
    return EdiTextParser(path).parse(text);
}

EdiContent ReadEdiFile(const QString& path)
{
    return ParseEdiText(ImportText::readFile(path), path);
}
