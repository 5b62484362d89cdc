#pragma once

#include <QString>
#include <functional>

class QMenu;
class TForm1;

// Builds the main window's controls and menus into the window's members, with their given object names
// and captions, and ties each menu item to its handler. The window itself only wires what it built. Used for
// the building only: nothing built keeps a reference to it.
class MainWindowLayout
{
public:
    explicit MainWindowLayout(TForm1& window) : w(window) {}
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
};
