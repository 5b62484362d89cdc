#pragma once

#include "i18n/Languages.h"

class KeyerControl;
class QKeyEvent;
class QWidget;
class TForm1;

// The keyer in the main window: its strip under the window's panel, its item in the Log menu (before the
// station's and the rig's), its fields read from the entry and the contest's settings, the keys of the window.
KeyerControl* AttachKeyer(TForm1& w);
// A key typed in the main window (the keyboard hook's last say): true when the keyer took it.
bool KeyerKeyPressed(TForm1& w, QWidget* focus, QKeyEvent* key);
void KeyerLanguage(TForm1& w, Language language);
