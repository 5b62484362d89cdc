#pragma once
#include "storage/IniStore.h"
