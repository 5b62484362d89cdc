#include "chat/ChatRooms.h"

#include <QStringList>

namespace {
const char* const kRooms[] = {
    "50/70 MHz",
    "144/432 MHz",
    "Microwave",
    "EME/JT65",
    "Low Band (160-80m)",
    "50 MHz IARU Region 3",
    "50 MHz IARU Region 2",
    "144/432 MHz IARU R 2",
    "144/432 MHz IARU R 3",
    "kHz (2000-630m)",
    "Warc (30,17,12m)",
    "28 MHz",
    "40 MHz",
};
}

int ChatRoomCount()
{
    return int(std::size(kRooms));
}

QString ChatRoomName(int room)
{
    return room >= 1 && room <= ChatRoomCount() ? QString::fromLatin1(kRooms[room - 1]) : QString();
}

int ChatRoomForBand(const QString& bandLabel)
{
    const QString band = bandLabel.trimmed();
    if (band.isEmpty())
        return 2;
    if (band == QLatin1String("50 MHz") || band == QLatin1String("70 MHz"))
        return 1;
    if (band == QLatin1String("144 MHz") || band == QLatin1String("432 MHz"))
        return 2;
    return 3;
}
