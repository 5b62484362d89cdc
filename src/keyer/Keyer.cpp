#include "keyer/Keyer.h"

#include "keyer/BandPlan.h"
#include "keyer/VoiceOutput.h"
#include "rig/RigClient.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int kSpeedStep = 2;
constexpr int kConfirmWithinMs = 5000; // a second press of the same key sends a phone message outside the plan
} // namespace

Keyer::Keyer(QObject* parent) : QObject(parent), m_texts(KeyerTextsFor(Language::None))
{
    m_radioDone.setSingleShot(true);
    m_repeat.setSingleShot(true);
    connect(&m_radioDone, &QTimer::timeout, this, &Keyer::messageEnded);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        if (m_autoCq && !functionKey(1))
            m_autoCq = false;
    });
    connect(&m_cwdaemon, &CwDaemonClient::sent, this, &Keyer::messageEnded);
    connect(&m_cwdaemon, &CwDaemonClient::aborted, this, [this] { show(m_texts.stopped); });
    connect(&m_cwdaemon, &CwDaemonClient::failed, this, &Keyer::cwdaemonFailed);
}

Keyer::~Keyer() = default;

void Keyer::setSettings(const KeyerSettings& settings, const QString& programFolder)
{
    m_settings = settings;
    m_programFolder = programFolder;
    m_cwdaemon.setTarget(settings.host, static_cast<quint16>(settings.port));
    m_cwdaemon.setSpeed(settings.speed);
    m_cwdaemon.setPttDelay(settings.pttDelayMs);
}

void Keyer::setRig(RigClient* rig)
{
    if (m_rig)
        disconnect(m_rig, nullptr, this, nullptr);
    m_rig = rig;
    if (m_rig)
        connect(m_rig, &RigClient::morseRefused, this, [this](const QString& reason) {
            m_radioDone.stop();
            m_current = 0;
            m_autoCq = false;
            show(m_texts.radioRefuses.arg(reason), true);
        });
}

void Keyer::setVoice(VoiceOutput* voice)
{
    if (m_voice)
        disconnect(m_voice, nullptr, this, nullptr);
    m_voice = voice;
    if (!m_voice)
        return;
    connect(m_voice, &VoiceOutput::finished, this, &Keyer::messageEnded);
    connect(m_voice, &VoiceOutput::failed, this, [this] {
        if (m_current == 0) // the messages dialog's own playback: it says so itself
            return;
        const KeyerMessage* m = m_settings.message(m_current);
        m_current = 0;
        m_autoCq = false;
        show(m_texts.soundBroken.arg(m ? m->soundFile : QString()), true);
    });
}

void Keyer::setLanguage(Language language)
{
    m_texts = KeyerTextsFor(language);
}

bool Keyer::phoneMode() const
{
    const QString mode = m_context.mode ? m_context.mode() : QString();
    return mode == QLatin1String("SSB") || mode == QLatin1String("FM");
}

QString Keyer::filledText(int key) const
{
    const KeyerMessage* m = m_settings.message(key);
    if (!m)
        return {};
    return FillMessage(m->cw, m_context.fields ? m_context.fields() : MessageFields());
}

QString Keyer::soundPath(const KeyerMessage& message) const
{
    return QDir(m_programFolder).absoluteFilePath(message.soundFile);
}

bool Keyer::functionKey(int key)
{
    const KeyerMessage* m = m_settings.message(key);
    if (!m)
        return false;
    m_repeat.stop();
    if (phoneMode()) {
        if (!refusedByBandPlan(key))
            sendVoice(*m);
    } else {
        sendCw(*m);
    }
    return true;
}

bool Keyer::refusedByBandPlan(int key)
{
    const QString warning = bandPlanWarning();
    if (warning.isEmpty())
        return false;
    if (m_planWarnedKey == key && m_planWarnedAt.isValid() && m_planWarnedAt.elapsed() < kConfirmWithinMs) {
        m_planWarnedKey = 0;
        return false;
    }
    m_planWarnedKey = key;
    m_planWarnedAt.start();
    m_autoCq = false;
    show(warning + QStringLiteral(": ") + m_texts.pressAgain, true);
    return true;
}

