/*
 * Turns a finding of the log check into a sentence in Romanian, English or Czech. The finding
 * arrives as a LogCheckIssue and a list of strings; the issue picks a row of the text table, the
 * language picks a text in that row, and the strings go into its numbered places. Two kinds have
 * their values reworked first: a column number becomes a column name, and a list of stages becomes
 * one phrase. The finished text can then be wrapped in a line for a row or for the settings. No
 * state is kept between calls.
 */
#include "i18n/LogCheckTexts.h"
#include "i18n/LanguageTexts.h"

#include <array>

namespace {

using Texts = LanguageTexts;

// The check's lines have no blank form: without a language they are Romanian, as the program starts.
Language shown(Language language)
{
    // Each text lookup in this file passes its language through here, so the Romanian fallback is
    // decided in one place. A new function has to do the same.
    return language == Language::None ? Language::Romanian : language;
}

// In the order of LogCheckIssue. The English texts are also the command-line companion's output.
constexpr std::array<Texts, 30> kIssues = {{
    {"indicativul propriu (PCall) lipseste", "own callsign (PCall) is empty", "vlastní značka (PCall) chybí"},
    {"indicativul propriu (PCall) %1 nu poate fi un indicativ", "own callsign (PCall) %1 cannot be a callsign",
     "vlastní značka (PCall) %1 nemůže být volací značkou"},
    {"locatorul propriu (PWWLo) lipseste", "own locator (PWWLo) is empty", "vlastní lokátor (PWWLo) chybí"},
    {"locatorul propriu (PWWLo) %1 nu are sase caractere de forma AA00AA",
     "own locator (PWWLo) %1 is not six characters of the form AA00AA",
     "vlastní lokátor (PWWLo) %1 nemá šest znaků ve tvaru AA00AA"},
    {"banda (PBand) lipseste", "band (PBand) is empty", "pásmo (PBand) chybí"},
    {"banda (PBand) %1 nu este in tabelul benzilor", "band (PBand) %1 is not in the band table",
     "pásmo (PBand) %1 není v tabulce pásem"},
    {"numele concursului (TName) lipseste", "contest name (TName) is empty", "název závodu (TName) chybí"},
    {"sectiunea (PSect) lipseste", "section (PSect) is empty", "kategorie (PSect) chybí"},
    {"%1 %2 contine \";\"", "%1 %2 holds \";\"", "%1 %2 obsahuje \";\""},
    {"QTH-ul propriu (Locator) %1 contine \";\"", "own QTH (Locator) %1 holds \";\"",
     "vlastní QTH (Locator) %1 obsahuje \";\""},
    {"totalurile declarate nu au fost verificate: %1", "claimed totals not checked: %1",
     "deklarované součty nebyly zkontrolovány: %1"},
    {"%1 declarat %2 difera de suma randurilor %3", "claimed %1 %2 differs from the rows' %3",
     "deklarované %1 %2 se liší od součtu řádků %3"},
    {"%1 declarat %2 difera de suma randurilor %3 (%4 dupa recalculare)",
     "claimed %1 %2 differs from the rows' %3 (%4 once recomputed)",
     "deklarované %1 %2 se liší od součtu řádků %3 (%4 po přepočtu)"},
    {"data %1 si ora %2 nu sunt o data (aallzz) si o ora (hhmm)",
     "date %1 and time %2 are not a date (yymmdd) and time (hhmm)",
     "datum %1 a čas %2 nejsou datum (rrmmdd) a čas (hhmm)"},
    {"%1 UTC este in afara etapelor concursului (%2)", "%1 UTC lies outside the contest stages (%2)",
     "%1 UTC je mimo etapy závodu (%2)"},
    {"indicativul %1 nu poate fi un indicativ", "callsign %1 cannot be a callsign", "značka %1 nemůže být volací značkou"},
    {"locatorul %1 nu are sase caractere de forma AA00AA", "locator %1 is not six characters of the form AA00AA",
     "lokátor %1 nemá šest znaků ve tvaru AA00AA"},
    {"%1 %2 contine \";\"", "%1 %2 holds \";\"", "%1 %2 obsahuje \";\""},
    {"marcajul de dublura %1 nu este nici \"D\", nici gol", "dupe mark %1 is neither \"D\" nor empty",
     "značka duplicity %1 není ani \"D\", ani prázdná"},
    {"marcat \"D\", dar %1 nu a fost lucrat mai devreme in etapa %2",
     "marked \"D\" but %1 was not worked earlier in stage %2",
     "označeno \"D\", ale s %1 nebylo v etapě %2 dříve navázáno spojení"},
    {"a doua legatura cu %1 in etapa %2 (prima in randul %3) nu este marcata \"D\"",
     "second contact with %1 in stage %2 (first in row %3) is not marked \"D\"",
     "druhé spojení s %1 v etapě %2 (první v řádku %3) není označeno \"D\""},
    {"QRB %1 difera de distanta de %2 km", "QRB %1 differs from the distance %2 km",
     "QRB %1 se liší od vzdálenosti %2 km"},
    {"punctele %1 ale unei dubluri nu sunt 0", "points %1 of a dupe are not 0", "body %1 duplicitního spojení nejsou 0"},
    {"punctele %1 difera de %2 (sau %3 dupa recalculare)", "points %1 differ from %2 (or %3 once recomputed)",
     "body %1 se liší od %2 (nebo %3 po přepočtu)"},
    {"numarul trimis %1 nu este un numar", "serial sent %1 is not a number", "odeslané pořadové číslo %1 není číslo"},
    {"numarul trimis %1 repeta randul %2", "serial sent %1 repeats row %2",
     "odeslané pořadové číslo %1 opakuje řádek %2"},
    {"numarul trimis %1 nu incepe de la 001", "serial sent %1 does not start at 001",
     "odeslané pořadové číslo %1 nezačíná od 001"},
    {"numarul trimis %1 sare peste %2", "serial sent %1 skips %2", "odeslané pořadové číslo %1 vynechává %2"},
    {"numarul trimis %1 sare peste %2 - %3", "serial sent %1 skips %2 to %3",
     "odeslané pořadové číslo %1 vynechává %2 až %3"},
    {"numarul trimis %1 scade dupa %2", "serial sent %1 goes back after %2",
     "odeslané pořadové číslo %1 se vrací zpět po %2"},
}};
// The enum value is used directly as the table index, so a kind inserted before SerialGoesBack
// needs a row at the same position and a larger array size. This compares only the counts: two
// rows in the wrong order still compile and give the wrong sentence. A kind added after
// SerialGoesBack has to be named here instead.
static_assert(kIssues.size() == static_cast<size_t>(LogCheckIssue::SerialGoesBack) + 1);

// The names of the 14 log columns, as a finding about a cell names them.
constexpr std::array<Texts, 14> kColumns = {{
    {"numarul", "number", "pořadí"},
    {"data", "date", "datum"},
    {"ora", "time", "čas"},
    {"indicativul", "callsign", "značka"},
    {"modul", "mode", "druh provozu"},
    {"RST trimis", "RST sent", "odeslaný RST"},
    {"numarul trimis", "serial sent", "odeslané pořadové číslo"},
    {"RST primit", "RST received", "přijatý RST"},
    {"numarul primit", "serial received", "přijaté pořadové číslo"},
    {"locatorul", "locator", "lokátor"},
    {"QRB", "QRB", "QRB"},
    {"punctele", "points", "body"},
    {"marcajul de dublura", "dupe mark", "značka duplicity"},
    {"QTH", "QTH", "QTH"},
}};

// Takes one stage: number, start and end. LogCheckIssueText fills it once for each stage and joins
// the results.
const Texts kStage = {"etapa %1: %2 - %3 UTC", "stage %1: %2 to %3 UTC", "etapa %1: %2 až %3 UTC"};
// Stands in the brackets of the OutsideStages text when the finding carries no stage.
const Texts kNoStage = {"nicio etapa stabilita", "no stage set", "žádná etapa není nastavena"};
const Texts kRow = {"randul %1: %2", "row %1: %2", "řádek %1: %2"};
const Texts kSettings = {"setari: %1", "settings: %1", "nastavení: %1"};
const Texts kNoLog = {"Nu este deschis niciun fisier log: creati sau deschideti intai un log (meniul Log).",
                      "No log file is open: create or open a log first (Log menu).",
                      "Není otevřen žádný deník: nejprve deník vytvořte nebo otevřete (nabídka Deník)."};
const Texts kPdfWriteFailed = {"Nu se poate scrie in %1", "Unable to write to %1", "Nelze zapsat do %1"};

// Surplus values are dropped, and with too few values the later places stay in the text as they
// are. Places must be numbered from %1 without a gap, because counting stops at the first one
// missing: a text with %1 and %3 alone would get a single value.
QString filled(QString text, const QStringList& given)
{
    // As many values as the text has places for (%1 to %4), filled in one pass, so a value holding "%2"
    // stays as it is.
    int places = 0;
    while (places < 4 && text.contains(u'%' + QString::number(places + 1)))
        ++places;
    // The shorter of the two counts wins: three places and two values give two values here, and %3
    // stays visible.
    const QStringList values = given.mid(0, places);
    // The form of arg() that replaces several places in one pass takes its strings as separate
    // arguments, so each count needs its own call.
    switch (values.size()) {
    case 0:
        return text;
    case 1:
        return text.arg(values[0]);
    case 2:
        return text.arg(values[0], values[1]);
    case 3:
        return text.arg(values[0], values[1], values[2]);
    // Four values is all that remains, since the count of places stops at 4.
    default:
        return text.arg(values[0], values[1], values[2], values[3]);
    }
}

} // namespace

