#include "app/WsjtxMessage.h"

#include "export/AdifReader.h"
#include "export/BandLabels.h"
#include "log/IncomingContact.h"

#include "log/LogRows.h"

#include <QDataStream>
#include <QIODevice>
#include <QRegularExpression>

#include <algorithm>

namespace Wsjtx {

namespace {

QString readUtf8(QDataStream& in)
{
    QByteArray bytes;
    in >> bytes;
    return QString::fromUtf8(bytes);
}

void writeUtf8(QDataStream& out, const QString& text)
{
    out << text.toUtf8();
}

// Schema 2 and 3 streams use the Qt 5.4 form; schema 1 the Qt 5.0 form.
QDataStream::Version streamVersion(quint32 schema)
{
    // The version decides how the QDateTime fields are laid out, so a wrong one would misplace
    // everything after timeOff.
    return schema <= 1 ? QDataStream::Qt_5_0 : QDataStream::Qt_5_4;
}

} // namespace

Datagram DecodeDatagram(const QByteArray& bytes)
{
    // The kind starts as Malformed, so each early return below only has to fill in the problem.
    Datagram d;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    quint32 magic = 0, schema = 0, type = 0;
    in >> magic >> schema;
    if (in.status() != QDataStream::Ok || magic != kMagic) {
        d.problem = QStringLiteral("not a WSJT-X message");
        return d;
    }
    if (schema < 1 || schema > 3) {
        d.problem = QStringLiteral("unknown schema %1").arg(schema);
        return d;
    }
    // Set before the first QDateTime is read; the integers read so far look the same in both
    // versions.
    in.setVersion(streamVersion(schema));
    in >> type;
    const QString id = readUtf8(in);
    if (in.status() != QDataStream::Ok) {
        d.problem = QStringLiteral("message cut short");
        return d;
    }
    // Filled before the remaining checks, so a QSO Logged message refused further down still
    // carries its type.
    d.type = type;
    if (type != kQsoLoggedType) {
        d.kind = DatagramKind::Other;
        return d;
    }
    QsoLogged& q = d.qso;
    q.id = id;
    in >> q.timeOff;
    q.dxCall = readUtf8(in);
    q.dxGrid = readUtf8(in);
    in >> q.txFrequencyHz;
    q.mode = readUtf8(in);
    q.reportSent = readUtf8(in);
    q.reportReceived = readUtf8(in);
    q.txPower = readUtf8(in);
    q.comments = readUtf8(in);
    q.name = readUtf8(in);
    in >> q.timeOn;
    if (in.status() != QDataStream::Ok) {
        d.problem = QStringLiteral("QSO Logged message cut short");
        return d;
    }
    // Fields added by later versions; an older sender ends before them.
    if (!in.atEnd()) {
        // Each later group is all or nothing: a message ending just before it leaves the fields
        // empty, one ending inside it fails the status check below.
        q.operatorCall = readUtf8(in);
        q.myCall = readUtf8(in);
        q.myGrid = readUtf8(in);
    }
    if (!in.atEnd()) {
        q.exchangeSent = readUtf8(in);
        q.exchangeReceived = readUtf8(in);
    }
    if (!in.atEnd())
        q.propagationMode = readUtf8(in);
    if (in.status() != QDataStream::Ok) {
        d.problem = QStringLiteral("QSO Logged message cut short");
        return d;
    }
    if (q.dxCall.trimmed().isEmpty()) {
        d.problem = QStringLiteral("QSO Logged message without a call");
        return d;
    }
    // One valid time is enough, because ContactFromQsoLogged falls back from time on to time off.
    if (!q.timeOn.isValid() && !q.timeOff.isValid()) {
        d.problem = QStringLiteral("QSO Logged message without a valid time");
        return d;
    }
    d.kind = DatagramKind::QsoLogged;
    return d;
}

QByteArray EncodeQsoLogged(const QsoLogged& q, quint32 schema)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out.setVersion(streamVersion(schema));
    out << kMagic << schema << kQsoLoggedType;
    writeUtf8(out, q.id);
    out << q.timeOff;
    writeUtf8(out, q.dxCall);
    writeUtf8(out, q.dxGrid);
    out << q.txFrequencyHz;
    writeUtf8(out, q.mode);
    writeUtf8(out, q.reportSent);
    writeUtf8(out, q.reportReceived);
    writeUtf8(out, q.txPower);
    writeUtf8(out, q.comments);
    writeUtf8(out, q.name);
    out << q.timeOn;
    writeUtf8(out, q.operatorCall);
    writeUtf8(out, q.myCall);
    writeUtf8(out, q.myGrid);
    writeUtf8(out, q.exchangeSent);
    writeUtf8(out, q.exchangeReceived);
    writeUtf8(out, q.propagationMode);
    return bytes;
}

