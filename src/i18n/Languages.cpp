/*
 * Holds the interface texts in Romanian, English and Czech and hands them out by language. Each
 * table row carries all three, and LanguageTexts::in picks one, so a row cannot be present in one
 * language and absent in another. Messages and column headers are found by position, window
 * captions by object name. DesignedCaptions and LogCheckDialogTexts are built on
 * MainWindowCaptions, so a change in the caption table reaches them too. Language::None is treated
 * differently from function to function: a list of empty texts, an empty list, or Romanian.
 */
#include "i18n/Languages.h"
#include "i18n/LanguageTexts.h"

#include <array>

namespace {

using Texts = LanguageTexts;

// One row of the caption table: a window object and its text in each language.
struct Caption
{
    // The key that DesignedCaptions and LogCheckDialogTexts compare with. Renaming one in the
    // table without changing them makes their lookup miss without any error.
    const char* objectName;
    Texts texts;
};

// Slots 0 ... 25 of the message table.
constexpr std::array<Texts, MsgSlotCount> kMessages = {{
    {" Nu exista conexiune la internet! ", " No internet connection! ", " Není spojení do internetu! "},
    {"Stop concurs", "Out of contest", "Mimo čas závodu"},
    {"Fisierul a fost salvat cu succes.", "The file has been successfully saved.", "Soubor byl úspěšně uložen."},
    {"Doriti sa stergeti rindul selectat?", "Do you want to delete selected row?", "Chcete odstranit vybraný řádek?"},
    {"Fisierul log a fost creat cu succes.", "The log file was created successfully",
     "Soubor protokolu byl úspěšně vytvořen."},
    {"Locator gresit!", "Wrong locator!", "Špatný lokátor!"},
    // The Romanian text has no closing "!", unlike the other two.
    {"Indicativ gresit", "Wrong callsign!", "Špatná volací značka!"},
    // Two lines; the blanks centre the second line under the first in the box.
    {"Atentie: Exista un fisier Log cu numele acesta!\r\n"
     "                     Alegeti un alt nume.",
     "Warning: A log file with this name already exists!\r\n"
     "             Please choose a different name.",
     "Upozornění: Soubor protokolu s tímto názvem již existuje!\r\n"
     "                             Zvolte prosím jiný název."},
    {"Renuntati la crearea unui fisier log nou?", "Do you want to cancel the creation of a new log file?",
     "Chcete zrušit vytvoření nového logovacího souboru?"},
    {"Atentie: Ati  fost deconectat de la DXCluster!", "Warning: You have been disconnected from the DXCluster!",
     "Upozornění: Byli jste odpojeni od DXClusteru!"},
    {"Nu pot trimite spot! Sinteti deconectat de la DxCluster",
     "Cannot send spot! You are disconnected from the DXCluster.", "Nemohu odeslat spot! Jste odpojeni od DXClusteru."},
    {"Salvati modificarile?", "Save changes?", "Uložit změny?"},
    {"Atentie! Nu ati completat timpul de incepere al concursului",
     "Warning! You have not entered the contest start time", "Pozor! Nezadali jste čas zahájení soutěže"},
    {"Atentie! Nu ati completat timpul de terminare al concursului",
     "Warning! You have not entered the contest end time", "Pozor! Nezadali jste čas ukončení soutěže"},
    {"Atentie! Nu ati completat timpul de incepere a etapei 1-a",
     "Warning! You have not entered the start time of stage 1", "Pozor! Nezadali jste čas zahájení 1. etapy"},
    {"Atentie! Nu ati completat timpul de terminare a etapei 1-a",
     "Warning! You have not entered the end time of stage 1", "Pozor! Nezadali jste čas ukončení 1. etapy"},
    {"Atentie! Nu ati completat timpul de incepere a etapei 2-a",
     "Warning! You have not entered the start time of stage 2", "Pozor! Nezadali jste čas zahájení 2. etapy"},
    {"Atentie! Nu ati completat timpul de terminare a etapei 2-a",
     "Warning! You have not entered the end time of stage 2", "Pozor! Nezadali jste čas ukončení 2. etapy"},
    {"Atentie ! Data sau timpul de finalizare a concursului sint gresite!",
     "Warning! The contest end date or time is incorrect!", "Pozor! Datum nebo čas ukončení soutěže je nesprávný!"},
    {"Nu pot transmite anuntul! Nu sinteti conectat la DxCluster!",
     "Cannot send the announcement! You are not connected to DxCluster!",
     "Nelze odeslat oznámení! Nejste připojeni k DxCluster!"},
    {"Nu pot transmite anuntul! Acesta a fost deja transmis.",
     "Cannot send the announcement! It has already been sent.", "Nelze odeslat oznámení! Již bylo odesláno."},
    {"Nu pot transmite anuntul! Frecventa de lucru nu a fost completata.",
     "Cannot send the announcement! Operating frequency has not been entered.",
     "Nelze odeslat oznámení! Pracovní frekvence nebyla zadána."},
    // The band label is appended to these.
    {"Nu pot transmite anuntul! Frecventa setata nu este in banda ",
     "Cannot send the announcement! The set frequency is not in the band: ",
     "Nelze odeslat oznámení! Nastavená frekvence není v pásmu "},
    {"Mesajul a fost transmis cu succes !", "The message was sent successfully!", "Zpráva byla úspěšně odeslána!"},
    {"Indicativ", "Callsign", "Volací znak"},
    {"Legatura dubla!", "Dupe!", "Dupe!"},
}};

// Main-window captions after the window caption, in the order the language routines apply them.
// The separators N1 ... N8 sit where the main window's menus place them.
const Caption kCaptions[] = {
    {"GroupBox1", {"Indicativ", "Callsign", "Volací znak"}},
    {"GroupBox2", {"RST Tx", "Tx RS(T)", "Tx RS(T)"}},
    {"GroupBox3", {"RST Rx", "Rx RS(T)", "Rx RS(T)"}},
    {"Label1", {"QRB =", "QRB =", "QRB ="}},
    {"Label2", {"QTF =", "QTF =", "QTF ="}},
    {"logqso", {"LOG QSO", "LOG QSO", "ULOŽIT"}},
    {"GroupBox4", {"Modul", "Mode", "Mód"}},
    {"clear", {"STERGE", "DELETE", "VYMAZAT"}},
    {"Time", {"Ora", "Hour", "Čas"}},
    {"Label4", {"  HH  MM", "  HH  MM", "  HH  MM"}},
    {"GroupBox7", {"Data", "Date", "Datum"}},
    {"Label3", {"ZZ    LL    AAAA", "DD  MM   YYYY", "DD  MM   YYYY"}},
    {"GroupBox6", {"Banda", "Band", "Pásmo"}},
    {"TabCtrl0", {"Log concurs", "Contest Log", "Deník"}},
    {"TabCtrl1", {"DxCluster", "DXCluster", "DX Cluster"}},
    {"TabCtrl2", {"Fisier EDI", "EDI File", "Soubor EDI"}},
    {"TabCtrl3", {"Fisier ADIF", "ADIF File", "Soubor ADIF"}},
    {"DXC", {"DXC", "DXC", "DXC"}},
    {"SendSpot", {"SPOT", "SPOT", "SPOT"}},
    {"Log1", {"Log", "Log", "Deník"}},
    {"Newlog1", {"Log nou", "New Log", "Nový deník"}},
    {"IncarcaLOG1", {"Incarca log", "Open Log", "Otevřít deník"}},
    {"N1", {"-", "-", "-"}},
    {"Onlinelog1", {"Online log", "Online Log", "Online deník"}},
    {"Offlinelog1", {"Offline log", "Offline Log", "Offline deník"}},
    {"N2", {"-", "-", "-"}},
    {"Printlog1", {"Tipareste log", "Print Log", "Tisk deníku"}},
    {"A4Sheet1", {"A4 ", "A4 ", "A4 "}},
    {"Letter1", {"Letter", "Letter", "Letter"}},
    {"Configure1", {"Configurare", "Configure", "Nastavení"}},
    {"Edit1", {"Editare", "Edit", "Editace"}},
    // The shortcut hints are aligned with blanks, not a tab: keep the runs exactly.
    {"Editrow1", {"Modifica rand            ALT+E", "Edit Row            ALT+E", "Editovat řádek            ALT+E"}},
    {"DeleterowALTDEL1",
     {"Sterge rand                 ALT+DEL", "Delete Row                 ALT+DEL", "Vymazat řádek           ALT+DEL"}},
    {"N3", {"-", "-", "-"}},
    {"FindCTRLF1",
     {"Cauta                          CTRL+F", "Find                          CTRL+F",
      "Hledat                         CTRL+F"}},
    {"FindnextF31", {"Continua cautarea    F3", "Find Next        F3", "Hledat další                F3"}},
    {"N4", {"-", "-", "-"}},
    {"BackSpace1", {"BackSpace", "BackSpace", "BackSpace"}},
    {"Stergetot1", {"Sterge tot", "Delete All", "Vymaže vše"}},
    {"Stergecaracter1", {"Sterge caracter", "Delete Char", "Vymaže znak"}},
    {"Export2", {"Export", "Export", "Export"}},
    {"ExportEDI1", {"Export EDI", "Export As EDI", "Export do EDI"}},
    {"ExportADIF1", {"Export ADIF", "Export As ADIF", "Export do ADIF"}},
    {"ExportHTML1", {"Export HTML", "Export As HTML", "Export do HTML"}},
    {"N5", {"-", "-", "-"}},
    {"Hartalegaturilor1", {"Harta legaturilor", "QSOs Map", "Mapa QSO"}},
    {"Verificalog1", {"Verifica log", "Check log", "Kontrola deníku"}},
    {"DXCluster1", {"DXCluster", "DXCluster", "DXCluster"}},
    {"Selectare1", {"Selectare nod", "Select Node", "Vybrat nód"}},
    {"N6", {"-", "-", "-"}},
    {"ConectareDXC", {"Conectare", "Connect", "Připojit"}},
    {"DeconectareDXC", {"Deconectare", "Close Connection", "Odpojit"}},
    {"N7", {"-", "-", "-"}},
    {"TrimiteSpot", {"Trimite spot", "Send Spot", "Odeslat spot"}},
    {"N8", {"-", "-", "-"}},
    {"AfiseazaButoane1", {"Afiseaza butoane", "Show Buttons", "Zobrazit tlačítka"}},
    {"Limba1", {"Limba", "Language", "Jazyk"}},
    {"Romana1", {"Romana (RO)", "Romanian (RO)", "Romanian (RO)"}},
    {"Engleza1", {"Engleza (ENG)", "English (ENG)", "English (ENG)"}},
    {"Ceha1", {"Ceha (CZ)", "Czech (CZ)", "Česky (CZ)"}},
    {"Ajutor1", {"Ajutor", "Help", "Pomoc"}},
    {"Dorescsaincepunlognou1", {"Doresc sa incep un log nou", "Start a New Log", "Otevřít nový deník"}},
    {"Dorescsaincarcunaltlog1", {"Doresc sa incarc un alt log", "Open Another Log", "Otevřít jiný deník"}},
    {"DorescsasalvezfisierulEDI1", {"Doresc sa salvez fisierul EDI", "Save As EDI File", "Uložit jako soubor EDI"}},
    {"DorescsasalvezfisierulADIF1", {"Doresc sa salvez fisierul ADIF", "Save As ADIF File", "Uložit jako soubor ADIF"}},
    {"Info1", {"Info", "Info", "Info"}},
};

// Column headers of the log, two to a line, read from left to right: "Nr Crt", "Data", "Ora",
// "Indicativ" and so on, 14 in all. The position in this table is the position in the returned
// list, so rows must not be reordered on their own.
const Texts kLogHeaders[] = {
    {"Nr Crt", "QSO #", "QSO č."},  {"Data", "Date", "Datum"},
    {"Ora", "Time", "Čas"},         {"Indicativ", "Callsign", "Vol. znak"},
    {"Modul", "Mode", "Mód"},       {"RST - T", "RST - S", "RST TX"},
    {"Nr - T", "Nr - S", "Kód TX"}, {"RST - R", "RST - R", "RST RX"},
    {"Nr - R", "Nr - R", "Kód RX"}, {"Locator", "Locator", "Lokátor"},
    {"QRB", "QRB", "QRB"},          {"Puncte", "Points", "Body"},
    {"Dubla", "Dupe", "Dupe"},      {"QTH", "QTH", "QTH"},
};

// The spot headers start with a blank; "Frecquency" is spelled as the program always had it.
const Texts kSpotHeaders[] = {
    {" Ora", " Time", " Čas"},
    {" Frecventa", " Frecquency", " Kmitočet"},
    {" Spotter", " Spotter", " Spotter"},
    {" Indicativ DX", " Callsign DX", " Volací znak DX"},
    {" Comentarii", " Comments", " Komentář"},
};

// Takes one language out of a header table and keeps the row order. It is a template because the
// two tables are arrays of different lengths, and passing them by reference keeps the length known
// to the loop.
template <typename Table> QStringList column(const Table& table, Language language)
{
    QStringList texts;
    // None gives a list without entries, unlike MessageTexts, which keeps its slots. A caller must
    // check the size before it indexes the result.
    if (language == Language::None)
        return texts;
    for (const Texts& t : table)
        texts.append(t.in(language));
    return texts;
}

} // namespace

