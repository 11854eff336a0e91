/*
 * Builds an exception's message once in both QString and UTF-8 form, and picks the text an error
 * dialog shows for any std::exception.
 */
#include "exception.h"

namespace plat {

Exception::Exception(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

QString errorText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace plat
