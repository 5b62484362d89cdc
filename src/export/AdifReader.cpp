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

// A record with everything a contact needs: call, date, time, mode and band or frequency.
bool isWholeContact(const AdifRecord& r)
{
    for (const char* name : {"CALL", "QSO_DATE", "TIME_ON", "MODE"})
        if (r.value(name).trimmed().isEmpty())
            return false;
    return !r.value("BAND").trimmed().isEmpty() || !r.value("FREQ").trimmed().isEmpty();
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
            }
            // Any other tag without a length carries no value ("<APP_LoTW_EOF>" of a LoTW report): skipped.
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
    // A last record without <EOR> is taken when it holds a whole contact; else the file was cut short.
    if (open && !isWholeContact(current))
        fail(text.size(), QStringLiteral("the last record has no <EOR> (truncated?)"));
    if (open)
        records.append(current);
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

namespace {

// Reads one record into a contact; each step throws OperationError "<path>, line <n>: …" for bad input.
class AdifContactReader
{
public:
    AdifContactReader(const AdifRecord& r, const QString& path) : m_r(r), m_path(path) {}

    [[noreturn]] void fail(const QString& what) const
    {
        throw OperationError(ImportText::problemAt(m_path, m_r.line, what));
    }

    // The call and the band: what decides whether the log takes the record at all.
    IncomingContact callAndBand() const
    {
        IncomingContact c;
        c.line = m_r.line;
        c.call = m_r.value("CALL").trimmed().toUpper();
        if (c.call.isEmpty())
            fail(QStringLiteral("a record without CALL"));
        const QString band = m_r.value("BAND").trimmed();
        QString freq = m_r.value("FREQ").trimmed();
        if (!band.isEmpty()) {
            c.band = BandLabelFromAdifBand(band);
            c.bandText = band;
        } else if (!freq.isEmpty()) {
            bool ok = false;
            // Some loggers write the frequency with the decimal comma of their locale ("144,174753").
            const double mhz = QString(freq).replace(u',', u'.').toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("%1: FREQ \"%2\" is not a number").arg(c.call, freq));
            c.band = BandLabelFromMhz(mhz);
            c.bandText = freq + QStringLiteral(" MHz");
        } else {
            fail(QStringLiteral("%1: neither BAND nor FREQ").arg(c.call));
        }
        return c;
    }

    void timeAndMode(IncomingContact& c) const
    {
        const QString date = m_r.value("QSO_DATE").trimmed();
        const QString time = m_r.value("TIME_ON").trimmed();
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
        c.mode = ModeFromAdif(m_r.value("MODE"), m_r.value("SUBMODE"));
        if (c.mode.isEmpty())
            fail(QStringLiteral("%1: unknown mode \"%2\" (the log has CW, SSB, FM and digital modes)")
                     .arg(c.call, m_r.value("MODE")));
    }

    void exchange(IncomingContact& c) const
    {
        c.locator = m_r.value("GRIDSQUARE").trimmed();
        const QString defaultReport = c.mode == QLatin1String("SSB") || c.mode == QLatin1String("FM")
                                          ? QStringLiteral("59")
                                          : QStringLiteral("599");
        c.rstSent = m_r.value("RST_SENT").trimmed();
        c.rstRcvd = m_r.value("RST_RCVD").trimmed();
        if (c.rstSent.isEmpty())
            c.rstSent = defaultReport;
        if (c.rstRcvd.isEmpty())
            c.rstRcvd = defaultReport;
        const QString stx = m_r.fields.contains(QStringLiteral("STX")) ? m_r.value("STX") : m_r.value("STX_STRING");
        const QString srx = m_r.fields.contains(QStringLiteral("SRX")) ? m_r.value("SRX") : m_r.value("SRX_STRING");
        c.nrSent = digitsOnly(stx);
        c.nrRcvd = digitsOnly(srx);
        if (!stx.trimmed().isEmpty() && c.nrSent.isEmpty())
            fail(QStringLiteral("%1: STX \"%2\" is not a serial number").arg(c.call, stx));
        if (!srx.trimmed().isEmpty() && c.nrRcvd.isEmpty())
            fail(QStringLiteral("%1: SRX \"%2\" is not a serial number").arg(c.call, srx));
        c.qth = m_r.value("QTH").trimmed();
    }

private:
    const AdifRecord& m_r;
    const QString& m_path;
};

} // namespace

QVector<IncomingContact> ContactsFromAdif(const QVector<AdifRecord>& records, const QString& path,
                                          const QString& logBand)
{
    QVector<IncomingContact> out;
    out.reserve(records.size());
    for (const AdifRecord& r : records) {
        const AdifContactReader reader(r, path);
        IncomingContact c = reader.callAndBand();
        // A record the band rule skips is not judged further: a 20 m contact of 1990 costs nothing.
        if (!c.band.isEmpty() && (logBand.isEmpty() || c.band == logBand)) {
            reader.timeAndMode(c);
            reader.exchange(c);
        }
        out.append(c);
    }
    return out;
}
