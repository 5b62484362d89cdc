#pragma once

#include "i18n/Languages.h"
#include "rig/RigClient.h"
#include "rig/RigTexts.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QLabel;
class QWidget;

// Binds the rig client to the main window: the rig state in one small label (frequency in red when
// outside the contest band), the mode box following the radio, and the settings dialog. With no rig
// configured in "rig.ini" the label stays hidden and nothing else happens.
class RigControl : public QObject
{
    Q_OBJECT
public:
    RigControl(const QString& programFolder, QLabel* stateLabel, QObject* parent = nullptr);
    ~RigControl() override;

    QString settingsPath() const { return m_settingsPath; }
    RigSettings settings() const;

    void setLanguage(Language language);
    const RigTexts& texts() const { return m_texts; }
    // The contest band label, asked for at every state change.
    void setBandQuery(std::function<QString()> query) { m_band = std::move(query); }
    // Called with the log's mode ("SSB", "CW", "FM", "DIGI") when the radio turns to another mode.
    void setModeFollower(std::function<void(const QString&)> follower) { m_follow = std::move(follower); }
    // Hands the radio's present mode to the follower again, changed or not: once the entry is cleared or a
    // row edit ends, the mode box is the radio's again (an operator's own choice lasts one contact).
    void followRadioAgain();

    // Reads "rig.ini" and starts reading the radio when a model is set.
    void start();
    void shutdown();

    // The settings dialog; what the operator accepts is written to "rig.ini" (OperationError when it
    // cannot be) and the client restarts with it.
    void showSettings(QWidget* parent);

    // Tunes the radio to a frequency (a spot taken from the spot list) when a rig answers; false, and
    // nothing asked, when none does.
    bool tuneTo(qint64 hz);

    // The radio's frequency in whole kHz, -1 while no rig answers.
    qint64 frequencyKhz() const;
    RigClient& client() { return m_client; }
    // Shows the state again (the contest band may have changed).
    void refreshState();

private:
    void readingChanged(const RigReading& reading);

    QString m_settingsPath;
    QPointer<QLabel> m_label; // the window may take its widgets down before this object
    RigClient m_client;
    Language m_language = Language::None;
    RigTexts m_texts;
    bool m_followMode = true;
    QString m_lastRigMode; // the radio's mode last seen, kept over a lost connection
    std::function<QString()> m_band;
    std::function<void(const QString&)> m_follow;
};
