#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "log/ProgramInfo.h"

enum class Language { Romanian, English, Czech, None };

// "Romana", "Engleza", "Ceha" (exact); anything else is Language::None (no routine runs).
Language LanguageFromSetting(const QString& value);
QString LanguageSettingValue(Language language); // "Romana", "Engleza", "Ceha"; empty for None

// Slots of the message table.
enum MsgSlot {
    MsgNoInternet = 0, MsgOutOfContest, MsgFileSaved, MsgConfirmDeleteRow, MsgLogCreated,
    MsgWrongLocator, MsgWrongCallsign, MsgLogExists, MsgConfirmCancelNewLog, MsgClusterDisconnected,
    MsgSpotNotConnected, MsgSaveChanges, MsgNoContestStart, MsgNoContestEnd, MsgNoStage1Start,
    MsgNoStage1End, MsgNoStage2Start, MsgNoStage2End, MsgBadContestEnd, MsgAnnounceNotConnected,
    MsgAnnounceAlreadySent, MsgAnnounceNoFrequency, MsgAnnounceOutOfBand, MsgAnnounceSent,
    MsgCallsignCaption, MsgDupe,
    MsgSlotCount
};

// The 26 message texts of a language (26 empty strings for None).
QStringList MessageTexts(Language language);

// The 26 message slots, empty until a language routine fills them.
class MessageTable
{
public:
    MessageTable() { m_texts.fill(QString(), MsgSlotCount); }
    const QString& operator[](MsgSlot slot) const { return m_texts[slot]; }
    void fill(Language language) { m_texts = MessageTexts(language); }
    const QStringList& texts() const { return m_texts; }

private:
    QStringList m_texts;
};

// Main-window captions of a language: (object name, caption) in the order the language routine applies
// them. Tab pages are named "TabCtrl0" … "TabCtrl3"; separator items "N1" … "N8" get "-".
// The window caption has the object name "TForm1".
QList<QPair<QString, QString>> MainWindowCaptions(Language language);
// The designed captions shown while no language routine has run.
QList<QPair<QString, QString>> DesignedCaptions();
QStringList LogHeaderTexts(Language language);  // 14 texts; None gives none
QStringList SpotHeaderTexts(Language language); // 5 texts; None gives none
inline const QList<int> kSpotColumnWidths = {80, 140, 120, 150, 367};

// Texts of the log check's list dialog; `found` holds "%1" for the number of lines.
struct LogCheckTexts
{
    QString title, nothingFound, found, close;
};
LogCheckTexts LogCheckDialogTexts(Language language);