IncomingContact ContactFromQsoLogged(const QsoLogged& q)
{
    IncomingContact c;
    QDateTime on = (q.timeOn.isValid() ? q.timeOn : q.timeOff).toUTC();
    on.setTime(QTime(on.time().hour(), on.time().minute()));
    c.utc = on;
    c.call = q.dxCall.trimmed().toUpper();
    const double mhz = double(q.txFrequencyHz) / 1e6;
    c.band = BandLabelFromMhz(mhz);
    c.bandText = QString::number(mhz, 'f', 3) + QStringLiteral(" MHz");
    c.locator = q.dxGrid.trimmed();
    c.mode = ModeFromAdif(q.mode);
    if (c.mode.isEmpty())
        c.mode = QStringLiteral("DIGI"); // every WSJT-X mode is a data mode
    c.rstSent = q.reportSent.trimmed();
    c.rstRcvd = q.reportReceived.trimmed();
    if (const ContestExchange received = ReadContestExchange(q.exchangeReceived); !received.serial.isEmpty()) {
        if (c.rstRcvd.isEmpty())
            c.rstRcvd = received.report;
        c.nrRcvd = received.serial;
    }
    // What WSJT-X transmitted is what the other station logs: the row keeps that serial.
    if (const ContestExchange sent = ReadContestExchange(q.exchangeSent); !sent.serial.isEmpty()) {
        if (c.rstSent.isEmpty())
            c.rstSent = sent.report;
        c.nrSent = sent.serial;
    }
    return c;
}

ContestExchange ReadContestExchange(const QString& text)
{
    // "570123 JO22NB" (the EU VHF contest form: a two-digit report and a serial of three or four digits) or
    // "57 0123" / "59 042", the report and serial as the operator typed them into "Exch sent" and "Rcvd".
    static const QRegularExpression pattern(
        QStringLiteral("^R?\\s*(?:([0-9]{2,3})\\s+([0-9]{1,4})|([0-9]{2})([0-9]{3,4}))(?:\\s|$)"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    ContestExchange e;
    if (!m.hasMatch())
        return e;
    const bool blank = !m.captured(1).isEmpty();
    e.report = blank ? m.captured(1) : m.captured(3);
    e.serial = QString::number((blank ? m.captured(2) : m.captured(4)).toInt());
    return e;
}

int OtherRowWithSentSerial(const LogRows& rows, int row)
{
    bool ok = false;
    const qint64 serial = rows.cell(row, LogRows::ColNrSent).toLongLong(&ok);
    if (!ok)
        return 0;
    for (int r = 1; r < rows.rowCount(); ++r) {
        bool other = false;
        if (r != row && rows.cell(r, LogRows::ColNrSent).toLongLong(&other) == serial && other)
            return r;
    }
    return 0;
}

QString NextSerialPast(const QString& next, const QString& used)
{
    const qint64 n = next.toLongLong();
    const qint64 past = used.toLongLong() + 1;
    return QString::asprintf("%.3lld", static_cast<long long>(std::max(n, past)));
}

} // namespace Wsjtx
