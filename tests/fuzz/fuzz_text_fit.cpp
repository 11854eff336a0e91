// The display's line analysis and fitting, and the copyright placement, for any text and any
// display and copyright sizes. The measure is arithmetic, so no font is needed.
#include "console/TextFit.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int width = input.ConsumeIntegralInRange(1, 8192);
    const int height = input.ConsumeIntegralInRange(1, 8192);
    const int copyrightSize = input.ConsumeIntegral<int>();
    const int fullWidth = input.ConsumeIntegral<int>();
    const int fullHeight = input.ConsumeIntegral<int>();
    const std::string raw = input.ConsumeRemainingBytesAsString();
    const QString text = QString::fromUtf8(raw.data(), qsizetype(raw.size()));

    const TextFit::SectionLines lines = TextFit::analyse(TextFit::withEndLine(text));
    const auto measure = [&lines](int em) {
        return QSizeF(0.55 * em * double(lines.longestLine.size()) + 4, 1.2 * em + 4);
    };
    const TextFit::Fit fit = TextFit::fit(lines, width, height, measure);
    if (fit.em != 0 && fit.em < TextFit::MinimumEm)
        std::abort();

    const TextFit::CopyrightPlacement at = TextFit::placeCopyright(fullWidth, fullHeight, copyrightSize);
    if (at.em < 0 || (at.em > 0 && at.em > fullHeight))
        std::abort();
    return 0;
}
