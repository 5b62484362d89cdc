#pragma once

#include "i18n/Languages.h"

#include <QList>
#include <QPair>
#include <QString>

// Captions of the configuration dialog: (object name, caption) pairs. The window title has the
// object name "TForm2" and the seven pages "TabSheet1" … "TabSheet7". Language::None gives no pairs,
// so the designed (Romanian) texts stay.
QList<QPair<QString, QString>> ConfigDialogCaptions(Language language);
