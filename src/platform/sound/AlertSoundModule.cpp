// The sound module: Qt Multimedia, and the sound system's libraries under it, are loaded when the first alert
// or voice message plays or a message is recorded (NewSoundModuleObject), not with every start of the program.
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>

#include "platform/sound/WavHeader.h"

namespace {

// Records the default sound input into a 16-bit PCM WAV file (the form the player reads). The file is written
// beside the target and renamed over it when the recording stops, so a failed recording leaves the old one.
class VoiceRecorder : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool start(const QString& path)
    {
        stop();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull())
            return fail(QStringLiteral("no-input"));
        QAudioFormat format;
        format.setSampleRate(22050);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            format = device.preferredFormat();
        if (format.sampleFormat() != QAudioFormat::Int16)
            return fail(QStringLiteral("input-fails"));
        m_path = path;
        m_file.setFileName(path + QStringLiteral(".part"));
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(m_file.errorString());
        m_format = format;
        m_file.write(QByteArray(44, '\0')); // the header, written once the length is known
        m_source = new QAudioSource(device, format, this);
        m_source->start(&m_file);
        if (m_source->error() != QAudio::NoError) {
            stop();
            return fail(QStringLiteral("input-fails"));
        }
        return true;
    }

    // Ends the recording; true when the file is in place.
    Q_INVOKABLE bool stop()
    {
        if (!m_source)
            return false;
        m_source->stop();
        delete m_source;
        m_source = nullptr;
        const qint64 data = m_file.size() - 44;
        m_file.seek(0);
        m_file.write(header(data));
        m_file.close();
        QFile::remove(m_path);
        if (data <= 0 || !m_file.rename(m_path)) {
            m_file.remove();
            return fail(QStringLiteral("nothing"));
        }
        return true;
    }

    // Why the last start or stop failed: "no-input", "input-fails", "nothing", or the file's own error text.
    Q_INVOKABLE QString lastError() const { return m_error; }

private:
    bool fail(const QString& error)
    {
        m_error = error;
        return false;
    }

    QByteArray header(qint64 dataBytes) const
    {
        return PcmWavHeader(static_cast<quint16>(m_format.channelCount()), static_cast<quint32>(m_format.sampleRate()),
                            static_cast<quint32>(dataBytes));
    }

    QAudioSource* m_source = nullptr;
    QAudioFormat m_format;
    QFile m_file;
    QString m_path;
    QString m_error;
};

} // namespace

extern "C" Q_DECL_EXPORT QObject* vantrebisko_new_sound_effect()
{
    return new QSoundEffect;
}

extern "C" Q_DECL_EXPORT QObject* vantrebisko_new_voice_recorder()
{
    return new VoiceRecorder;
}

#include "AlertSoundModule.moc"
