#pragma once

#include "i18n/Languages.h"

#include <QString>

// The keyer's captions in the interface languages (Romanian for None, as the designed captions). Lines with
// %1 take the detail named beside them.
struct KeyerTexts
{
    QString menuItem;
    // the strip
    QString sending; // %1 key, %2 text
    QString playing; // %1 key, %2 caption
    QString stopped;
    QString autoCq; // %1 seconds
    QString speed;  // %1 wpm
    QString off;
    QString cwdaemonAbsent; // %1 host:port
    QString cwdaemonSilent; // %1 host:port
    QString badAddress;     // %1 host
    QString noRadio;
    QString radioRefuses; // %1 Hamlib's reason
    QString soundMissing; // %1 file
    QString soundBroken;  // %1 file
    QString outsidePlan;  // %1 mode, %2 segment
    QString pressAgain;
    // the messages dialog
    QString title;
    QString output;
    QString outputCwDaemon;
    QString outputRadio;
    QString outputNone;
    QString host;
    QString port;
    QString speedWpm;
    QString pttDelay;
    QString autoCqSeconds;
    QString key;
    QString captionText;
    QString cwText;
    QString phoneText;
    QString soundFile;
    QString record;
    QString stopRecording;
    QString play;
    QString fields;
    QString recordFailed; // %1 reason
    QString noSoundInput;
    QString soundInputFails;
    QString nothingRecorded;
    QString ok;
    QString cancel;
};

KeyerTexts KeyerTextsFor(Language language);
