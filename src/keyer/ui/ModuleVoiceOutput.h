#pragma once

#include "keyer/VoiceOutput.h"

#include <memory>

// The voice keyer's player: a QSoundEffect of the sound module, made when the first message plays. Its type
// comes with the module, so it is driven through its properties and its signals by name.
class ModuleVoiceOutput : public VoiceOutput
{
    Q_OBJECT
public:
    explicit ModuleVoiceOutput(QObject* parent = nullptr);
    ~ModuleVoiceOutput() override;

    void play(const QString& path) override;
    void stop() override;
    bool playing() const override;

private slots:
    void effectChanged();

private:
    bool ensureEffect();

    std::unique_ptr<QObject> m_effect;
    bool m_looked = false;
    bool m_started = false; // playing was seen since play(): its end is the message's end
    bool m_stopped = false; // stopped by the operator: no finished
};
