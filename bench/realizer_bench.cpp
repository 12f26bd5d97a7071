#include "crossover/article_query.h"
#include "crossover/fw_document.h"
#include "crossover/realizer.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// An article table of 2000 rows: E12 resistors, air and ferrite coils, film and electrolytic
// capacitors over several decades, as a well-stocked shop would have them.
std::vector<ArticleRecord> largeTable()
{
    const double e12[] = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
    const char* types[] = {"R", "L", "LK", "C", "CE"};
    std::vector<ArticleRecord> table;
    for (int n = 0; table.size() < 2000; ++n) {
        const double value = e12[n % 12] * std::pow(10.0, (n / 12) % 4 - 1);
        const QString type = QString::fromLatin1(types[(n / 48) % 5]);
        ArticleRecord a{
            QStringLiteral("A%1").arg(n), type, {}, 0.5 + (n % 7), std::nullopt, std::nullopt, std::nullopt};
        if (type == QLatin1String("R"))
            a.rw = value;
        else if (type.startsWith(QLatin1Char('L')))
            a.l = value, a.rw = 0.1 * value;
        else
            a.c = value;
        table.push_back(a);
    }
    return table;
}

} // namespace

// The REALIZER over a full grid: 78 parts, each scanning the table up to three times.
static void BM_SetdbDeviceFullGrid(benchmark::State& state)
{
    MemoryArticleQuery shop(largeTable());
    ScriptedDialogs dialogs;
    FWDocument document;
    const quint8 kinds[] = {PartKind::Resistor, PartKind::AirCoreInductor, PartKind::FilmCapacitor,
                            PartKind::FerriteCoreInductor, PartKind::ElectrolyticCapacitor};
    int n = 0;
    for (int column = 1; column <= FWArray::columns; ++column) {
        for (int row = 1; row <= FWArray::rows; ++row, ++n) {
            TFWBauteil& cell = document.grid.at(column, row);
            cell.kind = kinds[n % 5];
            cell.number = static_cast<quint8>(n % 8 + 1);
            cell.value = 0.37f + 0.91f * (n % 17);
            cell.unit = unitTextOf(cell.kind);
        }
    }
    for (auto _ : state) {
        dialogs.clear();
        benchmark::DoNotOptimize(SetdbDevice(document, shop, {3, 5.0}, false, false, dialogs));
    }
}
BENCHMARK(BM_SetdbDeviceFullGrid)->Unit(benchmark::kMillisecond);
