#pragma once

#include <QDate>
#include <QString>

class LogRows;
class IniStore;

// The ADIF text of the log (empty for an empty log).
QString BuildAdifText(const LogRows& grid, const IniStore& settings);
// The ADIF mode of a mode cell: CW, SSB, FM, "MFSK" for the log's "DIGI", and the ADIF modes of an imported
// EDI record's ("SSB/CW" SSB, "CW/SSB" CW, AM, SSTV, ATV); empty for anything else.
QString AdifMode(const QString& mode);
// The proposed export file name.
QString AdifFileNameProposal(const IniStore& settings, const QDate& today);
// ADIF band name and frequency in MHz of a band label ("432 MHz" -> "70cm", "432"); empty outside the table.
QString AdifBandName(const QString& bandLabel);
QString AdifFrequency(const QString& bandLabel);
