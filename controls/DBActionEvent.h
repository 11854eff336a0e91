#pragma once

#include <QObject>
#include <functional>

// Request event of the data-aware controls, raised before a guarded editing action with
// Accept true; a handler that clears Accept cancels the action.
using TDBActionEvent = std::function<void(QObject *Sender, bool &Accept)>;
