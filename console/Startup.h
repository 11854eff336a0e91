#pragma once

#include "VLMForm.h"

namespace plat {
class Application;
}

// Creates the windows and the data module once each, in the fixed order in which they hand
// data on (connection string, settings, pictures); a failing creation is reported and
// start-up goes on with the next.
void startVellora(plat::Application &app);
// Frees them again (tests that start the program more than once).
void stopVellora();
