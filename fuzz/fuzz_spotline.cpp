// The cutting of what a cluster node sends: the byte stream is cut into lines the same way whatever the
// packet boundaries, no line outgrows the bound, and every line decodes and cuts into the spot list's cells.
#include "FuzzSupport.h"

#include "cluster/ClusterProtocol.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose the packet size and the bound, so short inputs reach both edges.
    const qsizetype chunk = 1 + data[0] % 64;
    const int maxLine = 1 + data[1] % 128;
    const QByteArray stream = fuzz::bytes(data + 2, size - 2);

    LineSplitter whole(maxLine), pieces(maxLine);
    QList<QByteArray> fromWhole, fromPieces;
    whole.feed(stream, fromWhole);
    for (qsizetype at = 0; at < stream.size(); at += chunk)
        pieces.feed(stream.mid(at, chunk), fromPieces);
    if (fromWhole != fromPieces || whole.pendingBytes() != pieces.pendingBytes())
        std::abort();
    if (whole.pendingBytes() > maxLine)
        std::abort();

    for (const QByteArray& bytes : fromWhole) {
        if (bytes.size() > maxLine || bytes.contains('\n'))
            std::abort();
        const QString line = TrimLineEnd(DecodeReceivedLine(bytes));
        if (IsSpotLine(line) && SpotCells(line).size() != 5)
            std::abort();
    }
    return 0;
}
