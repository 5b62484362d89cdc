#pragma once

#include <QDateTime>

// Date-times are day counts since 1899-12-30 00:00 in a double, the fraction being the time of day.
constexpr double kUnixEpochDays = 25569.0;

double UnixTimeToDateTime(qint64 seconds);
qint64 DateTimeToUnixTime(double dateTime); // halves to even

// Encodes a date and time; throws OperationError for a day, month, hour or minute out of range
// ("31 April" is not a date).
double EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
// The same from texts ("2026", "06", "07", "15", "32"); a text that is not a number throws.
double EncodeDateTimeText(const QString& year, const QString& month, const QString& day, const QString& hour,
                          const QString& minute);
double DateTimeFromQt(const QDateTime& dt); // wall-clock fields as written, no zone conversion
QDateTime DateTimeToQt(double dateTime);    // in UTC
