#pragma once

#include <QString>

#include <functional>

// The message of what the handler threw, as the default exception dialog would show it; empty
// when the handler returned.
QString handlerFailure(const std::function<void()> &handler);
