#include "rig/RigModes.h"

#include <QHash>

QString LogModeForRigMode(const QString& hamlibMode)
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("USB"), QStringLiteral("SSB")},    {QStringLiteral("LSB"), QStringLiteral("SSB")},
        {QStringLiteral("CW"), QStringLiteral("CW")},      {QStringLiteral("CWR"), QStringLiteral("CW")},
        {QStringLiteral("FM"), QStringLiteral("FM")},      {QStringLiteral("FMN"), QStringLiteral("FM")},
        {QStringLiteral("WFM"), QStringLiteral("FM")},     {QStringLiteral("RTTY"), QStringLiteral("DIGI")},
        {QStringLiteral("RTTYR"), QStringLiteral("DIGI")},
    };
    const QString mode = hamlibMode.trimmed().toUpper();
    if (const auto it = table.constFind(mode); it != table.constEnd())
        return it.value();
    // Hamlib names its data sub-modes PKTUSB, PKTLSB, PKTFM, PKTFMN, PKTAM.
    if (mode.startsWith(QLatin1String("PKT")))
        return QStringLiteral("DIGI");
    return {};
}

qint64 WholeKilohertz(qint64 hz)
{
    return hz < 0 ? -((-hz + 999) / 1000) : hz / 1000;
}

RigBandKhz RigBandRange(const QString& bandLabel)
{
    static const QHash<QString, RigBandKhz> ranges = {
        {QStringLiteral("50 MHz"), {50000, 54000}},      {QStringLiteral("70 MHz"), {70000, 70500}},
        {QStringLiteral("144 MHz"), {144000, 148000}},   {QStringLiteral("432 MHz"), {430000, 440000}},
        {QStringLiteral("1,3 GHz"), {1240000, 1300000}}, {QStringLiteral("2,3 GHz"), {2300000, 2450000}},
    };
    return ranges.value(bandLabel);
}
