#pragma once

class ClusterControls;
class ContestSession;
class MessageTable;
class Platform;
class TForm1;
struct MainWindowControls;

// Ties the main window's controls to its handlers (every handler guarded, so an error ends that handler
// only) and lets the window follow the open contest's signals: the serial to send, the announcement lamp.
// Used for the wiring only; returns the cluster's menu-and-lamp binding it makes.
ClusterControls* WireMainWindow(TForm1& w, const MainWindowControls& ui, ContestSession& session, Platform& platform,
                                const MessageTable& messages);
