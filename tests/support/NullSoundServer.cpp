#include "NullSoundServer.h"

#include "platform/sound/WavHeader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <cmath>

NullSoundServer::NullSoundServer()
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(QProcess::nullDevice());
}

NullSoundServer::~NullSoundServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool NullSoundServer::start()
{
    const QString socket = m_dir.filePath(QStringLiteral("native"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("HOME"), m_dir.path());
    m_process.setProcessEnvironment(env);
    m_process.start(QStringLiteral("pulseaudio"),
                    {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                     QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"),
                     QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket,
                     QStringLiteral("--load=module-null-sink sink_name=null"),
                     QStringLiteral("--load=module-null-source source_name=silence"),
                     QStringLiteral("--load=module-always-sink")});
    if (!m_process.waitForStarted(5000))
        return false;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        if (QFile::exists(socket)) {
            qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(socket));
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

bool SoundModuleBesideTest()
{
    const QString module = QCoreApplication::applicationDirPath() + QStringLiteral("/vantrebisko-sound.so");
    if (!QFileInfo::exists(module)) { // missing, or a link left by a build tree since moved
        QFile::remove(module);
        QFile::link(QStringLiteral(SOUND_MODULE_PATH), module); // a test beside this one may have made it
    }
    return QFileInfo::exists(module);
}

bool WriteToneWav(const QString& path, int ms)
{
    const int rate = 22050;
    const int samples = rate * ms / 1000;
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian(static_cast<qint16>(8000 * std::sin(2 * M_PI * 600 * i / rate)), data.data() + 2 * i);
    const QByteArray wav = PcmWavHeader(1, rate, static_cast<quint32>(data.size())) + data;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(wav) == wav.size();
}
