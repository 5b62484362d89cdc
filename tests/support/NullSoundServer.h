#pragma once

#include <QProcess>
#include <QTemporaryDir>

// A PulseAudio server of the test's own on a socket in a temporary folder, with a null sink to play to and a
// null source (silence) to record from; PULSE_SERVER points this process at it. Nothing reaches a sound card.
class NullSoundServer
{
public:
    NullSoundServer();
    ~NullSoundServer();

    bool start();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

// The sound module is found beside the program: this links it beside the test (once; tests run side by side).
bool SoundModuleBesideTest();

// A 16-bit mono PCM WAV file of a tone lasting ms milliseconds.
bool WriteToneWav(const QString& path, int ms);
