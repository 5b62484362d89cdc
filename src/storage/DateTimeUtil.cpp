/*
 * Converts between Unix seconds, Qt date-times and day counts in a double, with kUnixEpochDays as
 * the bridge: 86400 seconds become 25570.0. Calendar fields and texts all pass through
 * EncodeDateTime, which holds the range checks.
 */
#include "storage/DateTimeUtil.h"

#include "storage/OperationError.h"

#include <cmath>

double UnixTimeToDateTime(qint64 seconds)
{
    return static_cast<double>(seconds) / 86400.0 + kUnixEpochDays;
}

qint64 DateTimeToUnixTime(double dateTime)
{
    // A second has no exact value as a fraction of a day, so the product is rounded; cutting it
    // off could lose a second.
    return static_cast<qint64>(std::nearbyint((dateTime - kUnixEpochDays) * 86400.0));
}

double EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const QDate date(year, month, day);
    // QDate itself accepts negative years, hence the separate test.
    if (year < 1 || !date.isValid())
        throw OperationError(QStringLiteral("Invalid argument to date encode"));
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw OperationError(QStringLiteral("Invalid argument to time encode"));
    const double days = static_cast<double>(QDate(1899, 12, 30).daysTo(date));
    // 15:32 adds 55920000 / 86400000, about 0.6472 of a day.
    return days + (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
}

double EncodeDateTimeText(const QString& year, const QString& month, const QString& day, const QString& hour,
                          const QString& minute)
{
    return EncodeDateTime(StrToInt(year), StrToInt(month), StrToInt(day), StrToInt(hour), StrToInt(minute));
}

double DateTimeFromQt(const QDateTime& dt)
{
    const QTime t = dt.time();
    const QDate d = dt.date();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime DateTimeToQt(double dateTime)
{
    const qint64 msecs = std::llround((dateTime - kUnixEpochDays) * 86400000.0);
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}
