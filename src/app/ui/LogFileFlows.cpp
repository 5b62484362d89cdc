#include "app/ui/LogFileFlows.h"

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
    if (w.m_startupAborted)
        return;
    w.Timer2Timer(); // the fields coloured with the contest, not a tick later
    if (catchUp == ListCatchUp::WhenRead) {
        // The program's own start: the contest goes on screen before the journal's snapshot, the lists'
        // catch-up and the devices, none of which the operator waits for.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    catchUpLists(catchUp);
    w.SpotAlreadySent = true;
    SetLampGlyph(w.SendSpot, false);
    w.guarded([this] { w.RefreshMemos(); });
    w.Timer2->start();
    DeviceWiring(w).start();
}

void LogFileFlows::catchUpLists(ListCatchUp when)
{
    // Stations whose list write a crash cut off are recorded from the log that holds them.
    TForm1* window = &w;
    auto catchUp = [window] {
        window->guarded([window] { window->m_callList.catchUp(), window->m_qthList.catchUp(); });
    };
    if (when == ListCatchUp::Now) {
        catchUp();
        return;
    }
    auto* poll = new QTimer(window);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, catchUp] {
        if (!window->m_callList.readDone() || !window->m_qthList.readDone())
            return;
        poll->stop();
        poll->deleteLater();
        catchUp();
    });
    poll->start();
}

void LogFileFlows::openAtStart()
{
    if (!w.m_settings->exists() || !QFileInfo::exists(readSetting(*w.m_settings, Setting::LogName, QStringLiteral("Default Log"))))
        w.guarded([this] { w.Newlog1Click(); });
    if (w.m_startupAborted)
        return;
    w.setLogPath(readSetting(*w.m_settings, Setting::LogName));
    w.ApplyMoonLayout();
    if (w.guarded([this] { w.LoadLog(); }))
        return;
    // A damaged log must not be written over by the next contact: start a new one instead.
    const QString damaged = w.LogFilePath;
    w.setLogPath(QString());
    w.guarded([this] { w.Newlog1Click(); });
    if (w.m_startupAborted)
        return;
    const QString created = readSetting(*w.m_settings, Setting::LogName);
    if (created != damaged)
        w.setLogPath(created);
    w.ApplyMoonLayout();
    // Start-up goes on with the new log (or, when none was made, with no log at all).
    w.guarded([this] { w.LoadLog(); });
}

void LogFileFlows::loadLog()
{
    if (w.LogFilePath.isEmpty() || !QFileInfo::exists(w.LogFilePath)) {
        // No log to load: the grid stays, but the entry still runs on the settings as they stand, so a
        // contact never carries an invented date, time or report.
        w.startEntry();
        return;
    }
    try {
        if (auto lock = LockLogForOpening(w.LogFilePath, w.m_logLock.get(), w.m_language))
            w.m_logLock = std::move(lock);
    } catch (const LogInUseError& e) {
        // Another program has this log open: nothing is opened here, so nothing of its contacts is lost.
        w.m_platform.messageBox(&w, w.windowTitle(), e.message(), Platform::Icon::Error, Platform::Ok);
        w.setLogPath(QString());
        w.startEntry();
        return;
    }
    // The start's log was read while the window was built; any other, or one changed since, is read now.
    std::optional<LogFileContent> read = w.m_logPrefetch->take(w.LogFilePath);
    loadContent(read ? std::move(*read) : ReadLogFile(w.LogFilePath));
}

void LogFileFlows::loadContent(LogFileContent content)
{
    // The settings take the log's encoding: a header outside the code page must survive the round trip.
    w.m_settings->replaceLines(content.header, content.encoding);
    FillGridFromLog(w.m_log, content);
    // The grid's rows are then its own: the points below are written into them, not into copies.
    content.rows.clear();
    content.rowLines.clear();
    RecomputePoints(w.m_log, *w.m_settings);
    w.SpotAlreadySent = true;
    SetLampGlyph(w.SendSpot, false);
    // A number the loading cannot read is told with its file, line and field or key.
    auto located = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (const OperationError& e) {
            const QString where = LocateBadInteger(w.LogFilePath, content, w.m_log);
            throw OperationError(where.isEmpty() ? e.message() : where);
        }
    };
    w.guarded([&] { located([this] { w.SetNrToSend(); }); });
    w.Log->AdjustLogScrollBar();
    w.m_log.selectLastRow();
    w.guarded([&] { located([this] { RecomputeClaimedTotals(w.m_log, *w.m_settings); }); });
    w.RefreshMemos();
    w.startEntry();
    w.Label1->setText(QString());
    w.Label2->setText(QString());
    w.RefreshStationSummary();
    showLoadedChoices();
}

