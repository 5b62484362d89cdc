#include "map/StationMapTexts.h"

StationMapTexts StationMapTextsFor(Language language)
{
    switch (language) {
    case Language::English:
        return {QStringLiteral("Station map"), QStringLiteral("Station map"),
                QStringLiteral("Wheel, + and − zoom; Home shows all contacts"), QStringLiteral("Worked squares"),
                QStringLiteral("All bands"),
                QStringLiteral("The bands whose contacts the map shows")};
    case Language::Czech:
        return {QStringLiteral("Mapa stanice"), QStringLiteral("Mapa stanice"),
                QStringLiteral("Kolečko, + a − zvětšují; Home ukáže všechna spojení"),
                QStringLiteral("Navázané čtverce"), QStringLiteral("Všechna pásma"),
                QStringLiteral("Pásma, jejichž spojení mapa ukazuje")};
    default:
        return {QStringLiteral("Harta statiei"), QStringLiteral("Harta statiei"),
                QStringLiteral("Rotita, + si − maresc; Home arata toate legaturile"),
                QStringLiteral("Patrate lucrate"), QStringLiteral("Toate benzile"),
                QStringLiteral("Benzile ale caror legaturi le arata harta")};
    }
}

QString StationMapContactText(const QString& call, const QString& locator, int qrb, int qtf, const QString& band)
{
    const QString text = QStringLiteral("%1  %2  %3 km  %4°").arg(call, locator).arg(qrb).arg(qtf);
    return band.isEmpty() ? text : text + QStringLiteral("  ") + band;
}
