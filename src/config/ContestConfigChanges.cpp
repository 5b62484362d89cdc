#include "config/ContestConfigChanges.h"

#include "storage/ContestSettings.h"
#include "storage/DateTimeUtil.h"
#include "storage/IniStore.h"
#include "storage/OperationError.h"

#include <climits>

namespace {

QString twoDigits(int value)
{
    return QString::asprintf("%.2d", value);
}

// The plain text fields in the order the save writes them; the band comes between PSect and PClub.
const SettingKey* const kTextsBeforeBand[] = {&Setting::ContestName, &Setting::OwnCall,  &Setting::OwnLocator,
                                              &Setting::Address1,    &Setting::Address2, &Setting::Section};
const SettingKey* const kTextsAfterBand[] = {
    &Setting::Club,        &Setting::ResponsibleName, &Setting::ResponsibleCall,    &Setting::ResponsibleAddress1,
    &Setting::ResponsibleAddress2, &Setting::PostalCode, &Setting::City,            &Setting::Country,
    &Setting::Phone,       &Setting::EmailOrBbs,      &Setting::Operator1,          &Setting::Operator2,
    &Setting::TxEquipment, &Setting::TxPower,         &Setting::RxEquipment,        &Setting::Antenna,
    &Setting::AntennaHeightGround, &Setting::AntennaHeightSea};

} // namespace

ConfigurationAnswer ContestConfigChanges::check(const ConfigurationFields& fields)
{
    ConfigurationAnswer answer;
    try {
        int values[8];
        if (!checkTimeTexts(fields, answer, values))
            return answer;
        double instants[4];
        if (!makeInstants(fields, values, answer, instants))
            return answer;
        answer.writes = settingsToWrite(fields, instants);
        answer.accepted = true;
    } catch (const OperationError& error) {
        answer.error = error.messageWithCause();
    }
    return answer;
}

bool ContestConfigChanges::checkTimeTexts(const ConfigurationFields& fields, ConfigurationAnswer& answer, int values[8])
{
    // 1. Completeness of the time fields of the periods in use.
    const bool stage2 = fields.secondStage;
    const int tested = stage2 ? 8 : 4;
    for (int i = 0; i < tested; ++i) {
        if (!fields.timeTexts[i].isEmpty())
            continue;
        const bool end = i % 2 == 1;
        if (!stage2)
            answer.message = end ? MsgNoContestEnd : MsgNoContestStart;
        else if (i < 4)
            answer.message = end ? MsgNoStage1End : MsgNoStage1Start;
        else
            answer.message = end ? MsgNoStage2End : MsgNoStage2Start;
        return false;
    }

    // 2. All eight fields as two digits; a text that is not a number stops here with the conversion error.
    for (int i = 0; i < 8; ++i)
        values[i] = StrToInt(fields.timeTexts[i]);
    std::array<QString, 8> texts;
    for (int i = 0; i < 8; ++i)
        texts[i] = twoDigits(values[i]);
    answer.timeTexts = texts;

    // 3. Ranges: the four hours, then the four minutes. The field is emptied and focused, no message.
    const int hours[4] = {0, 1, 4, 5};
    const int minutes[4] = {2, 3, 6, 7};
    for (const auto& [indices, limit] : {std::pair{hours, 23}, std::pair{minutes, 59}}) {
        for (int k = 0; k < 4; ++k) {
            if (values[indices[k]] > limit) {
                answer.clearedTimeField = indices[k];
                return false;
            }
        }
    }
    return true;
}

bool ContestConfigChanges::makeInstants(const ConfigurationFields& fields, const int values[8],
                                        ConfigurationAnswer& answer, double instants[4])
{
    // 4. The time of day of each picker from its fields (a negative hour or minute fails to encode here).
    // Taken from the converted values: an edit limited to two characters cannot show "-01" whole.
    const int hourOf[4] = {values[0], values[1], values[4], values[5]};
    const int minuteOf[4] = {values[2], values[3], values[6], values[7]};
    for (int i = 0; i < 4; ++i) {
        const QDate& date = fields.stageDates[i];
        instants[i] = EncodeDateTime(date.year(), date.month(), date.day(), hourOf[i], minuteOf[i]);
    }
    std::array<QDateTime, 4> shown;
    for (int i = 0; i < 4; ++i)
        shown[i] = DateTimeToQt(instants[i]);
    answer.stageInstants = shown;

    // 5. Order of the instants; equal instants pass.
    const bool ordered = fields.secondStage ? (instants[0] <= instants[1] && instants[1] <= instants[2] &&
                                               instants[2] <= instants[3])
                                            : instants[0] <= instants[1];
    if (!ordered) {
        answer.message = MsgBadContestEnd;
        return false;
    }
    return true;
}

QVector<SettingWrite> ContestConfigChanges::settingsToWrite(const ConfigurationFields& fields,
                                                            const double instants[4])
{
    // Everything is computed before the first write, so a refused value leaves the store untouched.
    qint64 seconds[4];
    for (int i = 0; i < 4; ++i) {
        seconds[i] = DateTimeToUnixTime(instants[i]);
        if (seconds[i] < INT_MIN || seconds[i] > INT_MAX)
            throw OperationError(QStringLiteral("'%1' is not a valid date")
                                     .arg(DateTimeToQt(instants[i]).date().toString(QStringLiteral("dd.MM.yyyy"))));
    }
    const auto ediDate = [](const QDate& date) {
        return QString::number(date.year()) + QString::asprintf("%02d%02d", date.month(), date.day());
    };
    const QDate startDate = DateTimeToQt(instants[0]).date();
    const QDate stopDate = DateTimeToQt(instants[fields.secondStage ? 3 : 1]).date();

    QVector<SettingWrite> writes;
    writes.append({&Setting::DateStart, ediDate(startDate)});
    writes.append({&Setting::DateStop, ediDate(stopDate)});
    writes.append({&Setting::SecondStage, fields.secondStage ? QStringLiteral("True") : QStringLiteral("False")});
    // The stage-2 instants are kept even while stage 2 is off.
    const SettingKey* stageKeys[4] = {&Setting::Stage1Start, &Setting::Stage1Stop, &Setting::Stage2Start,
                                      &Setting::Stage2Stop};
    for (int i = 0; i < 4; ++i)
        writes.append({stageKeys[i], QString::number(static_cast<int>(seconds[i]))});
    for (const SettingKey* key : kTextsBeforeBand)
        writes.append({key, fields.ediTexts.value(key)});
    writes.append({&Setting::Band, fields.band});
    for (const SettingKey* key : kTextsAfterBand)
        writes.append({key, fields.ediTexts.value(key)});
    writes.append({&Setting::Multiplier, fields.multiplier});
    writes.append({&Setting::MoonContest, fields.moonContest ? QStringLiteral("1") : QStringLiteral("0")});
    writes.append({&Setting::MoonLocator, fields.ownQth});
    return writes;
}

void ContestConfigChanges::write(IniStore& settings, const QVector<SettingWrite>& writes)
{
    IniStore::Batch batch(settings);
    for (const auto& [key, value] : writes)
        writeSetting(settings, *key, value);
    batch.commit();
}
