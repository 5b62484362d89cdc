#pragma once

#include <QDate>
#include <QString>

class LogRows;
class IniStore;

// The ADIF text of the log (empty for an empty log).
QString BuildAdifText(const LogRows& grid, const IniStore& settings);
// The proposed export file name.
QString AdifFileNameProposal(const IniStore& settings, const QDate& today);
