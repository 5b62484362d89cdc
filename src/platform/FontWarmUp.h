#pragma once

#include <thread>

// The system's font configuration (fontconfig) takes several milliseconds to read its files, and the
// window's first caption waits for it. This starts reading it on another thread, to be called before the
// application object is made (whose display connection takes longer than the read) and joined once it is
// made, before any text is measured. Where the library is not in the process, the thread does nothing.
std::thread StartFontConfigurationRead();
