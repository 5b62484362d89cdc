#pragma once

#include <QString>

class QLabel;

// Shows a message in the strip label: whole when it fits the room the strip leaves it (written up to a few
// pixels smaller when that makes it fit), else cut at the end with "…"; the tooltip always holds the
// whole text.
void ShowStripText(QLabel* label, const QString& text);
