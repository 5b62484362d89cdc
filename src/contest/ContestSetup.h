#pragma once

#include "contest/StageTimes.h"

#include <QString>

class IniStore;

// The contest as configured, read once from the settings through the table of keys: what scoring, the
// stage clock, the dupe rule, the log check, the merge and the EDI import need. Missing keys read as
// their readers have always taken them.
struct ContestSetup
{
    QString contestName; // EDI/TName; empty when no contest is configured
    QString ownCall;     // EDI/PCall; "NoCall" when missing, as the summary and the EDI text show it
    QString ownLocator;  // EDI/PWWLo; "KN24EK" when missing
    QString band;        // EDI/PBand; "144 MHz" when missing
    QString section;     // EDI/PSect
    QString ownQth;      // Setari/Locator: the exchange sent in a moon contest
    bool moonContest = false;
    bool onlineLogging = true;
    int multiplier = 1; // Statistica/Multiplicator; 1 when missing, empty or not a number
    StageTimes stages;

    static ContestSetup read(const IniStore& settings);
};
