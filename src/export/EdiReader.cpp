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

bool allDigits(const QString& text, int length)
{
    if (text.size() != length)
        return false;
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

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

EdiContent ParseEdiText(const QString& text, const QString& path)
{
    const QStringList lines = TextFile::splitLines(text);
    auto fail = [&path](int line, const QString& what) { throw OperationError(ImportText::problemAt(path, line, what)); };

    EdiContent content;
    enum class Part { Start, Header, Remarks, Records, After } part = Part::Start;
    int announced = -1;
    int announcedLine = 0;
    QDate first, last; // the TDate days, when given
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        if (part == Part::Start) {
            if (!isSection(line, QLatin1String("REG1TEST")))
                fail(lineNo, QStringLiteral("not an EDI file (the first line is not \"[REG1TEST;1]\")"));
            part = Part::Header;
            continue;
        }
        if (line.startsWith(u'[')) {
            if (isSection(line, QLatin1String("Remarks")) && part == Part::Header) {
                part = Part::Remarks;
            } else if (isSection(line, QLatin1String("QSORecords")) && part != Part::Records && part != Part::After) {
                static const QRegularExpression count(QStringLiteral("^\\[QSORecords\\s*(?:;\\s*([0-9]*)\\s*)?\\]$"),
                                                      QRegularExpression::CaseInsensitiveOption);
                const QRegularExpressionMatch m = count.match(line);
                if (!m.hasMatch())
                    fail(lineNo, QStringLiteral("malformed records line \"%1\"").arg(line));
                if (!m.captured(1).isEmpty()) {
                    bool ok = false;
                    announced = m.captured(1).toInt(&ok);
                    if (!ok)
                        fail(lineNo, QStringLiteral("malformed records line \"%1\"").arg(line));
                    content.recordCountGiven = true;
                    announcedLine = lineNo;
                }
                content.recordsLine = lineNo;
                part = Part::Records;
            } else if (part == Part::Records) {
                part = Part::After; // "[END;...]" and the like end the records
            } else if (part != Part::Remarks && part != Part::After) {
                fail(lineNo, QStringLiteral("unexpected section \"%1\"").arg(line));
            }
            continue;
        }
        switch (part) {
        case Part::Start:
        case Part::Remarks:
        case Part::After:
            break;
        case Part::Header: {
            const qsizetype eq = line.indexOf(u'=');
            if (eq <= 0)
                fail(lineNo, QStringLiteral("a header line needs KEY=value: \"%1\"").arg(line));
            const QString key = line.left(eq).trimmed();
            const QString value = lines[i].mid(lines[i].indexOf(u'=') + 1).trimmed();
            for (const QString& known : EdiHeaderKeys()) {
                if (known.compare(key, Qt::CaseInsensitive) == 0) {
                    content.header.append({known, value});
                    content.keyLines.insert(known, lineNo);
                    break;
                }
            }
            if (key.compare(QLatin1String("TDate"), Qt::CaseInsensitive) == 0 && !value.isEmpty()) {
                const QStringList days = value.split(u';');
                first = ediDate(days.value(0).trimmed());
                last = ediDate(days.value(1, days.value(0)).trimmed());
                if (!first.isValid() || !last.isValid() || last < first)
                    fail(lineNo, QStringLiteral("TDate needs two dates yyyymmdd;yyyymmdd: \"%1\"").arg(value));
            }
            break;
        }
        case Part::Records: {
            QStringList f = line.split(u';');
            if (f.size() == 16 && f.last().trimmed().isEmpty())
                f.removeLast(); // a separator after the last field
            if (f.size() < 15)
                fail(lineNo, QStringLiteral("a QSO record has %1 fields, 15 expected (truncated?)").arg(f.size()));
            if (f.size() > 15)
                fail(lineNo, QStringLiteral("a QSO record has %1 fields, 15 expected").arg(f.size()));
            for (QString& field : f)
                field = field.trimmed();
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
            const QDate date = allDigits(r.date, 6)
                                   ? QDate(2000 + r.date.left(2).toInt(), r.date.mid(2, 2).toInt(), r.date.mid(4, 2).toInt())
                                   : QDate();
            if (!date.isValid())
                fail(lineNo, QStringLiteral("\"%1\" is not a date (yymmdd)").arg(r.date));
            if (!allDigits(r.time, 4) || !QTime(r.time.left(2).toInt(), r.time.right(2).toInt()).isValid())
                fail(lineNo, QStringLiteral("\"%1\" is not a time (hhmm)").arg(r.time));
            if (first.isValid() && (date < first || date > last))
                fail(lineNo, QStringLiteral("the date %1 lies outside the contest days %2 to %3")
                                 .arg(date.toString(Qt::ISODate), first.toString(Qt::ISODate), last.toString(Qt::ISODate)));
            if (r.call.isEmpty())
                fail(lineNo, QStringLiteral("the callsign is empty"));
            if (ModeFromEdiCode(r.modeCode).isEmpty())
                fail(lineNo, QStringLiteral("unknown mode code \"%1\" (1 SSB, 2 CW, 6 FM, 7 digital)").arg(r.modeCode));
            if (!isLocator(r.locator))
                fail(lineNo, QStringLiteral("malformed locator \"%1\"").arg(f[9]));
            bool ok = false;
            r.points.toLongLong(&ok);
            if (!ok)
                fail(lineNo, QStringLiteral("the points \"%1\" are not a number").arg(r.points));
            if (!r.dupe.isEmpty() && r.dupe != QLatin1String("D"))
                fail(lineNo, QStringLiteral("the duplicate mark \"%1\" is neither \"D\" nor empty").arg(f[14]));
            content.records.append(r);
            break;
        }
        }
    }
    if (part == Part::Start)
        fail(1, QStringLiteral("not an EDI file (it is empty)"));
    if (part == Part::Header || part == Part::Remarks)
        fail(lines.size(), QStringLiteral("no [QSORecords] section: the file ends early (truncated?)"));
    if (announced >= 0 && announced != content.records.size())
        fail(announcedLine, QStringLiteral("%1 QSO records announced, %2 found (truncated?)")
                                .arg(announced)
                                .arg(content.records.size()));
    return content;
}

EdiContent ReadEdiFile(const QString& path)
{
    return ParseEdiText(ImportText::readFile(path), path);
}
