// What the habit screens cost offscreen, over 30 habits with three years of completions and the
// store's day cache warm: building the habits section and painting it, and painting a year grid.
#include "HabitBenchFixture.h"

#include "ui/components/ViewContext.h"
#include "ui/habits/HabitYearGridView.h"
#include "ui/habits/HabitsSectionView.h"

#include <QImage>
#include <QPainter>

using namespace lirn;
using lirn::bench::HabitFixture;

namespace {

HabitFixture& habitFixture()
{
    static HabitFixture shared;
    // Every row's figures once: the day cache is warm from here on.
    static const bool warm = [] {
        shared.drawRows();
        return true;
    }();
    (void)warm;
    return shared;
}

void paint(QWidget& view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// Builds the section (five rows shown, "+ 25 more") and paints it for the first time.
void BM_HabitsSectionBuildAndPaint(benchmark::State& state)
{
    HabitFixture& f = habitFixture();
    ViewContext context;
    context.habitStore = &f.store;
    for (auto _ : state) {
        HabitsSectionView section(context);
        section.resize(352, section.sizeHint().height());
        paint(section);
    }
}
BENCHMARK(BM_HabitsSectionBuildAndPaint)->Unit(benchmark::kMillisecond);

// Paints a habit's year: 371 squares and the month row.
void BM_HabitYearGridPaint(benchmark::State& state)
{
    HabitFixture& f = habitFixture();
    HabitYearGridView grid(&f.store, f.store.habits()[1]);
    YearGridCanvas* canvas = grid.canvas();
    canvas->resize(canvas->sizeHint());
    for (auto _ : state) {
        paint(*canvas);
    }
}
BENCHMARK(BM_HabitYearGridPaint)->Unit(benchmark::kMillisecond);

} // namespace
