/*
 * Holds the fixed texts of the configuration dialog in three languages and hands out those of one
 * language. The table ties a widget's object name to its Romanian, English and Czech text; the
 * lookup function walks it once per call and builds a new list of name and text pairs.
 * TForm2::setCaptions takes that list and finds the widgets by name, so a name here must equal the
 * object name the dialog gives its widget. Nothing is cached or changed between calls.
 */
#include "config/ConfigCaptions.h"

namespace {

// The rows below fill these members by position. Reordering them, or putting a new language in
// between, would move texts into the wrong language without a compile error.
struct CaptionRow
{
    // Plain ASCII, so it can be read as Latin-1 below. The dialog compares it exactly, letter case
    // included.
    const char* objectName;
    const char* romanian;
    const char* english;
    // Has letters outside ASCII, such as the "ě" in "změny", so the source must stay UTF-8 for the
    // conversion below to give the right text.
    const char* czech;
};

// Texts are kept exactly, blanks included ("Postal code ", "TX ", "      Uložit změny ?").
const CaptionRow kRows[] = {
    {"TForm2", "Configurare - Date personale", "Configure - Station Data", "Nastavení - Data stanice"},
    {"TabSheet1", "Date concurs", "Contest Data", "Data závodu"},
    {"Label1", "Numele concursului", "Contest Name", "Název"},
    {"Label2", "Data si ora UTC de incepere", "Beginning Date and Time, UTC", "Datum a čas začátku, UTC"},
    {"Label34", "Data si ora UTC de incepere", "Beginning Date and Time, UTC", "Datum a čas začátku, UTC"},
    {"Label3", "Data si ora UTC de finalizare", "Ending Date and Time, UTC", "Datum a čas konce, UTC"},
    {"Label35", "Data si ora UTC de finalizare", "Ending Date and Time, UTC", "Datum a čas konce, UTC"},
    {"Label9", "Banda", "Band", "Pásmo"},
    {"Label8", "Categoria de participare", "Category/Section", "Kategorie/Section"},
    {"Label41", "Etapa 1-a ( cind concursul are o singura etapa )", "1-st Period ( For a single-period contest )",
     "1. část ( pro závod s jednou částí )"},
    {"CheckBox2", "Etapa 2-a ( optional )", "2-nd Period ( Optional )", "2. část ( volitelně )"},
    {"TabSheet2", "Date operator", "Operator Data", "Data operátora"},
    {"Label4", "Indicativul utilizat in concurs", "Callsign used", "Volací znak"},
    {"Label5", "QRA Locator utilizat in concurs", "WW Locator", "WW lokátor"},
    {"Label43", "QTH utilizat in concurs", "The QTH used during the contest", "QTH v závodě"},
    {"Label6", "Adresa", "Address", "Adresa"},
    {"Label7", "Adresa", "Address", "Adresa"},
    {"Label10", "Clubul", "Club", "Klub"},
    {"Label11", "Numele operatorului", "Operator's name", "Jméno operátora"},
    {"TabSheet3", "Date responsabil statie", "Responsible Operator Data", "Data odpovědného operátora"},
    {"Label12", "Indicativul responsabilului", "Callsign of responsible operator", "Volací znak odpovědného operátora"},
    {"Label13", "Adresa responsabilului - 1", "Address of responsible operator, line 1",
     "Adresa odpovědného operátora, řádek 1"},
    {"Label14", "Adresa responsabilului - 2", "Address of responsible operator, line 2",
     "Adresa odpovědného operátora, řádek 2"},
    {"Label15", "Codul Postal", "Postal code ", "PSČ"},
    {"Label16", "Localitatea", "City of responsible operator", "Město"},
    {"Label17", "Tara", "Country", "Země"},
    {"Label18", "Telefon", "Phone number", "Tel. číslo"},
    {"Label19", "Email sau BBS", "E-mail or BBS", "E-mail nebo BBS"},
    {"TabSheet4", "Operatori", "Operators", "Operátoři"},
    {"Label20", "Operatorul 1", "Operator 1", "Operátor 1"},
    {"Label21", "Operatorul 2", "Operator 2", "Operátor 2"},
    {"TabSheet5", "Echipament", "Equipment", "Zařízení"},
    {"Label22", "Echipament emisie", "TX Equipment", "TX "},
    {"Label23", "Echipament receptie", "RX Equipment", "RX "},
    {"Label24", "Puterea", "TX Power [W]", "Výkon TX [W]"},
    {"Label25", "Antena utilizata", "Antenna", "Anténa"},
    {"Label26", "Inaltimea antenei (m)", "Antenna height above ground level [m]", "Výška antény nad zemí [m]"},
    {"Label40", "Inaltimea amplasamentului (m)", "Antenna height above sea level [m]", "Nadmořská výška antény [m]"},
    {"TabSheet6", "Legaturi", "QSOs", "Spojení"},
    {"Label27", "Numarul total de legaturi", "Claimed number of valid QSOs", "Hlášený počet platných QSO"},
    {"Label37", "Multiplicator", "Multiplier", "Násobiče"},
    {"Label28", "Puncte", "Claimed number of QSO-points", "Hlášený počet bodů"},
    {"Label29", "Cea mai lunga legaura radio", "Best DX contact", "Nejlepší DX QSO"},
    {"Label38", "Locator", "WW Locator", "WW lokátor"},
    {"Label39", "Distanta", "Distance", "Vzdálenost"},
    {"Label42", "Media Km/QSO", "Average Km/QSO", "Průměr km/QSO"},
    {"TabSheet7", "Salvati modificarile", "Save Changes", "Uložit změny"},
    {"Label36", "Salvati modificarile ?", "Save your changes ?", "      Uložit změny ?"},
    {"Salvez", "SALVEZ", "SAVE", "ULOŽIT"},
    {"Renunt", "RENUNT", "CANCEL", "ZRUŠIT"},
};

} // namespace

// The pairs come in table order. For Language::English the first one is "TForm2" with "Configure -
// Station Data".
QList<QPair<QString, QString>> ConfigDialogCaptions(Language language)
{
    QList<QPair<QString, QString>> captions;
    // Without this exit None would fall through to the last branch of the choice below and come
    // out as Czech.
    if (language == Language::None)
        return captions;
    for (const CaptionRow& row : kRows) {
        // Czech is the final branch, so a language added to the enumeration shows Czech texts
        // until it gets its own column and its own test here.
        const char* text = language == Language::Romanian  ? row.romanian
                           : language == Language::English ? row.english
                                                           : row.czech;
        // Both texts become QStrings, so the caller does not depend on the table's character
        // pointers.
        captions.append({QString::fromLatin1(row.objectName), QString::fromUtf8(text)});
    }
    return captions;
}
