#include "chat/ChatFrame.h"

#include "chat/ChatText.h"

#include <QHash>
#include <QStringList>

namespace {
QString field(const QStringList& f, int i)
{
    return i < f.size() ? f[i].trimmed() : QString();
}

int number(const QStringList& f, int i)
{
    return field(f, i).toInt();
}

void readUser(const QStringList& f, ChatFrame& frame)
{
    frame.room = number(f, 1);
    frame.call = CleanChatCall(field(f, 2));
    frame.name = field(f, 3);
    const QString locator = field(f, 4).toUpper();
    frame.locator = IsChatLocator(locator) ? locator : QString();
    frame.state = number(f, 5);
}

void readMessage(const QStringList& f, ChatFrame& frame)
{
    frame.room = number(f, 1);
    frame.time = ParseChatTime(field(f, 2));
    frame.call = CleanChatCall(field(f, 3));
    frame.name = field(f, 4);
    frame.text = f.value(6);
    const QString to = CleanChatCall(field(f, 7));
    frame.addressee = to == QLatin1String("0") ? QString() : to;
}

const QHash<QString, ChatFrame::Kind>& kinds()
{
    using K = ChatFrame::Kind;
    static const QHash<QString, K> table = {
        {QStringLiteral("LOGSTAT"), K::LoginStatus},
        {QStringLiteral("UA0"), K::User},
        {QStringLiteral("UA5"), K::UserJoined},
        {QStringLiteral("UA2"), K::UserJoined},
        {QStringLiteral("UR6"), K::UserLeft},
        {QStringLiteral("UR7"), K::UserLeft},
        {QStringLiteral("US4"), K::UserState},
        {QStringLiteral("UM3"), K::UserChanged},
        {QStringLiteral("UE"), K::UsersEnd},
        {QStringLiteral("LOC"), K::Locator},
        {QStringLiteral("CH"), K::Message},
        {QStringLiteral("CR"), K::History},
        {QStringLiteral("CK"), K::Probe},
        {QStringLiteral("DL"), K::Ignored},
        {QStringLiteral("DM"), K::Ignored},
        {QStringLiteral("MA"), K::Ignored},
        {QStringLiteral("DF"), K::Ignored},
        {QStringLiteral("DXQ"), K::Ignored},
    };
    return table;
}

// The fields a kind needs before it means anything: a shorter frame is shown as text.
int fieldsNeeded(ChatFrame::Kind kind)
{
    using K = ChatFrame::Kind;
    switch (kind) {
    case K::LoginStatus:
        return 2;
    case K::User:
    case K::UserJoined:
    case K::UserChanged:
        return 3;
    case K::UserLeft:
    case K::UsersEnd:
        return 2;
    case K::UserState:
        return 4;
    case K::Locator:
        return 4;
    case K::Message:
    case K::History:
        return 7;
    default:
        return 1;
    }
}
} // namespace

bool IsChatLocator(const QString& t)
{
    if (t.size() != 6)
        return false;
    auto in = [](QChar c, char low, char high) { return c.unicode() >= uchar(low) && c.unicode() <= uchar(high); };
    return in(t[0], 'A', 'R') && in(t[1], 'A', 'R') && in(t[2], '0', '9') && in(t[3], '0', '9') &&
           in(t[4].toUpper(), 'A', 'X') && in(t[5].toUpper(), 'A', 'X');
}

QDateTime ParseChatTime(const QString& f)
{
    bool ok = false;
    const qint64 n = f.toLongLong(&ok);
    if (!ok || n <= 0)
        return QDateTime();
    // Unix seconds stop well before 14 digits; yyyyMMddHHmmss always has them.
    if (f.size() == 14) {
        QDateTime t = QDateTime::fromString(f, QStringLiteral("yyyyMMddHHmmss"));
        t.setTimeSpec(Qt::UTC);
        return t;
    }
    return f.size() <= 11 ? QDateTime::fromSecsSinceEpoch(n, Qt::UTC) : QDateTime();
}

ChatFrame ParseChatFrame(const QString& line)
{
    ChatFrame frame;
    frame.text = line;
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    if (bar <= 0)
        return frame;
    const auto found = kinds().constFind(line.left(bar).trimmed().toUpper());
    if (found == kinds().constEnd())
        return frame;
    QStringList f = line.split(QLatin1Char('|'));
    if (f.size() > 1 && f.last().isEmpty())
        f.removeLast();
    if (f.size() < fieldsNeeded(*found))
        return frame;
    frame.kind = *found;
    frame.text.clear();
    using K = ChatFrame::Kind;
    switch (frame.kind) {
    case K::LoginStatus:
        frame.code = number(f, 1);
        frame.text = field(f, 2);
        break;
    case K::User:
    case K::UserJoined:
    case K::UserChanged:
        readUser(f, frame);
        break;
    case K::UserLeft:
    case K::UsersEnd:
        frame.room = number(f, 1);
        frame.call = CleanChatCall(field(f, 2));
        frame.state = number(f, 2); // UE: the count
        break;
    case K::UserState:
        frame.room = number(f, 1);
        frame.call = CleanChatCall(field(f, 2));
        frame.state = number(f, 3);
        break;
    case K::Locator: {
        frame.time = ParseChatTime(field(f, 1));
        frame.call = CleanChatCall(field(f, 2));
        const QString locator = field(f, 3).toUpper();
        frame.locator = IsChatLocator(locator) ? locator : QString();
        break;
    }
    case K::Message:
    case K::History:
        readMessage(f, frame);
        break;
    default:
        break;
    }
    return frame;
}
