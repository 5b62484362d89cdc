#pragma once

#include "i18n/Languages.h"
#include "rig/RigReading.h"

#include <QString>

// The words the rig and the rotator share in the interface languages (Romanian for None, as the designed
// captions): the device's state and its settings dialog. Buttons are in capitals, as in the program's other
// dialogs.
struct HamlibTexts
{
    // the state
    QString connecting;
    QString retrying;
    QString noConnection;
    QString noAnswer;
    QString badAnswer;
    QString badSettings;
    QString badReading;
    // the settings dialog
    QString search;
    QString number;
    QString manufacturer;
    QString model;
    QString device;
    QString speed;
    QString speedDefault;
    QString test;
    QString testing;
    QString ok;
    QString cancel;
    QString chooseModel;
};

HamlibTexts HamlibTextsFor(Language language);

// A lost device's fault in a few words ("no answer"), or Hamlib's own text for a fault of no known kind.
QString HamlibFaultText(RigFault fault, const QString& error, const HamlibTexts& texts);

// The device's own words beside the shared ones: what it is called in the menu, in the dialog's title, for
// no model, and the device field's hint.
struct HamlibDeviceTexts : HamlibTexts
{
    QString menuItem;
    QString title;
    QString noModel;
    QString deviceHint;
};
