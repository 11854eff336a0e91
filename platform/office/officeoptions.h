#pragma once

#include "officeautomation.h"

namespace plat::office {

// The options with every empty field filled with its default.
OfficeOptions resolvedOptions(const OfficeOptions &options);

} // namespace plat::office
