#include "storage/ContestSettings.h"

#include "storage/IniStore.h"

QString readSetting(const IniStore& settings, const SettingKey& key)
{
    return settings.readString(key.section, key.key, key.fallback);
}

QString readSetting(const IniStore& settings, const SettingKey& key, const QString& fallback)
{
    return settings.readString(key.section, key.key, fallback);
}

int readSettingInteger(const IniStore& settings, const SettingKey& key, int fallback)
{
    // The caller's fallback counts here; the text in key.fallback is ignored.
    return settings.readInteger(key.section, key.key, fallback);
}

bool readSettingFlag(const IniStore& settings, const SettingKey& key)
{
    // Only the fallback text "1" makes a missing flag true. A key with the fallback "0" or "False"
    // reads as false when missing.
    return settings.readBool(key.section, key.key, key.fallback == QLatin1String("1"));
}

void writeSetting(IniStore& settings, const SettingKey& key, const QString& value)
{
    settings.writeString(key.section, key.key, value);
}

void writeSettingInteger(IniStore& settings, const SettingKey& key, int value)
{
    settings.writeInteger(key.section, key.key, value);
}

void writeSettingFlag(IniStore& settings, const SettingKey& key, bool value)
{
    settings.writeBool(key.section, key.key, value);
}

const QVector<const SettingKey*>& EdiHeaderSettings()
{
    using namespace Setting;
    static const QVector<const SettingKey*> keys = {
        &ContestName, &DateStart,       &DateStop,           &OwnCall,     &OwnLocator,          &Address1,
        &Address2,    &Section,         &Band,               &Club,        &ResponsibleName,     &ResponsibleCall,
        &ResponsibleAddress1, &ResponsibleAddress2, &PostalCode, &City,   &Country,             &Phone,
        &EmailOrBbs,  &Operator1,       &Operator2,          &TxEquipment, &TxPower,             &RxEquipment,
        &Antenna,     &AntennaHeightGround, &AntennaHeightSea};
    return keys;
}

const QVector<const SettingKey*>& ClaimedTotalSettings()
{
    static const QVector<const SettingKey*> keys = {&Setting::ClaimedQsos, &Setting::ClaimedPoints,
                                                     &Setting::ClaimedScore, &Setting::BestDx};
    return keys;
}

const SettingKey* FindEdiSetting(const QString& key)
{
    for (const auto* list : {&EdiHeaderSettings(), &ClaimedTotalSettings()}) {
        for (const SettingKey* k : *list) {
            if (k->key.compare(key, Qt::CaseInsensitive) == 0)
                return k;
        }
    }
    return nullptr;
}

QString ownLocator(const IniStore& settings)
{
    return readSetting(settings, Setting::OwnLocator);
}

QString ownCall(const IniStore& settings)
{
    return readSetting(settings, Setting::OwnCall);
}

QString bandLabel(const IniStore& settings)
{
    return readSetting(settings, Setting::Band);
}

QString contestName(const IniStore& settings)
{
    return readSetting(settings, Setting::ContestName);
}

bool isMoonContest(const IniStore& settings)
{
    return readSettingFlag(settings, Setting::MoonContest);
}

bool isOnlineLogging(const IniStore& settings)
{
    // The match is exact: a missing key is online through its fallback, while any other stored
    // text counts as offline.
    return readSetting(settings, Setting::LogMode) == kOnlineLogWord;
}

QString languageSetting(const IniStore& settings)
{
    return readSetting(settings, Setting::Language);
}

const QStringList& BandLabels()
{
    // These texts are compared whole with the stored band, so the decimal comma in "1,3 GHz" is
    // part of the label.
    static const QStringList bands = {QStringLiteral("50 MHz"),  QStringLiteral("70 MHz"),  QStringLiteral("144 MHz"),
                                      QStringLiteral("432 MHz"), QStringLiteral("1,3 GHz"), QStringLiteral("2,3 GHz"),
                                      QStringLiteral("3,4 GHz"), QStringLiteral("5,7 GHz"), QStringLiteral("10 GHz"),
                                      QStringLiteral("24 GHz")};
    return bands;
}

const QStringList& ModeTexts()
{
    static const QStringList modes = {QStringLiteral("CW"), QStringLiteral("SSB"), QStringLiteral("FM"),
                                      QStringLiteral("DIGI")};
    return modes;
}
