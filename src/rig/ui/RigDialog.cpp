#include "rig/ui/RigDialog.h"

#include <QCheckBox>

RigDialog::RigDialog(const RigSettings& settings, Language language, QWidget* parent)
    : HamlibModelDialog(settings, RigTextsFor(language), QStringLiteral("localhost:4532"), HamlibModels, parent),
      m_initial(settings)
{
    setObjectName(QStringLiteral("RigDialog"));
    m_follow = new QCheckBox(RigTextsFor(language).followMode, this);
    m_follow->setObjectName(QStringLiteral("followMode"));
    m_follow->setChecked(settings.followMode);
    addOption(QString(), m_follow);
    connect(&m_probe, &RigClient::readingChanged, this, &RigDialog::testReading);
}

RigSettings RigDialog::settings() const
{
    RigSettings s = m_initial;
    static_cast<HamlibPortSettings&>(s) = portSettings();
    s.followMode = m_follow->isChecked();
    return s;
}

void RigDialog::startProbe()
{
    m_probe.start(settings());
}

void RigDialog::stopProbe()
{
    m_probe.stop();
}

void RigDialog::testReading(const RigReading& reading)
{
    if (reading.status == RigReading::Status::Connected)
        showTestAnswer(RigFrequencyText(reading));
    else if (reading.status == RigReading::Status::Lost)
        showTestFailure(reading.error, reading.detail);
}
