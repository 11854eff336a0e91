// The verse dialog's Bible access on the complete King James Version: opening the file, the
// chapter count of the longest book and the verses of the longest chapter. The file is the
// demo installation's (tools/make-demo.sh) or the one VELLORA_KJV names.
#include "database/VLData.h"
#include "platform/data/exception.h"
#include "platform/data/query.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr int kPsalms = 19;

QString kingJamesVersion()
{
    const QString named = qEnvironmentVariable("VELLORA_KJV");
    if (!named.isEmpty())
        return named;
    return QCoreApplication::applicationDirPath()
        + QStringLiteral("/../demo/resources/Bibles/King James Version.db");
}

// The data module on the file, or an error that skips the case.
bool openBible(benchmark::State &state, TDM1 &dm)
{
    const QString path = kingJamesVersion();
    if (!QFileInfo::exists(path)) {
        state.SkipWithError("no King James Version: run tools/make-demo.sh or set VELLORA_KJV");
        return false;
    }
    try {
        dm.SetupBible(path);
    } catch (const plat::Exception &e) {
        state.SkipWithError(e.what());
        return false;
    }
    return true;
}

void BM_SetupBibleKjv(benchmark::State &state)
{
    TDM1 dm;
    if (!openBible(state, dm))
        return;
    const QString path = kingJamesVersion();
    for (auto _ : state)
        dm.SetupBible(path);
    state.counters["books"] = dm.BookQuery->recordCount();
}
BENCHMARK(BM_SetupBibleKjv)->Unit(benchmark::kMicrosecond);

void BM_CountChaptersPsalms(benchmark::State &state)
{
    TDM1 dm;
    if (!openBible(state, dm))
        return;
    int chapters = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(chapters = dm.CountChapters(kPsalms));
    if (chapters != 150)
        state.SkipWithError("Psalms does not have 150 chapters");
    state.counters["rows"] = dm.VerseQuery->recordCount();
}
BENCHMARK(BM_CountChaptersPsalms)->Unit(benchmark::kMicrosecond);

void BM_FindVersesPsalm119(benchmark::State &state)
{
    TDM1 dm;
    if (!openBible(state, dm))
        return;
    for (auto _ : state)
        dm.FindVerses(kPsalms, 119);
    if (dm.VerseQuery->recordCount() != 176)
        state.SkipWithError("Psalm 119 does not have 176 verses");
    state.counters["verses"] = dm.VerseQuery->recordCount();
}
BENCHMARK(BM_FindVersesPsalm119)->Unit(benchmark::kMicrosecond);

} // namespace
