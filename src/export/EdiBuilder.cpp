#include "export/EdiBuilder.h"
#include "storage/ContestSettings.h"

#include "log/LogRows.h"
#include "log/ProgramInfo.h"
#include "storage/IniStore.h"
#include "storage/LogFile.h"

#include <QStringList>

#include <algorithm>

namespace {

QString edi(const IniStore& settings, const SettingKey& key, const QString& defaultValue = QString())
{
    return readSetting(settings, key, defaultValue);
}

// A header line that carries one setting: its format text and the value's key.
struct HeaderField
{
    const char* text;
    const SettingKey* key;
};

} // namespace

// A ";" inside a value would split the record into more fields than the format has (an old log may hold
// one in its QTH); a "," keeps the text readable and the record whole.
QString EdiRecordValue(const QString& value)
{
    QString v = value;
    return v.replace(QLatin1Char(';'), QLatin1Char(','));
}

bool EdiTextIsEmptyLog(const LogRows& grid)
{
    return grid.rowCount() == 2 && grid.isEmptyLog(LogRows::ColTime);
}

QString EdiModeCode(const QString& mode)
{
    if (mode == QLatin1String("SSB"))
        return QStringLiteral("1");
    if (mode == QLatin1String("CW"))
        return QStringLiteral("2");
    if (mode == QLatin1String("FM"))
        return QStringLiteral("6");
    if (mode == QLatin1String("DIGI"))
        return QStringLiteral("7");
    return QString();
}

QString BuildEdiText(const LogRows& grid, const IniStore& settings)
{
    const QString dateDefault = QStringLiteral("20000101");
    QStringList lines;
    lines << QStringLiteral("[REG1TEST;1]") << QStringLiteral("TName=") + edi(settings, Setting::ContestName)
          << QStringLiteral("TDate=") + edi(settings, Setting::DateStart, dateDefault) + u';' +
                 edi(settings, Setting::DateStop, dateDefault)
          << QStringLiteral("PCall=") + edi(settings, Setting::OwnCall, kNoCall)
          << QStringLiteral("PWWLo=") + edi(settings, Setting::OwnLocator, Setting::OwnLocator.fallback)
          << QStringLiteral("PExch=") + edi(settings, Setting::MoonLocator);
    for (const HeaderField& f : {HeaderField{"PAdr1=", &Setting::Address1}, HeaderField{"PAdr2=", &Setting::Address2},
                                 HeaderField{"PSect=", &Setting::Section}})
        lines << QLatin1String(f.text) + edi(settings, *f.key);
    lines << QStringLiteral("PBand=") + edi(settings, Setting::Band, Setting::Band.fallback);
    static const HeaderField station[] = {
        {"PClub=", &Setting::Club},          {"RName=", &Setting::ResponsibleName},
        {"RCall=", &Setting::ResponsibleCall}, {"RAdr1=", &Setting::ResponsibleAddress1},
        {"RAdr2=", &Setting::ResponsibleAddress2}, {"RPoCo=", &Setting::PostalCode},
        {"RCity=", &Setting::City},          {"RCoun=", &Setting::Country},
        {"RPhon=", &Setting::Phone},         {"RHBBS=", &Setting::EmailOrBbs},
        {"MOpe1=", &Setting::Operator1},     {"MOpe2=", &Setting::Operator2},
        {"STXEq=", &Setting::TxEquipment},   {"SPowe=", &Setting::TxPower},
        {"SRXEq=", &Setting::RxEquipment},   {"SAnte=", &Setting::Antenna}};
    for (const HeaderField& f : station)
        lines << QLatin1String(f.text) + edi(settings, *f.key);
    lines << QStringLiteral("SAntH=") + edi(settings, Setting::AntennaHeightGround) + u';' +
                 edi(settings, Setting::AntennaHeightSea)
          << QStringLiteral("CQSOs=") + edi(settings, Setting::ClaimedQsos)
          << QStringLiteral("CQSOP=") + edi(settings, Setting::ClaimedPoints);
    for (const char* key : {"CWWLs", "CWWLB", "CExcs", "CExcB", "CDXCs", "CDXCB"})
        lines << QLatin1String(key) + u'=';
    lines << QStringLiteral("CToSc=") + edi(settings, Setting::ClaimedScore)
          << QStringLiteral("CODXC=") + edi(settings, Setting::BestDx)
          << QStringLiteral("[Remarks]") << kProgramBanner << kAuthorWebPage;

    if (EdiTextIsEmptyLog(grid)) {
        lines << QStringLiteral("[QSORecords;0]");
        return TextFile::joinLines(lines);
    }

    const int count = grid.rowCount() - 1;
    lines << QStringLiteral("[QSORecords;%1]").arg(count);
    // The records are written in place: thousands of them must not cost thousands of temporary lists.
    QString out = TextFile::joinLines(lines);
    out.reserve(out.size() + qsizetype(count) * 96);
    // The setting cannot change during one build: read it once, not once per record.
    const bool moon = isMoonContest(settings);
    auto field = [&out](const QString& value, bool first = false) {
        if (!first)
            out += u';';
        const qsizetype start = out.size();
        out += value;
        if (value.contains(u';')) // as EdiRecordValue
            std::replace(out.begin() + start, out.end(), QChar(u';'), QChar(u','));
    };
    // A mode outside the four keeps the code of the record before it.
    QString modeCode;
    for (int r = 1; r <= count; ++r) {
        const QString code = EdiModeCode(grid.cell(r, LogRows::ColMode));
        if (!code.isEmpty())
            modeCode = code;
        field(grid.cell(r, LogRows::ColDate), true);
        field(grid.cell(r, LogRows::ColTime));
        field(grid.cell(r, LogRows::ColCall));
        field(modeCode);
        field(grid.cell(r, LogRows::ColRstSent));
        field(grid.cell(r, LogRows::ColNrSent));
        field(grid.cell(r, LogRows::ColRstRcvd));
        field(grid.cell(r, LogRows::ColNrRcvd));
        field(moon ? grid.cell(r, LogRows::ColQth) : QString());
        field(grid.cell(r, LogRows::ColLocator));
        field(grid.cell(r, LogRows::ColPoints));
        out += QLatin1String(";;;");
        field(grid.cell(r, LogRows::ColDupe));
        out += QLatin1String("\r\n");
    }
    out.squeeze(); // the room reserved for long records: the text is kept (EDI tab, journal) all contest long
    return out;
}

