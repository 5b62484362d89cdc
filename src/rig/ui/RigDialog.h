#pragma once

#include "i18n/Languages.h"
#include "rig/RigClient.h"
#include "rig/RigSettings.h"
#include "rig/RigTexts.h"
#include "rig/ui/HamlibModelDialog.h"

class QCheckBox;

// The rig settings: the model, device and speed of a Hamlib device, and whether the mode box follows the
// radio; the test reads the radio's frequency and mode through a rig client of its own.
class RigDialog : public HamlibModelDialog
{
    Q_OBJECT
public:
    RigDialog(const RigSettings& settings, Language language, QWidget* parent = nullptr);

    // What the operator chose (the settings given when nothing was changed).
    RigSettings settings() const;

private:
    void startProbe() override;
    void stopProbe() override;
    void testReading(const RigReading& reading);

    RigSettings m_initial;
    RigClient m_probe;
    QCheckBox* m_follow = nullptr;
};
