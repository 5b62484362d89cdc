#include "rig/ui/RigControl.h"

#include "rig/RigModes.h"
#include "rig/ui/DeviceSettingsFlow.h"
#include "rig/ui/RigDialog.h"

#include <QDir>
#include <QLabel>

namespace {
const QColor kStateColor(0, 0, 128);
const QColor kOutOfBand(255, 0, 0);
const QColor kSlow(128, 128, 128); // a reading not to be relied on
} // namespace

RigControl::RigControl(const QString& programFolder, QLabel* stateLabel, QObject* parent)
    : QObject(parent), m_settingsPath(QDir(programFolder).filePath(QString::fromLatin1(kRigSettingsFile))),
      m_label(stateLabel), m_texts(RigTextsFor(Language::None))
{
    // The label must exist here; later uses go through refreshState(), which copes with its being
    // gone.
    m_label->hide();
    connect(&m_client, &RigClient::readingChanged, this, &RigControl::readingChanged);
}

RigControl::~RigControl()
{
    // Cut first, so that nothing the client emits while stopping reaches an object half destroyed.
    disconnect(&m_client, nullptr, this, nullptr);
    shutdown();
}

RigSettings RigControl::settings() const
{
    return RigSettings::load(m_settingsPath);
}

void RigControl::setLanguage(Language language)
{
    m_language = language;
    m_texts = RigTextsFor(language);
    refreshState();
}

void RigControl::start()
{
    const RigSettings s = settings();
    // Compared with the client's settings before start() hands it the new ones. A change of speed
    // alone does not count as another radio.
    m_followMode = s.followMode;
    // Another radio's mode is news; the same radio reopened (after its dialog) keeps the operator's choice.
    if (s.model != m_client.settings().model || s.device != m_client.settings().device)
        m_lastRigMode.clear();
    m_client.start(s);
    refreshState();
}

void RigControl::shutdown()
{
    m_client.stop();
}

void RigControl::showSettings(QWidget* parent)
{
    EditDeviceSettings<RigDialog, RigSettings>(
        m_settingsPath, m_language, parent, [this] { m_client.stop(); }, [this] { start(); });
}

qint64 RigControl::frequencyKhz() const
{
    const RigReading& r = m_client.reading();
    return r.connected() ? WholeKilohertz(r.frequencyHz) : -1;
}

bool RigControl::tuneTo(qint64 hz)
{
    if (!m_client.reading().connected())
        return false;
    m_client.setRigFrequency(hz);
    return true;
}

void RigControl::refreshState()
{
    if (!m_label)
        return;
    const RigReading& r = m_client.reading();
    const QString text = RigStateText(r, m_texts);
    m_label->setText(text);
    m_label->setToolTip(r.status == RigReading::Status::Lost
                            ? (r.error + (r.detail.isEmpty() ? QString() : QLatin1Char('\n') + r.detail))
                            : QString());
    // A client that is off has an empty text, which hides the label.
    m_label->setVisible(!text.isEmpty());
    bool outside = false;
    if (r.connected() && m_band) {
        const RigBandKhz range = RigBandRange(m_band());
        // A band without a valid range never turns the frequency red.
        outside = range.valid() && !range.contains(WholeKilohertz(r.frequencyHz));
    }
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText,
               r.status == RigReading::Status::Slow ? kSlow : (outside ? kOutOfBand : kStateColor));
    m_label->setPalette(p);
}

void RigControl::readingChanged(const RigReading& reading)
{
    refreshState();
    if (!reading.connected() || reading.mode.isEmpty() || reading.mode == m_lastRigMode)
        return;
    // Noted even when following is off or the log has no such mode. Further readings in the same
    // mode then stop above and leave the operator's own choice alone.
    m_lastRigMode = reading.mode;
    const QString logMode = LogModeForRigMode(reading.mode);
    if (m_followMode && !logMode.isEmpty() && m_follow)
        m_follow(logMode);
}

void RigControl::followRadioAgain()
{
    const RigReading& r = m_client.reading();
    if (!m_followMode || !m_follow || !r.connected() || r.mode.isEmpty())
        return;
    // Does not look at the last mode seen, so an unchanged mode is handed over too.
    if (const QString logMode = LogModeForRigMode(r.mode); !logMode.isEmpty())
        m_follow(logMode);
}
