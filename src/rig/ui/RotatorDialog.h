#pragma once

#include "i18n/Languages.h"
#include "rig/RotatorClient.h"
#include "rig/RotatorSettings.h"
#include "rig/RotatorTexts.h"
#include "rig/ui/HamlibModelDialog.h"

class QSpinBox;

// The rotator settings: the model, device and speed of a Hamlib device, and the antenna's beam width (for
// the map's sector); the test reads the azimuth through a rotator client of its own.
class RotatorDialog : public HamlibModelDialog
{
    Q_OBJECT
public:
    RotatorDialog(const RotatorSettings& settings, Language language, QWidget* parent = nullptr);

    // What the operator chose (the settings given when nothing was changed).
    RotatorSettings settings() const;

private:
    void startProbe() override;
    void stopProbe() override;
    void testReading(const RotatorReading& reading);

    RotatorSettings m_initial;
    RotatorClient m_probe;
    QSpinBox* m_beamWidth = nullptr;
};
