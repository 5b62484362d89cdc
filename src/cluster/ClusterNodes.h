#pragma once

#include <QList>
#include <QString>

// The six preset DX-cluster nodes of the node menu ("Nod1" … "Nod6"). They live in "nodes.ini" beside
// the program (sections Nod1 … Nod6, keys Label, Host, Port), apart from the settings a log carries,
// so an operator points a preset at a node of their choice once and no log writes it back.
struct ClusterNode
{
    QString label;
    QString host;
    quint16 port = 0;
};

inline constexpr int kClusterNodeCount = 6;
inline const QString kClusterNodesFile = QStringLiteral("nodes.ini");

// The presets shipped with the program, index 0 being "Nod1".
QList<ClusterNode> DefaultClusterNodes();

// Reads the presets from `path`, first writing the file with the defaults when it is missing.
// A missing key takes the default of its preset; a port outside 1..65535 reads as 0, which the
// connect attempt then reports. A file that cannot be written leaves the defaults in use.
QList<ClusterNode> LoadClusterNodes(const QString& path);
