#include "rig/ReadingLimits.h"

#include <cmath>

bool UsableRadioFrequency(double hz)
{
    return std::isfinite(hz) && hz > 0 && hz <= kHighestRadioHz;
}

bool UsableAzimuth(double degrees)
{
    return std::isfinite(degrees) && degrees >= kLowestAzimuth && degrees <= kHighestAzimuth;
}

QString ReadValueText(double value)
{
    return QString::number(value, 'g', 6);
}
