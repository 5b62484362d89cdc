#pragma once
// Hamlib's functions as the rig and rotator code calls them: looked up in the library, which is opened
// only when a radio or rotator is first used (HamlibInitialise).
#include "platform/LazyLibrary.h"

LazyLibrary& HamlibLibrary();

#define HAMLIB(fn) LAZY_FUNCTION(HamlibLibrary(), fn)
