#pragma once

#include "i18n/Languages.h"

#include <QString>

// A text of a table kept per language (one function per language, each a switch over the table's texts):
// the language's own, English for Language::None.
template <typename Text>
QString TextInLanguage(Language language, Text text, QString (*romanian)(Text), QString (*czech)(Text),
                       QString (*english)(Text))
{
    switch (language) {
    case Language::Romanian:
        return romanian(text);
    case Language::Czech:
        return czech(text);
    case Language::English:
    case Language::None:
        break;
    }
    return english(text);
}
