#pragma once

#include "i18n/Languages.h"

#include <QString>
#include <QStringList>

// The chat's captions and state lines in the program's three languages.
struct ChatTexts
{
    QString windowItem;   // the menu item opening the chat window
    QString settingsItem; // the menu item opening its settings
    QString windowTitle;
    QString dialogTitle;
    // The settings dialog.
    QString enabled, host, port, call, callHint, password, room, roomFromBand, name, sound, ok, cancel;
    // The window.
    QString users, skeds, send, privateMessage, toEntry, turnAntenna, skedFromLine, skedDone, skedCancel;
    QString onlyNotWorked, onlyWithin, km, onlyInBeam, logIn, logOut;
    QStringList userHeaders;    // callsign, name, locator, QRB, QTF, marks
    QStringList messageHeaders; // time, from, text
    QStringList skedHeaders;    // callsign, locator, band, frequency, time, note, state
    QStringList skedStates;     // open, done, cancelled
    QString otherBand, newSquare;
    // The strip line and the window's state line.
    QString stateOff, stateConnecting, stateLoggingIn, stateOnline, stateRetrying, stateRefused;
    QString lastToMe; // %1 sender, %2 text
    QString reminder; // %1 call, %2 frequency, %3 time
    QString permissionsFixed;
    QString noCall;
    QString privateTo; // %1: the call a private message goes to
    Language language = Language::English;
};

ChatTexts ChatTextsFor(Language language);
