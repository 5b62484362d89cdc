#include "i18n/FindTexts.h"

FindTexts FindDialogTexts(Language language)
{
    switch (language) {
    case Language::English:
        return {QStringLiteral("Find"), QStringLiteral("Callsign, locator or QTH:"), QStringLiteral("OK"),
                QStringLiteral("Cancel"), QStringLiteral("\"%1\" is not in the log."),
                QStringLiteral("Find: from the first row again")};
    case Language::Czech:
        return {QString::fromUtf8("Hledat"), QString::fromUtf8("Značka, lokátor nebo QTH:"), QStringLiteral("OK"),
                QString::fromUtf8("Zrušit"), QString::fromUtf8("\"%1\" v deníku není."),
                QString::fromUtf8("Hledání: znovu od prvního řádku")};
    default:
        return {QStringLiteral("Cauta"), QStringLiteral("Indicativ, locator sau QTH:"), QStringLiteral("OK"),
                QStringLiteral("Renunta"), QStringLiteral("\"%1\" nu este in log."),
                QStringLiteral("Cautare: din nou de la primul rand")};
    }
}
