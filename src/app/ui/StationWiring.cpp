#include "app/ui/StationWiring.h"

#include "session/ContactLogger.h"
#include "app/ui/LogFileFlows.h"
#include "app/ui/TForm1.h"
#include "station/ui/StationControl.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"
#include "storage/TextFile.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>

StationControl* AttachStation(TForm1& w)
{
    StationControl::Hooks hooks;
    hooks.programFolder = w.programFolder();
    hooks.log.rows = [&w] { return &w.logRows(); };
    hooks.log.settingsLines = [&w] { return w.settings() ? w.settings()->lines() : QStringList(); };
    hooks.log.band = [&w] { return w.settings() ? bandLabel(*w.settings()) : QString(); };
    hooks.log.utf8 = [&w] {
        return !w.logFilePath().isEmpty() && TextFile::detectEncoding(w.logFilePath()) == TextEncoding::Utf8Bom;
    };
    hooks.log.contestName = [&w] { return w.settings() ? contestName(*w.settings()) : QString(); };
    hooks.log.contestStart = [&w] { return w.settings() ? readSetting(*w.settings(), Setting::DateStart) : QString(); };
    // The window's own language (what its captions are in), not the log's copy of the settings.
    hooks.language = [&w] { return w.language() == Language::None ? Language::English : w.language(); };
    hooks.platform = &w.platform();
    hooks.logPath = [&w] { return w.logFilePath(); };
    hooks.openLog = [&w](const QString& path) { w.guarded([&w, path] { LogFileFlows(w).openLogFile(path); }); };
    // Two short lines in the free strip under the callsign group, beside the rig state (the exchange group
    // grows down over the strip's rest in moon contest mode).
    auto* station = new StationControl(std::move(hooks), &w, w.ui().Log1, w.ui().Log1->findChild<QAction*>(QStringLiteral("RigSeparator")),
                                       w.ui().GroupBox5, QRect(404, 141, 140, 14), QRect(404, 155, 140, 15), w.ui().call);
    // Every road's save reaches the station at once: typed, edited, WSJT-X, imported, deleted.
    QObject::connect(&w.session(), &ContestSession::logSaved, &station->client(), [client = &station->client()] {
        client->logChanged();
    });
    station->startFromSettings();
    return station;
}
