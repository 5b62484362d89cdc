#pragma once

#include "i18n/Languages.h"
#include "keyer/CwDaemonClient.h"
#include "keyer/KeyerSettings.h"
#include "keyer/KeyerTexts.h"
#include "keyer/MessageFields.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class RigClient;
class VoiceOutput;

// Sends the function keys' messages: in CW and DIGI the key's text with its fields filled, through cwdaemon or
// the radio's own keyer; in SSB and FM the key's sound file through the voice output. Escape stops what goes
// out, a repeat calls CQ again some seconds after each call until a key is typed, and the speed moves by 2 WPM.
// What happens is one line for the strip; a fault (cwdaemon absent or silent, a sound file missing, a radio
// refusing morse) is one line too, and nothing here waits for a device.
class Keyer : public QObject
{
    Q_OBJECT
public:
    // What the keyer reads at send time.
    struct Context
    {
        std::function<MessageFields()> fields;
        std::function<QString()> mode;       // the log's mode: "CW", "SSB", "FM", "DIGI"
        std::function<qint64()> frequencyHz; // the radio's frequency, -1 with no radio answering
    };

    explicit Keyer(QObject* parent = nullptr);
    ~Keyer() override;

    void setSettings(const KeyerSettings& settings, const QString& programFolder);
    const KeyerSettings& settings() const { return m_settings; }
    void setContext(Context context) { m_context = std::move(context); }
    void setRig(RigClient* rig);
    void setVoice(VoiceOutput* voice);
    void setLanguage(Language language);
    const KeyerTexts& texts() const { return m_texts; }

    // A function key (1..12): true when it carries a message (sent, or refused with a line).
    bool functionKey(int key);
    // Escape: stops the message going out and the repeat; false when nothing was going on.
    bool stop();
    // Calls CQ (F1) now and again every autoCqSeconds after each call ends, until keyTyped() or stop().
    void startAutoCq();
    void keyTyped();
    bool autoCqRunning() const { return m_autoCq; }
    void changeSpeed(int delta);
    int speed() const { return m_settings.speed; }
    bool sending() const;
    // The log's mode is SSB or FM: the keys play their sound files.
    bool phoneMode() const;

    QString line() const { return m_line; }
    bool lineIsFault() const { return m_fault; }
    // The band plan's warning for the radio's frequency and the log's mode, empty when they fit.
    QString bandPlanWarning() const;
    // The message's text as it would go out now (fields filled), for the strip's captions and the tests.
    QString filledText(int key) const;
    // Where a key's sound file is read from.
    QString soundPath(const KeyerMessage& message) const;

signals:
    void lineChanged();
    void speedChanged(int wpm);

private:
    void sendCw(const KeyerMessage& message);
    void sendVoice(const KeyerMessage& message);
    bool refusedByBandPlan(int key);
    void messageEnded();
    void show(const QString& text, bool fault = false);
    void cwdaemonFailed(CwDaemonClient::Fault fault);
    QString daemonAddress() const;

    KeyerSettings m_settings;
    QString m_programFolder;
    Context m_context;
    KeyerTexts m_texts;
    CwDaemonClient m_cwdaemon;
    QPointer<RigClient> m_rig;
    QPointer<VoiceOutput> m_voice;
    QTimer m_radioDone; // the radio's keyer says nothing when done: its keying time is waited
    QTimer m_repeat;
    bool m_autoCq = false;
    int m_current = 0; // the key going out, 0 for none
    int m_planWarnedKey = 0;
    QElapsedTimer m_planWarnedAt;
    QString m_line;
    bool m_fault = false;
};