// The values must come in the order noted beside each LogCheckIssue. In most kinds they go into
// the text unchanged; CellHoldsSemicolon and OutsideStages are handled first because their values
// are not yet readable words.
QString LogCheckIssueText(LogCheckIssue issue, const QStringList& values, Language language)
{
    const Texts& texts = kIssues[static_cast<size_t>(issue)];
    // The first value is a column number counted from 0. For example, {"9", "JO;70"} in English
    // takes kColumns[9], "locator", and gives: locator JO;70 holds ";".
    if (issue == LogCheckIssue::CellHoldsSemicolon) {
        // A missing or non-numeric value becomes 0 and so names the first column.
        const int column = values.value(0).toInt();
        // The range check keeps a number outside 0 to 13 from reading past the table; the name is
        // then empty and the rest of the sentence still appears.
        const QString name = column >= 0 && column < int(kColumns.size()) ? kColumns[column].in(shown(language)) : QString();
        return filled(texts.in(shown(language)), {name, values.value(1)});
    }
    // Value 0 is the instant and the stages follow in threes, so seven values mean two stages.
    // With "1", "07:00", "10:00", "2", "10:00", "13:00" after the instant, the English phrase is
    // "stage 1: 07:00 to 10:00 UTC; stage 2: 10:00 to 13:00 UTC".
    if (issue == LogCheckIssue::OutsideStages) {
        QStringList stages;
        // Starts after the instant and steps by whole stages; the test on i + 2 leaves out a last
        // group with fewer than three values.
        for (int i = 1; i + 2 < values.size(); i += 3)
            stages << filled(kStage.in(shown(language)), values.mid(i, 3));
        const QString windows = stages.isEmpty() ? kNoStage.in(shown(language)) : stages.join(QStringLiteral("; "));
        // The joined stages count as one value, because the sentence has only two places however
        // many stages are set.
        return filled(texts.in(shown(language)), {values.value(0), windows});
    }
    return filled(texts.in(shown(language)), values);
}

QString LogCheckRowLine(int row, const QString& text, Language language)
{
    // Both values go in with one call, so the finding's text, which may hold a logged "%1" or
    // "%2", is not searched for places again.
    return kRow.in(shown(language)).arg(QString::number(row), text);
}

QString LogCheckSettingsLine(const QString& text, Language language)
{
    // The text is inserted last and not searched again, so percent signs in a setting's value
    // survive.
    return kSettings.in(shown(language)).arg(text);
}

QString NoLogOpenText(Language language)
{
    return kNoLog.in(shown(language));
}

QString PdfWriteFailedText(Language language, const QString& path)
{
    // The path is shown exactly as the caller passes it.
    return kPdfWriteFailed.in(shown(language)).arg(path);
}
