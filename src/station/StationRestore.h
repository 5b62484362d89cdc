#pragma once

#include "station/StationMessages.h"

#include <QVector>

// Writes a new log file at path from a position's settings copy and contacts as the station holds them,
// the contacts in the order of their numbers. Refuses (OperationError) a path that exists already, so no
// log is overwritten; a failed write leaves no file.
void WriteRestoredLog(const QString& path, const StationMessages::Settings& settings,
                      const QVector<StationMessages::Contact>& contacts);
