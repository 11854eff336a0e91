#include "tests/support/leakcheck.h"

#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace LeakCheck {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool leakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool leakChecked = true;
#else
constexpr bool leakChecked = false;
#endif
#else
constexpr bool leakChecked = false;
#endif

} // namespace

void keepLoadedLibraries()
{
    if (!leakChecked)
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
