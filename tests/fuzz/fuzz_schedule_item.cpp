// Schedule item texts: the type, the split with every leading count, and the row caption.
#include "console/ScheduleItem.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<qint32> type = ScheduleItem::tryItemType(text);
    const int leading = type ? ScheduleItem::leadingFields(*type) : 5;
    for (int n : {leading, 2, 5}) {
        if (ScheduleItem::split(text, n).size() != n + 2)
            std::abort();
    }
    ScheduleItem::caption(text);
    return 0;
}
