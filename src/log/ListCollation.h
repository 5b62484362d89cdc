#pragma once

#include <QCollator>
#include <QStringView>

// The order of the known-station lists: by the whole line, ignoring letter case, punctuation before
// digits before letters. One fixed collation, so the same list sorts the same on every machine
// whatever its locale (under the C locale a plain code-point order would put "AB12=" before "AB1=").
QCollator ListCollator();

// Compares two lines in that order (<0, 0, >0). Keeps one collator per thread.
int CompareListText(QStringView a, QStringView b);
