#pragma once

#include <QString>

class LogRows;

// The next contact row after `afterRow` whose callsign, locator or QTH contains `text` (case-blind),
// wrapping past the last row to the first; `afterRow` itself is tried last. -1 when no row holds it,
// when the text is empty or the log is empty.
int FindLogRow(const LogRows& rows, const QString& text, int afterRow);
