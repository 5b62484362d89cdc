#pragma once

#include "i18n/Languages.h"

#include <QString>

// The statistics window's captions in the interface languages (Romanian for None, as the designed captions).
struct StatisticsTexts
{
    QString menuItem;
    QString title;
    QString hoursTitle;     // the contacts and points per hour chart
    QString contactsSeries;
    QString pointsSeries;
    QString stageHour;      // a bar's label: "%1" stage number, "%2" the hour "14"
    QString rateTitle;
    QString last10;         // "%1" contacts, "%2" per hour
    QString last60;         // "%1" contacts (per hour)
    QString best60;         // "%1" contacts, "%2" the hour's start "14:05"
    QString contacts;       // "%1" contacts, "%2" points
    QString outside;        // "%1" contacts outside the stages
    QString odx;            // "%1" call, "%2" locator, "%3" km
    QString noOdx;
    QString averageKm;      // "%1" km
    QString squaresFields;  // "%1" squares, "%2" fields
    QString roseTitle;
    QString roseByContacts;
    QString roseByPoints;
    QString antenna;        // "%1" degrees
    QString compass;        // the letters of north, east, south and west, comma-separated
    QString distancesTitle;
    QString squaresTitle;
    QString squareHint;     // the status line with no square under the mouse
    QString squareWith;     // "%1" square, "%2" contacts, "%3" stations
    QString squareEmpty;    // "%1" square not worked
    QString exportPng;
    QString exportSvg;
    QString exportTitle;
    QString exportFailed;   // "%1" file
    QString rateLine;       // "%1" last 10, "%2" last 60 per hour, "%3" squares
    QString newSquare;
    QString htmlOption;     // the Export menu's check item: the statistics in the HTML log
};

StatisticsTexts StatisticsTextsFor(Language language);
