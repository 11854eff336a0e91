#pragma once

namespace plat {
class Application;
}

// The setup tool's start-up: the style "Auric", then its window (whose creation handler
// reads KVARegData.xml from the current folder), then the About box.
void startVLDataSet(plat::Application &app);
// Frees the windows again (tests that start the tool more than once).
void stopVLDataSet();
