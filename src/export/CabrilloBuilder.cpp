#include "export/CabrilloBuilder.h"
#include "storage/ContestSettings.h"

#include "export/EdiBuilder.h"
#include "log/LogRows.h"
#include "log/ProgramInfo.h"
#include "storage/IniStore.h"
#include "storage/TextFile.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The label is the lookup key and must match the band setting character for character. Frequency
// and category can differ: "144 MHz" gives "144" on a QSO line but "2M" in the header.
struct CabrilloBand
{
    const char* label;
    const char* frequency;
    const char* category;
};

// Cabrillo names the bands above 50 MHz by their designators; 70 MHz has none and keeps its figure.
constexpr CabrilloBand kBands[] = {
    {"50 MHz", "50", "6M"},       {"70 MHz", "70", "4M"},       {"144 MHz", "144", "2M"},
    {"432 MHz", "432", "432"},    {"1,3 GHz", "1.2G", "1.2G"},  {"2,3 GHz", "2.3G", "2.3G"},
    {"3,4 GHz", "3.4G", "3.4G"},  {"5,7 GHz", "5.7G", "5.7G"},  {"10 GHz", "10G", "10G"},
    {"24 GHz", "24G", "24G"},     {"47 GHz", "47G", "47G"},     {"76 GHz", "75G", "75G"},
    {"120 GHz", "122G", "122G"},  {"144 GHz", "134G", "134G"},  {"248 GHz", "241G", "241G"},
};

// The pointer leads into the constant table, so it stays valid and is not to be freed. An unknown
// label gives nullptr, which the callers turn into an empty string.
const CabrilloBand* bandOf(const QString& label)
{
    for (const CabrilloBand& b : kBands)
        if (label == QLatin1String(b.label))
            return &b;
    return nullptr;
}

// A header value on one line: line breaks would start a tag of their own.
QString oneLine(const QString& value)
{
    // Trimming comes last, so a value made up of line breaks ends up empty and its header line is
    // left out.
    QString v = value;
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    return v.trimmed();
}

// Matches the start of the section text in any case: "single op" and "SOSB" both give SINGLE-OP.
// Other text gives an empty string, and the header then has no CATEGORY-OPERATOR line.
QString categoryOperator(const QString& section)
{
    const QString s = section.trimmed().toUpper();
    if (s.startsWith(QLatin1String("SO")) || s.startsWith(QLatin1String("SINGLE")))
        return QStringLiteral("SINGLE-OP");
    if (s.startsWith(QLatin1String("MO")) || s.startsWith(QLatin1String("MULTI")))
        return QStringLiteral("MULTI-OP");
    if (s.startsWith(QLatin1String("CHECK")))
        return QStringLiteral("CHECKLOG");
    return QString();
}

} // namespace

QString CabrilloFrequency(const QString& bandLabel)
{
    const CabrilloBand* b = bandOf(bandLabel);
    return b ? QString::fromLatin1(b->frequency) : QString();
}

QString CabrilloCategoryBand(const QString& bandLabel)
{
    const CabrilloBand* b = bandOf(bandLabel);
    return b ? QString::fromLatin1(b->category) : QString();
}

QString CabrilloMode(const QString& mode)
{
    if (mode == QLatin1String("SSB"))
        return QStringLiteral("PH");
    if (mode == QLatin1String("CW"))
        return QStringLiteral("CW");
    if (mode == QLatin1String("FM"))
        return QStringLiteral("FM");
    if (mode == QLatin1String("DIGI"))
        return QStringLiteral("DG");
    return QString();
}

QString BuildCabrilloText(const LogRows& grid, const IniStore& settings)
{
    auto edi = [&](const SettingKey& key, const QString& fallback = QString()) {
        return oneLine(readSetting(settings, key, fallback));
    };
    const QString call = edi(Setting::OwnCall, kNoCall);
    const QString grid6 = edi(Setting::OwnLocator, Setting::OwnLocator.fallback);
    const QString band = edi(Setting::Band, Setting::Band.fallback);
    const bool empty = EdiTextIsEmptyLog(grid);

    // One mode for the whole log, or MIXED.
    QString mode;
    bool mixed = false;
    for (int r = 1; !empty && r < grid.rowCount(); ++r) {
        const QString m = grid.cell(r, LogRows::ColMode);
        const QString category = m == QLatin1String("SSB") ? QStringLiteral("SSB")
                                  : m == QLatin1String("DIGI") ? QStringLiteral("DIGI")
                                                               : m;
        if (mode.isEmpty())
            mode = category;
        else if (mode != category)
            mixed = true;
    }

    QStringList lines;
    auto tag = [&lines](const char* name, const QString& value) {
        if (!value.isEmpty())
            lines << QLatin1String(name) + QStringLiteral(": ") + value;
    };
    lines << QStringLiteral("START-OF-LOG: 3.0");
    tag("CALLSIGN", call);
    tag("CONTEST", edi(Setting::ContestName));
    tag("CATEGORY-OPERATOR", categoryOperator(edi(Setting::Section)));
    tag("CATEGORY-BAND", CabrilloCategoryBand(band));
    tag("CATEGORY-MODE", mixed ? QStringLiteral("MIXED") : mode);
    tag("GRID-LOCATOR", grid6);
    tag("CLAIMED-SCORE", edi(Setting::ClaimedScore));
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    QStringList operators;
    for (const SettingKey* key : {&Setting::Operator1, &Setting::Operator2})
        operators += edi(*key).split(separators, Qt::SkipEmptyParts);
    operators.removeDuplicates();
    tag("OPERATORS", operators.join(u' '));
    tag("CLUB", edi(Setting::Club));
    tag("NAME", edi(Setting::ResponsibleName));
    tag("ADDRESS", edi(Setting::ResponsibleAddress1));
    tag("ADDRESS", edi(Setting::ResponsibleAddress2));
    tag("ADDRESS-CITY", edi(Setting::City));
    tag("ADDRESS-POSTALCODE", edi(Setting::PostalCode));
    tag("ADDRESS-COUNTRY", edi(Setting::Country));
    if (edi(Setting::EmailOrBbs).contains(u'@'))
        tag("EMAIL", edi(Setting::EmailOrBbs));
    tag("CREATED-BY", kProgramBanner);

    const QString frequency = CabrilloFrequency(band);
    for (int r = 1; !empty && r < grid.rowCount(); ++r) {
        const QString date = grid.cell(r, LogRows::ColDate);
        const QString time = grid.cell(r, LogRows::ColTime);
        const QString isoDate = date.size() == 6
                                    ? QStringLiteral("20%1-%2-%3").arg(date.left(2), date.mid(2, 2), date.mid(4, 2))
                                    : date;
        // The columns of the VHF QSO line: freq 5, mode 2, date 10, time 4, call 13, grid 6, call 13, grid 6.
        lines << QStringLiteral("QSO: %1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(frequency.leftJustified(5), CabrilloMode(grid.cell(r, LogRows::ColMode)).leftJustified(2),
                          isoDate, time, call.leftJustified(13), grid6.leftJustified(6),
                          grid.cell(r, LogRows::ColCall).leftJustified(13), grid.cell(r, LogRows::ColLocator))
                     .trimmed();
    }
    lines << QStringLiteral("END-OF-LOG:");
    return TextFile::joinLines(lines);
}
