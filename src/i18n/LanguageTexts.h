#pragma once

#include "i18n/Languages.h"

#include <QString>

// One text in the three languages (UTF-8), picked by the language shown; empty for no language.
struct LanguageTexts
{
    const char* romanian;
    const char* english;
    const char* czech;

    QString in(Language language) const
    {
        switch (language) {
        case Language::Romanian:
            return QString::fromUtf8(romanian);
        case Language::English:
            return QString::fromUtf8(english);
        case Language::Czech:
            return QString::fromUtf8(czech);
        case Language::None:
            break;
        }
        return QString();
    }
};
