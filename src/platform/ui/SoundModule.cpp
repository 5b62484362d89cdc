#include "platform/ui/SoundModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QObject>
#include <QString>

QObject* NewSoundModuleObject(const char* factory)
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const QString& folder :
         {programFolder.path(), programFolder.filePath(QStringLiteral(VANTREBISKO_MODULE_DIR))}) {
        QLibrary module(QDir(folder).filePath(QStringLiteral("vantrebisko-sound")));
        using Make = QObject* (*)();
        if (const auto make = reinterpret_cast<Make>(module.resolve(factory)))
            return make();
    }
    return nullptr;
}
