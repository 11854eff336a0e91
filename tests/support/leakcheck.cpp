#include "tests/support/leakcheck.h"

#include "platform/data/sanitizers.h"

#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace LeakCheck {

void keepLoadedLibraries()
{
    if (!plat::addressSanitizer)
        return;
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string> *>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &paths);
    // RTLD_NOLOAD only marks what is already there; the extra reference is never dropped.
    for (const std::string &path : paths)
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace LeakCheck
