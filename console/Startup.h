#pragma once

#include "VLMForm.h"

namespace plat {
class Application;
}

// Creates the windows and the data module once each, in the fixed order in which they hand
// data on (connection string, settings, pictures); a failing creation is reported and
// start-up goes on with the next.
void startVellora(plat::Application &app);
// Frees them again in the reverse order, so the data module's connections close and leave no
// journal beside the song database.
void stopVellora();
// The whole run: start, the message loop until the main window closes, stop.
int runVellora(plat::Application &app);
