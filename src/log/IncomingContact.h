#pragma once

#include <QDateTime>
#include <QString>

// A contact made elsewhere (an ADIF record, a WSJT-X "QSO Logged" message), in the log's terms.
struct IncomingContact
{
    int line = 0;        // where it came from (file line, or 0), for messages
    QDateTime utc;       // start of the contact, UTC, to the minute
    QString call;        // upper case
    QString band;        // the log's band label; empty when the band is not one of the table
    QString bandText;    // the band as the source gave it, for messages ("70cm", "432.100 MHz")
    QString locator;     // as given; skipped when it is shorter than 6 characters
    QString mode;        // "CW", "SSB", "FM" or "DIGI"
    QString rstSent, rstRcvd;
    QString nrSent;      // empty: the log's next serial
    QString nrRcvd;
    QString qth;
};
