#pragma once

#include "i18n/Languages.h"
#include "rig/HamlibTexts.h"
#include "rig/RotatorReading.h"

#include <QString>

// The rotator's own captions in the interface languages, beside the words it shares with the rig.
struct RotatorTexts : HamlibDeviceTexts
{
    // the Log menu
    QString turn;
    QString stop;
    // the state strip
    QString noRotator;
    // the settings dialog
    QString beamWidth;
};

RotatorTexts RotatorTextsFor(Language language);

// The azimuth in the strip's form: "Az 274°" (whole degrees, 0..359).
QString AzimuthText(double azimuth);
// The rotator state in a few words: "Az 274°", "Az 274° → 90°" while turning, "Az: connecting…",
// "Az: no connection" (the strip has little room); empty while the client is off.
QString RotatorStateText(const RotatorReading& reading, const RotatorTexts& texts);
// While lost, the whole story for the strip's tooltip: "No rotator, retrying:" and Hamlib's error and trail.
QString RotatorStateToolTip(const RotatorReading& reading, const RotatorTexts& texts);
