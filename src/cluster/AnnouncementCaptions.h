#pragma once

#include "i18n/Languages.h"

#include <QList>
#include <QPair>
#include <QString>

// Captions of the spot announcement dialog: (object name, caption) pairs for the group box
// "GroupBox1", "Label1" … "Label6", "BitBtn1" and "BitBtn2". Language::None gives no pairs, so the
// designed (Romanian) texts stay. The window title is the program banner in every language.
QList<QPair<QString, QString>> AnnouncementCaptions(Language language);
