#pragma once

#include <QString>
#include <QStringList>

struct LogFileContent;
class TForm1;

// The main window's log flows: loading the log at start (LoadLog), starting a new log (Newlog1Click: the
// name, the contest configured, the empty log written) and opening another one (IncarcaLOG1Click). They
// fill the window's rows, settings and entry and leave the refresh to the window's own routines.
class LogFileFlows
{
public:
    explicit LogFileFlows(TForm1& window) : w(window) {}
    // The start after the window is built (FormCreate): the log, the stations a crash kept from the lists,
    // the memos, the highlighting and the devices.
    // ListCatchUp::WhenRead: the lists' catch-up waits for their reads on the event loop (the program's
    // own start, so the contest is on screen first); Now: before this returns.
    enum class ListCatchUp { Now, WhenRead };
    void startContest(ListCatchUp catchUp);
    // The log of the settings at start, or a new one when there is none or it cannot be read.
    void openAtStart();
    void loadLog();
    void newLog();
    void openLog();
    // Opens this log file as the menu's open does once a file is chosen (an imported log, for one).
    void openLogFile(const QString& path);

private:
    void loadContent(LogFileContent content);
    void showLoadedChoices();
    void catchUpLists(ListCatchUp when);
    // The new-log flow's steps: the name asked for, the contest configured (false: the flow ended).
    bool askNewLogName(QString& name);
    bool configureNewLog(const QString& previousName, const QStringList& previousSettings);
    void startNewLog(const QString& name);

    TForm1& w;
};
