#pragma once

#include <QDateTime>
#include <QString>

// A sked agreed in the chat: whom, where, on which frequency and when.
struct ChatSked
{
    enum class Status
    {
        Open,
        Done,
        Cancelled
    };
    QString call;
    QString locator;
    QString band;
    QString frequency; // as written in the line, MHz ("432.210")
    QDateTime time;    // UTC; invalid when the line named none
    QString note;      // the line it came from
    Status status = Status::Open;
    bool reminded = false;
};

// What a chat line says of a sked: the frequency in MHz where one stands ("432.210", "1296.2") and a time
// ("at 1230", "@12:30", "1230z", "in 5 min"; the next such time after an hour ago). Either may be missing.
struct SkedReading
{
    QString frequency;
    double mhz = 0.0;
    QDateTime time;
};
SkedReading ReadSkedFromText(const QString& text, const QDateTime& nowUtc);
