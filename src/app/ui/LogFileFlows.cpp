#include "app/ui/LogFileFlows.h"

#include "app/ui/BandControls.h"
#include "app/ui/DeviceWiring.h"
#include "app/ui/LogGrid.h"
#include "app/ui/TForm1.h"
#include "cluster/ClusterSession.h"
#include "contest/Scoring.h"
#include "export/EdiBuilder.h"
#include "platform/Platform.h"
#include "platform/ui/LampGlyph.h"
#include "storage/ContestSettings.h"
#include "storage/IniStore.h"
#include "storage/LogFileLock.h"
#include "storage/LogPrefetch.h"
#include "storage/OperationError.h"
#include "storage/ui/TLogDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

void LogFileFlows::startContest(ListCatchUp catchUp)
{
    openAtStart();
    if (w.startupAborted())
        return;
    w.Timer2Timer(); // the fields coloured with the contest, not a tick later
    if (catchUp == ListCatchUp::WhenRead) {
        // The program's own start: the contest goes on screen before the journal's snapshot, the lists'
        // catch-up and the devices, none of which the operator waits for.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    catchUpLists(catchUp);
    w.session().setSpotAlreadySent(true);
    SetLampGlyph(w.ui().SendSpot, false);
    w.guarded([this] { w.RefreshMemos(); });
    w.ui().Timer2->start();
    DeviceWiring(w).start();
}

void LogFileFlows::catchUpLists(ListCatchUp when)
{
    // Stations whose list write a crash cut off are recorded from the log that holds them.
    TForm1* window = &w;
    auto catchUp = [window] {
        window->guarded([window] { window->session().catchUpLists(); });
    };
    if (when == ListCatchUp::Now) {
        catchUp();
        return;
    }
    auto* poll = new QTimer(window);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, catchUp] {
        if (!window->session().callList().readDone() || !window->session().qthList().readDone())
            return;
        poll->stop();
        poll->deleteLater();
        catchUp();
    });
    poll->start();
}

void LogFileFlows::openAtStart()
{
    if (!w.settings()->exists() || !QFileInfo::exists(readSetting(*w.settings(), Setting::LogName, QStringLiteral("Default Log"))))
        w.guarded([this] { w.Newlog1Click(); });
    if (w.startupAborted())
        return;
    w.setLogPath(readSetting(*w.settings(), Setting::LogName));
    w.ApplyMoonLayout();
    if (w.guarded([this] { w.LoadLog(); }))
        return;
    // A damaged log must not be written over by the next contact: start a new one instead.
    const QString damaged = w.logFilePath();
    w.setLogPath(QString());
    w.guarded([this] { w.Newlog1Click(); });
    if (w.startupAborted())
        return;
    const QString created = readSetting(*w.settings(), Setting::LogName);
    if (created != damaged)
        w.setLogPath(created);
    w.ApplyMoonLayout();
    // Start-up goes on with the new log (or, when none was made, with no log at all).
    w.guarded([this] { w.LoadLog(); });
}

void LogFileFlows::loadLog()
{
    if (w.logFilePath().isEmpty() || !QFileInfo::exists(w.logFilePath())) {
        // No log to load: the grid stays, but the entry still runs on the settings as they stand, so a
        // contact never carries an invented date, time or report.
        w.startEntry();
        return;
    }
    try {
        if (auto lock = LockLogForOpening(w.logFilePath(), w.session().logLock(), w.language(), w.session().document()))
            w.session().holdLogLock(std::move(lock));
    } catch (const LogInUseError& e) {
        // Another program has this log open: nothing is opened here, so nothing of its contacts is lost.
        w.platform().messageBox(&w, w.windowTitle(), e.message(), Platform::Icon::Error, Platform::Ok);
        w.setLogPath(QString());
        w.startEntry();
        return;
    }
    // The start's log was read while the window was built; any other, or one changed since, is read now.
    std::optional<LogFileContent> read = w.session().logPrefetch().take(w.logFilePath(), w.session().document());
    loadContent(read ? std::move(*read) : w.session().document().read(w.logFilePath()));
}

void LogFileFlows::loadContent(LogFileContent content)
{
    w.session().takeLogContent(content);
    SetLampGlyph(w.ui().SendSpot, false);
    // A number the loading cannot read is told with its file, line and field or key.
    auto located = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (const OperationError& e) {
            const QString where = LocateBadInteger(w.logFilePath(), content, w.logRows());
            throw OperationError(where.isEmpty() ? e.message() : where);
        }
    };
    w.guarded([&] { located([this] { w.SetNrToSend(); }); });
    w.ui().Log->AdjustLogScrollBar();
    w.logRows().selectLastRow();
    w.guarded([&] { located([this] { RecomputeClaimedTotals(w.logRows(), *w.settings()); }); });
    w.RefreshMemos();
    w.startEntry();
    w.bandControls().holdBands();
    w.ui().Label1->setText(QString());
    w.ui().Label2->setText(QString());
    w.RefreshStationSummary();
    showLoadedChoices();
}

