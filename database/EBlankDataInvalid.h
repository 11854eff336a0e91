#pragma once

#include "platform/data/exception.h"

// Raised when a new song cannot be numbered from the key counter.
class EBlankDataInvalid final : public plat::Exception
{
public:
    using plat::Exception::Exception;
};
