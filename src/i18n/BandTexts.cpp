#include "i18n/BandTexts.h"
#include "i18n/TextInLanguage.h"

namespace {

QString english(BandText text)
{
    switch (text) {
    case BandText::Menu:
        return QStringLiteral("Band");
    case BandText::NextBand:
        return QStringLiteral("Next band");
    case BandText::PreviousBand:
        return QStringLiteral("Previous band");
    case BandText::AddBand:
        return QStringLiteral("Add band");
    case BandText::SaveTitle:
        return QStringLiteral("Save the new band's log as");
    case BandText::RadioPicksBand:
        return QStringLiteral("The radio picks the band");
    case BandText::OneSerial:
        return QStringLiteral("One serial across bands");
    case BandText::ExportEdiOfEveryBand:
        return QStringLiteral("Export EDI of every band");
    case BandText::ExportCabrilloOfEveryBand:
        return QStringLiteral("Export Cabrillo of every band");
    case BandText::Summary:
        return QStringLiteral("Summary of every band");
    case BandText::SummaryTitle:
        return QStringLiteral("Summary of the contest's bands");
    case BandText::SummaryBand:
        return QStringLiteral("Band");
    case BandText::SummaryContacts:
        return QStringLiteral("Contacts");
    case BandText::SummaryPoints:
        return QStringLiteral("Points");
    case BandText::SummaryOdx:
        return QStringLiteral("ODX");
    case BandText::SummaryTotal:
        return QStringLiteral("Total");
    case BandText::NotYet:
        return QStringLiteral("not yet");
    case BandText::Problems:
        return QStringLiteral("These logs of the contest are not held open beside this one:\r\n%1");
    }
    return QString();
}

QString romanian(BandText text)
{
    switch (text) {
    case BandText::Menu:
        return QStringLiteral("Banda");
    case BandText::NextBand:
        return QStringLiteral("Banda urmatoare");
    case BandText::PreviousBand:
        return QStringLiteral("Banda anterioara");
    case BandText::AddBand:
        return QStringLiteral("Adauga banda");
    case BandText::SaveTitle:
        return QStringLiteral("Salveaza logul benzii noi ca");
    case BandText::RadioPicksBand:
        return QStringLiteral("Radioul alege banda");
    case BandText::OneSerial:
        return QStringLiteral("Un singur numar de ordine pe toate benzile");
    case BandText::ExportEdiOfEveryBand:
        return QStringLiteral("Export EDI pentru fiecare banda");
    case BandText::ExportCabrilloOfEveryBand:
        return QStringLiteral("Export Cabrillo cu toate benzile");
    case BandText::Summary:
        return QStringLiteral("Sumar pe benzi");
    case BandText::SummaryTitle:
        return QStringLiteral("Sumarul benzilor concursului");
    case BandText::SummaryBand:
        return QStringLiteral("Banda");
    case BandText::SummaryContacts:
        return QStringLiteral("Legaturi");
    case BandText::SummaryPoints:
        return QStringLiteral("Puncte");
    case BandText::SummaryOdx:
        return QStringLiteral("ODX");
    case BandText::SummaryTotal:
        return QStringLiteral("Total");
    case BandText::NotYet:
        return QStringLiteral("inca nu");
    case BandText::Problems:
        return QStringLiteral("Aceste loguri ale concursului nu sunt tinute deschise langa acesta:\r\n%1");
    }
    return QString();
}

QString czech(BandText text)
{
    switch (text) {
    case BandText::Menu:
        return QStringLiteral("Pásmo");
    case BandText::NextBand:
        return QStringLiteral("Další pásmo");
    case BandText::PreviousBand:
        return QStringLiteral("Předchozí pásmo");
    case BandText::AddBand:
        return QStringLiteral("Přidat pásmo");
    case BandText::SaveTitle:
        return QStringLiteral("Uložit deník nového pásma jako");
    case BandText::RadioPicksBand:
        return QStringLiteral("Pásmo volí rádio");
    case BandText::OneSerial:
        return QStringLiteral("Jedno pořadové číslo pro všechna pásma");
    case BandText::ExportEdiOfEveryBand:
        return QStringLiteral("Export EDI všech pásem");
    case BandText::ExportCabrilloOfEveryBand:
        return QStringLiteral("Export Cabrillo všech pásem");
    case BandText::Summary:
        return QStringLiteral("Souhrn všech pásem");
    case BandText::SummaryTitle:
        return QStringLiteral("Souhrn pásem závodu");
    case BandText::SummaryBand:
        return QStringLiteral("Pásmo");
    case BandText::SummaryContacts:
        return QStringLiteral("Spojení");
    case BandText::SummaryPoints:
        return QStringLiteral("Body");
    case BandText::SummaryOdx:
        return QStringLiteral("ODX");
    case BandText::SummaryTotal:
        return QStringLiteral("Celkem");
    case BandText::NotYet:
        return QStringLiteral("ještě ne");
    case BandText::Problems:
        return QStringLiteral("Tyto deníky závodu nejsou otevřeny vedle tohoto:\r\n%1");
    }
    return QString();
}

} // namespace

QString BandCaption(Language language, BandText text)
{
    return TextInLanguage(language, text, romanian, czech, english);
}
