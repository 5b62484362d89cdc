#include "chat/ChatSettings.h"

#include "storage/SecretFile.h"

#include "chat/ChatRooms.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace {
const QString kSection = QStringLiteral("KST");

// A value on one line of its own: line breaks would start a new key.
QString oneLine(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value.trimmed();
}

QRect readPlace(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return QRect();
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return QRect();
    }
    return v[2] > 0 && v[3] > 0 ? QRect(v[0], v[1], v[2], v[3]) : QRect();
}
} // namespace

QString ChatSettingsPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("kst.ini"));
}

ChatSettings ReadChatSettings(const QString& path)
{
    ChatSettings s;
    const IniStore ini(path);
    if (!ini.exists())
        return s;
    s.enabled = ini.readBool(kSection, QStringLiteral("Enabled"), false);
    s.host = ini.readString(kSection, QStringLiteral("Host"), s.host).trimmed();
    if (s.host.isEmpty())
        s.host = ChatSettings().host;
    s.port = ini.readInteger(kSection, QStringLiteral("Port"), s.port);
    if (s.port <= 0 || s.port > 65535)
        s.port = ChatSettings().port;
    s.call = ini.readString(kSection, QStringLiteral("Call"), QString()).trimmed().toUpper();
    s.password = ini.readString(kSection, QStringLiteral("Password"), QString());
    s.room = ini.readInteger(kSection, QStringLiteral("Room"), 0);
    if (s.room < 0 || s.room > ChatRoomCount())
        s.room = 0;
    s.name = ini.readString(kSection, QStringLiteral("Name"), QString()).trimmed();
    s.sound = ini.readBool(kSection, QStringLiteral("Sound"), true);
    s.window = readPlace(ini.readString(kSection, QStringLiteral("Window"), QString()));
    return s;
}

void WriteChatSettings(const QString& path, const ChatSettings& s)
{
    const QRect& p = s.window;
    const QString place =
        p.isEmpty() ? QString() : QStringLiteral("%1,%2,%3,%4").arg(p.x()).arg(p.y()).arg(p.width()).arg(p.height());
    const QString text = QStringLiteral("[KST]\r\nEnabled=%1\r\nHost=%2\r\nPort=%3\r\nCall=%4\r\nPassword=%5\r\n"
                                        "Room=%6\r\nName=%7\r\nSound=%8\r\nWindow=%9\r\n")
                             .arg(s.enabled ? 1 : 0)
                             .arg(oneLine(s.host))
                             .arg(s.port)
                             .arg(oneLine(s.call), oneLine(s.password))
                             .arg(s.room)
                             .arg(oneLine(s.name))
                             .arg(s.sound ? 1 : 0)
                             .arg(place);
    QSaveFile file(path);
    const QString refused = QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path));
    if (!file.open(QIODevice::WriteOnly))
        throw OperationError(refused);
    // The password is in here: owner only before anything is written.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        file.cancelWriting();
        throw OperationError(refused);
    }
    file.write(TextFile::encode(text, TextEncoding::Utf8Bom));
    if (!file.commit())
        throw OperationError(refused);
}

bool RestrictChatSettingsFile(const QString& path)
{
    return RestrictToOwner(path);
}
