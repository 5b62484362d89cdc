#pragma once

#include <QRect>
#include <QString>

// The chat's settings: `kst.ini` beside the program, section [KST]. No file leaves the chat off.
struct ChatSettings
{
    bool enabled = false; // log in at start
    QString host = QStringLiteral("www.on4kst.org");
    int port = 23001;
    QString call;      // empty: the log's own callsign
    QString password;  // a secret: never logged nor shown
    int room = 0;      // 0: the room of the open log's band
    QString name;      // the name shown beside the callsign in the room; empty: none set
    bool sound = true; // the alert sound for lines addressed to us and for sked reminders
    QRect window;      // the chat window's place; empty until it has been shown

    bool operator==(const ChatSettings&) const = default;
};

// "kst.ini" in the program folder.
QString ChatSettingsPath(const QString& programFolder);
// The settings in the file; defaults for a missing file, section or key (or a value out of range).
ChatSettings ReadChatSettings(const QString& path);
// Writes the whole file, readable and writable by its owner only from its first byte, replacing it
// atomically. Throws OperationError when the file system refuses.
void WriteChatSettings(const QString& path, const ChatSettings& settings);
// Makes the file owner-only when others (group or world) may read or write it; true when it had to.
bool RestrictChatSettingsFile(const QString& path);
