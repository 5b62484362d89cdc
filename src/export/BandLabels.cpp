#include "export/BandLabels.h"

#include "export/AdifBuilder.h"

#include <QRegularExpression>

namespace {

struct BandRange
{
    const char* label;
    double lowMhz;
    double highMhz;
};

// The amateur allocations around each label (ADIF's band edges), wide enough for every region.
constexpr BandRange kRanges[] = {
    {"50 MHz", 50.0, 54.0},          {"70 MHz", 69.9, 71.0},          {"144 MHz", 144.0, 148.0},
    {"432 MHz", 420.0, 450.0},       {"1,3 GHz", 1240.0, 1300.0},     {"2,3 GHz", 2300.0, 2450.0},
    {"3,4 GHz", 3300.0, 3500.0},     {"5,7 GHz", 5650.0, 5925.0},     {"10 GHz", 10000.0, 10500.0},
    {"24 GHz", 24000.0, 24250.0},    {"47 GHz", 47000.0, 47200.0},    {"76 GHz", 75500.0, 81000.0},
    {"120 GHz", 119980.0, 123000.0}, {"144 GHz", 134000.0, 149000.0}, {"248 GHz", 241000.0, 250000.0},
};

} // namespace

const QStringList& KnownBandLabels()
{
    static const QStringList labels = [] {
        QStringList out;
        for (const BandRange& r : kRanges)
            out.append(QString::fromLatin1(r.label));
        return out;
    }();
    return labels;
}

QString BandLabelFromMhz(double mhz)
{
    for (const BandRange& r : kRanges)
        if (mhz >= r.lowMhz && mhz <= r.highMhz)
            return QString::fromLatin1(r.label);
    return QString();
}

QString BandLabelFromAdifBand(const QString& adifBand)
{
    const QString wanted = adifBand.trimmed();
    for (const QString& label : KnownBandLabels())
        if (AdifBandName(label).compare(wanted, Qt::CaseInsensitive) == 0)
            return label;
    return QString();
}

namespace {

// A figure with an optional unit ("144", "145 MHz", "1.3 GHz", "1296MHz") as the band around it. A bare
// figure is MHz, or GHz where no band lies at that many MHz ("1.3", "10" with a unit left out are rare).
QString bandOfFigure(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("\\s*([0-9]+(?:[.,][0-9]+)?)\\s*(?:([MG])HZ)?\\s*")),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return QString();
    const double value = m.captured(1).replace(u',', u'.').toDouble();
    const QString unit = m.captured(2).toUpper();
    if (unit.isEmpty() || unit == QLatin1String("M"))
        if (const QString label = BandLabelFromMhz(value); !label.isEmpty())
            return label;
    if (unit.isEmpty() || unit == QLatin1String("G"))
        if (const QString label = BandLabelFromMhz(value * 1000.0); !label.isEmpty())
            return label;
    return QString();
}

// "1,3 GHz" style labels name the band by a rounded figure below its lower edge ("1.2 GHz" of 1240 MHz
// too): the label texts themselves and the band's EDI code ("1.3", "10G") as a last try.
QString bandOfLabelText(const QString& text)
{
    QString wanted = text.simplified().toUpper();
    wanted.replace(u',', u'.');
    QString compact = wanted;
    compact.remove(u' ');
    for (const QString& label : KnownBandLabels()) {
        QString l = label.toUpper();
        l.replace(u',', u'.');
        if (l == wanted || QString(l).remove(u' ') == compact)
            return label;
    }
    static const QStringList codes = {"50", "70", "144", "432", "1.3", "2.3", "3.4", "5.7", "10G", "24G",
                                      "47G", "76G", "120G", "144G", "248G"};
    const qsizetype i = codes.indexOf(compact);
    return i >= 0 ? KnownBandLabels().value(i) : QString();
}

} // namespace

QString BandLabelFromEdiText(const QString& text)
{
    for (const QString& label : KnownBandLabels())
        if (label == text)
            return label;
    // "2m", "70cm", "23 cm": the ADIF names of the bands.
    if (const QString label = BandLabelFromAdifBand(QString(text).remove(u' ')); !label.isEmpty())
        return label;
    if (const QString label = bandOfFigure(text); !label.isEmpty())
        return label;
    return bandOfLabelText(text);
}