// Compares the whole value, case included: "Engleza" gives English, while "engleza" or "English"
// gives None. The accepted words are the ones LanguageSettingValue writes, so the two functions
// have to change together.
Language LanguageFromSetting(const QString& value)
{
    if (value == QLatin1String("Romana"))
        return Language::Romanian;
    if (value == QLatin1String("Engleza"))
        return Language::English;
    if (value == QLatin1String("Ceha"))
        return Language::Czech;
    return Language::None;
}

// The reverse of LanguageFromSetting: Czech gives "Ceha", and reading "Ceha" gives Czech again.
// These words are setting values and not captions, so they stay the same whatever language is
// shown.
QString LanguageSettingValue(Language language)
{
    switch (language) {
    case Language::Romanian:
        return QStringLiteral("Romana");
    case Language::English:
        return QStringLiteral("Engleza");
    case Language::Czech:
        return QStringLiteral("Ceha");
    case Language::None:
        break;
    }
    // None has no word of its own; the empty text is read back as None, since it matches none of
    // the three names.
    return QString();
}

// The list has MsgSlotCount entries for each language, None included, so a slot number stays a
// valid index even before a language is chosen. Slot 5, for example, is "Wrong locator!" in
// English.
QStringList MessageTexts(Language language)
{
    QStringList texts;
    for (const Texts& t : kMessages)
        texts.append(t.in(language)); // None gives an empty text in every slot
    return texts;
}

