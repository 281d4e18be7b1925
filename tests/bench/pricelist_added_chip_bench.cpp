// The add search of the price list dialog: the chip column and the add test of one page of 30
// rows (every second product with three variants) against a list of 9,999 prices, on the one
// index the loaded prices carry. The frame share counter is the page's time over a 16.7 ms
// frame; it must stay at or under 0.5.
#include "data/models/product/product.h"
#include "features/pricelists/pricelist_open_state.h"
#include "l10n/localization_scope.h"

#include <benchmark/benchmark.h>

using namespace palvik;

namespace {

PricelistOpenState loadedList(int prices) {
    QList<PricelistPrice> rows;
    rows.reserve(prices);
    for (int i = 0; i < prices; ++i) {
        PricelistPrice p;
        p.priceUid = QStringLiteral("price-%1").arg(i);
        // Every product priced about twice.
        p.productUid = QStringLiteral("product-%1").arg(i / 2);
        p.price = 1000 + i;
        rows << p;
    }
    PricelistOpenState s;
    s.data = AsyncData<PricelistOpenData>::complete(PricelistOpenData(Pricelist{}, std::move(rows)));
    return s;
}

QList<Product> searchPage() {
    QList<Product> page;
    for (int i = 0; i < 30; ++i) {
        Product p;
        p.productUid = QStringLiteral("product-%1").arg(i * 150);
        if (i % 2)
            p.variantProductUids = {QStringLiteral("product-%1").arg(i * 150 + 1), QStringLiteral("product-%1").arg(i * 150 + 2),
                                    QStringLiteral("unpriced-%1").arg(i)};
        page << p;
    }
    return page;
}

void AddedChipsOfOnePage(benchmark::State &state) {
    // The chip's label is a catalogue text.
    const LocalizationScope english{Locale(QStringLiteral("en"))};
    const PricelistOpenState s = loadedList(9999);
    const QList<Product> page = searchPage();
    for (auto _ : state) {
        int added = 0;
        for (const Product &p : page) {
            benchmark::DoNotOptimize(s.addedChipLabel(p));
            added += s.isProductAlreadyAdded(p) ? 1 : 0;
        }
        benchmark::DoNotOptimize(added);
    }
    state.counters["frameShare"] = benchmark::Counter(16.7e-3, benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}
BENCHMARK(AddedChipsOfOnePage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
