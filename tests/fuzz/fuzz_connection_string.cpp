// Connection strings as the application-data file hands them over.
#include "platform/data/connection.h"
#include "platform/data/exception.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const plat::ConnectionParams params = plat::ConnectionParams::parse(text);
        // Every name that parse reports must be found again by contains. Text that does not parse
        // may only throw DataSetError, which ends the input quietly.
        for (const QString &name : params.names()) {
            if (!params.contains(name))
                std::abort();
        }
    } catch (const plat::DataSetError &) {
    }
    return 0;
}
