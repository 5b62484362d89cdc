#pragma once

#include "i18n/Languages.h"
#include "rig/HamlibTexts.h"
#include "rig/RigReading.h"

#include <QString>

// The rig control's own captions in the interface languages, beside the words it shares with the rotator.
struct RigTexts : HamlibDeviceTexts
{
    QString rig;
    QString noRig;
    QString slow;
    QString followMode;
};

RigTexts RigTextsFor(Language language);

// The rig state in a few words: "Rig: 144300.5 kHz USB", "Rig: connecting…", "Rig: 144300.5 kHz USB, slow",
// "No rig: no answer, retrying", "Rig: invalid reading, retrying"; empty while the client is off.
QString RigStateText(const RigReading& reading, const RigTexts& texts);
// The frequency and mode of a connected reading: "144300.5 kHz USB".
QString RigFrequencyText(const RigReading& reading);
