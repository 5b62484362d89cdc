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
};

StationMapTexts StationMapTextsFor(Language language);

// The status line for a contact: "YO2ABC  KN05PS  330 km  281°".
QString StationMapContactText(const QString& call, const QString& locator, int qrb, int qtf);
