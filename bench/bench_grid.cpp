// The song grid over a library of 50,000 songs: opening, following the current record across
// the whole set, and a locate from elsewhere.

#include "songlibrary.h"

#include "controls/DBCGrid.h"
#include "platform/data/connection.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWindow>
#include <QWidget>

#include <memory>

namespace {

// The song grid as the main window has it, on a query over the library.
struct SongGrid
{
    plat::Connection connection;
    plat::Query query;
    plat::DataSource source;
    QWidget window;
    TDBColGrid *grid;

    SongGrid()
        : grid(new TDBColGrid(&window))
    {
        connection.setConnectionString(SongLibrary::instance().connectionString);
        connection.open();
        query.setConnection(&connection);
        query.setIndexFieldNames(QStringLiteral("Name;ID"));
        query.setSql(QStringLiteral("Select * from Songs"));
        source.setDataSet(&query);
        grid->setOptions(plat::dgTitles | plat::dgIndicator | plat::dgColumnResize | plat::dgColLines | plat::dgRowLines);
        grid->setReadOnly(true);
        grid->setScrollBars(plat::ssHorizontal);
        grid->addColumn(QStringLiteral("Name"), 242);
        window.resize(300, 420);
        grid->setGeometry(0, 0, 300, 420);
        grid->OnDrawCol = [this](QObject *, const QRect &, qint32, plat::DBGridColumn *, plat::GridDrawState) {
            ++cellsPainted;
        };
        window.show();
        for (int i = 0; i < 1000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    long cellsPainted = 0;

    void paint() { grid->viewport()->repaint(); }
};

// Opening the song query with the grid bound and painting the first screen.
void BM_GridOpen50k(benchmark::State &state)
{
    SongGrid g;
    g.grid->setDataSource(&g.source);
    for (auto _ : state) {
        g.query.close();
        g.query.open();
        g.paint();
    }
    state.counters["rows"] = g.query.recordCount();
}
BENCHMARK(BM_GridOpen50k)->Unit(benchmark::kMillisecond);

// Binding the grid to an open set of 50,000 songs and painting it: the grid's own share.
void BM_GridBind50k(benchmark::State &state)
{
    SongGrid g;
    g.query.open();
    for (auto _ : state) {
        g.grid->setDataSource(nullptr);
        g.grid->setDataSource(&g.source);
        g.paint();
    }
}
BENCHMARK(BM_GridBind50k)->Unit(benchmark::kMillisecond);

// The current record moves across the whole set in 100 jumps, the grid following and
// repainting after each one.
void BM_GridFollowJumps50k(benchmark::State &state)
{
    SongGrid g;
    g.query.open();
    g.grid->setDataSource(&g.source);
    constexpr int jumps = 100;
    for (auto _ : state) {
        for (int i = 0; i <= jumps; ++i) {
            g.query.setRecNo(int(qint64(SongLibrary::songs - 1) * i / jumps));
            g.paint();
        }
    }
    state.SetItemsProcessed(state.iterations() * (jumps + 1));
    state.counters["cells/jump"] = double(g.cellsPainted) / double(state.iterations() * (jumps + 1));
}
BENCHMARK(BM_GridFollowJumps50k)->Unit(benchmark::kMillisecond);

// Next through every one of the 50,000 rows with the grid bound (painting deferred, as
// between two turns of the message loop), then back to the first.
void BM_GridNextThroughAll50k(benchmark::State &state)
{
    SongGrid g;
    g.query.open();
    g.grid->setDataSource(&g.source);
    for (auto _ : state) {
        g.query.first();
        while (!g.query.eof())
            g.query.next();
        g.paint();
    }
    state.SetItemsProcessed(state.iterations() * SongLibrary::songs);
}
BENCHMARK(BM_GridNextThroughAll50k)->Unit(benchmark::kMillisecond);

// A locate elsewhere (the title search) moves the grid: to a title near the end and back.
void BM_GridLocate50k(benchmark::State &state)
{
    SongGrid g;
    g.query.open();
    g.grid->setDataSource(&g.source);
    plat::LocateOptions options;
    options.caseInsensitive = true;
    options.partialKey = true;
    for (auto _ : state) {
        g.query.locate(QStringLiteral("Name"), SongLibrary::instance().lastTitle.left(12).toLower(), options);
        g.paint();
        g.query.first();
        g.paint();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["cells/paint"] = double(g.cellsPainted) / double(state.iterations() * 2);
    state.counters["found"] = g.query.locate(QStringLiteral("Name"), SongLibrary::instance().lastTitle.left(12).toLower(), options);
}
BENCHMARK(BM_GridLocate50k)->Unit(benchmark::kMillisecond);

} // namespace
