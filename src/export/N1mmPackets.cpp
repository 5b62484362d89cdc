#include "export/N1mmPackets.h"

#include "log/LogRows.h"

#include <QCryptographicHash>
#include <QPair>
#include <QVector>

namespace N1mmPackets {

namespace {

using Fields = QVector<QPair<const char*, QString>>;

QString escaped(const QString& text)
{
    return text.toHtmlEscaped().replace(u'\'', QLatin1String("&apos;"));
}

// <root><name>value</name>…</root>, free texts cut to `limit` characters so the packet stays small.
QByteArray document(const char* root, const Fields& fields, int limit)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><%1>").arg(QLatin1String(root));
    for (const auto& [name, value] : fields)
        xml += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), escaped(value.left(limit)));
    xml += QStringLiteral("</%1>").arg(QLatin1String(root));
    return xml.toUtf8();
}

QByteArray fitted(const char* root, const Fields& fields)
{
    // The longest free text (a QTH, a contest name) gives way first: a consumer's buffer cuts the rest.
    for (int limit = 120;; limit /= 2) {
        QByteArray bytes = document(root, fields, limit);
        if (bytes.size() < kMaxPacketBytes || limit == 0)
            return bytes;
    }
}

// "yymmdd" and "hhmm" of a row as N1MM's timestamp, UTC.
QString timestamp(const QStringList& cells)
{
    const QString d = cells.value(LogRows::ColDate);
    const QString t = cells.value(LogRows::ColTime);
    if (d.size() != 6 || t.size() != 4)
        return QString();
    return QStringLiteral("20%1-%2-%3 %4:%5:00").arg(d.left(2), d.mid(2, 2), d.mid(4, 2), t.left(2), t.right(2));
}

QString radioModeOf(const BroadcastContact& contact)
{
    if (!contact.radioMode.isEmpty())
        return contact.radioMode;
    const QString mode = contact.cells.value(LogRows::ColMode);
    if (mode == QLatin1String("SSB") || mode == QLatin1String("SSB/CW"))
        return QStringLiteral("USB"); // the sideband of every band the log knows
    if (mode == QLatin1String("CW/SSB"))
        return QStringLiteral("CW");
    return mode;
}

Fields contactFields(const BroadcastContest& contest, const BroadcastContact& contact, const QString& id)
{
    const QStringList& c = contact.cells;
    const QString frequency = TensOfHz(contact.frequencyHz, contest.bandLabel);
    const QString points = c.value(LogRows::ColPoints).isEmpty() ? QStringLiteral("0") : c.value(LogRows::ColPoints);
    const QString locator = c.value(LogRows::ColLocator);
    return {
        {"app", QStringLiteral("VANTREBISKO")},
        {"contestname", contest.contestName},
        {"contestnr", QStringLiteral("1")},
        {"timestamp", timestamp(c)},
        {"mycall", contest.myCall},
        {"band", BandText(contest.bandLabel)},
        {"rxfreq", frequency},
        {"txfreq", frequency},
        {"operator", contest.operatorCall},
        {"mode", radioModeOf(contact)},
        {"call", c.value(LogRows::ColCall)},
        {"countryprefix", QString()},
        {"wpxprefix", QString()},
        {"stationprefix", QString()},
        {"continent", QString()},
        {"snt", c.value(LogRows::ColRstSent)},
        {"sntnr", c.value(LogRows::ColNrSent)},
        {"rcv", c.value(LogRows::ColRstRcvd)},
        // VHF loggers carry the serial and the locator together in rcvnr ("001 JO50LT"); gridsquare has it too.
        {"rcvnr", (c.value(LogRows::ColNrRcvd) + u' ' + locator).trimmed()},
        {"gridsquare", locator},
        {"exchange1", c.value(LogRows::ColQth)},
        {"section", QString()},
        {"comment", QString()},
        {"qth", c.value(LogRows::ColQth)},
        {"name", QString()},
        {"power", QString()},
        {"misctext", QString()},
        {"zone", QStringLiteral("0")},
        {"prec", QString()},
        {"ck", QStringLiteral("0")},
        {"ismultiplier1", QStringLiteral("0")},
        {"ismultiplier2", QStringLiteral("0")},
        {"ismultiplier3", QStringLiteral("0")},
        {"points", points},
        {"radionr", QStringLiteral("1")},
        {"run1run2", QStringLiteral("1")},
        {"RoverLocation", QString()},
        {"RadioInterfaced", QStringLiteral("0")},
        {"NetworkedCompNr", QStringLiteral("0")},
        {"IsOriginal", QStringLiteral("True")},
        {"NetBiosName", contest.stationName},
        {"IsRunQSO", QStringLiteral("0")},
        {"StationName", contest.stationName},
        {"ID", id},
        {"IsClaimedQso", QStringLiteral("1")},
    };
}

} // namespace

