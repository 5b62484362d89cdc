#pragma once

#include <QString>
#include <functional>

class ContestSession;
class MessageTable;
class Platform;
class QMenu;
class TForm1;
struct MainWindowControls;

// Builds the main window's controls and menus into the window's members, with their given object names
// and captions, and ties each menu item to its handler. The window itself only wires what it built. Used for
// the building only: nothing built keeps a reference to it.
class MainWindowLayout
{
public:
    // ui: where the controls go; the handlers are the window's.
    MainWindowLayout(TForm1& window, MainWindowControls& controls, ContestSession& session, Platform& platform,
                     const MessageTable& messages)
        : w(window), ui(controls), session(session), platform(platform), msg(messages)
    {
    }
    void build();

private:
    void buildFrameAndPanels();
    void buildButtons();
    void buildTabs();
    void buildTimers();
    void buildLogMenu();
    void buildDirectionTools();
    void buildEditMenu();
    void buildPartialMatches();
    void buildSpotMarks();
    std::function<bool(const QString&)> workedQuery(); // the dupe rule for a callsign, in the current stage
    void buildExportMenu();
    void buildClusterMenu();
    void buildLanguageAndHelpMenus();
    QMenu* menu(QMenu* parent, const QString& name, const QString& caption);

    TForm1& w;
    MainWindowControls& ui;
    ContestSession& session;
    Platform& platform;
    const MessageTable& msg;
};
