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
    QString testFailed = {};     // %1: why the test did not connect
    QString hostDigitsOnly = {}; // %1: the host typed
    QString chatNotSent = {};    // a chat line refused while the broker is away
    QString chatUnread = {};     // the strip's mark, %1: how many lines came unread
    QString chatUnreadTip = {};  // %1: the same count
    QString stateLeft = {};      // the state line after another contest's log was opened
    QString leftContest = {};    // said once: %1 the log's contest, %2 the station's contest id
    QString stateNameTaken = {}; // the state line while another log holds this position's name
    QString nameTaken = {};      // said once: %1 the position's name
    QString otherPosition = {};  // said once to the position already there: %1 the name
    QString restoreRefused = {}; // the restore's report: %1 what was refused, one item a line
    QString permissionsFixed = {}; // said once: station.ini was readable by others and is owner-only now

    // "Station: 3 positions", the count's plural form as the language has it.
    QString positionsText(int count) const;
};

StationTexts StationTextsFor(Language language);
