#pragma once

#include "i18n/Languages.h"
#include "rig/RigReading.h"

#include <QString>

// The rig control's own captions in the interface languages (Romanian for None, as the designed captions).
// Buttons are in capitals, as in the program's other dialogs.
struct RigTexts
{
    QString menuItem;
    // the rig state
    QString rig;
    QString noRig;
    QString connecting;
    QString slow;
    QString retrying;
    QString noConnection;
    QString noAnswer;
    QString badAnswer;
    QString badSettings;
    // the settings dialog
    QString title;
    QString search;
    QString number;
    QString manufacturer;
    QString model;
    QString noModel;
    QString device;
    QString deviceHint;
    QString speed;
    QString speedDefault;
    QString followMode;
    QString test;
    QString testing;
    QString ok;
    QString cancel;
    QString chooseModel;
};

RigTexts RigTextsFor(Language language);

// The rig state in a few words: "Rig: 144300.5 kHz USB", "Rig: connecting…", "Rig: 144300.5 kHz USB, slow",
// "No rig: no answer, retrying"; empty while the client is off.
QString RigStateText(const RigReading& reading, const RigTexts& texts);
// The frequency and mode of a connected reading: "144300.5 kHz USB".
QString RigFrequencyText(const RigReading& reading);
