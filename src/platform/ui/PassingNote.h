#pragma once

#include "platform/ui/StripPiece.h"

#include <QTimer>

// The strip's piece for passing messages (a contact another program logged, a search that went round): a
// message shows at once in its own place, replacing the one before, and goes after a few seconds, so it never
// stands in for the readings of the pieces beside it.
class PassingNote : public StripPiece
{
    Q_OBJECT
public:
    static constexpr int kShownMs = 8000; // read twice at a glance, gone well before the next FT8 cycle's end

    explicit PassingNote(QWidget* parent = nullptr);

    // Shows the message (its whole text also in the tool tip) for `shownMs`.
    void say(const QString& message, int shownMs = kShownMs);
    // Takes the message away now if it is still the one shown.
    void withdraw(const QString& message);

private:
    QTimer m_timer;
};
