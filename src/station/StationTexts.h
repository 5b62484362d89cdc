#pragma once

#include "i18n/Languages.h"

#include <QString>

// The captions of the station's menu items, settings dialog and window in the program's three languages.
struct StationTexts
{
    QString windowItem;   // Log menu: the "Station" window
    QString settingsItem; // Log menu: the settings dialog
    QString windowTitle;
    QString dialogTitle;
    QString enabled;
    QString host;
    QString port;
    QString tls;
    QString caFile;
    QString user;
    QString password;
    QString position;
    QString contest;
    QString test;
    QString testing;
    QString testOk;
    QString restore;
    QString restoreChoose;
    QString restoreNone;
    QString ok;
    QString cancel;
    QString colPosition;
    QString colBand;
    QString colTime;
    QString colCall;
    QString colLocator;
    QString colQrb;
    QString colContacts;
    QString colPoints;
    QString colOdx;
    QString send;
    QString workedOn; // %1: the bands
    // The connection state line.
    QString stateConnecting;
    QString stateOnePosition;
    QString statePositions;     // %1: the count; the plural (Czech: 2 to 4; Romanian: below 20)
    QString statePositionsMany; // %1: the count; Czech from 5 on and for 0, Romanian from 20 on ("de")
    QString stateNoBroker;
    QString stateCertificateRefused; // the broker's TLS certificate did not check
    QString stateWrongLogin;
    QString stateRefused;
    Language language = Language::English;

    // "Station: 3 positions", the count's plural form as the language has it.
    QString positionsText(int count) const;
};

StationTexts StationTextsFor(Language language);
