// The turnover table's sort on a large report: 10,000 rows with many equal names and figures,
// by name and by turnover, against std::stable_sort of the same rows by the same key (the
// lower-case name, the turnover). The table's sort must stay within 1.5 times the plain one.
#include "features/report/turnover/turnover_report.h"

#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

using namespace palvik;

namespace {

QList<TurnoverReport> largeReport() {
    QList<TurnoverReport> rows;
    QRandomGenerator random(20250106);
    const QStringList names{"Filter coffee", "espresso beans", "Green tea", "cinnamon bun", "Croissant",
                            "ceramic mug", "French press", "Sourdough", "oat milk", "Rye crispbread"};
    for (int i = 0; i < 10000; ++i) {
        TurnoverReport r;
        r.item = TurnoverResponseItem{};
        // Only 200 different names and 50 different turnovers: ties everywhere.
        r.name = names.at(i % names.size()) + QStringLiteral(" %1").arg(random.bounded(20));
        r.turnover = 1000 * random.bounded(50);
        r.quantity = i;
        rows << r;
    }
    return rows;
}

void sortByTable(benchmark::State &state, TurnoverReportSortField field) {
    const QList<TurnoverReport> rows = largeReport();
    for (auto _ : state) {
        QList<TurnoverReport> sorted = sortTurnoverReports(rows, TurnoverReportSortDirection::descending, field);
        benchmark::DoNotOptimize(sorted);
    }
}

// The plain stable sort of copies by the key, worked out once per row as the table's sort does.
void sortByStdStableSort(benchmark::State &state, TurnoverReportSortField field) {
    const QList<TurnoverReport> rows = largeReport();
    for (auto _ : state) {
        std::vector<std::pair<QString, TurnoverReport>> byName;
        std::vector<std::pair<qint64, TurnoverReport>> byTurnover;
        if (field == TurnoverReportSortField::name) {
            byName.reserve(rows.size());
            for (const TurnoverReport &r : rows) byName.emplace_back(r.name.toLower(), r);
            std::stable_sort(byName.begin(), byName.end(), [](const auto &a, const auto &b) { return b.first < a.first; });
        } else {
            byTurnover.reserve(rows.size());
            for (const TurnoverReport &r : rows) byTurnover.emplace_back(r.turnover, r);
            std::stable_sort(byTurnover.begin(), byTurnover.end(),
                             [](const auto &a, const auto &b) { return b.first < a.first; });
        }
        benchmark::DoNotOptimize(byName);
        benchmark::DoNotOptimize(byTurnover);
    }
}

} // namespace

BENCHMARK_CAPTURE(sortByTable, Name, TurnoverReportSortField::name)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sortByStdStableSort, Name, TurnoverReportSortField::name)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sortByTable, Turnover, TurnoverReportSortField::turnover)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sortByStdStableSort, Turnover, TurnoverReportSortField::turnover)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
