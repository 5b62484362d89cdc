#include "keyer/KeyerTexts.h"

namespace {

KeyerTexts englishTexts()
{
    return {QStringLiteral("Messages (keyer)..."),
            QStringLiteral("%1: %2"),
            QStringLiteral("%1: playing %2"),
            QStringLiteral("Stopped"),
            QStringLiteral("Auto CQ every %1 s: any key stops"),
            QStringLiteral("%1 WPM"),
            QStringLiteral("Keyer off (Output=none)"),
            QStringLiteral("cwdaemon not running at %1"),
            QStringLiteral("cwdaemon at %1 does not answer"),
            QStringLiteral("cwdaemon host %1 is not an address"),
            QStringLiteral("No radio connected for its keyer"),
            QStringLiteral("The radio refuses morse: %1"),
            QStringLiteral("Sound file missing: %1"),
            QStringLiteral("Sound file cannot be played: %1"),
            QStringLiteral("%1 outside the band plan (%2)"),
            QStringLiteral("press again to send"),
            QStringLiteral("Keyer messages"),
            QStringLiteral("CW output"),
            QStringLiteral("cwdaemon"),
            QStringLiteral("the radio's keyer (Hamlib)"),
            QStringLiteral("none"),
            QStringLiteral("Host"),
            QStringLiteral("Port"),
            QStringLiteral("Speed (WPM)"),
            QStringLiteral("PTT lead (ms, 0: none)"),
            QStringLiteral("Auto CQ every (s)"),
            QStringLiteral("Key"),
            QStringLiteral("Caption"),
            QStringLiteral("CW / DIGI"),
            QStringLiteral("SSB / FM"),
            QStringLiteral("Sound file"),
            QStringLiteral("REC"),
            QStringLiteral("STOP"),
            QStringLiteral("PLAY"),
            QStringLiteral("Fields:"),
            QStringLiteral("Recording failed: %1"),
            QStringLiteral("no sound input"),
            QStringLiteral("the sound input cannot be read"),
            QStringLiteral("nothing recorded"),
            QStringLiteral("OK"),
            QStringLiteral("CANCEL")};
}

KeyerTexts czechTexts()
{
    return {QStringLiteral("Zprávy (klíčovač)..."),
            QStringLiteral("%1: %2"),
            QStringLiteral("%1: přehrávám %2"),
            QStringLiteral("Zastaveno"),
            QStringLiteral("Automatické CQ po %1 s: zastaví libovolná klávesa"),
            QStringLiteral("%1 WPM"),
            QStringLiteral("Klíčovač vypnut (Output=none)"),
            QStringLiteral("cwdaemon na %1 neběží"),
            QStringLiteral("cwdaemon na %1 neodpovídá"),
            QStringLiteral("cwdaemon: %1 není adresa"),
            QStringLiteral("Není připojen transceiver pro jeho klíč"),
            QStringLiteral("Transceiver odmítá telegrafii: %1"),
            QStringLiteral("Chybí zvukový soubor: %1"),
            QStringLiteral("Zvukový soubor nelze přehrát: %1"),
            QStringLiteral("%1 mimo kmitočtový plán (%2)"),
            QStringLiteral("stiskněte znovu pro odeslání"),
            QStringLiteral("Zprávy klíčovače"),
            QStringLiteral("Výstup CW"),
            QStringLiteral("cwdaemon"),
            QStringLiteral("klíč transceiveru (Hamlib)"),
            QStringLiteral("žádný"),
            QStringLiteral("Počítač"),
            QStringLiteral("Port"),
            QStringLiteral("Rychlost (WPM)"),
            QStringLiteral("Předstih PTT (ms, 0: bez PTT)"),
            QStringLiteral("Automatické CQ po (s)"),
            QStringLiteral("Klávesa"),
            QStringLiteral("Popisek"),
            QStringLiteral("CW / DIGI"),
            QStringLiteral("SSB / FM"),
            QStringLiteral("Zvukový soubor"),
            QStringLiteral("NAHRÁT"),
            QStringLiteral("STOP"),
            QStringLiteral("PŘEHRÁT"),
            QStringLiteral("Pole:"),
            QStringLiteral("Nahrávání selhalo: %1"),
            QStringLiteral("žádný zvukový vstup"),
            QStringLiteral("zvukový vstup nelze číst"),
            QStringLiteral("nic nenahráno"),
            QStringLiteral("OK"),
            QStringLiteral("ZRUŠIT")};
}

KeyerTexts romanianTexts()
{
    return {QStringLiteral("Mesaje (manipulator)..."),
            QStringLiteral("%1: %2"),
            QStringLiteral("%1: redau %2"),
            QStringLiteral("Oprit"),
            QStringLiteral("CQ automat la %1 s: orice tasta opreste"),
            QStringLiteral("%1 WPM"),
            QStringLiteral("Manipulator oprit (Output=none)"),
            QStringLiteral("cwdaemon nu ruleaza la %1"),
            QStringLiteral("cwdaemon la %1 nu raspunde"),
            QStringLiteral("cwdaemon: %1 nu este o adresa"),
            QStringLiteral("Nicio statie conectata pentru manipulatorul ei"),
            QStringLiteral("Statia refuza telegrafia: %1"),
            QStringLiteral("Lipseste fisierul de sunet: %1"),
            QStringLiteral("Fisierul de sunet nu poate fi redat: %1"),
            QStringLiteral("%1 in afara planului de benzi (%2)"),
            QStringLiteral("apasati din nou pentru a transmite"),
            QStringLiteral("Mesajele manipulatorului"),
            QStringLiteral("Iesire CW"),
            QStringLiteral("cwdaemon"),
            QStringLiteral("manipulatorul statiei (Hamlib)"),
            QStringLiteral("niciuna"),
            QStringLiteral("Gazda"),
            QStringLiteral("Port"),
            QStringLiteral("Viteza (WPM)"),
            QStringLiteral("Avans PTT (ms, 0: fara PTT)"),
            QStringLiteral("CQ automat la (s)"),
            QStringLiteral("Tasta"),
            QStringLiteral("Eticheta"),
            QStringLiteral("CW / DIGI"),
            QStringLiteral("SSB / FM"),
            QStringLiteral("Fisier de sunet"),
            QStringLiteral("INREG"),
            QStringLiteral("STOP"),
            QStringLiteral("REDA"),
            QStringLiteral("Campuri:"),
            QStringLiteral("Inregistrarea a esuat: %1"),
            QStringLiteral("nicio intrare de sunet"),
            QStringLiteral("intrarea de sunet nu poate fi citita"),
            QStringLiteral("nimic inregistrat"),
            QStringLiteral("OK"),
            QStringLiteral("RENUNT")};
}

} // namespace

KeyerTexts KeyerTextsFor(Language language)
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
