#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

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
// A missing band is "144 MHz" for every reader; only the ADIF records then carry no band (they read it
// with an empty fallback, which maps to no ADIF band, as the ADIF files always had it).
inline const SettingKey Band{SettingSection::Edi, QStringLiteral("PBand"), QStringLiteral("144 MHz")};
inline const SettingKey Section{SettingSection::Edi, QStringLiteral("PSect"), QString()};
inline const SettingKey DateStart{SettingSection::Edi, QStringLiteral("TDateStart"), QString()};
inline const SettingKey DateStop{SettingSection::Edi, QStringLiteral("TDateStop"), QString()};
inline const SettingKey Address1{SettingSection::Edi, QStringLiteral("PAdr1"), QString()};
inline const SettingKey Address2{SettingSection::Edi, QStringLiteral("PAdr2"), QString()};
inline const SettingKey Club{SettingSection::Edi, QStringLiteral("PClub"), QString()};
inline const SettingKey ResponsibleName{SettingSection::Edi, QStringLiteral("RName"), QString()};
inline const SettingKey ResponsibleCall{SettingSection::Edi, QStringLiteral("RCall"), QString()};
inline const SettingKey ResponsibleAddress1{SettingSection::Edi, QStringLiteral("RAdr1"), QString()};
inline const SettingKey ResponsibleAddress2{SettingSection::Edi, QStringLiteral("RAdr2"), QString()};
inline const SettingKey PostalCode{SettingSection::Edi, QStringLiteral("RPoCo"), QString()};
inline const SettingKey City{SettingSection::Edi, QStringLiteral("RCity"), QString()};
inline const SettingKey Country{SettingSection::Edi, QStringLiteral("RCoun"), QString()};
inline const SettingKey Phone{SettingSection::Edi, QStringLiteral("RPhon"), QString()};
inline const SettingKey EmailOrBbs{SettingSection::Edi, QStringLiteral("RHBBS"), QString()};
inline const SettingKey Operator1{SettingSection::Edi, QStringLiteral("MOpe1"), QString()};
inline const SettingKey Operator2{SettingSection::Edi, QStringLiteral("MOpe2"), QString()};
inline const SettingKey TxEquipment{SettingSection::Edi, QStringLiteral("STXEq"), QString()};
inline const SettingKey TxPower{SettingSection::Edi, QStringLiteral("SPowe"), QString()};
inline const SettingKey RxEquipment{SettingSection::Edi, QStringLiteral("SRXEq"), QString()};
inline const SettingKey Antenna{SettingSection::Edi, QStringLiteral("SAnte"), QString()};
inline const SettingKey AntennaHeightGround{SettingSection::Edi, QStringLiteral("SAntH1"), QString()};
inline const SettingKey AntennaHeightSea{SettingSection::Edi, QStringLiteral("SAntH2"), QString()};
// The claimed totals (the statistics write them).
inline const SettingKey ClaimedQsos{SettingSection::Edi, QStringLiteral("CQSOs"), QString()};
inline const SettingKey ClaimedPoints{SettingSection::Edi, QStringLiteral("CQSOP"), QString()};
inline const SettingKey ClaimedScore{SettingSection::Edi, QStringLiteral("CToSc"), QString()};
inline const SettingKey BestDx{SettingSection::Edi, QStringLiteral("CODXC"), QString()};
// [Interfata]
inline const SettingKey Language{SettingSection::Interface, QStringLiteral("Limba"), QStringLiteral("Engleza")};
// [Statistica]
inline const SettingKey Multiplier{SettingSection::Statistics, QStringLiteral("Multiplicator"), QStringLiteral("1")};
} // namespace Setting

// The callsign most readers (the summary, the EDI text, the log check, the printed pages) take for a
// missing PCall; the logging action reads it empty instead.
inline const QString kNoCall = QStringLiteral("NoCall");

// The [EDI] keys in the order of the EDI header they fill (TDateStart and TDateStop make its TDate,
// SAntH1 and SAntH2 its SAntH): the values the configuration dialog edits and the log check searches for
// a ';' that would split an EDI field.
const QVector<const SettingKey*>& EdiHeaderSettings();
// The claimed totals in the order the statistics write them.
const QVector<const SettingKey*>& ClaimedTotalSettings();
// The table's [EDI] key of that name (compared ignoring case, as the store does), or null.
const SettingKey* FindEdiSetting(const QString& key);

// The value, or the key's fallback when it is missing.
QString readSetting(const IniStore& settings, const SettingKey& key);
// The value, or this caller's own fallback when it is missing.
QString readSetting(const IniStore& settings, const SettingKey& key, const QString& fallback);
int readSettingInteger(const IniStore& settings, const SettingKey& key, int fallback);
bool readSettingFlag(const IniStore& settings, const SettingKey& key);
void writeSetting(IniStore& settings, const SettingKey& key, const QString& value);
void writeSettingInteger(IniStore& settings, const SettingKey& key, int value);
void writeSettingFlag(IniStore& settings, const SettingKey& key, bool value);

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
