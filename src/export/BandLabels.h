#pragma once

#include <QString>
#include <QStringList>

// The band labels the log knows ("50 MHz" … "248 GHz"), as the band box shows them and EDI/PBand holds them.
const QStringList& KnownBandLabels();
// The label of a frequency in MHz (the amateur band around it); empty outside every band of the table.
QString BandLabelFromMhz(double mhz);
// The label of an ADIF band name ("2m", "70CM"), compared without regard to case; empty when unknown.
QString BandLabelFromAdifBand(const QString& adifBand);
// The label of a PBand value as other loggers write it ("144 MHz", "145 MHz", "1.3 GHz", "1296 MHz",
// "10 ghz"); empty when it names no band of the table.
QString BandLabelFromEdiText(const QString& text);
