#include "app/ui/ChatWiring.h"

#include "app/ui/DirectionTools.h"
#include "app/ui/EntryPanel.h"
#include "app/ui/TForm1.h"
#include "chat/ui/ChatControl.h"
#include "export/BandLabels.h"
#include "log/LogRows.h"
#include "rig/RotatorReading.h"
#include "rig/ui/RotatorControl.h"
#include "station/ui/StationControl.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>

namespace {
// The callsign and locator go into the entry as the operator would type them: the dupe check and the
// known-station lookup run on the callsign, QRB and QTF on the locator. A row being edited is left alone.
void fillEntry(TForm1& w, const QString& call, const QString& locator)
{
    if (w.editMode() || call.isEmpty())
        return;
    EntryPanel& entry = w.entryPanel();
    entry.LocatorFirst = false;
    w.ui().call->setText(call);
    if (!locator.isEmpty())
        w.ui().LOC->setText(locator);
    w.raise();
    w.activateWindow();
    entry.focusField(entry.nrReceivedEdit->isEnabled() ? entry.nrReceivedEdit : w.ui().call);
}

ChatControl::Hooks hooksFor(TForm1& w)
{
    ChatControl::Hooks hooks;
    hooks.programFolder = w.programFolder();
    hooks.rows = [&w] { return &w.logRows(); };
    hooks.otherBands = [] { return QVector<const LogRows*>(); }; // one log a contest today
    hooks.ownLocator = [&w] { return w.settings() ? ownLocator(*w.settings()) : QString(); };
    hooks.ownCall = [&w] { return w.settings() ? ownCall(*w.settings()) : QString(); };
    hooks.band = [&w] { return w.settings() ? bandLabel(*w.settings()) : QString(); };
    hooks.bandOfMhz = [](double mhz) { return BandLabelFromMhz(mhz); };
    // The window's own language (what its captions are in), not the log's copy of the settings.
    hooks.language = [&w] { return w.language() == Language::None ? Language::English : w.language(); };
    hooks.platform = &w.platform();
    hooks.alertSound = [&w] { return w.alertSoundPath(); };
    hooks.fillEntry = [&w](const QString& call, const QString& locator) { fillEntry(w, call, locator); };
    hooks.turnAntenna = [&w](int bearing) { w.directionTools().rotator().turnTo(bearing); };
    hooks.antennaBeam = [&w] {
        RotatorControl& rotator = w.directionTools().rotator();
        const RotatorReading& reading = rotator.reading();
        return reading.connected() ? qMakePair(qRound(reading.azimuth), rotator.beamWidth()) : qMakePair(0, 0);
    };
    return hooks;
}
} // namespace

ChatControl* AttachChat(TForm1& w)
{
    if (auto* chat = w.findChild<ChatControl*>(QStringLiteral("ChatControl"), Qt::FindDirectChildrenOnly)) {
        chat->logSettingsChanged();
        return chat;
    }
    // Two short lines in the free strip under the exchange group, right of the station's.
    auto* chat = new ChatControl(hooksFor(w), &w, w.ui().Log1, w.ui().Log1->findChild<QAction*>(QStringLiteral("RigSeparator")),
                                 w.ui().GroupBox5, QRect(548, 141, 190, 14), QRect(548, 155, 190, 15));
    // Skeds go to the other positions through the station network's chat, when one runs.
    if (auto* station = w.findChild<StationControl*>(QStringLiteral("StationControl"), Qt::FindDirectChildrenOnly)) {
        StationClient* client = &station->client();
        QObject::connect(client, &StationClient::chatReceived, chat, &ChatControl::stationLineReceived);
        chat->setSkedSharing([client](const QString& text) { client->sendChat(text); });
    }
    LogRows* rows = &w.logRows();
    QObject::connect(rows, &LogRows::layoutReset, chat, &ChatControl::logChanged);
    QObject::connect(rows, &LogRows::cellChanged, chat, &ChatControl::logChanged);
    QObject::connect(w.ui().band, &QComboBox::currentIndexChanged, chat, &ChatControl::logSettingsChanged);
    chat->keepClearOf(w.ui().GroupBox3); // taller in moon contests, over the strip
    chat->startFromSettings();
    return chat;
}
