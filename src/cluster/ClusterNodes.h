#pragma once

#include <QString>

// The six preset DX-cluster nodes of the node menu ("Nod1" … "Nod6"). The connection itself comes with
// the cluster client; the menu already lets the operator choose a node, which the log remembers.
struct ClusterNode
{
    const char* label;
    const char* host;
    quint16 port;
};

inline constexpr ClusterNode kClusterNodes[6] = {
    {"NODE-1", "dxc1.example.net", 7300}, {"NODE-2", "dxc2.example.net", 7300}, {"NODE-3", "dxc3.example.net", 7300},
    {"NODE-4", "dxc4.example.net", 8000}, {"NODE-5", "dxc5.example.net", 8000}, {"NODE-6", "dxc6.example.net", 23},
};
