#include "i18n/SafetyTexts.h"
#include "i18n/TextInLanguage.h"

namespace {

QString romanian(SafetyText text)
{
    switch (text) {
    case SafetyText::ContactNoLog:
        return QStringLiteral("Legatura NU a fost salvata!\r\n%1\r\nApoi apasati din nou Enter.");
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
    case SafetyText::LogInUse:
        return QStringLiteral("Logul\r\n%1\r\neste deschis deja in alt program si nu se deschide aici.");
    case SafetyText::LogChanged:
        return QStringLiteral("Legatura NU a fost salvata: fisierul log\r\n%1\r\na fost modificat de alt program dupa ultima "
                              "salvare si nu a fost suprascris. Incarcati din nou logul ca sa vedeti ce contine.");
    case SafetyText::FolderNearlyFull:
        return QStringLiteral("Discul directorului programului este aproape plin:\r\n%1\r\n"
                              "Liber: %2, pornirea scrie aproximativ %3.\r\n"
                              "Faceti loc pe disc. Programul se inchide fara sa modifice vreun fisier.");
    }
    return QString();
}

QString czech(SafetyText text)
{
    switch (text) {
    case SafetyText::ContactNoLog:
        return QStringLiteral("Spojení NEBYLO uloženo!\r\n%1\r\nPak stiskněte znovu Enter.");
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
    case SafetyText::LogInUse:
        return QStringLiteral("Deník\r\n%1\r\nje již otevřen v jiném programu a zde se neotevře.");
    case SafetyText::LogChanged:
        return QStringLiteral("Spojení NEBYLO uloženo: soubor deníku\r\n%1\r\nzměnil jiný program od posledního uložení "
                              "a nebyl přepsán. Otevřete deník znovu a uvidíte, co obsahuje.");
    case SafetyText::FolderNearlyFull:
        return QStringLiteral("Disk složky programu je téměř plný:\r\n%1\r\n"
                              "Volno: %2, spuštění zapíše asi %3.\r\n"
                              "Uvolněte místo na disku. Program končí bez změny jakéhokoli souboru.");
    }
    return QString();
}

QString english(SafetyText text)
{
    switch (text) {
    case SafetyText::ContactNoLog:
        return QStringLiteral("The contact was NOT saved!\r\n%1\r\nThen press Enter again.");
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
    case SafetyText::LogInUse:
        return QStringLiteral("The log\r\n%1\r\nis already open in another program and is not opened here.");
    case SafetyText::LogChanged:
        return QStringLiteral("The contact was NOT saved: the log file\r\n%1\r\nwas changed by another program since it was last "
                              "saved here and was not overwritten. Open the log again to see what it holds.");
    case SafetyText::FolderNearlyFull:
        return QStringLiteral("The disk of the program folder is nearly full:\r\n%1\r\n"
                              "Free: %2, the start writes about %3.\r\n"
                              "Make room on the disk. The program ends without changing any file.");
    }
    return {};
}

} // namespace

QString SafetyMessage(Language language, SafetyText text)
{
    return TextInLanguage(language, text, romanian, czech, english);
}
