// Planted for the check of settings keys: three settings named by their spelling, and texts that are not.
#include "export/Planted.h"

QString plantedReads(const IniStore& settings)
{
    QString text = settings.readString(kSection, QStringLiteral("PCall"), QString()); // a key
    text += settings.readString(QStringLiteral("Setari"), kKey, QString());            // a section
    text += readSetting(settings, SettingKey{SettingSection::Edi, kKey, QString()});    // a section by name
    // "TName" in a comment, a file-format text and a file extension are no settings:
    return QStringLiteral("PCall=") + text + QStringLiteral("log") /* "PWWLo" */;
}
