#pragma once

#include "i18n/Languages.h"

class TForm1;

// What works beside the log (the rig, the antenna rotator, WSJT-X's listener, the station network, the chat): started
// once the log is open, and told the interface language. Serves the main window's FormCreate and applyLanguage.
class DeviceWiring
{
public:
    explicit DeviceWiring(TForm1& window) : w(window) {}

    void start();
    void applyLanguage(Language language);

private:
    TForm1& w;
};
