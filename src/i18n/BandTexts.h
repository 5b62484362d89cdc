#pragma once

#include "i18n/Languages.h"

#include <QString>

// Captions of the contest's band logs: the Band menu, adding a band, the line of the other bands, the summary.
enum class BandText {
    Menu,          // the menu bar's "Band"
    NextBand,      // menu item
    PreviousBand,  // menu item
    AddBand,       // Log menu: the submenu of the bands the contest has no log for
    SaveTitle,     // the file dialog's title for the new band's log
    RadioPicksBand, // Band menu, check item
    OneSerial,      // Band menu, check item
    ExportEdiOfEveryBand, // Export menu
    ExportCabrilloOfEveryBand, // Export menu
    Summary,       // Band menu: the summary window's item
    SummaryTitle,  // the summary window's title
    SummaryBand,   // the summary's column heads
    SummaryContacts,
    SummaryPoints,
    SummaryOdx,
    SummaryTotal,  // the summary's last line
    NotYet,        // the other-bands line: not worked on that band yet
    Problems,      // box; %1 the band logs that could not be held beside the open one
};

QString BandCaption(Language language, BandText text);