QString BandText(const QString& bandLabel)
{
    static const QStringList labels = {"50 MHz",  "70 MHz",  "144 MHz", "432 MHz", "1,3 GHz",
                                       "2,3 GHz", "3,4 GHz", "5,7 GHz", "10 GHz",  "24 GHz",
                                       "47 GHz",  "76 GHz",  "120 GHz", "144 GHz", "248 GHz"};
    // The figures KST4Contest and N1MM-style tools accept for each band (the usual narrow-band frequency).
    static const QStringList bands = {"50",    "70",    "144",   "432",   "1296",   "2320",   "3400",  "5760",
                                      "10368", "24048", "47088", "76032", "122250", "134928", "241920"};
    const qsizetype i = labels.indexOf(bandLabel);
    return i >= 0 ? bands[i] : QString();
}

QString TensOfHz(qint64 hz, const QString& bandLabel)
{
    if (hz <= 0)
        hz = qint64(BandText(bandLabel).toLongLong()) * 1000000;
    return QString::number(hz / 10);
}

QString ContactId(const BroadcastContest& contest, const QStringList& cells)
{
    const QString key = QStringList{contest.myCall, cells.value(LogRows::ColDate), cells.value(LogRows::ColTime),
                                    cells.value(LogRows::ColCall), cells.value(LogRows::ColNrSent)}
                            .join(u'|');
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex());
}

QByteArray ContactInfo(const BroadcastContest& contest, const BroadcastContact& contact, const QString& id)
{
    return fitted("contactinfo", contactFields(contest, contact, id));
}

QByteArray ContactReplace(const BroadcastContest& contest, const BroadcastContact& contact, const QString& id,
                          const QString& oldCall)
{
    Fields fields = contactFields(contest, contact, id);
    fields.append({"oldcall", oldCall});
    return fitted("contactreplace", fields);
}

QByteArray ContactDelete(const BroadcastContest& contest, const QStringList& cells, const QString& id)
{
    return fitted("contactdelete", {{"app", QStringLiteral("VANTREBISKO")},
                                    {"timestamp", timestamp(cells)},
                                    {"call", cells.value(LogRows::ColCall)},
                                    {"mycall", contest.myCall},
                                    {"band", BandText(contest.bandLabel)},
                                    {"contestnr", QStringLiteral("1")},
                                    {"StationName", contest.stationName},
                                    {"ID", id}});
}

QByteArray RadioInfo(const BroadcastContest& contest, qint64 frequencyHz, const QString& mode)
{
    const QString frequency = TensOfHz(frequencyHz, contest.bandLabel);
    const QString no = QStringLiteral("False");
    return fitted("RadioInfo", {{"app", QStringLiteral("VANTREBISKO")},
                                {"StationName", contest.stationName},
                                {"RadioNr", QStringLiteral("1")},
                                {"Freq", frequency},
                                {"TXFreq", frequency},
                                {"Mode", mode},
                                {"OpCall", contest.operatorCall},
                                {"IsRunning", no},
                                {"FocusEntry", QStringLiteral("0")},
                                {"EntryWindowHwnd", QStringLiteral("0")},
                                {"Antenna", QStringLiteral("0")},
                                {"Rotors", QString()},
                                {"FocusRadioNr", QStringLiteral("1")},
                                {"IsStereo", no},
                                {"IsSplit", no},
                                {"ActiveRadioNr", QStringLiteral("1")},
                                {"IsTransmitting", no},
                                {"FunctionKeyCaption", QString()},
                                {"RadioName", QString()}});
}

} // namespace N1mmPackets