void Keyer::sendCw(const KeyerMessage& message)
{
    const QString text = FillMessage(message.cw, m_context.fields ? m_context.fields() : MessageFields()).trimmed();
    const QString caption = QStringLiteral("F%1").arg(message.functionKey);
    if (text.isEmpty())
        return;
    switch (m_settings.output) {
    case KeyerOutput::None:
        m_autoCq = false;
        show(m_texts.off, true);
        return;
    case KeyerOutput::CwDaemon:
        m_current = message.functionKey;
        m_cwdaemon.send(text);
        break;
    case KeyerOutput::Radio: {
        if (!m_rig || !m_rig->reading().connected()) {
            m_autoCq = false;
            show(m_texts.noRadio, true);
            return;
        }
        m_rig->setMorseSpeed(m_settings.speed);
        m_rig->sendMorse(text.toUpper());
        m_current = message.functionKey;
        m_radioDone.start(CwDaemonClient::keyingUnits(CwDaemonClient::keyedText(text)) * 1200 / m_settings.speed);
        break;
    }
    }
    if (m_current == message.functionKey) // not when cwdaemon's address failed at once
        show(m_texts.sending.arg(caption, QString::fromLatin1(CwDaemonClient::keyedText(text))));
}

void Keyer::sendVoice(const KeyerMessage& message)
{
    const QString path = soundPath(message);
    if (!QFileInfo(path).isFile()) {
        m_autoCq = false;
        show(m_texts.soundMissing.arg(message.soundFile), true);
        return;
    }
    if (!m_voice) {
        m_autoCq = false;
        show(m_texts.soundBroken.arg(message.soundFile), true);
        return;
    }
    m_current = message.functionKey;
    m_voice->play(path);
    show(m_texts.playing.arg(QStringLiteral("F%1").arg(message.functionKey), message.caption));
}

void Keyer::messageEnded()
{
    const bool wasCq = m_current == 1;
    m_current = 0;
    if (m_autoCq && wasCq) {
        m_repeat.start(m_settings.autoCqSeconds * 1000);
        show(m_texts.autoCq.arg(m_settings.autoCqSeconds));
    }
}

bool Keyer::sending() const
{
    return m_current != 0;
}

bool Keyer::stop()
{
    const bool busy = m_current != 0 || m_autoCq || m_repeat.isActive();
    m_autoCq = false;
    m_repeat.stop();
    m_radioDone.stop();
    if (m_current == 0 && !busy)
        return false;
    m_current = 0;
    m_cwdaemon.abort();
    if (m_rig && m_settings.output == KeyerOutput::Radio)
        m_rig->stopMorse();
    if (m_voice)
        m_voice->stop();
    show(m_texts.stopped);
    return true;
}

void Keyer::startAutoCq()
{
    m_autoCq = true;
    if (!functionKey(1))
        m_autoCq = false;
}

void Keyer::keyTyped()
{
    if (!m_autoCq && !m_repeat.isActive())
        return;
    m_autoCq = false;
    m_repeat.stop();
    if (m_current == 0)
        show(QString());
}

void Keyer::changeSpeed(int delta)
{
    const int wpm = qBound(KeyerSettings::kMinSpeed, m_settings.speed + (delta > 0 ? kSpeedStep : -kSpeedStep),
                           KeyerSettings::kMaxSpeed);
    if (wpm == m_settings.speed)
        return;
    m_settings.speed = wpm;
    m_cwdaemon.setSpeed(wpm);
    if (m_rig && m_settings.output == KeyerOutput::Radio)
        m_rig->setMorseSpeed(wpm);
    emit speedChanged(wpm);
}

QString Keyer::bandPlanWarning() const
{
    const qint64 hz = m_context.frequencyHz ? m_context.frequencyHz() : -1;
    const QString mode = m_context.mode ? m_context.mode() : QString();
    if (hz <= 0 || !OutsideBandPlan(hz, mode))
        return {};
    return m_texts.outsidePlan.arg(mode, BandPlanSegmentText(BandPlanSegmentAt(hz)));
}

QString Keyer::daemonAddress() const
{
    return QStringLiteral("%1:%2").arg(m_settings.host).arg(m_settings.port);
}

void Keyer::cwdaemonFailed(CwDaemonClient::Fault fault)
{
    m_current = 0;
    m_autoCq = false;
    m_repeat.stop();
    switch (fault) {
    case CwDaemonClient::Fault::Absent:
        show(m_texts.cwdaemonAbsent.arg(daemonAddress()), true);
        break;
    case CwDaemonClient::Fault::Silent:
        show(m_texts.cwdaemonSilent.arg(daemonAddress()), true);
        break;
    case CwDaemonClient::Fault::BadAddress:
        show(m_texts.badAddress.arg(m_settings.host), true);
        break;
    }
}

void Keyer::show(const QString& text, bool fault)
{
    if (text == m_line && fault == m_fault)
        return;
    m_line = text;
    m_fault = fault;
    emit lineChanged();
}
