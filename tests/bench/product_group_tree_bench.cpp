// The product group tree over a generated catalogue of 500 and 5,000 groups: ticking a root in
// the store search's filter and in the group picker, and a filter panel search. Each is one pass over the branch, so the
// 5,000-group run stays near ten times the 500-group run.
#include "features/product_groups/product_group_filter_search_cubit.h"
#include "features/product_groups/product_group_selection_cubit.h"
#include "features/product_groups/product_group_tree.h"
#include "support/fake_time_source.h"

#include <benchmark/benchmark.h>

using namespace palvik;

namespace {

// Five roots, each level with up to ten children, breadth first, until count groups exist.
QList<ProductGroup> generatedTree(int count) {
    QList<ProductGroup> groups;
    for (int i = 0; i < count; ++i) {
        ProductGroup g;
        g.productGroupUid = QStringLiteral("g%1").arg(i);
        g.name = QStringLiteral("Group %1").arg(i);
        if (i >= 5) g.parentUid = QStringLiteral("g%1").arg((i - 5) / 10);
        groups << g;
    }
    return groups;
}

// What the store search's filter does with a tap (the holder hands its tree and filter to it).
void TickRootInStoreSearchFilter(benchmark::State &state) {
    const QList<ProductGroup> groups = generatedTree(int(state.range(0)));
    const ProductGroupTree tree(groups);
    const ProductGroup root = groups.first();
    QList<ProductGroup> selected;
    for (auto _ : state) {
        selected = filterGroupsAfterTap(tree, selected, root);
        benchmark::DoNotOptimize(selected.size());
    }
}
BENCHMARK(TickRootInStoreSearchFilter)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void ToggleRootSelection(benchmark::State &state) {
    const QList<ProductGroup> groups = generatedTree(int(state.range(0)));
    ProductGroupSelectionCubit cubit(groups, {});
    const ProductGroup root = groups.first();
    for (auto _ : state) {
        cubit.toggleSelection(root);
        benchmark::DoNotOptimize(cubit.state().selectedGroups.size());
    }
}
BENCHMARK(ToggleRootSelection)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void FilterPanelSearch(benchmark::State &state) {
    palvik::test::FakeTimeSource clock;
    const QList<ProductGroup> groups = generatedTree(int(state.range(0)));
    ProductGroupFilterSearchCubit cubit(groups, {});
    const auto roots = cubit.tree().children(QString());
    for (auto _ : state) {
        // Deep names only: every branch is searched to its leaves.
        benchmark::DoNotOptimize(cubit.collectMatchingNodes(roots, QStringLiteral("group 49")).size());
    }
}
BENCHMARK(FilterPanelSearch)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
