#include "cluster/ClusterProtocol.h"

#include "cluster/SpotRows.h"
#include "storage/TextFile.h"

#include <QHash>
#include <QHostAddress>
#include <QRegularExpression>
#include <QStringDecoder>

QString ClusterBandCode(const QString& bandLabel)
{
    static const QHash<QString, QString> codes = {
        {QStringLiteral("50 MHz"), QStringLiteral("6m")},    {QStringLiteral("70 MHz"), QStringLiteral("4m")},
        {QStringLiteral("144 MHz"), QStringLiteral("2m")},   {QStringLiteral("432 MHz"), QStringLiteral("70cm")},
        {QStringLiteral("1,3 GHz"), QStringLiteral("23cm")}, {QStringLiteral("2,3 GHz"), QStringLiteral("13cm")},
        {QStringLiteral("3,4 GHz"), QStringLiteral("9cm")},  {QStringLiteral("5,7 GHz"), QStringLiteral("6cm")},
        {QStringLiteral("10 GHz"), QStringLiteral("3cm")},   {QStringLiteral("24 GHz"), QStringLiteral("12mm")},
        {QStringLiteral("47 GHz"), QStringLiteral("6mm")},   {QStringLiteral("76 GHz"), QStringLiteral("4mm")},
        {QStringLiteral("120 GHz"), QStringLiteral("shf")},  {QStringLiteral("144 GHz"), QStringLiteral("shf")},
        {QStringLiteral("248 GHz"), QStringLiteral("shf")},
    };
    return codes.value(bandLabel);
}

QStringList BandFilterLines(const QString& bandLabel)
{
    return {QStringLiteral("clear/spots all"), QStringLiteral("accept/spots on ") + ClusterBandCode(bandLabel)};
}

QString AnnouncementLine(const QString& call, const QString& frequency, const QString& comment)
{
    return QStringLiteral("DX ") + call + QLatin1Char(' ') + frequency + QLatin1Char(' ') + comment;
}

std::optional<BandRange> AnnouncementBandRange(const QString& bandLabel)
{
    static const QHash<QString, BandRange> ranges = {
        {QStringLiteral("50 MHz"), {50000, 54000}},      {QStringLiteral("70 MHz"), {70000, 70500}},
        {QStringLiteral("144 MHz"), {144000, 148000}},   {QStringLiteral("432 MHz"), {430000, 440000}},
        {QStringLiteral("1,3 GHz"), {1240000, 1300000}}, {QStringLiteral("2,3 GHz"), {2300000, 2450000}},
    };
    const auto it = ranges.constFind(bandLabel);
    // Bands with a cluster code but no entry here, such as 10 GHz, give nullopt, so the caller
    // must be ready for a band without limits.
    if (it == ranges.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<qint64> SpotFrequencyHz(const QString& cell)
{
    // Digits, then at most three decimals: kHz to Hz in whole numbers, never through a double.
    static const QRegularExpression pattern(QStringLiteral("\\A(\\d{1,9})(?:[.,](\\d{1,3}))?\\z"));
    const QRegularExpressionMatch m = pattern.match(cell.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 khz = m.captured(1).toLongLong();
    // Padding on the right turns the decimals into whole hertz: "144300.5" captures "5", which
    // becomes "500", and 144300 * 1000 + 500 gives 144300500. Without decimals the capture is
    // empty and pads to "000".
    const qint64 fraction = m.captured(2).leftJustified(3, u'0').toLongLong();
    const qint64 hz = khz * 1000 + fraction;
    constexpr qint64 kHighest = 300'000'000'000; // 300 GHz
    if (hz <= 0 || hz > kHighest)
        return std::nullopt;
    return hz;
}

bool IsLoopbackHost(const QString& host)
{
    const QString h = host.trimmed();
    if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
        h.compare(QLatin1String("localhost."), Qt::CaseInsensitive) == 0)
        return true;
    // Only a literal address parses here. Any other host name leaves the address null and counts
    // as not loopback, with no name lookup made.
    const QHostAddress address(h);
    return !address.isNull() && address.isLoopback();
}

QString TrimLineEnd(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).unicode() <= 0x20)
        --end;
    return line.left(end);
}

bool IsSpotLine(const QString& line)
{
    return line.startsWith(QLatin1String("DX de "), Qt::CaseSensitive);
}

