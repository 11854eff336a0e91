#pragma once

class QWidget;

namespace plat {

// With the logging category "vellora.startup" enabled (QT_LOGGING_RULES="vellora.startup.debug=true"),
// reports on stderr, as nanoseconds since the epoch, when `window` first put a frame on the
// screen ("shown") and when the user-interface thread then last worked before a quarter of a
// second without any ("idle"), so a script can time a start from exec. Otherwise does nothing.
namespace StartupTrace {
void watch(QWidget &window);
} // namespace StartupTrace

} // namespace plat
