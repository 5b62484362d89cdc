#include "export/AdifReader.h"

#include "export/BandLabels.h"
#include "export/ImportText.h"
#include "export/ImportTextReader.h"
#include "log/IncomingContact.h"
#include "storage/OperationError.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// Keeps ASCII digits, leading zeros included: "001 A" gives "001". The range test is needed
// because isDigit also accepts the digits of other scripts.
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

// The ADI form read a record at a time from text that comes a piece at a time: only the record being read
// and the piece it is in are held, whatever the size of the file.
class AdifParser
{
public:
    // Appends the next piece of the text; false when there is no more.
    using MoreText = std::function<bool(QString& text)>;

    AdifParser(MoreText more, const QString& path) : m_more(std::move(more)), m_path(path) {}

    // The next record; false after the last. Throws OperationError "<path>, line <n>: …".
    bool next(AdifRecord& record)
    {
        if (!m_started)
            skipHeader();
        compact();
        AdifRecord current;
        bool open = false;
        while (true) {
            const qsizetype lt = find(u'<', m_pos);
            if (lt < 0)
                break;
            const qsizetype gt = find(u'>', lt);
            if (gt < 0)
                fail(lt, QStringLiteral("a tag without \">\" (truncated?)"));
            const QString tag = m_text.mid(lt + 1, gt - lt - 1);
            const QStringList parts = tag.split(u':');
            const QString name = parts[0].trimmed().toUpper();
            if (name.isEmpty() || name.contains(u'<'))
                fail(lt, QStringLiteral("malformed tag \"<%1>\"").arg(tag));
            m_pos = gt + 1;
            if (parts.size() == 1) {
                if (name == QLatin1String("EOR") && open) {
                    record = std::move(current);
                    return true;
                }
                // A header that starts with a field ("<ADIF_VER:5>3.1.4 <EOH>") is not a record; any other
                // tag without a length carries no value ("<APP_LoTW_EOF>" of a LoTW report): skipped.
                if (name == QLatin1String("EOR") || name == QLatin1String("EOH")) {
                    current = AdifRecord();
                    open = false;
                }
                continue;
            }
            bool ok = false;
            const int length = parts[1].trimmed().toInt(&ok);
            if (!ok || length < 0 || parts.size() > 3)
                fail(lt, QStringLiteral("malformed tag \"<%1>\"").arg(tag));
            if (!holds(gt + 1 + qsizetype(length)))
                fail(lt, QStringLiteral("the value of %1 runs past the end of the file (truncated?)").arg(name));
            if (!open) {
                current.line = lineAt(lt);
                open = true;
            }
            current.fields.insert(name, m_text.mid(gt + 1, length));
            m_pos = gt + 1 + length;
        }
        // A last record without <EOR> is taken when it holds a whole contact; else the file was cut short.
        if (open && !isWholeContact(current))
            fail(m_text.size(), QStringLiteral("the last record has no <EOR> (truncated?)"));
        if (!open)
            return false;
        record = std::move(current);
        return true;
    }

private:
    [[noreturn]] void fail(qsizetype pos, const QString& what)
    {
        throw OperationError(ImportText::problemAt(m_path, lineAt(pos), what));
    }

    // A file that does not begin with a field has a header, ended by <EOH>.
    void skipHeader()
    {
        m_started = true;
        qsizetype first = 0;
        while (true) {
            for (; first < m_text.size() && m_text[first].isSpace(); ++first) {
            }
            if (first < m_text.size() || !more())
                break;
        }
        if (first < m_text.size() && m_text[first] == u'<')
            return;
        for (qsizetype lt = find(u'<', 0); lt >= 0; lt = find(u'<', lt + 1)) {
            if (holds(lt + 5) && QStringView(m_text).mid(lt + 1, 4).compare(u"eoh>", Qt::CaseInsensitive) == 0) {
                m_pos = lt + 5;
                return;
            }
        }
        fail(0, QStringLiteral("no <EOH> after the header: not an ADIF file"));
    }

    bool more()
    {
        if (m_atEnd)
            return false;
        if (!m_more(m_text))
            m_atEnd = true;
        return !m_atEnd;
    }

    // Whether the text holds the characters before `end`, reading on as far as needed.
    bool holds(qsizetype end)
    {
        while (m_text.size() < end)
            if (!more())
                return false;
        return true;
    }

