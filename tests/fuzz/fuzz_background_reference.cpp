// Background references as songs and settings store them.
#include "console/BackgroundReference.h"

#include <cstdint>
#include <cstdlib>

// For any UTF-8 text, SystemImageNumber must lie in 0 to 9, and it may be positive only for a text
// IsSystem accepts. Texts that are not system references also go through HostPath and FileExists.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const int number = BackgroundReference::SystemImageNumber(text);
    if (number < 0 || number > 9 || (number > 0 && !BackgroundReference::IsSystem(text)))
        std::abort();
    if (!BackgroundReference::IsSystem(text)) {
        BackgroundReference::HostPath(text);
        BackgroundReference::FileExists(text);
    }
    return 0;
}
