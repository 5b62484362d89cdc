#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The contest a broadcast contact belongs to: what every N1MM-style packet repeats.
struct BroadcastContest
{
    QString contestName;  // EDI TName
    QString myCall;       // EDI PCall
    QString operatorCall; // the first operator, else myCall
    QString bandLabel;    // the log's band label ("144 MHz")
    QString stationName;  // this computer's name
};

// One contact as the packets carry it: the row's cells and, when known, the frequency and the mode as the
// radio or WSJT-X named them.
struct BroadcastContact
{
    QStringList cells;      // the log row's 14 cells
    qint64 frequencyHz = 0; // 0: the band's own frequency is sent
    QString radioMode;      // "USB", "FT8"...; empty: from the row's mode
};

// N1MM Logger+'s UDP packets as other programs read them (KST4Contest, N1MM-style listeners): one UTF-8 XML
// document each, compact on one line, every packet under kMaxPacketBytes.
namespace N1mmPackets {

inline constexpr int kMaxPacketBytes = 1700;

// The band as the consumers read it: an integer MHz string ("144", "432", "1296", "10368"); empty outside
// the table.
QString BandText(const QString& bandLabel);
// Frequencies in tens of Hz, as N1MM sends them (144.300 MHz is 14430000); the band's own when hz is 0.
QString TensOfHz(qint64 hz, const QString& bandLabel);
// The ID of a contact: 32 hex digits, the same for the same contact (own call, date, time, call, serial).
QString ContactId(const BroadcastContest& contest, const QStringList& cells);

QByteArray ContactInfo(const BroadcastContest& contest, const BroadcastContact& contact, const QString& id);
// The edited contact under the ID it had; oldCall is the call before the edit.
QByteArray ContactReplace(const BroadcastContest& contest, const BroadcastContact& contact, const QString& id,
                          const QString& oldCall);
QByteArray ContactDelete(const BroadcastContest& contest, const QStringList& cells, const QString& id);
QByteArray RadioInfo(const BroadcastContest& contest, qint64 frequencyHz, const QString& mode);

} // namespace N1mmPackets
