#include "contest/ContestSetup.h"

#include "storage/ContestSettings.h"

ContestSetup ContestSetup::read(const IniStore& settings)
{
    ContestSetup setup;
    setup.contestName = ::contestName(settings);
    setup.ownCall = readSetting(settings, Setting::OwnCall, kNoCall);
    setup.ownLocator = ::ownLocator(settings);
    setup.band = bandLabel(settings);
    setup.section = readSetting(settings, Setting::Section);
    setup.ownQth = readSetting(settings, Setting::MoonLocator);
    setup.moonContest = isMoonContest(settings);
    setup.onlineLogging = isOnlineLogging(settings);
    setup.multiplier = readSettingInteger(settings, Setting::Multiplier, 1);
    setup.stages = StageTimes::read(settings);
    return setup;
}
