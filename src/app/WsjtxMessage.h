#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

struct IncomingContact;
class LogRows;

// WSJT-X's UDP messages (its NetworkMessage format): a QDataStream of magic 0xadbccbda, schema, type and the
// sender's id, then the fields of the type; strings are UTF-8 byte arrays.
namespace Wsjtx {

inline constexpr quint32 kMagic = 0xadbccbda;
inline constexpr quint32 kQsoLoggedType = 5;

// The "QSO Logged" message (type 5).
struct QsoLogged
{
    QString id;
    QDateTime timeOff;
    QString dxCall;
    QString dxGrid;
    quint64 txFrequencyHz = 0;
    QString mode;
    QString reportSent;
    QString reportReceived;
    QString txPower;
    QString comments;
    QString name;
    QDateTime timeOn;
    QString operatorCall;
    QString myCall;
    QString myGrid;
    QString exchangeSent;
    QString exchangeReceived;
    QString propagationMode;
};

enum class DatagramKind { QsoLogged, Other, Malformed };

struct Datagram
{
    DatagramKind kind = DatagramKind::Malformed;
    quint32 type = 0;
    QsoLogged qso;   // for QsoLogged
    QString problem; // for Malformed: what was wrong
};

// Reads one datagram. A wrong magic, an unknown schema, a message cut short or a QSO Logged message
// without a call or a valid time is Malformed; any well-formed other message type is Other.
Datagram DecodeDatagram(const QByteArray& bytes);

// A QSO Logged message as WSJT-X writes it (schema 2, QDataStream Qt 5.4 form): tests and tools build with it.
QByteArray EncodeQsoLogged(const QsoLogged& qso, quint32 schema = 2);

// The message as a contact of the log: time on, call, grid, band from the frequency, DIGI for the data
// modes (empty mode for others), the reports, and the serials of the contest exchanges, sent and received
// ("570123 JO22" gives 123, "59 042" 42); without a sent serial the log's next one is sent.
IncomingContact ContactFromQsoLogged(const QsoLogged& qso);

// The report and serial at the head of a contest exchange as WSJT-X carries it, in both forms ("570123
// JO22NB", "59 042"); both empty when it has none.
struct ContestExchange
{
    QString report;
    QString serial; // without leading zeros
};
ContestExchange ReadContestExchange(const QString& text);

// The first row other than `row` that sent the same serial (compared as numbers); 0 when none did.
int OtherRowWithSentSerial(const LogRows& rows, int row);
// The next serial to send after a contact sent `used`: `next`, or one past `used` when that is higher;
// three digits at the least.
QString NextSerialPast(const QString& next, const QString& used);

} // namespace Wsjtx
