#pragma once

#include <QString>
#include <QVector>

class LogRows;
class IniStore;

// The Cabrillo 3.0 text of the log: the header from the settings copy (CALLSIGN, CONTEST, CATEGORY-*,
// GRID-LOCATOR, CLAIMED-SCORE, OPERATORS, CLUB, NAME, ADDRESS…, CREATED-BY with the program banner) and one
// "QSO:" line per row in the VHF form (frequency by band, mode PH/CW/FM/DG, date, time, own call and grid,
// call and grid), dupes included. Every line ends with CR LF.
QString BuildCabrilloText(const LogRows& grid, const IniStore& settings);
// One Cabrillo text of a contest of several band logs (each with its settings copy): the first band's header
// with CATEGORY-BAND "ALL", CATEGORY-MODE "MIXED" when the bands' modes differ and the bands' claimed scores
// added up, then every band's "QSO:" lines in the bands' order. One band gives BuildCabrilloText's text.
struct CabrilloBandLog
{
    const LogRows* rows = nullptr;
    const IniStore* settings = nullptr;
};
QString BuildContestCabrilloText(const QVector<CabrilloBandLog>& bands);
// Cabrillo's frequency field for a band label ("144 MHz" -> "144", "1,3 GHz" -> "1.2G"); empty outside the table.
QString CabrilloFrequency(const QString& bandLabel);
// CATEGORY-BAND of a band label ("144 MHz" -> "2M"); empty outside the table.
QString CabrilloCategoryBand(const QString& bandLabel);
// The QSO line's mode of a mode text: SSB "PH", CW "CW", FM "FM", DIGI "DG" (an imported record's "SSB/CW"
// "PH", "CW/SSB" "CW"); empty for anything else.
QString CabrilloMode(const QString& mode);
