#include "export/EdiBuilder.h"
#include "export/EdiRecordCache.h"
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
    static const char* const imported[][2] = {{"OTHER", "0"}, {"SSB/CW", "3"}, {"CW/SSB", "4"},
                                              {"AM", "5"},    {"SSTV", "8"},   {"ATV", "9"}};
    for (const auto& entry : imported)
        if (mode == QLatin1String(entry[0]))
            return QString::fromLatin1(entry[1]);
    return QString();
}

QString EdiClaimedScore(const IniStore& settings)
{
    return edi(settings, Setting::ClaimedScore);
}

QStringList EdiRemarks(const IniStore& settings)
{
    // A value no remark can have tells a missing key from an empty one.
    const QString absent(QChar(0));
    QStringList remarks;
    for (int i = 1;; ++i) {
        const QString value = settings.readString(Setting::EdiRemark.section, Setting::EdiRemark.key + QString::number(i), absent);
        if (value == absent)
            break;
        if (!value.isEmpty())
            remarks.append(value);
    }
    return remarks;
}

void WriteEdiRemarks(IniStore& settings, const QStringList& remarks)
{
    const QString absent(QChar(0));
    int i = 1;
    for (; i <= remarks.size(); ++i)
        settings.writeString(Setting::EdiRemark.section, Setting::EdiRemark.key + QString::number(i), remarks[i - 1]);
    for (; settings.readString(Setting::EdiRemark.section, Setting::EdiRemark.key + QString::number(i), absent) != absent; ++i)
        settings.writeString(Setting::EdiRemark.section, Setting::EdiRemark.key + QString::number(i), QString());
}

QString BuildEdiText(const LogRows& grid, const IniStore& settings, EdiRecordCache* records)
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
    lines << QStringLiteral("CToSc=") + EdiClaimedScore(settings)
          << QStringLiteral("CODXC=") + edi(settings, Setting::BestDx)
          << QStringLiteral("[Remarks]") << kProgramBanner << kAuthorWebPage;
    lines += EdiRemarks(settings);

    if (EdiTextIsEmptyLog(grid)) {
        lines << QStringLiteral("[QSORecords;0]");
        return TextFile::joinLines(lines);
    }

    const int count = grid.rowCount() - 1;
    lines << QStringLiteral("[QSORecords;%1]").arg(count);
    // The setting cannot change during one build: read it once, not once per record.
    const bool moon = isMoonContest(settings);
    QString out = TextFile::joinLines(lines);
    if (records) {
        const QString& lines = records->records(grid, count, moon);
        out.reserve(out.size() + lines.size()); // kept all contest long: no room to spare
        out += lines;
        return out;
    }
    // The records are written in place: thousands of them must not cost thousands of temporary lists.
    out.reserve(out.size() + qsizetype(count) * 96);
    // A mode without a code keeps the code of the record before it.
    QString modeCode;
    for (int r = 1; r <= count; ++r) {
        const QString code = EdiModeCode(grid.cell(r, LogRows::ColMode));
        if (!code.isEmpty())
            modeCode = code;
        EdiRecordCache::appendRecord(out, grid.row(r), modeCode, moon);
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
