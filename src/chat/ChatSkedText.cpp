#include "chat/ChatSkedText.h"

#include "chat/ChatFrame.h"
#include "chat/ChatText.h"

#include <QRegularExpression>

namespace {
QString token(const QString& value)
{
    const QString t = value.simplified().replace(QLatin1Char(' '), QLatin1Char('_'));
    return t.isEmpty() ? QStringLiteral("-") : t;
}

QString fromToken(const QString& t)
{
    return t == QLatin1String("-") ? QString() : t;
}
} // namespace

QString SkedToStationText(const ChatSked& s, int maxChars)
{
    const QString time =
        s.time.isValid() ? s.time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm'Z'")) : QStringLiteral("-");
    const QString band = s.band.simplified().remove(QLatin1Char('|'));
    const QString head = QStringLiteral("SKED %1 %2 %3 %4 %5 | ")
                             .arg(token(CleanChatCall(s.call)), token(s.locator), token(s.frequency), time,
                                  band.isEmpty() ? QStringLiteral("-") : band);
    return head + s.note.simplified().left(qMax(0, maxChars - int(head.size())));
}

std::optional<ChatSked> SkedFromStationText(const QString& text)
{
    static const QRegularExpression line(QStringLiteral(
        R"(\ASKED (\S{1,20}) (\S{1,6}) (\S{1,12}) (\d{4}-\d\d-\d\dT\d\d:\d\dZ|-) ([^|]{1,20}) \| ?(.*)\z)"));
    const QRegularExpressionMatch m = line.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    ChatSked s;
    s.call = CleanChatCall(m.captured(1));
    s.locator = fromToken(m.captured(2)).toUpper();
    if (!s.locator.isEmpty() && !IsChatLocator(s.locator))
        return std::nullopt;
    s.frequency = fromToken(m.captured(3));
    bool number = true;
    if (!s.frequency.isEmpty())
        s.frequency.toDouble(&number);
    if (!number || s.call.isEmpty() || s.call == QLatin1String("-"))
        return std::nullopt;
    if (m.captured(4) != QLatin1String("-")) {
        s.time = QDateTime::fromString(m.captured(4), QStringLiteral("yyyy-MM-ddTHH:mm'Z'"));
        s.time.setTimeSpec(Qt::UTC);
        if (!s.time.isValid())
            return std::nullopt;
    }
    s.band = fromToken(m.captured(5).trimmed());
    s.note = m.captured(6);
    return s;
}
