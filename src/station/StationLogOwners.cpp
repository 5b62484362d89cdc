#include "station/StationLogOwners.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

StationLogOwners::StationLogOwners(const QString& programFolder)
    : m_path(QDir(programFolder).filePath(QStringLiteral("stationlogs.txt")))
{
}

void StationLogOwners::load()
{
    m_loaded = true;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const int space = line.indexOf(QLatin1Char(' '));
        if (space == 32) // a token is 32 hex digits
            m_tokens.insert(line.mid(space + 1), line.left(space));
    }
}

void StationLogOwners::save() const
{
    QByteArray text;
    for (auto it = m_tokens.constBegin(); it != m_tokens.constEnd(); ++it)
        text += it.value().toUtf8() + ' ' + it.key().toUtf8() + "\r\n";
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // The modes a user expects whatever the umask: readable by all, written by its owner.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    if (file.write(text) == text.size())
        file.commit();
}

QString StationLogOwners::tokenFor(const QString& logPath)
{
    if (logPath.isEmpty())
        return QString();
    if (!m_loaded)
        load();
    const QString key = QFileInfo(logPath).absoluteFilePath();
    QString& token = m_tokens[key];
    if (token.isEmpty()) {
        token = QUuid::createUuid().toString(QUuid::Id128);
        save();
    }
    return token;
}
