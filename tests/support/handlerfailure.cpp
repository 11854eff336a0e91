/*
 * Runs the handler and returns the message of any std::exception it throws; other exceptions pass
 * through.
 */
#include "handlerfailure.h"

#include <exception>

QString handlerFailure(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}
