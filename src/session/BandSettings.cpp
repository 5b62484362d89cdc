#include "session/BandSettings.h"

#include "storage/IniStore.h"

const QString kBandSettingsFile = QStringLiteral("bands.ini");

namespace {

const QString kSection = QStringLiteral("Bands");
const QString kRadioPicksBand = QStringLiteral("RadioPicksBand");
const QString kOneSerial = QStringLiteral("OneSerial");

} // namespace

BandSettings BandSettings::load(const QString& path)
{
    const IniStore ini(path);
    BandSettings s;
    s.radioPicksBand = ini.readBool(kSection, kRadioPicksBand, s.radioPicksBand);
    s.oneSerialAcrossBands = ini.readBool(kSection, kOneSerial, s.oneSerialAcrossBands);
    return s;
}

void BandSettings::save(const QString& path) const
{
    IniStore ini(path);
    IniStore::Batch batch(ini);
    ini.writeBool(kSection, kRadioPicksBand, radioPicksBand);
    ini.writeBool(kSection, kOneSerial, oneSerialAcrossBands);
    batch.commit();
}
