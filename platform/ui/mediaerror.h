#pragma once

#include "platform/data/exception.h"

namespace plat {

// A media player call that failed: a medium that cannot be opened or played, a bad setting.
class MediaError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace plat
