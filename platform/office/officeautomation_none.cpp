/*
 * Fallback for builds without an office binding: registration never happens, so it always reports
 * false and ignores the options.
 */
#include "officeautomation.h"

namespace plat::office {

bool registerOfficeAutomation(const OfficeOptions &)
{
    return false;
}

} // namespace plat::office
