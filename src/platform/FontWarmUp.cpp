#include "platform/FontWarmUp.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

std::thread StartFontConfigurationRead()
{
    return std::thread([] {
#ifdef __linux__
        // Looked up rather than linked: Qt's own font support brings the library, and its configuration
        // read once is the one Qt then uses.
        using Init = int (*)();
        if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
            init();
#endif
    });
}
