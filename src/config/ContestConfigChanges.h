#pragma once

#include "i18n/Languages.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

class IniStore;
struct SettingKey;

// What the configuration dialog's fields hold when the operator saves.
struct ConfigurationFields
{
    bool secondStage = false;
    // The hour and minute texts in the order the save checks them: stage 1 start hour, stage 1 end hour,
    // stage 1 start minute, stage 1 end minute, then the same four of stage 2.
    std::array<QString, 8> timeTexts;
    // The dates of the four pickers: stage 1 start and end, stage 2 start and end.
    std::array<QDate, 4> stageDates;
    // The plain text fields of the EDI section (contest name, station, equipment …), by their key.
    QHash<const SettingKey*, QString> ediTexts;
    QString band;
    QString multiplier;
    bool moonContest = false;
    QString ownQth;
};

// One value to store.
using SettingWrite = QPair<const SettingKey*, QString>;

// The answer to a save: a refusal, with what the dialog shows, or the settings to write.
struct ConfigurationAnswer
{
    bool accepted = false;
    // A refusal told in an information box.
    std::optional<MsgSlot> message;
    // A refusal told as an error: a time text that is no number, a time that cannot be encoded.
    QString error;
    // A refusal told by emptying one time field (an index into timeTexts) and focusing it on the first page.
    int clearedTimeField = -1;
    // Set once all eight time texts are numbers, refused or not: the texts as two digits.
    std::optional<std::array<QString, 8>> timeTexts;
    // Set once the four instants are made, refused or not: the pickers' new date and time (UTC).
    std::optional<std::array<QDateTime, 4>> stageInstants;
    // When accepted: every key to write, in order.
    QVector<SettingWrite> writes;
};

// The configuration dialog's checks and writes, without the window.
class ContestConfigChanges
{
public:
    // Checks the fields in the dialog's order: the time fields of the stages in use are filled, all eight
    // are numbers, the hours at most 23 and the minutes at most 59, the instants encode and come in order.
    static ConfigurationAnswer check(const ConfigurationFields& fields);
    // Writes the accepted settings in one rewrite of the file: all of them or, on a failed write, none.
    // Throws OperationError when the file refuses them.
    static void write(IniStore& settings, const QVector<SettingWrite>& writes);

private:
    static bool checkTimeTexts(const ConfigurationFields& fields, ConfigurationAnswer& answer, int values[8]);
    static bool makeInstants(const ConfigurationFields& fields, const int values[8], ConfigurationAnswer& answer,
                             double instants[4]);
    static QVector<SettingWrite> settingsToWrite(const ConfigurationFields& fields, const double instants[4]);
};
