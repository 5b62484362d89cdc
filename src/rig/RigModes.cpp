#include "rig/RigModes.h"

#include "cluster/ClusterProtocol.h"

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
    // The same ranges the spot announcement checks, so the red frequency and a refused spot agree.
    const auto range = AnnouncementBandRange(bandLabel);
    return range ? RigBandKhz{range->lower, range->upper} : RigBandKhz{};
}
