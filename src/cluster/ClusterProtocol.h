#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the program says to a DX-cluster node and how it reads what the node says.

// The node's band code for a band label ("144 MHz" -> "2m"); empty for a label it does not know.
QString ClusterBandCode(const QString& bandLabel);

// The two filter lines for a band label: "clear/spots all", "accept/spots on <code>".
QStringList BandFilterLines(const QString& bandLabel);

// The spot announcement: "DX <call> <frequency> <comment>".
QString AnnouncementLine(const QString& call, const QString& frequency, const QString& comment);

// Frequencies (kHz) an announcement may carry on a band: lower <= f < upper.
struct BandRange
{
    qint64 lower;
    qint64 upper;
};
std::optional<BandRange> AnnouncementBandRange(const QString& bandLabel);

// True for "localhost" and loopback addresses (127.0.0.0/8, ::1): such a node needs no internet.
bool IsLoopbackHost(const QString& host);

// A received line without its trailing blanks and control characters.
QString TrimLineEnd(const QString& line);

// True when the line begins exactly with "DX de ".
bool IsSpotLine(const QString& line);

// The five cells of the spot list cut from a spot line at its fixed character positions:
// time, frequency, spotter, DX callsign, comment. Short lines give what their characters hold.
// A whole spot (frequency, callsign, comment, time "hhmmZ") whose parts do not stand in those columns (a
// node with a longer spotter) is read by the parts' form instead, into cells of the same shape.
QStringList SpotCells(const QString& line);

// The first locator in a spot's comment: a word of six characters (JN89AB) or four (JN89), upper case;
// empty when there is none.
QString LocatorInComment(const QString& comment);

// The frequency of a spot's frequency cell ("144300.0", kHz) in Hz, exact to the hertz; nullopt for a cell
// that is no frequency a radio could be tuned to (empty, not a number, 0, above 300 GHz).
std::optional<qint64> SpotFrequencyHz(const QString& cell);

// Decodes one received line: UTF-8 when it is valid UTF-8, otherwise Windows-1250. Control
// characters inside the line become blanks, so every character keeps its position.
QString DecodeReceivedLine(const QByteArray& bytes);

// Cuts the received byte stream into lines at LF, dropping a CR before it. A line longer than
// maxLineBytes keeps its first maxLineBytes bytes; the rest up to the next LF is dropped, so a
// node that never sends LF cannot make it grow.
class LineSplitter
{
public:
    explicit LineSplitter(int maxLineBytes = 4096) : m_max(maxLineBytes) {}

    // Appends the complete lines found in `bytes` to `lines`.
    void feed(const QByteArray& bytes, QList<QByteArray>& lines);
    // Bytes held for the line not yet ended.
    qsizetype pendingBytes() const { return m_pending.size(); }
    void reset();

private:
    void finishLine(QList<QByteArray>& lines);

    int m_max;
    QByteArray m_pending;
    bool m_discarding = false;
};
