#include "export/AdifReader.h"

#include "export/BandLabels.h"
#include "export/ImportText.h"
#include "log/IncomingContact.h"
#include "storage/OperationError.h"

#include <QRegularExpression>

namespace {

// Line numbers of positions in the text, found by counting the line breaks passed so far.
class LineCounter
{
public:
    explicit LineCounter(const QString& text) : m_text(text) {}
    int lineAt(qsizetype pos)
    {
        for (; m_pos < pos && m_pos < m_text.size(); ++m_pos) {
            const QChar c = m_text[m_pos];
            if (c == u'\n' || (c == u'\r' && (m_pos + 1 >= m_text.size() || m_text[m_pos + 1] != u'\n')))
                ++m_line;
        }
        return m_line;
    }

private:
    const QString& m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

QString digitsOnly(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c.isDigit() && c.unicode() < 128)
            out += c;
    return out;
}

} // namespace

QVector<AdifRecord> ParseAdifText(const QString& text, const QString& path)
{
    QVector<AdifRecord> records;
    LineCounter lines(text);
    auto fail = [&](qsizetype pos, const QString& what) {
        throw OperationError(ImportText::problemAt(path, lines.lineAt(pos), what));
    };
    qsizetype pos = 0;
    // A file that does not begin with a field has a header, ended by <EOH>.
    if (!text.trimmed().startsWith(u'<')) {
        static const QRegularExpression eoh(QStringLiteral("<eoh>"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = eoh.match(text);
        if (!m.hasMatch())
            fail(0, QStringLiteral("no <EOH> after the header: not an ADIF file"));
        pos = m.capturedEnd();
    }
    AdifRecord current;
    bool open = false;
    while (true) {
        const qsizetype lt = text.indexOf(u'<', pos);
        if (lt < 0)
            break;
        const qsizetype gt = text.indexOf(u'>', lt);
        if (gt < 0)
            fail(lt, QStringLiteral("a tag without \">\" (truncated?)"));
        const QString tag = text.mid(lt + 1, gt - lt - 1);
        const QStringList parts = tag.split(u':');
        const QString name = parts[0].trimmed().toUpper();
        if (name.isEmpty() || name.contains(u'<'))
            fail(lt, QStringLiteral("malformed tag \"<%1>\"").arg(tag));
        if (parts.size() == 1) {
            if (name == QLatin1String("EOR")) {
                if (open)
                    records.append(current);
                current = AdifRecord();
                open = false;
            } else if (name == QLatin1String("EOH")) {
                // A header that starts with a field ("<ADIF_VER:5>3.1.4 <EOH>") is not a record.
                current = AdifRecord();
                open = false;
            } else {
                fail(lt, QStringLiteral("the tag \"<%1>\" has no length").arg(tag));
            }
            pos = gt + 1;
            continue;
        }
        bool ok = false;
        const int length = parts[1].trimmed().toInt(&ok);
        if (!ok || length < 0 || parts.size() > 3)
            fail(lt, QStringLiteral("malformed tag \"<%1>\"").arg(tag));
        if (gt + 1 + length > text.size())
            fail(lt, QStringLiteral("the value of %1 runs past the end of the file (truncated?)").arg(name));
        if (!open) {
            current.line = lines.lineAt(lt);
            open = true;
        }
        current.fields.insert(name, text.mid(gt + 1, length));
        pos = gt + 1 + length;
    }
    if (open)
        fail(text.size(), QStringLiteral("the last record has no <EOR> (truncated?)"));
    return records;
}

QVector<AdifRecord> ReadAdifFile(const QString& path)
{
    return ParseAdifText(ImportText::readFile(path), path);
}

QString ModeFromAdif(const QString& mode, const QString& submode)
{
    const QString m = mode.trimmed().toUpper();
    const QString s = submode.trimmed().toUpper();
    if (m == QLatin1String("SSB") || m == QLatin1String("USB") || m == QLatin1String("LSB"))
        return QStringLiteral("SSB");
    if (m == QLatin1String("CW"))
        return QStringLiteral("CW");
    if (m == QLatin1String("FM"))
        return QStringLiteral("FM");
    static const QStringList data = {
        QStringLiteral("FT8"),    QStringLiteral("FT4"),     QStringLiteral("MSK144"), QStringLiteral("JT65"),
        QStringLiteral("JT9"),    QStringLiteral("JT4"),     QStringLiteral("Q65"),    QStringLiteral("FSK441"),
        QStringLiteral("FST4"),   QStringLiteral("ISCAT"),   QStringLiteral("MFSK"),   QStringLiteral("RTTY"),
        QStringLiteral("PSK"),    QStringLiteral("PSK31"),   QStringLiteral("OLIVIA"), QStringLiteral("CONTESTI"),
        QStringLiteral("DIGITALVOICE"), QStringLiteral("PKT"), QStringLiteral("DATA"), QStringLiteral("WSPR"),
        QStringLiteral("JT6M"),   QStringLiteral("JTMS"),    QStringLiteral("HELL"),   QStringLiteral("THOR"),
        QStringLiteral("DOMINO"), QStringLiteral("MT63"),    QStringLiteral("THRB"),   QStringLiteral("PAC"),
        QStringLiteral("DIGI"),
    };
    if (data.contains(m))
        return QStringLiteral("DIGI");
    // WSJT-X writes FT4 and Q65 contacts as MFSK with a submode; a data submode under any mode is data.
    if (!s.isEmpty() && data.contains(s))
        return QStringLiteral("DIGI");
    return QString();
}

QVector<IncomingContact> ContactsFromAdif(const QVector<AdifRecord>& records, const QString& path)
{
    QVector<IncomingContact> out;
    out.reserve(records.size());
    for (const AdifRecord& r : records) {
        auto fail = [&](const QString& what) { throw OperationError(ImportText::problemAt(path, r.line, what)); };
        IncomingContact c;
        c.line = r.line;
        c.call = r.value("CALL").trimmed().toUpper();
        if (c.call.isEmpty())
            fail(QStringLiteral("a record without CALL"));
        const QString date = r.value("QSO_DATE").trimmed();
        const QString time = r.value("TIME_ON").trimmed();
        const QDate day = QDate::fromString(date, QStringLiteral("yyyyMMdd"));
        const QTime at = time.size() == 6 ? QTime::fromString(time, QStringLiteral("HHmmss"))
                                          : QTime::fromString(time, QStringLiteral("HHmm"));
        if (date.size() != 8 || !day.isValid())
            fail(QStringLiteral("%1: QSO_DATE \"%2\" is not a date (yyyymmdd)").arg(c.call, date));
        if ((time.size() != 4 && time.size() != 6) || !at.isValid())
            fail(QStringLiteral("%1: TIME_ON \"%2\" is not a time (hhmm or hhmmss)").arg(c.call, time));
        if (day.year() < 2000 || day.year() > 2099)
            fail(QStringLiteral("%1: the year %2 cannot be written in the log (yymmdd)").arg(c.call).arg(day.year()));
        c.utc = QDateTime(day, QTime(at.hour(), at.minute()), Qt::UTC);
        const QString band = r.value("BAND").trimmed();
        const QString freq = r.value("FREQ").trimmed();
        if (!band.isEmpty()) {
            c.band = BandLabelFromAdifBand(band);
            c.bandText = band;
        } else if (!freq.isEmpty()) {
            bool ok = false;
            const double mhz = freq.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("%1: FREQ \"%2\" is not a number").arg(c.call, freq));
            c.band = BandLabelFromMhz(mhz);
            c.bandText = freq + QStringLiteral(" MHz");
        } else {
            fail(QStringLiteral("%1: neither BAND nor FREQ").arg(c.call));
        }
        c.mode = ModeFromAdif(r.value("MODE"), r.value("SUBMODE"));
        if (c.mode.isEmpty())
            fail(QStringLiteral("%1: unknown mode \"%2\" (the log has CW, SSB, FM and digital modes)")
                     .arg(c.call, r.value("MODE")));
        c.locator = r.value("GRIDSQUARE").trimmed();
        const QString defaultReport = c.mode == QLatin1String("SSB") || c.mode == QLatin1String("FM")
                                          ? QStringLiteral("59")
                                          : QStringLiteral("599");
        c.rstSent = r.value("RST_SENT").trimmed();
        c.rstRcvd = r.value("RST_RCVD").trimmed();
        if (c.rstSent.isEmpty())
            c.rstSent = defaultReport;
        if (c.rstRcvd.isEmpty())
            c.rstRcvd = defaultReport;
        const QString stx = r.fields.contains(QStringLiteral("STX")) ? r.value("STX") : r.value("STX_STRING");
        const QString srx = r.fields.contains(QStringLiteral("SRX")) ? r.value("SRX") : r.value("SRX_STRING");
        c.nrSent = digitsOnly(stx);
        c.nrRcvd = digitsOnly(srx);
        if (!stx.trimmed().isEmpty() && c.nrSent.isEmpty())
            fail(QStringLiteral("%1: STX \"%2\" is not a serial number").arg(c.call, stx));
        if (!srx.trimmed().isEmpty() && c.nrRcvd.isEmpty())
            fail(QStringLiteral("%1: SRX \"%2\" is not a serial number").arg(c.call, srx));
        c.qth = r.value("QTH").trimmed();
        out.append(c);
    }
    return out;
}
