#include "i18n/ImportMessages.h"
#include "i18n/TextInLanguage.h"

namespace {

QString english(ImportMessage text)
{
    switch (text) {
    case ImportMessage::MenuImportEdi:
        return QStringLiteral("Import EDI...");
    case ImportMessage::MenuImportAdif:
        return QStringLiteral("Import ADIF into the log...");
    case ImportMessage::MenuWsjtx:
        return QStringLiteral("Contacts from WSJT-X");
    case ImportMessage::MenuExportCabrillo:
        return QStringLiteral("Export Cabrillo");
    case ImportMessage::EdiImported:
        return QStringLiteral("The log %1 was created from the EDI file: %2 contacts (%3 dupes).");
    case ImportMessage::AdifImported:
        return QStringLiteral("%1 contacts added from %2 (%3 dupes).\r\nSkipped: %4 on other bands, "
                              "%5 without a 6-character locator, %6 already in the log.");
    case ImportMessage::AdifNothingAdded:
        return QStringLiteral("No contact added from %1; the log is unchanged.\r\nSkipped: %2 on other bands, "
                              "%3 without a 6-character locator, %4 already in the log.");
    case ImportMessage::WsjtxLogged:
        return QStringLiteral("WSJT-X: %1 logged");
    case ImportMessage::WsjtxOtherBand:
        return QStringLiteral("WSJT-X: %1 on %2 not logged, the log is on %3");
    case ImportMessage::WsjtxNoGrid:
        return QStringLiteral("WSJT-X: %1 not logged, no 6-character locator");
    case ImportMessage::WsjtxAlreadyInLog:
        return QStringLiteral("WSJT-X: %1 is already in the log");
    case ImportMessage::WsjtxCannotListen:
        return QStringLiteral("Contacts from WSJT-X cannot be received:\r\n%1");
    case ImportMessage::LeftOutValue:
        return QStringLiteral("%1 left out: %2 is not a value of a contact");
    case ImportMessage::WsjtxLeftOutValue:
        return QStringLiteral("WSJT-X: %1 not logged, %2 is not a value of a contact");
    case ImportMessage::WsjtxNotSaved:
        return QStringLiteral("WSJT-X: %1 NOT LOGGED: %2");
    case ImportMessage::WsjtxLoggedInRow:
        return QStringLiteral("WSJT-X: %1 logged in row %2, by its time");
    case ImportMessage::WsjtxBurst:
        return QStringLiteral("WSJT-X: %1 of %2 contacts logged at once, %3 left out");
    case ImportMessage::AdifOutsideContest:
        return QStringLiteral("\r\nSkipped as well: %1 outside the contest's stages.");
    case ImportMessage::MenuStationsFromEdi:
        return QStringLiteral("Add stations from EDI files...");
    case ImportMessage::WsjtxSerialUsed:
        return QStringLiteral("WSJT-X: %1 logged, serial %2 sent before in row %3");
    case ImportMessage::StationsAdded:
        return QStringLiteral("%1: %2 added, %3 the same, %4 differing (the list's line kept).");
    case ImportMessage::AdifReading:
        return QStringLiteral("Reading %1...");
    case ImportMessage::AdifReadingCancel:
        return QStringLiteral("Cancel");
    }
    return QString();
}

QString romanian(ImportMessage text)
{
    switch (text) {
    case ImportMessage::MenuImportEdi:
        return QStringLiteral("Importa EDI...");
    case ImportMessage::MenuImportAdif:
        return QStringLiteral("Importa ADIF in log...");
    case ImportMessage::MenuWsjtx:
        return QStringLiteral("Legaturi din WSJT-X");
    case ImportMessage::MenuExportCabrillo:
        return QStringLiteral("Export Cabrillo");
    case ImportMessage::EdiImported:
        return QStringLiteral("Logul %1 a fost creat din fisierul EDI: %2 legaturi (%3 duble).");
    case ImportMessage::AdifImported:
        return QStringLiteral("%1 legaturi adaugate din %2 (%3 duble).\r\nSarite: %4 pe alte benzi, "
                              "%5 fara locator de 6 caractere, %6 deja in log.");
    case ImportMessage::AdifNothingAdded:
        return QStringLiteral("Nicio legatura adaugata din %1; logul nu s-a schimbat.\r\nSarite: %2 pe alte benzi, "
                              "%3 fara locator de 6 caractere, %4 deja in log.");
    case ImportMessage::WsjtxLogged:
        return QStringLiteral("WSJT-X: %1 trecut in log");
    case ImportMessage::WsjtxOtherBand:
        return QStringLiteral("WSJT-X: %1 pe %2 nu a fost trecut in log, logul este pe %3");
    case ImportMessage::WsjtxNoGrid:
        return QStringLiteral("WSJT-X: %1 nu a fost trecut in log, fara locator de 6 caractere");
    case ImportMessage::WsjtxAlreadyInLog:
        return QStringLiteral("WSJT-X: %1 este deja in log");
    case ImportMessage::WsjtxCannotListen:
        return QStringLiteral("Legaturile din WSJT-X nu pot fi primite:\r\n%1");
    case ImportMessage::LeftOutValue:
        return QStringLiteral("%1 omis: %2 nu este o valoare a unei legaturi");
    case ImportMessage::WsjtxLeftOutValue:
        return QStringLiteral("WSJT-X: %1 nu a fost trecut in log, %2 nu este o valoare a unei legaturi");
    case ImportMessage::WsjtxNotSaved:
        return QStringLiteral("WSJT-X: %1 NU A FOST TRECUT IN LOG: %2");
    case ImportMessage::WsjtxLoggedInRow:
        return QStringLiteral("WSJT-X: %1 trecut in log in randul %2, dupa ora");
    case ImportMessage::WsjtxBurst:
        return QStringLiteral("WSJT-X: %1 din %2 legaturi trecute in log deodata, %3 omise");
    case ImportMessage::AdifOutsideContest:
        return QStringLiteral("\r\nSarite de asemenea: %1 in afara etapelor concursului.");
    case ImportMessage::MenuStationsFromEdi:
        return QStringLiteral("Adauga statii din fisiere EDI...");
    case ImportMessage::WsjtxSerialUsed:
        return QStringLiteral("WSJT-X: %1 trecut in log, numarul %2 trimis deja in randul %3");
    case ImportMessage::StationsAdded:
        return QStringLiteral("%1: %2 adaugate, %3 la fel, %4 diferite (linia din lista pastrata).");
    case ImportMessage::AdifReading:
        return QStringLiteral("Se citeste %1...");
    case ImportMessage::AdifReadingCancel:
        return QStringLiteral("Renunta");
    }
    return QString();
}

QString czech(ImportMessage text)
{
    switch (text) {
    case ImportMessage::MenuImportEdi:
        return QStringLiteral("Import EDI...");
    case ImportMessage::MenuImportAdif:
        return QStringLiteral("Import ADIF do deníku...");
    case ImportMessage::MenuWsjtx:
        return QStringLiteral("Spojení z WSJT-X");
    case ImportMessage::MenuExportCabrillo:
        return QStringLiteral("Export Cabrillo");
    case ImportMessage::EdiImported:
        return QStringLiteral("Deník %1 byl vytvořen ze souboru EDI: %2 spojení (%3 duplicitních).");
    case ImportMessage::AdifImported:
        return QStringLiteral("Přidáno %1 spojení z %2 (%3 duplicitních).\r\nVynecháno: %4 na jiných pásmech, "
                              "%5 bez lokátoru o 6 znacích, %6 již v deníku.");
    case ImportMessage::AdifNothingAdded:
        return QStringLiteral("Z %1 nebylo přidáno žádné spojení; deník se nezměnil.\r\nVynecháno: %2 na jiných "
                              "pásmech, %3 bez lokátoru o 6 znacích, %4 již v deníku.");
    case ImportMessage::WsjtxLogged:
        return QStringLiteral("WSJT-X: %1 zapsáno");
    case ImportMessage::WsjtxOtherBand:
        return QStringLiteral("WSJT-X: %1 na %2 nezapsáno, deník je na %3");
    case ImportMessage::WsjtxNoGrid:
        return QStringLiteral("WSJT-X: %1 nezapsáno, chybí lokátor o 6 znacích");
    case ImportMessage::WsjtxAlreadyInLog:
        return QStringLiteral("WSJT-X: %1 již je v deníku");
    case ImportMessage::WsjtxCannotListen:
        return QStringLiteral("Spojení z WSJT-X nelze přijímat:\r\n%1");
    case ImportMessage::LeftOutValue:
        return QStringLiteral("%1 vynecháno: %2 není hodnota spojení");
    case ImportMessage::WsjtxLeftOutValue:
        return QStringLiteral("WSJT-X: %1 nezapsáno, %2 není hodnota spojení");
    case ImportMessage::WsjtxNotSaved:
        return QStringLiteral("WSJT-X: %1 NEZAPSÁNO: %2");
    case ImportMessage::WsjtxLoggedInRow:
        return QStringLiteral("WSJT-X: %1 zapsáno do řádku %2 podle času");
    case ImportMessage::WsjtxBurst:
        return QStringLiteral("WSJT-X: zapsáno %1 z %2 spojení najednou, %3 vynecháno");
    case ImportMessage::AdifOutsideContest:
        return QStringLiteral("\r\nVynecháno také: %1 mimo etapy závodu.");
    case ImportMessage::MenuStationsFromEdi:
        return QStringLiteral("Přidat stanice ze souborů EDI...");
    case ImportMessage::WsjtxSerialUsed:
        return QStringLiteral("WSJT-X: %1 zapsáno, číslo %2 už odesláno v řádku %3");
    case ImportMessage::StationsAdded:
        return QStringLiteral("%1: %2 přidáno, %3 stejných, %4 odlišných (řádek seznamu ponechán).");
    case ImportMessage::AdifReading:
        return QStringLiteral("Čte se %1...");
    case ImportMessage::AdifReadingCancel:
        return QStringLiteral("Zrušit");
    }
    return QString();
}

} // namespace

QString ImportCaption(Language language, ImportMessage text)
{
    return TextInLanguage(language, text, romanian, czech, english);
}