// Pairs of object name and caption. The window's own caption comes first and the rows of kCaptions
// follow in table order.
QList<QPair<QString, QString>> MainWindowCaptions(Language language)
{
    QList<QPair<QString, QString>> captions;
    // With None there is nothing to apply, and the empty list leaves the window's captions as they
    // are; going on would pair each name with an empty text.
    if (language == Language::None)
        return captions;
    // The window caption is not in kCaptions because it is the same in all three languages.
    captions.append({QStringLiteral("TForm1"), kProgramBanner});
    // The object names are plain ASCII, so Latin-1 is enough for them; the captions hold accented
    // letters and are decoded as UTF-8 inside LanguageTexts::in.
    for (const Caption& c : kCaptions)
        captions.append({QString::fromLatin1(c.objectName), c.texts.in(language)});
    return captions;
}

// The captions of the window before a language has been applied. They are the Romanian ones except
// for six objects, replaced below: GroupBox3, for example, is "RST Rx" in the Romanian table and
// "RST Rx Loc QTH" here. Order and number of entries stay those of MainWindowCaptions.
QList<QPair<QString, QString>> DesignedCaptions()
{
    QList<QPair<QString, QString>> captions = MainWindowCaptions(Language::Romanian);
    // Bound by reference, so assigning to `caption` changes the entry in the list; with a plain
    // auto the replacements would be lost.
    for (auto& [name, caption] : captions) {
        if (name == QLatin1String("TForm1"))
            caption = kDesignedBanner;
        else if (name == QLatin1String("GroupBox3"))
            caption = QStringLiteral("RST Rx Loc QTH");
        else if (name == QLatin1String("Label3"))
            caption = QStringLiteral("ZZ     LL   AAAA");
        else if (name == QLatin1String("Romana1"))
            caption = QStringLiteral("Romana");
        else if (name == QLatin1String("Engleza1"))
            caption = QStringLiteral("Engleza");
        else if (name == QLatin1String("Ceha1"))
            caption = QStringLiteral("Ceha");
    }
    return captions;
}

