#include "station/StationSettings.h"

#include "storage/IniStore.h"
#include "storage/OperationError.h"
#include "storage/TextFile.h"

#include <QDir>
#include <QSaveFile>

#include <sys/stat.h>

namespace {
const QString kSection = QStringLiteral("Station");

// A value on one line of its own: line breaks would start a new key.
QString oneLine(QString value)
{
    // Each break becomes a space of its own, so a CR LF pair inside a value leaves two spaces;
    // breaks at the ends are trimmed away.
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value.trimmed();
}
}

bool IsDigitsOnlyHost(const QString& host)
{
    const QString h = host.trimmed();
    if (h.isEmpty())
        return false;
    for (const QChar c : h)
        if (!c.isDigit())
            return false;
    return true;
}

QString StationSettingsPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("station.ini"));
}

StationSettings ReadStationSettings(const QString& path)
{
    StationSettings s;
    const IniStore ini(path);
    // Without a file the defaults stand, and enabled is false among them.
    if (!ini.exists())
        return s;
    s.enabled = ini.readBool(kSection, QStringLiteral("Enabled"), false);
    s.host = ini.readString(kSection, QStringLiteral("Host"), QString());
    s.port = ini.readInteger(kSection, QStringLiteral("Port"), 1883);
    // A port outside 1 to 65535 falls back to the default: 0 and 70000 both give 1883.
    if (s.port <= 0 || s.port > 65535)
        s.port = 1883;
    s.tls = ini.readBool(kSection, QStringLiteral("Tls"), false);
    s.caFile = ini.readString(kSection, QStringLiteral("CaFile"), QString());
    s.user = ini.readString(kSection, QStringLiteral("User"), QString());
    s.password = ini.readString(kSection, QStringLiteral("Password"), QString());
    s.position = ini.readString(kSection, QStringLiteral("Position"), QString());
    s.contest = ini.readString(kSection, QStringLiteral("Contest"), QString());
    return s;
}

void WriteStationSettings(const QString& path, const StationSettings& s)
{
    const QString text = QStringLiteral("[Station]\r\nEnabled=%1\r\nHost=%2\r\nPort=%3\r\nTls=%4\r\nCaFile=%5\r\n"
                                        "User=%6\r\nPassword=%7\r\nPosition=%8\r\nContest=%9\r\n")
                             .arg(s.enabled ? 1 : 0)
                             .arg(oneLine(s.host))
                             .arg(s.port)
                             .arg(s.tls ? 1 : 0)
                             .arg(oneLine(s.caFile), oneLine(s.user), oneLine(s.password), oneLine(s.position),
                                  oneLine(s.contest));
    // Writes go to a temporary file that commit renames over the target, so a failure before that
    // leaves the old settings as they were.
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
    // A failed write makes commit fail too, which is why the result of write is not looked at
    // above.
    if (!file.commit())
        throw OperationError(refused);
}
