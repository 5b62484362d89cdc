#pragma once

#include <QString>

// The chat's rooms by number, as the server names them (1 "50/70 MHz" … 13 "40 MHz").
int ChatRoomCount();
QString ChatRoomName(int room); // empty outside 1..ChatRoomCount()
// The room of a log's band: 50 and 70 MHz -> 1, 144 and 432 MHz -> 2, the bands above -> 3; no band -> 2.
int ChatRoomForBand(const QString& bandLabel);
