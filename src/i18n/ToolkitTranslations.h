#pragma once

#include "i18n/Languages.h"

// Makes the toolkit's own texts (the standard buttons OK, Cancel, Yes, No of message boxes and
// dialogs) speak the interface language. Czech comes from the toolkit's translation files; the
// toolkit ships none for Romanian, so those few texts are ours. English and None remove any.
void InstallToolkitTranslations(Language language);
