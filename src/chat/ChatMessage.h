#pragma once

#include <QDateTime>
#include <QString>

// A line of the chat room as the window shows it.
struct ChatMessage
{
    QDateTime time; // UTC
    QString call;   // the sender; empty for the server's own text
    QString name;
    QString text;
    QString addressee;       // empty for a public line
    bool toMe = false;       // addressed to the own callsign
    bool mentionsMe = false; // the own callsign stands in the text
    bool mine = false;       // the server's echo of what we sent
    bool history = false;    // replayed at login: never alerts
};
