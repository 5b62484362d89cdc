// A station message as the broker hands it: never a crash, and whatever is read is what the station could
// have sent (14 plain cells of a contact, plain settings lines, one plain chat line) and reads back the same
// once sent again.
#include "FuzzSupport.h"

#include "log/LogRows.h"
#include "station/StationMessages.h"

#include <cstdlib>

namespace {
bool plain(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace StationMessages;
    // The first line is the topic, the rest the payload.
    const QByteArray input = fuzz::bytes(data, size);
    const qsizetype cut = input.indexOf('\n');
    const QByteArray topic = cut < 0 ? input : input.left(cut);
    const QByteArray payload = cut < 0 ? QByteArray() : input.mid(cut + 1);
    const QString contest = QStringLiteral("C");
    const Incoming in = parse(contest, topic, payload);
    switch (in.kind) {
    case Incoming::ContactSet: {
        if (in.contact.cells.size() != LogRows::ColumnCount)
            std::abort();
        for (const QString& cell : in.contact.cells)
            if (!plain(cell) || cell.size() > kMaxCellChars)
                std::abort();
        const Incoming again = parse(contest, contactTopic(contest, in.contact.position, in.contact.id).toUtf8(),
                                     encodeContact(in.contact.band, in.contact.cells));
        if (again.kind != Incoming::ContactSet || again.contact.cells != in.contact.cells)
            std::abort();
        break;
    }
    case Incoming::SettingsSet: {
        for (const QString& line : in.settings.lines)
            if (!plain(line))
                std::abort();
        const Incoming again = parse(contest, settingsTopic(contest, in.settings.position).toUtf8(),
                                     encodeSettings(in.settings.band, in.settings.utf8, in.settings.lines,
                                                    in.settings.owner, in.settings.count));
        if (again.kind != Incoming::SettingsSet || again.settings.lines != in.settings.lines ||
            again.settings.owner != in.settings.owner || again.settings.count != in.settings.count)
            std::abort();
        break;
    }
    case Incoming::ChatLine:
        if (!plain(in.chat.text) || in.chat.text.size() > kMaxChatChars)
            std::abort();
        break;
    default:
        break;
    }
    return 0;
}
