#pragma once

#include "i18n/Languages.h"

#include <QString>

// The station map's captions in the interface languages (Romanian for None, as the designed captions).
struct StationMapTexts
{
    QString menuItem;
    QString title;
    QString hint; // the status line with nothing under the mouse
    QString squaresLayer; // the check box of the worked-squares layer
    QString allBands;     // the band filter's first choice (a contest of several bands)
    QString bandFilter;   // the band filter's tooltip
};

StationMapTexts StationMapTextsFor(Language language);

// The status line for a contact: "YO2ABC  KN05PS  330 km  281°", and its band after them when the contest
// has several ("YO2ABC  KN05PS  330 km  281°  432 MHz").
QString StationMapContactText(const QString& call, const QString& locator, int qrb, int qtf,
                              const QString& band = QString());
