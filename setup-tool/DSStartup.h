#pragma once

namespace plat {
class Application;
}

// The setup tool's start-up: the style "Auric", then its window (whose creation handler
// reads KVARegData.xml from the current folder), then the About box.
void startVLDataSet(plat::Application &app);
// Frees the windows again, so the song database's connection closes and leaves no journal
// beside it.
void stopVLDataSet();
// The whole run: start, the message loop until the main window closes, stop.
int runVLDataSet(plat::Application &app);
