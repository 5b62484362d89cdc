#pragma once

#include "i18n/Languages.h"

#include <QString>

// Captions and summary texts of the contacts that come from other programs (EDI and ADIF import, WSJT-X,
// Cabrillo export). Language::None gives the English texts.
enum class ImportMessage {
    MenuImportEdi,       // Log menu
    MenuImportAdif,      // Log menu
    MenuWsjtx,           // Log menu, check item
    MenuExportCabrillo,  // Export menu
    EdiImported,         // %1 the new log, %2 contacts, %3 dupes
    AdifImported,        // %1 contacts added, %2 the ADIF file, %3 dupes, %4 other bands, %5 no grid, %6 already in the log
    AdifNothingAdded,    // %1 the ADIF file, %2 other bands, %3 no grid, %4 already in the log
    WsjtxLogged,         // status strip; %1 the call
    WsjtxOtherBand,      // status strip; %1 the call, %2 its band, %3 the log's band
    WsjtxNoGrid,         // status strip; %1 the call
    WsjtxAlreadyInLog,   // status strip; %1 the call
    WsjtxCannotListen,   // box; %1 address and port with the system's cause
    LeftOutValue,        // a line of the ADIF summary; %1 the call, %2 the value no entry could hold
    WsjtxLeftOutValue,   // status strip; %1 the call, %2 the value
    WsjtxNotSaved,       // status strip; %1 the call, %2 why
    WsjtxBurst,          // status strip; %1 contacts logged of %2 that came at once, %3 left out
    WsjtxLoggedInRow,    // status strip; %1 the call, %2 the row it went to by its time (before the last)
    AdifOutsideContest,  // added to the ADIF summary; %1 records outside the contest's stages
    WsjtxSerialUsed,     // status strip; %1 the call, %2 the serial WSJT-X sent, %3 the row that sent it before
    MenuStationsFromEdi, // Log menu: the known-station lists from other logs
    StationsAdded,       // box; %1 the lists' names, %2 added, %3 same, %4 differing (kept)
    AdifReading,         // progress dialog; %1 the ADIF file
    AdifReadingCancel,   // its button
};

QString ImportCaption(Language language, ImportMessage text);
