#pragma once

#include <QObject>
#include <QString>

// Where the voice keyer plays a message's sound file (the sound module in the program, a double in tests).
class VoiceOutput : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts playing an existing file; finished or failed follows.
    virtual void play(const QString& path) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;

signals:
    void finished();
    void failed(); // the file cannot be decoded, or the sound system cannot play it
};
