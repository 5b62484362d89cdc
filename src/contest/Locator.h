#pragma once

#include <QString>

// Centre of the locator's sub-square, truncated toward zero to four decimals. The argument is
// lower-cased first; six characters are read without validation (shorter text counts as blanks).
double LocatorToLatitude(const QString& locator);
double LocatorToLongitude(const QString& locator);
// Ellipsoidal distance in whole km, rounded up. Two identical positions give 1.
double DistanceKm(double latA, double lonA, double latB, double lonB);
// Spherical bearing from A to B in whole degrees, 0 to 360 (359.95 or more shows as 360).
int BearingDegrees(double latA, double lonA, double latB, double lonB);

// QRB of a contact: 1 when the two locator strings are equal, else the distance between them.
int ContactQrb(const QString& ownLocator, const QString& otherLocator);
// QTF from the own locator to another.
int ContactQtf(const QString& ownLocator, const QString& otherLocator);
