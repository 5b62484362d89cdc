#pragma once

class StationControl;
class TForm1;

// Builds the station network's controls into the main window (the Log menu's items, the strip under the
// entry) and ties the client to the log: every save of the log is published after it. Off unless station.ini
// enables it.
StationControl* AttachStation(TForm1& w);
