#pragma once

#include <QString>

class TForm1;
struct IncomingContact;

// After a WSJT-X contact was logged in `row` with the serial WSJT-X transmitted: the next serial to send goes
// past it (never back below `nextBefore`, the one shown before the contact), unless a row is being edited.
// Returns the other row that sent the same serial before, 0 when none did or WSJT-X sent none.
int TakeWsjtxSentSerial(TForm1& w, const IncomingContact& contact, int row, const QString& nextBefore);
