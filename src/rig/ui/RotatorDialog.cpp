#include "rig/ui/RotatorDialog.h"

#include "rig/HamlibRotator.h"

#include <QSpinBox>

RotatorDialog::RotatorDialog(const RotatorSettings& settings, Language language, QWidget* parent)
    : HamlibModelDialog(settings, RotatorTextsFor(language), QStringLiteral("localhost:4533"), HamlibRotatorModels,
                        parent),
      m_initial(settings)
{
    setObjectName(QStringLiteral("RotatorDialog"));
    m_beamWidth = new QSpinBox(this);
    m_beamWidth->setObjectName(QStringLiteral("beamWidth"));
    m_beamWidth->setRange(1, 360);
    m_beamWidth->setValue(settings.beamWidth);
    addOption(RotatorTextsFor(language).beamWidth, m_beamWidth);
    connect(&m_probe, &RotatorClient::readingChanged, this, &RotatorDialog::testReading);
}

RotatorSettings RotatorDialog::settings() const
{
    RotatorSettings s = m_initial;
    static_cast<HamlibPortSettings&>(s) = portSettings();
    s.beamWidth = m_beamWidth->value();
    return s;
}

void RotatorDialog::startProbe()
{
    m_probe.start(settings());
}

void RotatorDialog::stopProbe()
{
    m_probe.stop();
}

void RotatorDialog::testReading(const RotatorReading& reading)
{
    if (reading.status == RotatorReading::Status::Connected)
        showTestAnswer(AzimuthText(reading.azimuth));
    else if (reading.status == RotatorReading::Status::Lost)
        showTestFailure(reading.error, reading.detail);
}
