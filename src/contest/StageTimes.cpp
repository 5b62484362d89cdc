#include "contest/StageTimes.h"

#include "storage/ContestSettings.h"
#include "storage/DateTimeUtil.h"

StageTimes StageTimes::read(const IniStore& settings)
{
    StageTimes times;
    times.start[0] = readSettingInteger(settings, Setting::Stage1Start, 0);
    times.stop[0] = readSettingInteger(settings, Setting::Stage1Stop, 0);
    times.start[1] = readSettingInteger(settings, Setting::Stage2Start, 0);
    times.stop[1] = readSettingInteger(settings, Setting::Stage2Stop, 0);
    times.twoStages = readSetting(settings, Setting::SecondStage) != QLatin1String("False");
    return times;
}

bool StageTimes::anySet() const
{
    return start[0] != 0 || stop[0] != 0 || start[1] != 0 || stop[1] != 0;
}

bool StageTimes::anyInForceSet() const
{
    for (int i = 0; i < inForce(); ++i) {
        if (start[i] != 0 || stop[i] != 0)
            return true;
    }
    return false;
}

StageWindow StageTimes::window(int stage) const
{
    const int i = stage == 2 ? 1 : 0;
    return {UnixTimeToDateTime(start[i]), UnixTimeToDateTime(stop[i])};
}

int StageTimes::stageOfMinute(qint64 t) const
{
    for (int i = 0; i < inForce(); ++i) {
        if (t < stop[i] && t + 60 > start[i])
            return i + 1;
    }
    return 0;
}
