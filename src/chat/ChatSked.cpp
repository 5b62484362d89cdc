#include "chat/ChatSked.h"

#include <QRegularExpression>

namespace {
QDateTime nextAt(int hour, int minute, const QDateTime& now)
{
    if (hour > 23 || minute > 59)
        return QDateTime();
    QDateTime t(now.toUTC().date(), QTime(hour, minute), Qt::UTC);
    // A time more than an hour gone is tomorrow's (a sked at 0010 asked at 2350).
    if (t.secsTo(now) > 3600)
        t = t.addDays(1);
    return t;
}

QDateTime readTime(const QString& text, const QDateTime& now)
{
    static const QRegularExpression at(QStringLiteral(R"((?:\bat|@)\s*([01]?\d|2[0-3])[:.h]?([0-5]\d)(?!\d))"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression zulu(QStringLiteral(R"((?<![\d.])([01]\d|2[0-3])[:.]?([0-5]\d)\s*(?:z|utc)\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression in(QStringLiteral(R"(\bin\s*(\d{1,3})\s*(?:min|mins|minutes|m)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression* re : {&at, &zulu}) {
        const QRegularExpressionMatch m = re->match(text);
        if (m.hasMatch())
            return nextAt(m.captured(1).toInt(), m.captured(2).toInt(), now);
    }
    if (const QRegularExpressionMatch m = in.match(text); m.hasMatch()) {
        const QDateTime t = now.toUTC().addSecs(60LL * m.captured(1).toInt());
        return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()), Qt::UTC);
    }
    return QDateTime();
}
} // namespace

SkedReading ReadSkedFromText(const QString& text, const QDateTime& nowUtc)
{
    SkedReading r;
    // A frequency in MHz: digits, a point, digits, standing alone; 28 MHz and up (no band of the chat below).
    static const QRegularExpression freq(QStringLiteral(R"((?<![\d.,])(\d{2,6}\.\d{1,4})(?![\d.]))"));
    auto it = freq.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const double mhz = m.captured(1).toDouble();
        if (mhz >= 28.0 && mhz < 300000.0) {
            r.frequency = m.captured(1);
            r.mhz = mhz;
            break;
        }
    }
    r.time = readTime(text, nowUtc);
    return r;
}
