#include "app/ui/DeviceWiring.h"

#include "app/ui/ChatWiring.h"
#include "app/ui/BroadcastWiring.h"
#include "app/ui/ContactImports.h"
#include "app/ui/DirectionTools.h"
#include "app/ui/KnownStationsWiring.h"
#include "app/ui/KeyerWiring.h"
#include "app/ui/StationWiring.h"
#include "app/ui/StatisticsWiring.h"
#include "app/ui/TForm1.h"
#include "chat/ui/ChatControl.h"
#include "rig/ui/RigControl.h"
#include "station/ui/StationControl.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"

#include <QAction>
#include <QComboBox>

void DeviceWiring::start()
{
    RigControl& rig = w.rigControl();
    rig.setBandQuery([win = &w] { return bandLabel(*win->settings()); });
    rig.setModeFollower([win = &w](const QString& mode) { win->rigModeChanged(mode); });
    QObject::connect(w.ui().band, &QComboBox::currentIndexChanged, &rig, &RigControl::refreshState);
    rig.start();
    w.directionTools().start();
    w.guarded([win = &w] { win->contactImports().startStoredListener(); });
    AttachStation(w);
    AttachStatistics(w);
    AttachChat(w);
    BroadcastWiring::attach(w); // N1MM-style broadcasts of every contact, when broadcast.ini enables them
    AttachKeyer(w);
    if (w.settings()) // the window's captions were set before the devices started
        KeyerLanguage(w, LanguageFromSetting(languageSetting(*w.settings())));
}

void DeviceWiring::applyLanguage(Language language)
{
    RigControl& rig = w.rigControl();
    rig.setLanguage(language);
    w.ui().Radio1->setText(rig.texts().menuItem);
    w.directionTools().applyLanguage(language);
    w.contactImports().applyLanguage(language);
    if (auto* stations = KnownStationsWiring::of(w))
        stations->setLanguage(language);
    KeyerLanguage(w, language);
    // Started with the devices: absent while the window is still being built.
    if (auto* station = w.findChild<StationControl*>(QStringLiteral("StationControl"), Qt::FindDirectChildrenOnly))
        station->setLanguage(language);
    if (auto* statistics = w.findChild<StatisticsWiring*>(QStringLiteral("StatisticsWiring"), Qt::FindDirectChildrenOnly))
        statistics->setLanguage(language);
    if (auto* chat = w.findChild<ChatControl*>(QStringLiteral("ChatControl"), Qt::FindDirectChildrenOnly))
        chat->setLanguage(language);
}