namespace {

// Characters `from` to `to` (1-based, both included) of the line, as far as the line reaches.
QString chars(const QString& line, int from, int to)
{
    // mid() takes a 0-based start and a length, so 70 to 74 becomes mid(69, 5). A line that ends
    // earlier gives a shorter or empty text.
    return line.mid(from - 1, to - from + 1);
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

QStringList CellsByColumns(const QString& line)
{
    const QString time = chars(line, 70, 74);
    const QString spotter = withoutLeadingBlanks(chars(line, 6, 15));
    const qsizetype colon = spotter.indexOf(QLatin1Char(':'));
    const QString blank = QStringLiteral(" ");
    return {
        time.left(3) + QLatin1Char('.') + time.mid(3, 2),
        blank + withoutLeadingBlanks(chars(line, 16, 24)),
        blank + (colon < 0 ? QString() : spotter.left(colon)),
        blank + withoutLeadingBlanks(chars(line, 26, 37)),
        blank + chars(line, 40, 69),
    };
}

// The parts of a whole spot by their form: "DX de <spotter>: <frequency> <callsign> <comment> <hhmm>Z",
// optionally a last word after the time (the spotter's locator). The time is the last one.
struct SpotParts
{
    QString spotter, frequency, call, comment, hours, minutes;
};

std::optional<SpotParts> PartsByForm(const QString& line)
{
    static const QRegularExpression form(QStringLiteral(
        "\\ADX de (\\S+?)(?::\\s*|\\s+)(\\d+(?:[.,]\\d+)?)\\s+(\\S+)(.*)\\s([0-2]\\d)([0-5]\\d)Z(?:\\s+\\S+)?\\s*\\z"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return SpotParts{m.captured(1), m.captured(2), m.captured(3), m.captured(4).trimmed(), m.captured(5),
                     m.captured(6)};
}

} // namespace

QStringList SpotCells(const QString& line)
{
    const QStringList byColumns = CellsByColumns(line);
    const std::optional<SpotParts> parts = PartsByForm(line);
    if (!parts)
        return byColumns;
    const QString blank = QStringLiteral(" ");
    const QString time = blank + parts->hours + QLatin1Char('.') + parts->minutes;
    // Columns that hold give the cells as they always were, blanks and all.
    if (byColumns[SpotRows::ColTime] == time && byColumns[SpotRows::ColFrequency].trimmed() == parts->frequency &&
        byColumns[SpotRows::ColDxCall].trimmed() == parts->call)
        return byColumns;
    return {
        time,
        blank + parts->frequency,
        blank + parts->spotter,
        blank + parts->call.leftJustified(11, u' '),
        blank + parts->comment.leftJustified(30, u' '),
    };
}

QString LocatorInComment(const QString& comment)
{
    static const QRegularExpression locator(QStringLiteral("(?<![A-Za-z0-9])([A-Ra-r]{2}[0-9]{2}(?:[A-Xa-x]{2})?)(?![A-Za-z0-9])"));
    return locator.match(comment).captured(1).toUpper();
}

QString DecodeReceivedLine(const QByteArray& bytes)
{
    // Stateless makes a character cut off at the end of the bytes count as an error instead of
    // being held for a next call, so such a line also takes the fallback below.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = TextFile::decode(bytes); // no byte-order mark here, so this reads Windows-1250
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return text;
}

// A line may arrive over several calls: m_pending and m_discarding carry its state from one chunk
// to the next, and nothing is appended to lines until its LF is seen.
void LineSplitter::feed(const QByteArray& bytes, QList<QByteArray>& lines)
{
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', pos);
        const qsizetype end = lf < 0 ? bytes.size() : lf;
        if (!m_discarding) {
            // m_pending never exceeds m_max, so room is never negative. With a limit of 4096, 4090
            // bytes held and 10 more before the LF, 6 are kept and the other 4 start the
            // discarding.
            const qsizetype room = m_max - m_pending.size();
            const qsizetype take = std::min(room, end - pos);
            m_pending.append(bytes.constData() + pos, take);
            if (take < end - pos)
                m_discarding = true;
        }
        if (lf < 0)
            break;
        finishLine(lines);
        pos = lf + 1;
    }
}

void LineSplitter::finishLine(QList<QByteArray>& lines)
{
    // The CR is looked for in the collected line, not in the chunk, so a CR and LF that arrive in
    // separate reads are still removed together.
    if (m_pending.endsWith('\r'))
        m_pending.chop(1);
    lines.append(m_pending);
    m_pending.clear();
    // The LF ends the overlong line too, so the next one is collected from its first byte.
    m_discarding = false;
}

void LineSplitter::reset()
{
    m_pending.clear();
    m_discarding = false;
}
