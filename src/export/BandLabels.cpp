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

QString BandLabelFromEdiText(const QString& text)
{
    for (const QString& label : KnownBandLabels())
        if (label == text)
            return label;
    // A number with "," or "." and a unit: the band around that frequency ("145 MHz" is the 2 m band).
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("\\s*([0-9]+(?:[.,][0-9]+)?)\\s*([MG])HZ\\s*")),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return QString();
    double value = m.captured(1).replace(u',', u'.').toDouble();
    if (m.captured(2).compare(QLatin1String("G"), Qt::CaseInsensitive) == 0)
        value *= 1000.0;
    if (const QString label = BandLabelFromMhz(value); !label.isEmpty())
        return label;
    // "1,3 GHz" style labels name the band by a rounded figure below its lower edge: try the label texts.
    for (const QString& label : KnownBandLabels()) {
        QString l = label;
        if (l.replace(u',', u'.').compare(QString(text).replace(u',', u'.').simplified(), Qt::CaseInsensitive) == 0)
            return label;
    }
    return QString();
}
