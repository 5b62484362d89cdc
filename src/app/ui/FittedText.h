#pragma once

#include <QString>

class QLabel;

// Shows `text` in the label in its face and colour at the largest pixel size from `largestPixels` down
// (to 8 at the least) at which the whole text fits inside the label's frame, so a long text is written
// smaller rather than cut at both ends.
void SetFittedText(QLabel* label, const QString& text, int largestPixels);
