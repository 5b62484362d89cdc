#include "stats/StatisticsTexts.h"

namespace {

StatisticsTexts english()
{
    StatisticsTexts t;
    t.menuItem = QStringLiteral("Statistics");
    t.title = QStringLiteral("Statistics");
    t.hoursTitle = QStringLiteral("Contacts and points per hour");
    t.contactsSeries = QStringLiteral("Contacts");
    t.pointsSeries = QStringLiteral("Points");
    t.stageHour = QStringLiteral("S%1 %2h");
    t.rateTitle = QStringLiteral("Rate");
    t.last10 = QStringLiteral("Last 10 min: %1 (%2/h)");
    t.last60 = QStringLiteral("Last 60 min: %1/h");
    t.best60 = QStringLiteral("Best 60 min: %1 (from %2)");
    t.contacts = QStringLiteral("Contacts: %1   Points: %2");
    t.outside = QStringLiteral("Outside the stages: %1");
    t.odx = QStringLiteral("ODX: %1  %2  %3 km");
    t.noOdx = QStringLiteral("ODX: -");
    t.averageKm = QStringLiteral("Average: %1 km per contact");
    t.squaresFields = QStringLiteral("Squares: %1   Fields: %2");
    t.roseTitle = QStringLiteral("Directions (QTF)");
    t.roseByContacts = QStringLiteral("Contacts");
    t.roseByPoints = QStringLiteral("Points");
    t.antenna = QStringLiteral("Antenna %1°");
    t.compass = QStringLiteral("N,E,S,W");
    t.distancesTitle = QStringLiteral("Contacts per 100 km");
    t.squaresTitle = QStringLiteral("Worked squares");
    t.squareHint = QStringLiteral("Point at a square to see its stations");
    t.squareWith = QStringLiteral("%1: %2 contacts - %3");
    t.squareEmpty = QStringLiteral("%1: not worked");
    t.exportPng = QStringLiteral("Save as PNG...");
    t.exportSvg = QStringLiteral("Save as SVG...");
    t.exportTitle = QStringLiteral("Save the charts");
    t.exportFailed = QStringLiteral("The charts could not be saved to %1");
    t.rateLine = QStringLiteral("10 min: %1 · 60 min: %2/h · squares %3");
    t.newSquare = QStringLiteral("new square");
    t.htmlOption = QStringLiteral("Statistics in the HTML log");
    return t;
}

StatisticsTexts czech()
{
    StatisticsTexts t;
    t.menuItem = QStringLiteral("Statistika");
    t.title = QStringLiteral("Statistika");
    t.hoursTitle = QStringLiteral("Spojení a body za hodinu");
    t.contactsSeries = QStringLiteral("Spojení");
    t.pointsSeries = QStringLiteral("Body");
    t.stageHour = QStringLiteral("E%1 %2h");
    t.rateTitle = QStringLiteral("Tempo");
    t.last10 = QStringLiteral("Posledních 10 min: %1 (%2/h)");
    t.last60 = QStringLiteral("Posledních 60 min: %1/h");
    t.best60 = QStringLiteral("Nejlepších 60 min: %1 (od %2)");
    t.contacts = QStringLiteral("Spojení: %1   Body: %2");
    t.outside = QStringLiteral("Mimo etapy: %1");
    t.odx = QStringLiteral("ODX: %1  %2  %3 km");
    t.noOdx = QStringLiteral("ODX: -");
    t.averageKm = QStringLiteral("Průměr: %1 km na spojení");
    t.squaresFields = QStringLiteral("Čtverce: %1   Pole: %2");
    t.roseTitle = QStringLiteral("Směry (QTF)");
    t.roseByContacts = QStringLiteral("Spojení");
    t.roseByPoints = QStringLiteral("Body");
    t.antenna = QStringLiteral("Anténa %1°");
    t.compass = QStringLiteral("S,V,J,Z");
    t.distancesTitle = QStringLiteral("Spojení po 100 km");
    t.squaresTitle = QStringLiteral("Navázané čtverce");
    t.squareHint = QStringLiteral("Ukažte na čtverec a uvidíte jeho stanice");
    t.squareWith = QStringLiteral("%1: %2 spojení - %3");
    t.squareEmpty = QStringLiteral("%1: nenavázán");
    t.exportPng = QStringLiteral("Uložit jako PNG...");
    t.exportSvg = QStringLiteral("Uložit jako SVG...");
    t.exportTitle = QStringLiteral("Uložit grafy");
    t.exportFailed = QStringLiteral("Grafy nelze uložit do %1");
    t.rateLine = QStringLiteral("10 min: %1 · 60 min: %2/h · čtverce %3");
    t.newSquare = QStringLiteral("nový čtverec");
    t.htmlOption = QStringLiteral("Statistika v HTML deníku");
    return t;
}

StatisticsTexts romanian()
{
    StatisticsTexts t;
    t.menuItem = QStringLiteral("Statistica");
    t.title = QStringLiteral("Statistica");
    t.hoursTitle = QStringLiteral("Legaturi si puncte pe ora");
    t.contactsSeries = QStringLiteral("Legaturi");
    t.pointsSeries = QStringLiteral("Puncte");
    t.stageHour = QStringLiteral("E%1 %2h");
    t.rateTitle = QStringLiteral("Ritm");
    t.last10 = QStringLiteral("Ultimele 10 min: %1 (%2/h)");
    t.last60 = QStringLiteral("Ultimele 60 min: %1/h");
    t.best60 = QStringLiteral("Cele mai bune 60 min: %1 (de la %2)");
    t.contacts = QStringLiteral("Legaturi: %1   Puncte: %2");
    t.outside = QStringLiteral("In afara etapelor: %1");
    t.odx = QStringLiteral("ODX: %1  %2  %3 km");
    t.noOdx = QStringLiteral("ODX: -");
    t.averageKm = QStringLiteral("Media: %1 km pe legatura");
    t.squaresFields = QStringLiteral("Patrate: %1   Campuri: %2");
    t.roseTitle = QStringLiteral("Directii (QTF)");
    t.roseByContacts = QStringLiteral("Legaturi");
    t.roseByPoints = QStringLiteral("Puncte");
    t.antenna = QStringLiteral("Antena %1°");
    t.compass = QStringLiteral("N,E,S,V");
    t.distancesTitle = QStringLiteral("Legaturi pe 100 km");
    t.squaresTitle = QStringLiteral("Patrate lucrate");
    t.squareHint = QStringLiteral("Aratati un patrat pentru statiile lui");
    t.squareWith = QStringLiteral("%1: %2 legaturi - %3");
    t.squareEmpty = QStringLiteral("%1: nelucrat");
    t.exportPng = QStringLiteral("Salveaza ca PNG...");
    t.exportSvg = QStringLiteral("Salveaza ca SVG...");
    t.exportTitle = QStringLiteral("Salveaza graficele");
    t.exportFailed = QStringLiteral("Graficele nu au putut fi salvate in %1");
    t.rateLine = QStringLiteral("10 min: %1 · 60 min: %2/h · patrate %3");
    t.newSquare = QStringLiteral("patrat nou");
    t.htmlOption = QStringLiteral("Statistica in logul HTML");
    return t;
}

} // namespace

StatisticsTexts StatisticsTextsFor(Language language)
{
    switch (language) {
    case Language::English:
        return english();
    case Language::Czech:
        return czech();
    default:
        return romanian();
    }
}