void LogFileFlows::showLoadedChoices()
{
    if (readSetting(*w.m_settings, Setting::Backspace) == QLatin1String("all"))
        w.Stergetot1->setChecked(true);
    else
        w.Stergecaracter1->setChecked(true);
    // The node and the buttons are chosen through their own handlers, which store the choice again.
    const QString server = readSetting(*w.m_settings, Setting::Server);
    for (int i = 1; i <= 6; ++i)
        w.Nod[i - 1]->setChecked(false);
    for (int i = 1; i <= 6; ++i)
        if (server == QStringLiteral("Nod%1").arg(i))
            w.guarded([this, i] { w.NodClick(i); });
    const bool shown = readSetting(*w.m_settings, Setting::ClusterButtons) == QLatin1String("True");
    w.AfiseazaButoane1->setChecked(!shown);
    w.AfiseazaButoane1->trigger(); // toggles the check to `shown` and runs AfiseazaButoane1Click
}

void LogFileFlows::newLog()
{
    const QString previousName = contestName(*w.m_settings);
    // Giving up puts the open contest back whole: a save in the configuration step may have changed
    // its band, times or station data, which the open log would otherwise take over silently.
    const QStringList previousSettings = w.m_settings->lines();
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
    TLogDialog dialog(w.m_settings->path(), &w);
    while (true) {
        dialog.Execute();
        name = dialog.LogName;
        if (name.isEmpty()) {
            if (!w.m_settings->exists())
                w.requestQuit();
            return false;
        }
        if (!TLogDialog::IsAcceptableLogName(name)) {
            w.m_platform.showError(&w, QStringLiteral("\"%1\" is not a valid log name.").arg(name));
            continue;
        }
        if (QFileInfo::exists(w.ProgramFolder + name + QStringLiteral(".log"))) {
            w.m_platform.messageBox(&w, w.windowTitle(), w.m_msg[MsgLogExists], Platform::Icon::Warning, Platform::Ok);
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
        bool& flag;
        ~EndNewLog() { flag = false; }
    } endNewLog{w.NewLogInProgress};
    while (true) {
        w.NewLogInProgress = true;
        writeSetting(*w.m_settings, Setting::ContestName, QString());
        w.Personaldata1Click();
        if (!contestName(*w.m_settings).isEmpty())
            return true;
        if (w.m_platform.messageBox(&w, w.windowTitle(), w.m_msg[MsgConfirmCancelNewLog], Platform::Icon::Warning,
                                  Platform::Ok | Platform::Cancel)
            != Platform::Ok)
            continue;
        w.NewLogInProgress = false;
        if (!previousName.isEmpty()) {
            w.m_settings->replaceLines(previousSettings);
            return false;
        }
        QFile::remove(w.m_settings->path());
        w.requestQuit();
        return false;
    }
}

void LogFileFlows::startNewLog(const QString& name)
{
    w.m_logLock = LockLogForOpening(w.ProgramFolder + name + QStringLiteral(".log"), nullptr, w.m_language);
    w.setLogPath(w.ProgramFolder + name + QStringLiteral(".log"));
    writeSetting(*w.m_settings, Setting::LogName, w.LogFilePath);
    w.m_journal.FindBackup();
    w.m_journal.logCreated(name);
    w.m_platform.messageBox(&w, w.windowTitle(), w.m_msg[MsgLogCreated], Platform::Icon::Information, Platform::Ok);
    // An edit in progress (the Help menu stays open while editing) ends here: its row belongs to the old log.
    if (w.EditMode)
        w.clearClick();
    ClearLogRows(w.m_log);
    w.nrsend->setText(QStringLiteral("001"));
    RecomputeClaimedTotals(w.m_log, *w.m_settings);
    WriteEdiRemarks(*w.m_settings, {}); // an imported log's remarks are that contest's, not the new one's
    w.RefreshMemos();
    CreateLogFile(w.LogFilePath, w.m_settings->lines());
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
    const QString chosen = w.m_platform.getOpenFileName(&w, dialog);
    QDir::setCurrent(w.ProgramFolder);
    if (chosen.isEmpty())
        return;
    openLogFile(chosen);
}

void LogFileFlows::openLogFile(const QString& chosen)
{
    auto lock = LockLogForOpening(QFileInfo(chosen).absoluteFilePath(), w.m_logLock.get(), w.m_language);
    // Read and check the whole file first: a file that is not a log changes nothing.
    const LogFileContent content = ReadLogFile(chosen);
    // An edit in progress ends without writing: its row number means nothing in the log being opened.
    if (w.EditMode)
        w.clearClick();
    // Replace setup.ini before anything else: if that fails, the open log and its grid stay, and the
    // next contact cannot be written over the chosen file with the old contest's rows.
    w.m_settings->replaceLines(content.header, content.encoding);
    w.setLogPath(QFileInfo(chosen).absoluteFilePath());
    if (lock)
        w.m_logLock = std::move(lock);
    ClearLogRows(w.m_log);
    w.nrsend->setText(QStringLiteral("001"));
    loadContent(content);
    writeSetting(*w.m_settings, Setting::LogName, w.LogFilePath);
    w.ApplyMoonLayout();
    w.m_journal.FindBackup();
    w.m_journal.logOpened(readSetting(*w.m_settings, Setting::LogName));
    w.buildEdi();
    if (w.m_cluster->isConnected())
        w.m_cluster->SendBandFilter();
    w.applyStoredLanguage();
}

