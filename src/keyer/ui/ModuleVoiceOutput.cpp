#include "keyer/ui/ModuleVoiceOutput.h"

#include "platform/ui/SoundModule.h"

#include <QUrl>
#include <QVariant>

namespace {
// QSoundEffect::Status, as the module's type numbers it.
constexpr int kStatusError = 3;
} // namespace

ModuleVoiceOutput::ModuleVoiceOutput(QObject* parent) : VoiceOutput(parent) {}

ModuleVoiceOutput::~ModuleVoiceOutput() = default;

bool ModuleVoiceOutput::ensureEffect()
{
    if (!m_looked) {
        m_looked = true;
        m_effect.reset(NewSoundModuleObject("vantrebisko_new_sound_effect"));
        // Connected by name: the signals' type lives in the module, not in this program.
        if (m_effect) {
            connect(m_effect.get(), SIGNAL(playingChanged()), this, SLOT(effectChanged()));
            connect(m_effect.get(), SIGNAL(statusChanged()), this, SLOT(effectChanged()));
        }
    }
    return m_effect != nullptr;
}

void ModuleVoiceOutput::play(const QString& path)
{
    if (!ensureEffect()) {
        emit failed();
        return;
    }
    QMetaObject::invokeMethod(m_effect.get(), "stop");
    m_started = false;
    m_stopped = false;
    m_effect->setProperty("source", QUrl());
    m_effect->setProperty("source", QUrl::fromLocalFile(path));
    QMetaObject::invokeMethod(m_effect.get(), "play");
}

void ModuleVoiceOutput::stop()
{
    if (!m_effect)
        return;
    m_stopped = true;
    QMetaObject::invokeMethod(m_effect.get(), "stop");
}

bool ModuleVoiceOutput::playing() const
{
    return m_effect && m_effect->property("playing").toBool();
}

void ModuleVoiceOutput::effectChanged()
{
    // The effect counts as playing while it loads: a file it cannot decode fails after it "started".
    if (m_effect->property("status").toInt() == kStatusError && !m_stopped) {
        m_stopped = true;
        m_started = false;
        emit failed();
        return;
    }
    const bool now = playing();
    if (now) {
        m_started = true;
    } else if (m_started) {
        m_started = false;
        if (!m_stopped)
            emit finished();
    }
}
