#include "rig/HamlibTexts.h"

namespace {

HamlibTexts englishTexts()
{
    return {QStringLiteral("connecting…"),    QStringLiteral("retrying"),
            QStringLiteral("no connection"),  QStringLiteral("no answer"),
            QStringLiteral("garbled answer"), QStringLiteral("wrong settings"),
            QStringLiteral("invalid reading"),
            QStringLiteral("Search"),         QStringLiteral("No."),
            QStringLiteral("Manufacturer"),   QStringLiteral("Model"),
            QStringLiteral("Device"),         QStringLiteral("Speed"),
            QStringLiteral("model's own"),    QStringLiteral("TEST"),
            QStringLiteral("Testing…"),       QStringLiteral("OK"),
            QStringLiteral("CANCEL"),         QStringLiteral("Choose a model first.")};
}

HamlibTexts czechTexts()
{
    return {QStringLiteral("připojuji…"),     QStringLiteral("zkouším znovu"),
            QStringLiteral("bez spojení"),    QStringLiteral("neodpovídá"),
            QStringLiteral("chybná odpověď"), QStringLiteral("chybné nastavení"),
            QStringLiteral("neplatný údaj"),
            QStringLiteral("Hledat"),         QStringLiteral("Č."),
            QStringLiteral("Výrobce"),        QStringLiteral("Model"),
            QStringLiteral("Zařízení"),       QStringLiteral("Rychlost"),
            QStringLiteral("podle modelu"),   QStringLiteral("TEST"),
            QStringLiteral("Zkouším…"),       QStringLiteral("OK"),
            QStringLiteral("ZRUŠIT"),         QStringLiteral("Nejprve vyberte model.")};
}

HamlibTexts romanianTexts()
{
    return {QStringLiteral("conectare…"),     QStringLiteral("reincerc"),
            QStringLiteral("fara legatura"),  QStringLiteral("nu raspunde"),
            QStringLiteral("raspuns eronat"), QStringLiteral("setari gresite"),
            QStringLiteral("citire invalida"),
            QStringLiteral("Cauta"),          QStringLiteral("Nr."),
            QStringLiteral("Producator"),     QStringLiteral("Model"),
            QStringLiteral("Port"),           QStringLiteral("Viteza"),
            QStringLiteral("a modelului"),    QStringLiteral("TEST"),
            QStringLiteral("Testez…"),        QStringLiteral("OK"),
            QStringLiteral("RENUNT"),         QStringLiteral("Alegeti intai un model.")};
}

} // namespace

HamlibTexts HamlibTextsFor(Language language)
{
    switch (language) {
    case Language::English:
        return englishTexts();
    case Language::Czech:
        return czechTexts();
    default:
        return romanianTexts();
    }
}

QString HamlibFaultText(RigFault fault, const QString& error, const HamlibTexts& texts)
{
    switch (fault) {
    case RigFault::NoConnection:
        return texts.noConnection;
    case RigFault::NoAnswer:
        return texts.noAnswer;
    case RigFault::BadAnswer:
        return texts.badAnswer;
    case RigFault::BadSettings:
        return texts.badSettings;
    case RigFault::BadReading:
        return texts.badReading;
    default:
        return error;
    }
}
