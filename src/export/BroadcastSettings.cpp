#include "export/BroadcastSettings.h"

#include "storage/IniStore.h"

#include <QRegularExpression>

namespace {
const QString kSection = QStringLiteral("Broadcast");
} // namespace

QVector<BroadcastSettings::Target> BroadcastSettings::targets() const
{
    QVector<Target> out;
    static const QRegularExpression blanks(QStringLiteral("[\\s,;]+"));
    for (const QString& item : address.split(blanks, Qt::SkipEmptyParts)) {
        Target t;
        t.port = port;
        QString host = item;
        // "a.b.c.d:port"; an IPv6 address is written "[::1]:port".
        const qsizetype colon = item.lastIndexOf(u':');
        if (colon > 0 && (item.count(u':') == 1 || item.startsWith(u'['))) {
            bool ok = false;
            const int p = item.mid(colon + 1).toInt(&ok);
            if (!ok || p <= 0 || p > 65535)
                continue;
            t.port = quint16(p);
            host = item.left(colon);
        }
        host.remove(u'[').remove(u']');
        t.address = QHostAddress(host);
        if (!t.address.isNull())
            out.append(t);
    }
    return out;
}

BroadcastSettings LoadBroadcastSettings(const QString& path)
{
    const IniStore ini(path);
    BroadcastSettings s;
    s.enabled = ini.readBool(kSection, QStringLiteral("Enabled"), false);
    s.address = ini.readString(kSection, QStringLiteral("Address"), s.address);
    const int port = ini.readInteger(kSection, QStringLiteral("Port"), s.port);
    if (port > 0 && port <= 65535)
        s.port = quint16(port);
    return s;
}

void SaveBroadcastSettings(const QString& path, const BroadcastSettings& settings)
{
    IniStore ini(path);
    IniStore::Batch batch(ini);
    ini.writeBool(kSection, QStringLiteral("Enabled"), settings.enabled);
    ini.writeString(kSection, QStringLiteral("Address"), settings.address);
    ini.writeInteger(kSection, QStringLiteral("Port"), settings.port);
    batch.commit();
}
