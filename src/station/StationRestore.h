#pragma once

#include "station/StationMessages.h"

#include <QStringList>
#include <QVector>

// Writes a new log file at path from a position's settings copy and contacts as the station holds them, the
// contacts in the order of their numbers. Everything is checked as an import checks what it reads: a row no
// entry could make (a number, date, time, callsign, report, serial, locator, QRB or points out of form, a
// number given twice) is left out, and so is a settings line that is not a setting or holds a value out of
// form. The settings go over `base` (the settings in force; empty: none), so a key the copy lacks keeps its
// value; "Nume Log" names the file written. Returns what was refused, one line each. Refuses (OperationError)
// a path that exists already, so no log is overwritten, and copies fewer than the settings copy counts; a
// failed write leaves no file.
QStringList WriteRestoredLog(const QString& path, const StationMessages::Settings& settings,
                             const QVector<StationMessages::Contact>& contacts, const QStringList& base = {});

// Why a row of a log from the station cannot be taken (empty: it can).
QString RestoredRowProblem(const QStringList& cells);
// Why a line of a settings copy from the station cannot be taken (empty: it can).
QString RestoredSettingProblem(const QString& line);
