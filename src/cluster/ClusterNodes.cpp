/*
 * Supplies the preset nodes, from built-in values or from an ini file that is created on first
 * use. The built-in list serves twice: as the content of a new file and as the fallback for each
 * key read back, so its length must match kClusterNodeCount.
 */
#include "cluster/ClusterNodes.h"

#include "storage/IniStore.h"
#include "storage/OperationError.h"

#include <QFileInfo>

QList<ClusterNode> DefaultClusterNodes()
{
    // Public DX-cluster nodes of the network that carries VHF and UHF spots; the README names where
    // each address was published. The last two point at a node of the operator's own.
    return {
        {QStringLiteral("KA2PBT"), QStringLiteral("dx.ka2pbt.com"), 7300},
        {QStringLiteral("DXCLUSTER.PL"), QStringLiteral("dxcluster.pl"), 7300},
        {QStringLiteral("JG1VGX-7"), QStringLiteral("5925.jp"), 7373},
        {QStringLiteral("GB7BAA"), QStringLiteral("gb7baa.com"), 7300},
        {QStringLiteral("LOCAL"), QStringLiteral("127.0.0.1"), 7300},
        {QStringLiteral("LOCAL"), QStringLiteral("127.0.0.1"), 7300},
    };
}

QList<ClusterNode> LoadClusterNodes(const QString& path)
{
    const QList<ClusterNode> defaults = DefaultClusterNodes();
    IniStore store(path);
    // Only a missing file is filled in. One that exists is never written here, so the operator's
    // edits stay.
    if (!QFileInfo::exists(path)) {
        try {
            for (int i = 0; i < kClusterNodeCount; ++i) {
                const QString section = QStringLiteral("Nod%1").arg(i + 1);
                store.writeString(section, QStringLiteral("Label"), defaults[i].label);
                store.writeString(section, QStringLiteral("Host"), defaults[i].host);
                store.writeInteger(section, QStringLiteral("Port"), defaults[i].port);
            }
        } catch (const OperationError&) {
            // A failed write skips the read below, so a file written only in part does not matter
            // for this run.
            return defaults;
        }
    }
    QList<ClusterNode> nodes;
    for (int i = 0; i < kClusterNodeCount; ++i) {
        const QString section = QStringLiteral("Nod%1").arg(i + 1);
        ClusterNode node;
        node.label = store.readString(section, QStringLiteral("Label"), defaults[i].label);
        node.host = store.readString(section, QStringLiteral("Host"), defaults[i].host);
        const int port = store.readInteger(section, QStringLiteral("Port"), defaults[i].port);
        // The range is checked while the port is still an int: narrowed first, 70000 would wrap to
        // 4464 and pass for a real port.
        node.port = port > 0 && port <= 65535 ? static_cast<quint16>(port) : 0;
        nodes.append(node);
    }
    return nodes;
}
