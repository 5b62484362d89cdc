#pragma once

class ChatControl;
class TForm1;

// Builds the ON4KST chat into the main window (the Log menu's two items, the strip's two lines), ties it to
// the open log (the marks, the room of the band, the own locator) and to the entry and the rotator (a user
// taken into the entry as if typed, the antenna turned to him). Logs in at start when kst.ini says so.
ChatControl* AttachChat(TForm1& w);
