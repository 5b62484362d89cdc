#pragma once

#include "stats/StatisticsTexts.h"

#include <QStringList>

class ContestStatistics;

// The statistics as lines of HTML for the page of the log: the rate, the totals, the ODX, squares and fields,
// contacts and points per hour, contacts per 100 km and the worked squares with their stations. Values from the
// log are escaped.
QStringList StatisticsHtmlLines(const ContestStatistics& stats, qint64 nowUtcSeconds, const StatisticsTexts& texts);
