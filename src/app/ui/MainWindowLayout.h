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
    // frameReady, when given, is called once the window's frame (its fixed size, the menu bar, its place) is
    // built and before its controls are: it may put the window on the display then. The controls are built
    // into a box hidden until they are all there, so the first paint shows them all.
    void build(const std::function<void()>& frameReady = {});

private:
    void buildFrame();
    void buildPanels();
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
