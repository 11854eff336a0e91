// The application-data reader on a crafted packet: 100,000 fields and a row naming every one.
// Reading is linear in the packet's size, so this stays well under a second.

#include "platform/data/xmlpacket.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray manyFields(int fields)
{
    QByteArray out = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (int i = 0; i < fields; ++i)
        out += "<FIELD attrname=\"F" + QByteArray::number(i) + "\" fieldtype=\"string\" WIDTH=\"4\"/>";
    out += "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW";
    for (int i = fields - 1; i >= 0; --i) // the reverse order: no match comes first by chance
        out += " F" + QByteArray::number(i) + "=\"v\"";
    out += "/></ROWDATA></DATAPACKET>";
    return out;
}

void BM_ReadPacketOfManyFields(benchmark::State &state)
{
    const QByteArray bytes = manyFields(int(state.range(0)));
    for (auto _ : state) {
        const plat::XmlPacket::Packet packet = plat::XmlPacket::parse(bytes);
        benchmark::DoNotOptimize(packet.rows.size());
    }
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_ReadPacketOfManyFields)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
