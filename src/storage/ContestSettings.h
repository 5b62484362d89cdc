#pragma once

#include <QString>
#include <QStringList>

class IniStore;

// One value of the settings (setup.ini and the log's settings copy): where it lives and what a missing
// key reads as. The files keep their sections and keys; code names the value, not its spelling.
struct SettingKey
{
    QString section;
    QString key;
    QString fallback;
};

// The sections of the settings.
namespace SettingSection {
inline const QString Contest = QStringLiteral("Setari");
inline const QString Edi = QStringLiteral("EDI");
inline const QString Interface = QStringLiteral("Interfata");
inline const QString Statistics = QStringLiteral("Statistica");
} // namespace SettingSection

namespace Setting {
// [Setari]
inline const SettingKey LogName{SettingSection::Contest, QStringLiteral("Nume Log"), QString()};
inline const SettingKey LogMode{SettingSection::Contest, QStringLiteral("Log"), QStringLiteral("ONLINE Log")};
inline const SettingKey Backspace{SettingSection::Contest, QStringLiteral("BackSpace"), QString()};
inline const SettingKey Server{SettingSection::Contest, QStringLiteral("Server"), QStringLiteral("Nod1")};
inline const SettingKey ClusterButtons{SettingSection::Contest, QStringLiteral("DXC"), QStringLiteral("False")};
inline const SettingKey MoonContest{SettingSection::Contest, QStringLiteral("MoonContest"), QStringLiteral("0")};
inline const SettingKey MoonLocator{SettingSection::Contest, QStringLiteral("Locator"), QString()};
inline const SettingKey SecondStage{SettingSection::Contest, QStringLiteral("Etapa doua"), QStringLiteral("False")};
inline const SettingKey Stage1Start{SettingSection::Contest, QStringLiteral("Etapa 1-a start"), QStringLiteral("0")};
inline const SettingKey Stage1Stop{SettingSection::Contest, QStringLiteral("Etapa 1-a stop"), QStringLiteral("0")};
inline const SettingKey Stage2Start{SettingSection::Contest, QStringLiteral("Etapa 2-a start"), QStringLiteral("0")};
inline const SettingKey Stage2Stop{SettingSection::Contest, QStringLiteral("Etapa 2-a stop"), QStringLiteral("0")};
// [EDI]
inline const SettingKey ContestName{SettingSection::Edi, QStringLiteral("TName"), QString()};
inline const SettingKey OwnCall{SettingSection::Edi, QStringLiteral("PCall"), QString()};
inline const SettingKey OwnLocator{SettingSection::Edi, QStringLiteral("PWWLo"), QStringLiteral("KN24EK")};
inline const SettingKey Band{SettingSection::Edi, QStringLiteral("PBand"), QStringLiteral("144 MHz")};
inline const SettingKey Section{SettingSection::Edi, QStringLiteral("PSect"), QString()};
inline const SettingKey DateStart{SettingSection::Edi, QStringLiteral("TDateStart"), QString()};
inline const SettingKey DateStop{SettingSection::Edi, QStringLiteral("TDateStop"), QString()};
inline const SettingKey Operators{SettingSection::Edi, QStringLiteral("MOpe1"), QString()};
// The operator's own "[Remarks]" lines of an imported EDI file: the key's name with 1, 2, … after it.
inline const SettingKey EdiRemark{SettingSection::Edi, QStringLiteral("Remarks"), QString()};
// [Interfata]
inline const SettingKey Language{SettingSection::Interface, QStringLiteral("Limba"), QStringLiteral("Engleza")};
// [Statistica]
inline const SettingKey Multiplier{SettingSection::Statistics, QStringLiteral("Multiplicator"), QStringLiteral("1")};
} // namespace Setting

// The value, or the key's fallback when it is missing.
QString readSetting(const IniStore& settings, const SettingKey& key);
// The value, or this caller's own fallback when it is missing.
QString readSetting(const IniStore& settings, const SettingKey& key, const QString& fallback);
int readSettingInteger(const IniStore& settings, const SettingKey& key, int fallback);
bool readSettingFlag(const IniStore& settings, const SettingKey& key);
void writeSetting(IniStore& settings, const SettingKey& key, const QString& value);

// The values read most, by what they mean.
QString ownLocator(const IniStore& settings);
QString ownCall(const IniStore& settings);
QString bandLabel(const IniStore& settings);
QString contestName(const IniStore& settings);
bool isMoonContest(const IniStore& settings);
// Online logging unless the settings say otherwise.
bool isOnlineLogging(const IniStore& settings);
QString languageSetting(const IniStore& settings);

// The stored words of the logging mode.
inline const QString kOnlineLogWord = QStringLiteral("ONLINE Log");
inline const QString kOfflineLogWord = QStringLiteral("OFFLINE Log");

// The band labels of the band box and the configuration dialog, in their order.
const QStringList& BandLabels();
// The mode texts of the mode box, in their order.
const QStringList& ModeTexts();
