#pragma once

#include "i18n/Languages.h"

#include <QString>

// Texts of the box asking what to find in the log, and of the box telling nothing was found (%1: the text);
// wrapped: the strip's note that a search went past the last row and found from the first again.
// Language::None gives the Romanian texts, as the designed captions.
struct FindTexts
{
    QString title, prompt, ok, cancel, notFound, wrapped;
};
FindTexts FindDialogTexts(Language language);
