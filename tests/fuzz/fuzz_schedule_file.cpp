// Schedule files: any bytes decode, and what is saved again decodes to the same items.
#include "console/ScheduleFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList rows = ScheduleFile::decode(bytes);
    if (ScheduleFile::decode(ScheduleFile::encode(rows)) != rows)
        std::abort();
    return 0;
}