QString BuildEdiTextWithSnapshot(const LogRows& grid, const IniStore& settings, Journal& journal,
                                 const QString& logFilePath)
{
    const QString text = BuildEdiText(grid, settings);
    if (!EdiTextIsEmptyLog(grid)) {
        journal.FindBackup();
        journal.ediSnapshot(logFilePath, text);
    }
    return text;
}

QString EdiBandCode(const QString& bandLabel)
{
    static const QList<QPair<QString, QString>> table = {
        {QStringLiteral("50 MHz"), QStringLiteral("50")},    {QStringLiteral("70 MHz"), QStringLiteral("70")},
        {QStringLiteral("144 MHz"), QStringLiteral("144")},  {QStringLiteral("432 MHz"), QStringLiteral("432")},
        {QStringLiteral("1,3 GHz"), QStringLiteral("1.3")},  {QStringLiteral("2,3 GHz"), QStringLiteral("2.3")},
        {QStringLiteral("3,4 GHz"), QStringLiteral("3.4")},  {QStringLiteral("5,7 GHz"), QStringLiteral("5.7")},
        {QStringLiteral("10 GHz"), QStringLiteral("10G")},   {QStringLiteral("24 GHz"), QStringLiteral("24G")},
        {QStringLiteral("47 GHz"), QStringLiteral("47G")},   {QStringLiteral("76 GHz"), QStringLiteral("76G")},
        {QStringLiteral("120 GHz"), QStringLiteral("120G")}, {QStringLiteral("144 GHz"), QStringLiteral("144G")},
        {QStringLiteral("248 GHz"), QStringLiteral("248G")},
    };
    for (const auto& entry : table)
        if (entry.first == bandLabel)
            return entry.second;
    return QString();
}

QString EdiFileNameProposal(const IniStore& settings, const QDate& today)
{
    // The date stands in only for an absent key; a present empty callsign leaves the name starting with "_".
    const QString base = edi(settings, Setting::OwnCall, QStringLiteral("Log ") + today.toString(QStringLiteral("dd.MM.yyyy")));
    const QString code = EdiBandCode(bandLabel(settings));
    QString name = base + u'_' + code + QStringLiteral(".edi");
    name.replace(u'/', u'-');
    return name;
}
