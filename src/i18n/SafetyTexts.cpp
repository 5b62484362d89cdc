#include "i18n/SafetyTexts.h"

QString SafetyMessage(Language language, SafetyText text)
{
    switch (language) {
    case Language::Romanian:
        switch (text) {
        case SafetyText::ContactNotSaved:
            return QStringLiteral("Legatura NU a fost salvata!\r\n%1\r\n"
                                  "Faceti loc pe disc sau permiteti scrierea, apoi apasati din nou Enter.");
        case SafetyText::FolderNotWritable:
            return QStringLiteral("In directorul programului nu se poate scrie:\r\n%1\r\n%2\r\n"
                                  "Programul se inchide fara sa modifice vreun fisier.");
        case SafetyText::AlreadyRunning:
            return QStringLiteral("Programul ruleaza deja in directorul\r\n%1\r\nAceasta copie se inchide.");
        case SafetyText::SettingNotSaved:
            return QStringLiteral("Setarea NU a fost salvata si ramane cea de dinainte.\r\n%1");
        }
        break;
    case Language::Czech:
        switch (text) {
        case SafetyText::ContactNotSaved:
            return QStringLiteral("Spojení NEBYLO uloženo!\r\n%1\r\n"
                                  "Uvolněte místo na disku nebo povolte zápis a stiskněte znovu Enter.");
        case SafetyText::FolderNotWritable:
            return QStringLiteral("Do složky programu nelze zapisovat:\r\n%1\r\n%2\r\n"
                                  "Program končí bez změny jakéhokoli souboru.");
        case SafetyText::AlreadyRunning:
            return QStringLiteral("Program již běží ve složce\r\n%1\r\nTato kopie končí.");
        case SafetyText::SettingNotSaved:
            return QStringLiteral("Nastavení NEBYLO uloženo a zůstává předchozí.\r\n%1");
        }
        break;
    case Language::English:
    case Language::None:
        break;
    }
    switch (text) {
    case SafetyText::ContactNotSaved:
        return QStringLiteral("The contact was NOT saved!\r\n%1\r\n"
                              "Make room on the disk or allow writing, then press Enter again.");
    case SafetyText::FolderNotWritable:
        return QStringLiteral("The program folder cannot be written:\r\n%1\r\n%2\r\n"
                              "The program ends without changing any file.");
    case SafetyText::AlreadyRunning:
        return QStringLiteral("The program is already running in the folder\r\n%1\r\nThis copy ends.");
    case SafetyText::SettingNotSaved:
        return QStringLiteral("The setting was NOT saved and stays as it was.\r\n%1");
    }
    return {};
}
