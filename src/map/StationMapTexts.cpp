#include "map/StationMapTexts.h"

StationMapTexts StationMapTextsFor(Language language)
{
    switch (language) {
    case Language::English:
        return {QStringLiteral("Station map"), QStringLiteral("Station map"),
                QStringLiteral("Wheel, + and − zoom; Home shows all contacts"), QStringLiteral("Worked squares")};
    case Language::Czech:
        return {QStringLiteral("Mapa stanice"), QStringLiteral("Mapa stanice"),
                QStringLiteral("Kolečko, + a − zvětšují; Home ukáže všechna spojení"),
                QStringLiteral("Navázané čtverce")};
    default:
        return {QStringLiteral("Harta statiei"), QStringLiteral("Harta statiei"),
                QStringLiteral("Rotita, + si − maresc; Home arata toate legaturile"),
                QStringLiteral("Patrate lucrate")};
    }
}

QString StationMapContactText(const QString& call, const QString& locator, int qrb, int qtf)
{
    return QStringLiteral("%1  %2  %3 km  %4°").arg(call, locator).arg(qrb).arg(qtf);
}
