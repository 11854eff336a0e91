// Schedule files: any bytes decode, and saving what was loaded is stable: a second save of the
// reloaded items gives the same items (the first may replace what no encoding holds, such as a
// lone surrogate in a UTF-16 file).
#include "console/ScheduleFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList saved = ScheduleFile::decode(ScheduleFile::encode(ScheduleFile::decode(bytes)));
    if (ScheduleFile::decode(ScheduleFile::encode(saved)) != saved)
        std::abort();
    return 0;
}
