#include "rig/ui/RotatorControl.h"

#include "rig/ui/DeviceSettingsFlow.h"
#include "rig/ui/RotatorDialog.h"

#include <QDir>
#include <QLabel>

namespace {
const QColor kStateColor(0, 0, 128);
const QColor kLostColor(255, 0, 0);
} // namespace

RotatorControl::RotatorControl(const QString& programFolder, QLabel* stateLabel, QObject* parent)
    : QObject(parent), m_settingsPath(QDir(programFolder).filePath(QString::fromLatin1(kRotatorSettingsFile))),
      m_label(stateLabel), m_texts(RotatorTextsFor(Language::None))
{
    m_label->hide();
    connect(&m_client, &RotatorClient::readingChanged, this, &RotatorControl::clientReadingChanged);
}

RotatorControl::~RotatorControl()
{
    // Cut before stopping, so that a reading signalled during the stop cannot reach a control that
    // is being destroyed.
    disconnect(&m_client, nullptr, this, nullptr);
    shutdown();
}

RotatorSettings RotatorControl::settings() const
{
    return RotatorSettings::load(m_settingsPath);
}

void RotatorControl::setLanguage(Language language)
{
    m_language = language;
    m_texts = RotatorTextsFor(language);
    refreshState();
}

void RotatorControl::start()
{
    const RotatorSettings s = settings();
    m_beamWidth = s.beamWidth;
    m_client.start(s);
    refreshState();
}

void RotatorControl::shutdown()
{
    m_client.stop();
}

void RotatorControl::showSettings(QWidget* parent)
{
    EditDeviceSettings<RotatorDialog, RotatorSettings>(
        m_settingsPath, m_language, parent, [this] { m_client.stop(); }, [this] { start(); });
}

bool RotatorControl::turnTo(int bearing)
{
    return m_client.reading().connected() && m_client.turnTo(bearing);
}

bool RotatorControl::stopTurning()
{
    return m_client.reading().connected() && m_client.stopTurning();
}

void RotatorControl::refreshState()
{
    // The label is not owned here: the pointer turns null when the label is deleted first.
    if (!m_label)
        return;
    const RotatorReading& r = m_client.reading();
    const QString text = RotatorStateText(r, m_texts);
    m_label->setText(text);
    m_label->setToolTip(RotatorStateToolTip(r, m_texts));
    m_label->setVisible(!text.isEmpty());
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, r.status == RotatorReading::Status::Lost ? kLostColor : kStateColor);
    m_label->setPalette(p);
}

void RotatorControl::clientReadingChanged(const RotatorReading& reading)
{
    refreshState();
    emit readingChanged(reading);
}
