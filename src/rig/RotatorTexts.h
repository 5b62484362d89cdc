#pragma once

#include "i18n/Languages.h"
#include "rig/RotatorReading.h"

#include <QString>

// The rotator's own captions in the interface languages (Romanian for None, as the designed captions).
struct RotatorTexts
{
    // the Log menu
    QString menuItem;
    QString turn;
    QString stop;
    // the state strip
    QString noRotator;
    QString connecting;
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
    QString beamWidth;
    QString test;
    QString testing;
    QString ok;
    QString cancel;
    QString chooseModel;
};

RotatorTexts RotatorTextsFor(Language language);

// The azimuth in the strip's form: "Az 274°" (whole degrees, 0..359).
QString AzimuthText(double azimuth);
// The rotator state in a few words: "Az 274°", "Az 274° → 90°" while turning, "Az: connecting…",
// "Az: no connection" (the strip has little room); empty while the client is off.
QString RotatorStateText(const RotatorReading& reading, const RotatorTexts& texts);
// While lost, the whole story for the strip's tooltip: "No rotator, retrying:" and Hamlib's error and trail.
QString RotatorStateToolTip(const RotatorReading& reading, const RotatorTexts& texts);
