#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class LogRows;

// The station's topics and messages. Everything from the network is untrusted: a message is read only when
// it is within its size limit and exactly of its form; otherwise it is dropped.
namespace StationMessages {

inline constexpr int kMaxTopicBytes = 256;
inline constexpr int kMaxContactBytes = 4096;
inline constexpr int kMaxSettingsBytes = 65536;
inline constexpr int kMaxChatBytes = 1024;
inline constexpr int kMaxCellChars = 100;
inline constexpr int kMaxSettingsLines = 400;
inline constexpr int kMaxSettingsLineChars = 2100;
inline constexpr int kMaxChatChars = 200;
inline constexpr int kMaxNameChars = 40;

// A name fit for one topic level: letters, digits, '-', '.' and '_' kept, anything else '_' (no level
// separator, no wildcard), at most kMaxNameChars.
QString topicLevel(const QString& name);
// The contest id when none is set: the contest name and its start date.
QString defaultContestId(const QString& contestName, const QString& startDate);

QString contestFilter(const QString& contest);                        // vantrebisko/<contest>/#
QString contactTopic(const QString& contest, const QString& position, const QString& id);
QString settingsTopic(const QString& contest, const QString& position);
QString chatTopic(const QString& contest);
// Where a position says it joined (not retained): the answer tells it that every retained copy came before.
QString helloTopic(const QString& contest, const QString& position);

// The id of a contact from its own content: band, date, time, callsign and the occurrence number of that
// band, date, time and callsign in the log (1 for the first).
QString contactId(const QString& band, const QStringList& cells, int occurrence);
// The id of every contact row of the log, in row order (the empty log has none).
QVector<QString> contactIds(const QString& band, const LogRows& rows);

// Gives the ids of a log's rows one after the other, counting the occurrences as it goes, so a contact
// added at the end gets its id without the rows before it being gone through again.
class ContactIdMaker
{
public:
    explicit ContactIdMaker(const QString& band = QString());
    const QString& band() const { return m_band; }
    // The id of the next row.
    QString next(const QStringList& cells);

private:
    QString m_band;
    QString m_bandLevel;
    QHash<QString, int> m_seen;
};

struct Contact
{
    QString position;
    QString id;
    QString band;
    QStringList cells; // the log row's 14 cells
};
struct Settings
{
    QString position;
    QString band;
    bool utf8 = false;     // the log file was stored as UTF-8 (with byte order mark)
    QStringList lines;     // the log file's settings copy
    QString owner = {};    // the token of the log that published the copies (empty from older programs)
    int count = -1;        // how many contacts the log held when it published this (-1: not said)
};
struct Hello
{
    QString position;
    QString owner = {}; // the token of the joining log
    QString nonce; // this connection's own, to know its own hello when it comes back
};
struct Chat
{
    QString position;
    QString text;
};

QByteArray encodeContact(const QString& band, const QStringList& cells);
QByteArray encodeSettings(const QString& band, bool utf8, const QStringList& lines, const QString& owner = QString(),
                          int count = -1);
QByteArray encodeHello(const QString& owner, const QString& nonce);
QByteArray encodeChat(const QString& position, const QString& text);

// What a message on the contest's topics is.
struct Incoming
{
    enum Kind { Malformed, ContactSet, ContactCleared, SettingsSet, SettingsCleared, ChatLine, HelloSaid, Ignored };
    Kind kind = Malformed;
    Contact contact;
    Settings settings;
    Chat chat;
    Hello hello;
};
// Reads a message received on `topic` under the contest's filter.
Incoming parse(const QString& contest, const QByteArray& topic, const QByteArray& payload);

} // namespace StationMessages