// Gives 14 texts for a real language and none for None.
QStringList LogHeaderTexts(Language language)
{
    return column(kLogHeaders, language);
}

// Gives five texts, each with its leading blank, or an empty list for None.
QStringList SpotHeaderTexts(Language language)
{
    return column(kSpotHeaders, language);
}

// Gathers the four texts of the log check window. None is shown as Romanian, so unlike the header
// lists these texts are not empty when no language has been chosen.
LogCheckTexts LogCheckDialogTexts(Language language)
{
    static const Texts nothing = {"Nicio problema gasita.", "No problems found.", "Nebyly nalezeny žádné problémy."};
    // The %1 stays in the returned text; LogCheckDialog fills it with the number of lines.
    static const Texts found = {"Probleme gasite: %1", "Problems found: %1", "Nalezené problémy: %1"};
    static const Texts close = {"Inchide", "Close", "Zavřít"};
    // Before any language routine has run the window shows its designed (Romanian) captions.
    const Language shown = language == Language::None ? Language::Romanian : language;
    // The title is the caption of the menu item that opens the check, looked up by name so that
    // the two cannot drift apart: "Check log" in English, "Kontrola deníku" in Czech. It would
    // stay empty if the table had no Verificalog1.
    QString title;
    // The whole caption list is built for this one text, which is acceptable for a window opened
    // on request. The temporary list lives until the loop ends, and `title` keeps its own copy.
    for (const auto& [name, caption] : MainWindowCaptions(shown)) {
        if (name == QLatin1String("Verificalog1"))
            title = caption;
    }
    // Filled by position: title, text for no problems, text with the count, button. Swapping the
    // two middle ones would still compile and show the wrong summary.
    return {title, nothing.in(shown), found.in(shown), close.in(shown)};
}
