#include "contest/Locator.h"

#include <cmath>

// Every intermediate is kept in a named double so each step rounds exactly as the scoring rules expect;
// the constants are the ones the contest results were computed with, not their exact values.

namespace {

// The character code at `index` of the lower-cased text; missing characters count as blanks.
int codeAt(const QString& lower, int index)
{
    return index < lower.size() ? lower.at(index).unicode() : 32;
}

double truncateToFourDecimals(double value)
{
    const double scaled = value * 10000;
    const double whole = std::trunc(scaled);
    return whole / 10000;
}

constexpr double kReducedLatitudeFactor = 0.996647189335; // 1 - f of the ellipsoid

} // namespace

double LocatorToLatitude(const QString& locator)
{
    const QString lower = locator.toLower();
    double a = static_cast<double>((codeAt(lower, 1) - 97) * 10);
    a = a + (codeAt(lower, 3) - 48);
    a = a + (codeAt(lower, 5) - 97) * 1 / 24.0;
    a = a + 1 / 48.0;
    a = a - 90;
    return truncateToFourDecimals(a);
}

double LocatorToLongitude(const QString& locator)
{
    const QString lower = locator.toLower();
    double a = static_cast<double>((codeAt(lower, 0) - 97) * 20);
    a = a + (codeAt(lower, 2) - 48) * 2;
    const double subSquare = (codeAt(lower, 4) - 97) * 0.08333333333;
    a = a + subSquare;
    a = a + 1 / 24.0;
    a = a - 180;
    return truncateToFourDecimals(a);
}

double DistanceKm(double latA, double lonA, double latB, double lonB)
{
    const double toRadians = 0.0174532925199433;
    latA = latA * toRadians;
    lonA = lonA * toRadians;
    latB = latB * toRadians;
    lonB = lonB * toRadians;

    const double u1 = std::atan(std::tan(latA) * kReducedLatitudeFactor);
    const double u2 = std::atan(std::tan(latB) * kReducedLatitudeFactor);
    const double g = (u1 + u2) * 0.5;
    const double f = (u2 - u1) * 0.5;

    double l = lonB - lonA;
    // Only garbage text reaches huge longitudes; fold those first so the loop below stays short.
    if (!std::isfinite(l))
        return 1;
    if (std::fabs(l) > 1e6)
        l = std::fmod(l, 6.28318530717959);
    while (std::fabs(l) > 3.14159265359) {
        if (l >= 0)
            l = l - 6.28318530717959;
        else
            l = l + 6.28318530717959;
    }

    const double h = 0.5 * l;
    const double sinH = std::sin(h);
    const double cosG = std::cos(g);
    const double sinG = std::sin(g);
    const double cosF = std::cos(f);
    const double sinF = std::sin(f);

    const double cosF2 = cosF * cosF;
    const double sinG2 = sinG * sinG;
    const double sinF2 = sinF * sinF;
    double s = (cosF2 - sinG2) * sinH;
    s = s * sinH;
    s = s + sinF2;
    if (1 - s < 1e-16)
        s = 0.9999999999999999;

    const double c = 1 - s - s;
    const double root = std::sqrt(1 - c * c);
    // Identical (or indistinguishable) positions: the central angle is 0 and the correction divides by it.
    if (!(root > 0) || !(s > 0))
        return 1;
    const double d = std::atan(-c / root) + 2 * std::atan(1.0);
    const double e = c + c;
    const double sinD = std::sin(d);

    double x = sinG * cosF;
    x = x * (2 * x / (1 - s));
    double y = sinF * cosG;
    y = y * (2 * y / s);
    const double k = x + y;
    const double i = x - y;

    const double t = d / sinD;
    const double a4 = 4 * t * t;
    const double m = a4 * e;
    double q = (e * i + 2 * a4) * i;
    const double a4ki = a4 * k * i;
    q = q + a4ki;
    const double inner = t - (m - e) * 0.5;
    const double outer = m + k * inner;
    const double r = (k * outer - q) * 1.756459274e-7;
    const double correction = 0.0008382026662 * (t * k - i);
    const double w = t - correction + r;
    const double km = 6378137 * sinD * w / 1000;
    if (!std::isfinite(km))
        return 1;
    return std::ceil(km);
}

int BearingDegrees(double latA, double lonA, double latB, double lonB)
{
    const double perDegree = 0.017453292519943295769;
    const double e = latA * perDegree;
    const double f = lonA * perDegree;
    const double g = latB * perDegree;
    const double h = lonB * perDegree;

    // Rounding can push a cosine a hair outside [-1, 1]; clamp so arccos stays defined.
    auto arcCos = [](double value) { return std::acos(std::fmin(1.0, std::fmax(-1.0, value))); };

    const double sinE = std::sin(e);
    const double cosE = std::cos(e);
    const double sinG = std::sin(g);
    const double cosG = std::cos(g);
    const double first = sinE * sinG;
    const double second = cosE * cosG * std::cos(f - h);
    const double t = arcCos(first + second);

    double v = 0;
    const double dLon = h - f;
    if (dLon != 0) {
        const double sinT = std::sin(t);
        const double cosT = std::cos(t);
        const double numerator = sinG - sinE * cosT;
        const double denominator = sinT * cosE;
        const double angle = arcCos(numerator / denominator);
        v = std::sin(dLon) > 0 ? angle : 6.283185307179586 - angle;
    } else {
        v = g >= e ? 0 : 3.141592653589793;
    }

    double tenths = v * 57.29577951308232;
    tenths = tenths * 10;
    const double roundedTenths = std::nearbyint(tenths);
    const double degrees = roundedTenths / 10;
    const double result = std::nearbyint(degrees);
    if (!std::isfinite(result))
        return 0;
    return static_cast<int>(result);
}

int ContactQrb(const QString& ownLocator, const QString& otherLocator)
{
    if (ownLocator == otherLocator)
        return 1;
    const QString own = ownLocator.toLower();
    const QString other = otherLocator.toLower();
    const double km = DistanceKm(LocatorToLatitude(own), LocatorToLongitude(own), LocatorToLatitude(other),
                                 LocatorToLongitude(other));
    // Pasted garbage can stretch the correction terms far beyond the Earth's size; keep the cast defined.
    return static_cast<int>(std::fmin(km, 2147483647.0));
}

int ContactQtf(const QString& ownLocator, const QString& otherLocator)
{
    return BearingDegrees(LocatorToLatitude(ownLocator), LocatorToLongitude(ownLocator),
                          LocatorToLatitude(otherLocator), LocatorToLongitude(otherLocator));
}
