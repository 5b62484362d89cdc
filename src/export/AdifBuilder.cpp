#include "export/AdifBuilder.h"
#include "storage/ContestSettings.h"

#include "log/LogRows.h"
#include "storage/IniStore.h"
#include "storage/TextFile.h"

#include <QStringList>

namespace {

struct AdifBand
{
    const char* label;
    const char* name;
    const char* frequency;
};

// Labels must equal the stored band setting character for character, decimal comma included: "1,3
// GHz" gives "23cm" and "1296".
constexpr AdifBand kBands[] = {
    {"50 MHz", "6m", "50"},         {"70 MHz", "4m", "70"},       {"144 MHz", "2m", "144"},
    {"432 MHz", "70cm", "432"},     {"1,3 GHz", "23cm", "1296"},  {"2,3 GHz", "13cm", "2300"},
    {"3,4 GHz", "9cm", "3400"},     {"5,7 GHz", "6cm", "5700"},   {"10 GHz", "3cm", "10000"},
    {"24 GHz", "1.25cm", "24000"},  {"47 GHz", "6mm", "47000"},   {"76 GHz", "4mm", "75500"},
    {"120 GHz", "2.5mm", "119980"}, {"144 GHz", "2mm", "142000"}, {"248 GHz", "1mm", "250000"},
};

const AdifBand* findBand(const QString& label)
{
    for (const AdifBand& band : kBands)
        if (label == QLatin1String(band.label))
            return &band;
    return nullptr;
}

// " <Tag:length>value"; `tag` carries the leading blank, "<" and the name.
QString field(const char* tag, const QString& value)
{
    // A value "2m" under " <Band" becomes " <Band:2>2m"; an empty value still produces a field,
    // with length 0.
    return QLatin1String(tag) + u':' + QString::number(value.size()) + u'>' + value;
}

} // namespace

QString AdifBandName(const QString& bandLabel)
{
    const AdifBand* band = findBand(bandLabel);
    return band ? QString::fromLatin1(band->name) : QString();
}

QString AdifFrequency(const QString& bandLabel)
{
    const AdifBand* band = findBand(bandLabel);
    return band ? QString::fromLatin1(band->frequency) : QString();
}

QString BuildAdifText(const LogRows& grid, const IniStore& settings)
{
    if (grid.rowCount() == 2 && grid.isEmptyLog(LogRows::ColTime))
        return QString();

    // The settings cannot change during one build: read them once, not once per record.
    // Unlike every other reader, a missing band key does not count as "144 MHz" here: the records then carry
    // empty band and frequency values (an empty label maps to none).
    const QString band = readSetting(settings, Setting::Band, QString());
    const QString bandField = field(" <Band", AdifBandName(band)) + field(" <FREQ", AdifFrequency(band));
    const bool moon = isMoonContest(settings);
    const QString myGrid = field(" <MY_GRIDSQUARE", ownLocator(settings));
    const QLatin1String crlf("\r\n");
    // One string built in place: thousands of records must not cost thousands of temporary lists.
    QString out;
    out.reserve(64 + grid.rowCount() * 240);
    out += QLatin1String(" ADIF Exportat din Vantrebisko\r\n\r\n <EOH>\r\n\r\n");
    auto append = [&out](const char* tag, const QString& value) {
        out += QLatin1String(tag);
        out += u':';
        out += QString::number(value.size());
        out += u'>';
        out += value;
    };
    // A mode outside the four keeps the mode of the record before it.
    QString mode;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString& cellMode = grid.cell(r, LogRows::ColMode);
        for (const char* known : {"CW", "SSB", "FM", "DIGI"})
            if (cellMode == QLatin1String(known))
                mode = cellMode;
        append(" <Call", grid.cell(r, LogRows::ColCall));
        out += QLatin1String(" <QSO_DATE:8>20");
        out += grid.cell(r, LogRows::ColDate);
        out += QLatin1String(" <TIME_ON:4>");
        out += grid.cell(r, LogRows::ColTime);
        append(" <MODE", mode);
        out += crlf;
        out += bandField;
        append(" <RST_SENT", grid.cell(r, LogRows::ColRstSent));
        append(" <RST_RCVD", grid.cell(r, LogRows::ColRstRcvd));
        append(" <GRIDSQUARE", grid.cell(r, LogRows::ColLocator));
        out += crlf;
        append(" <STX", grid.cell(r, LogRows::ColNrSent));
        out += myGrid;
        append(" <SRX", grid.cell(r, LogRows::ColNrRcvd));
        if (moon)
            append(" <QTH", grid.cell(r, LogRows::ColQth));
        out += QLatin1String(" <EOR>\r\n\r\n");
    }
    return out;
}

QString AdifFileNameProposal(const IniStore&, const QDate& today)
{
    // 6 July 2024 gives "06.07.2024.adi"; the settings have no influence on the name.
    return today.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".adi");
}
