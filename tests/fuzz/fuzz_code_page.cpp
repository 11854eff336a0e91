// Windows-1252: every byte has a character, and the characters give the bytes back.
#include "platform/data/codepage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace plat;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bool lossless = false;
    if (CodePage::toAnsi(CodePage::fromAnsi(bytes), &lossless) != bytes || !lossless)
        std::abort();
    // Any text converts; what fits converts back unchanged.
    const QString text = QString::fromUtf8(bytes);
    const QByteArray ansi = CodePage::toAnsi(text, &lossless);
    if (lossless && CodePage::fromAnsi(ansi) != text)
        std::abort();
    return 0;
}
