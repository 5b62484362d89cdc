#pragma once

#include <QString>

// What a radio's or a rotator's reading can be. A daemon gone wrong, a garbled cable or a driver fault can
// hand Hamlib anything ("nan", 1e309, a line of a million digits, -5): such a value is no reading and is
// never shown, logged or acted on as one.

// The highest frequency taken as a radio's: 300 GHz, the top of the millimetre range. The highest band a
// contest log holds is the 248 GHz one (241-250 GHz), and a transverter's display stays below it; anything
// above is no radio's.
constexpr double kHighestRadioHz = 300e9;
// A rotator's azimuth in degrees: Hamlib's rotators turn from -180 (south-centred ones) up to 450 (those
// that overlap north by a quarter turn).
constexpr double kLowestAzimuth = -180.0;
constexpr double kHighestAzimuth = 450.0;

// A frequency in Hz that a radio can read: finite, above zero, at most kHighestRadioHz.
bool UsableRadioFrequency(double hz);
// An azimuth a rotator can stand at: finite, within kLowestAzimuth..kHighestAzimuth.
bool UsableAzimuth(double degrees);
// A value read, short enough for a tool tip whatever it is ("inf", "nan", "-5", "1.23457e+15").
QString ReadValueText(double value);
