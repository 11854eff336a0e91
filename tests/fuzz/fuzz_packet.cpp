// Data packets: any bytes are read or refused with DataSetError, and a packet that was read
// writes out again as a fixed point (the second rewrite equals the first).
#include "platform/data/exception.h"
#include "platform/data/xmlpacket.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace plat;
    try {
        const QByteArray first = XmlPacket::write(XmlPacket::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))));
        if (XmlPacket::write(XmlPacket::parse(first)) != first)
            std::abort();
    } catch (const DataSetError &) {
    }
    return 0;
}