void LogFileFlows::showLoadedChoices()
{
    if (readSetting(*w.settings(), Setting::Backspace) == QLatin1String("all"))
        w.ui().Stergetot1->setChecked(true);
    else
        w.ui().Stergecaracter1->setChecked(true);
    // The node and the buttons are chosen through their own handlers, which store the choice again.
    const QString server = readSetting(*w.settings(), Setting::Server);
    for (int i = 1; i <= 6; ++i)
        w.ui().Nod[i - 1]->setChecked(false);
    for (int i = 1; i <= 6; ++i)
        if (server == QStringLiteral("Nod%1").arg(i))
            w.guarded([this, i] { w.NodClick(i); });
    const bool shown = readSetting(*w.settings(), Setting::ClusterButtons) == QLatin1String("True");
    w.ui().AfiseazaButoane1->setChecked(!shown);
    w.ui().AfiseazaButoane1->trigger(); // toggles the check to `shown` and runs AfiseazaButoane1Click
}

void LogFileFlows::newLog()
{
    const QString previousName = contestName(*w.settings());
    // Giving up puts the open contest back whole: a save in the configuration step may have changed
    // its band, times or station data, which the open log would otherwise take over silently.
    const QStringList previousSettings = w.settings()->lines();
    QString name;
    if (!askNewLogName(name))
        return;
    if (!configureNewLog(previousName, previousSettings))
        return;
    startNewLog(name);
}

bool LogFileFlows::askNewLogName(QString& name)
{
    // A fresh dialog for every flow: an empty name and the captions of the language now in force.
    TLogDialog dialog(w.settings()->path(), &w);
    while (true) {
        dialog.Execute();
        name = dialog.LogName;
        if (name.isEmpty()) {
            if (!w.settings()->exists())
                w.requestQuit();
            return false;
        }
        if (!TLogDialog::IsAcceptableLogName(name)) {
            w.platform().showError(&w, QStringLiteral("\"%1\" is not a valid log name.").arg(name));
            continue;
        }
        if (QFileInfo::exists(w.programFolder() + name + QStringLiteral(".log"))) {
            w.platform().messageBox(&w, w.windowTitle(), w.messages()[MsgLogExists], Platform::Icon::Warning, Platform::Ok);
            continue;
        }
        return true;
    }
}

bool LogFileFlows::configureNewLog(const QString& previousName, const QStringList& previousSettings)
{
    // A settings error in the configuration step must not leave the main window deaf to later dialogs.
    struct EndNewLog
    {
        ContestSession& session;
        ~EndNewLog() { session.setNewLogInProgress(false); }
    } endNewLog{w.session()};
    while (true) {
        w.session().setNewLogInProgress(true);
        writeSetting(*w.settings(), Setting::ContestName, QString());
        w.Personaldata1Click();
        if (!contestName(*w.settings()).isEmpty())
            return true;
        if (w.platform().messageBox(&w, w.windowTitle(), w.messages()[MsgConfirmCancelNewLog], Platform::Icon::Warning,
                                  Platform::Ok | Platform::Cancel)
            != Platform::Ok)
            continue;
        w.session().setNewLogInProgress(false);
        if (!previousName.isEmpty()) {
            w.settings()->replaceLines(previousSettings);
            return false;
        }
        QFile::remove(w.settings()->path());
        w.requestQuit();
        return false;
    }
}

void LogFileFlows::startNewLog(const QString& name)
{
    w.session().claimNewLog(w.programFolder() + name + QStringLiteral(".log"), name, w.language());
    w.platform().messageBox(&w, w.windowTitle(), w.messages()[MsgLogCreated], Platform::Icon::Information, Platform::Ok);
    // An edit in progress (the Help menu stays open while editing) ends here: its row belongs to the old log.
    if (w.editMode())
        w.clearClick();
    WriteEdiRemarks(*w.settings(), {}); // an imported log's remarks are that contest's, not the new one's
    w.session().writeNewLog();
    w.bandControls().holdBands();
    w.RefreshMemos();
    w.selectBandFromSettings();
    w.SetFrameCaption();
    w.RefreshStationSummary();
}

void LogFileFlows::openLog()
{
    Platform::FileDialog dialog;
    dialog.title = QStringLiteral("Open your Log in .LOG Format");
    dialog.filter = QStringLiteral("LOG files (.log)|*.log|All files |*.*");
    dialog.defaultSuffix = QStringLiteral("log");
    dialog.directory = QDir::currentPath();
    const QString chosen = w.platform().getOpenFileName(&w, dialog);
    QDir::setCurrent(w.programFolder());
    if (chosen.isEmpty())
        return;
    openLogFile(chosen);
}

void LogFileFlows::openLogFile(const QString& chosen)
{
    // A band log of this contest held beside the open one is opened as a log of its own: let go first.
    if (w.session().bands().count() > 1) {
        for (int i = 0; i < w.session().bands().count(); ++i)
            if (QFileInfo(w.session().bands().at(i).path) == QFileInfo(chosen))
                w.session().releaseOtherBands();
    }
    auto lock = LockLogForOpening(QFileInfo(chosen).absoluteFilePath(), w.session().logLock(), w.language(),
                                  w.session().document());
    // Read and check the whole file first: a file that is not a log changes nothing.
    const LogFileContent content = w.session().document().read(chosen);
    // An edit in progress ends without writing: its row number means nothing in the log being opened.
    if (w.editMode())
        w.clearClick();
    w.session().adoptLog(QFileInfo(chosen).absoluteFilePath(), content, std::move(lock));
    loadContent(content);
    writeSetting(*w.settings(), Setting::LogName, w.logFilePath());
    w.ApplyMoonLayout();
    w.journal().FindBackup();
    w.journal().logOpened(readSetting(*w.settings(), Setting::LogName));
    w.buildEdi();
    if (w.clusterSession().isConnected())
        w.clusterSession().SendBandFilter();
    w.applyStoredLanguage();
}

