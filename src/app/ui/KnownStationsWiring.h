#pragma once

#include "i18n/Languages.h"

#include <QObject>

class QAction;
class TForm1;

// The Log menu's "Add stations from EDI files...": the stations, locators and exchanges of past logs (EDI
// or N1MM+ call-history files) into the program folder's known-station lists, with a summary box.
class KnownStationsWiring : public QObject
{
public:
    // Puts the item into the Log menu, after "Contacts from WSJT-X", and keeps itself as the window's child.
    static KnownStationsWiring* attach(TForm1& window);
    // The window's child made by attach; null before it.
    static KnownStationsWiring* of(TForm1& window);

    void setLanguage(Language language);
    // The item's handler: asks for the files, reads them all, then adds to the lists and tells what it did.
    void addStationsFromFiles();

private:
    explicit KnownStationsWiring(TForm1& window);

    TForm1& w;
    QAction* m_item = nullptr;
    Language m_language = Language::English;
};
