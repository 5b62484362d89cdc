#pragma once

#include <QDateTime>
#include <QString>

// One line of the server in the "pipe" dialect (fields separated by "|", a "|" after the last), read into what
// the client acts on. A line that is no frame of a known kind is Kind::Text: shown, never refused.
struct ChatFrame
{
    enum class Kind
    {
        Text,        // a greeting or anything unknown
        LoginStatus, // LOGSTAT: code 100 accepted, else refused with a text
        User,        // UA0: a user of the snapshot after login
        UserJoined,  // UA5, UA2
        UserLeft,    // UR6, UR7
        UserState,   // US4: away or back
        UserChanged, // UM3: name, locator or state changed
        UsersEnd,    // UE: end of a user list
        Locator,     // LOC: a user's new locator
        Message,     // CH: a live chat line
        History,     // CR: a past chat line replayed at login
        Probe,       // CK: the server's keep-alive
        Ignored      // DX and map entries, internal frames: nothing to show
    };
    Kind kind = Kind::Text;
    int room = 0;
    int code = 0;  // LOGSTAT's code
    int state = 0; // a user's state: 1 is away
    QString call;
    QString name;
    QString locator;
    QString text;      // the chat text, the LOGSTAT text, or the whole line of a Text
    QString addressee; // a chat line's addressee; empty for a public line
    QDateTime time;    // a chat line's time (UTC); invalid when the frame gives none that reads
};

// Reads one decoded line (see DecodeChatLine).
ChatFrame ParseChatFrame(const QString& line);
// A chat line's time field: Unix seconds, or yyyyMMddHHmmss UTC (some servers write that); invalid otherwise.
QDateTime ParseChatTime(const QString& field);
// Whether a text is a Maidenhead locator of six characters (two letters A-R, two digits, two letters A-X).
bool IsChatLocator(const QString& text);
