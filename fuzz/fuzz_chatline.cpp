// The chat's reading of what its server sends: the byte stream is cut into lines the same way whatever the
// packet boundaries, no line outgrows the bound, and every line decodes, reads as a frame and as a sked without
// a crash (and as a sked shared by the station), with what it finds well formed (locators valid or empty, callsigns
// short, texts never longer).
#include "FuzzSupport.h"

#include "chat/ChatFrame.h"
#include "chat/ChatLineReader.h"
#include "chat/ChatSked.h"
#include "chat/ChatSkedText.h"
#include "chat/ChatText.h"

#include <cstdlib>

namespace {
void checkLine(const QByteArray& bytes)
{
    const QString line = DecodeChatLine(bytes);
    if (line.size() > bytes.size())
        std::abort(); // unescaping never lengthens, nor does decoding
    const ChatFrame f = ParseChatFrame(line);
    if (!f.locator.isEmpty() && !IsChatLocator(f.locator))
        std::abort();
    if (f.call.size() > 20 || f.addressee.size() > 20 || f.call.contains(QLatin1Char('|')))
        std::abort();
    if (f.kind == ChatFrame::Kind::Text && f.text != line)
        std::abort();
    const QDateTime now(QDate(2026, 6, 6), QTime(12, 0), Qt::UTC);
    const SkedReading sked = ReadSkedFromText(f.text, now);
    if (sked.time.isValid() && (sked.time < now.addSecs(-3601) || sked.time > now.addDays(2)))
        std::abort();
    if (!sked.frequency.isEmpty() && (sked.mhz < 28.0 || !f.text.contains(sked.frequency)))
        std::abort();
    if (PipeField(f.text).contains(QLatin1Char('|')) || BaseChatCall(f.call).size() > f.call.size())
        std::abort();
    // A line of the station's chat read as a sked, written again and read back: the same sked.
    if (const std::optional<ChatSked> shared = SkedFromStationText(line)) {
        const std::optional<ChatSked> again = SkedFromStationText(SkedToStationText(*shared, 100000));
        if (!again || again->call != shared->call || again->time != shared->time ||
            again->frequency != shared->frequency)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose the packet size and the bound, so short inputs reach both edges.
    const qsizetype chunk = 1 + data[0] % 64;
    const int maxLine = 1 + data[1] % 200;
    const QByteArray stream = fuzz::bytes(data + 2, size - 2);

    ChatLineReader whole(maxLine), pieces(maxLine);
    const QList<QByteArray> fromWhole = whole.feed(stream);
    QList<QByteArray> fromPieces;
    for (qsizetype at = 0; at < stream.size(); at += chunk)
        fromPieces += pieces.feed(stream.mid(at, chunk));
    if (fromWhole != fromPieces || whole.pending() != pieces.pending())
        std::abort();
    if (whole.pending().size() >= maxLine)
        std::abort();
    for (const QByteArray& bytes : fromWhole) {
        if (bytes.size() > maxLine || bytes.contains('\n') || bytes.contains('\0') || bytes.contains('\r'))
            std::abort();
        checkLine(bytes);
    }
    return 0;
}