    // The first `c` at or after `from`, reading on as far as needed; -1 when there is none.
    qsizetype find(QChar c, qsizetype from)
    {
        while (true) {
            const qsizetype at = m_text.indexOf(c, from);
            if (at >= 0)
                return at;
            from = std::max(from, m_text.size());
            if (!more())
                return -1;
        }
    }

    // The line of a position, by counting the line breaks passed so far (CR LF, LF or CR alone).
    int lineAt(qsizetype pos)
    {
        for (; m_linePos < pos && m_linePos < m_text.size(); ++m_linePos) {
            const QChar c = m_text[m_linePos];
            if (c == u'\n' || (c == u'\r' && (m_linePos + 1 >= m_text.size() || m_text[m_linePos + 1] != u'\n')))
                ++m_line;
        }
        return m_line;
    }

    // Drops the text read past, its lines counted (a CR at the very end waits: an LF may follow).
    void compact()
    {
        const qsizetype cut = std::min(m_pos, m_text.size() - 1);
        if (cut < kKeepChars)
            return;
        lineAt(cut);
        m_text.remove(0, cut);
        m_pos -= cut;
        m_linePos -= cut;
    }

    static constexpr qsizetype kKeepChars = 1 << 20;
    MoreText m_more;
    const QString& m_path;
    QString m_text;
    qsizetype m_pos = 0;
    qsizetype m_linePos = 0;
    int m_line = 1;
    bool m_atEnd = false;
    bool m_started = false;
};

} // namespace

QVector<AdifRecord> ParseAdifText(const QString& text, const QString& path)
{
    bool given = false;
    AdifParser parser(
        [&text, &given](QString& into) {
            if (std::exchange(given, true))
                return false;
            into += text;
            return true;
        },
        path);
    QVector<AdifRecord> records;
    for (AdifRecord r; parser.next(r);)
        records.append(std::move(r));
    return records;
}

namespace {
struct Stopped
{
};
} // namespace

bool ReadAdifFileRecords(const QString& path, const std::function<void(const AdifRecord&)>& take,
                         const std::function<bool(qint64, qint64)>& progress)
{
    ImportTextReader file(path);
    AdifParser parser(
        [&](QString& into) {
            if (progress && !progress(file.position(), file.size()))
                throw Stopped();
            return file.readPiece(into);
        },
        path);
    try {
        for (AdifRecord r; parser.next(r);)
            take(r);
    } catch (const Stopped&) {
        return false;
    }
    return !progress || progress(file.position(), file.size());
}

// SSB, CW and FM are decided by the mode alone, whatever the submode says. The submode matters for
// a mode that is not listed: an empty mode with submode FT8 gives DIGI, while AM without a submode
// gives an empty string, which ContactsFromAdif rejects.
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
    // Entries must be upper case, since the texts looked up have been upper-cased and contains
    // compares exactly.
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

IncomingContact ContactFromAdif(const AdifRecord& r, const QString& path, const QString& logBand)
{
    const AdifContactReader reader(r, path);
    IncomingContact c = reader.callAndBand();
    // A record the band rule skips is not judged further: a 20 m contact of 1990 costs nothing.
    if (!c.band.isEmpty() && (logBand.isEmpty() || c.band == logBand)) {
        reader.timeAndMode(c);
        reader.exchange(c);
    }
    return c;
}

QVector<IncomingContact> ContactsFromAdif(const QVector<AdifRecord>& records, const QString& path,
                                          const QString& logBand)
{
    QVector<IncomingContact> out;
    out.reserve(records.size());
    for (const AdifRecord& r : records)
        out.append(ContactFromAdif(r, path, logBand));
    return out;
}

std::optional<QVector<IncomingContact>> ReadAdifContacts(const QString& path, const QString& logBand,
                                                         const std::function<bool(qint64, qint64)>& progress)
{
    QVector<IncomingContact> out;
    // The band texts of the records left out, held once each however many records name them.
    QSet<QString> bandTexts;
    const bool read = ReadAdifFileRecords(
        path,
        [&](const AdifRecord& r) {
            IncomingContact c = ContactFromAdif(r, path, logBand);
            if (c.mode.isEmpty())
                c.bandText = *bandTexts.insert(c.bandText);
            out.append(std::move(c));
        },
        progress);
    if (!read)
        return std::nullopt;
    return out;
}
