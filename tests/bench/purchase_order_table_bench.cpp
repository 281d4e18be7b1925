// The active purchase order table on a big order: 2,000 lines, a tenth of them package
// components. (a) PurchaseOrderOpenState::items by product name against std::stable_sort of the
// same lines by the lower-case name worked out once per line: within 2.0 times. (b) The table
// given the lines after one line changed against the table built anew: within 0.1 times.
// Run by scripts/bench: bench_purchase_order_table.
#include "core/event_dispatcher_choice.h"
#include "api/api_clients.h"
#include "api/device_context.h"
#include "data/models/client_model_seams.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/receivement_repository.h"
#include "data/repository/supplier_repository.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/dev_backend.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_active_items_table_widget.h"
#include "l10n/localization_scope.h"
#include "support/backend_fakes.h"
#include "support/paint_watch.h"

#include <QApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace palvik;
using namespace palvik::devbackend;
using palvik::test::spinUntil;

namespace {

constexpr int kLines = 2000;
const QString kOrder = QStringLiteral("bench-po");

struct Stand {
    DevBackend backend;
    test::FakeDeviceContext device;
    test::FakeNetworkStatus network;
    std::unique_ptr<ApiClients> clients;
    std::optional<PurchaseRepository> purchases;
    std::optional<SupplierRepository> suppliers;
    std::optional<ReceivementRepository> receivements;
    std::unique_ptr<PurchaseOrderOpenCubit> cubit;

    Stand() {
        if (!backend.listen()) std::abort();
        device.url = backend.baseUrl();
        device.device = backend.issueToken(DevBackend::TokenKind::device, 24 * 3600);
        device.access = backend.issueToken(DevBackend::TokenKind::access, 24 * 3600);
        device.tenant = backend.script().tenantUid;
        device.store = backend.script().storeUid;
        DeviceContext::install(&device);
        NetworkStatus::install(&network);
        installClientModelSeams();
        clients = ApiClients::create();
        purchases.emplace(*clients->coreApi);
        suppliers.emplace(*clients->coreApi);
        receivements.emplace(*clients->coreApi);
        seed();
        TeskalUser user;
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = backend.script().storeUid;
        cubit = std::make_unique<PurchaseOrderOpenCubit>(user, *suppliers, *purchases, *receivements);
        bool done = false;
        auto load = [&]() -> QCoro::Task<> {
            co_await cubit->onInit(kOrder, backend.script().storeUid);
            done = true;
        };
        QCoro::Task<> loading = load();
        if (!spinUntil([&] { return done; }, 60000) || !cubit->state().purchaseOrder.data) std::abort();
    }

    // Every tenth line is a component of the line before it; names repeat with different cases.
    void seed() {
        api::PurchaseOrderResponseSchema po;
        po.purchaseOrderUid = kOrder;
        po.purchaseNumber = QStringLiteral("9000");
        po.storeUid = backend.script().storeUid;
        po.supplierUid = QStringLiteral("dev-supplier-1");
        po.status = api::PurchaseOrderStatusENUM::sentToSupplier;
        const QStringList names{"Hinge", "bracket", "Wood screw", "anchor bolt", "Cable tie", "washer", "Nut M8", "pipe clamp"};
        QRandomGenerator random(20261217);
        for (int i = 0; i < kLines; ++i) {
            api::PurchaseOrderItemResponseSchema line;
            line.purchaseOrderItemUid = QStringLiteral("line-%1").arg(i);
            line.productUid = QStringLiteral("product-%1").arg(i);
            line.productName = names.at(random.bounded(names.size())) + QStringLiteral(" %1").arg(random.bounded(300));
            line.productSku = QStringLiteral("SKU-%1").arg(i);
            line.quantityOrdered = 100 * (1 + random.bounded(20));
            line.unitPrice = 1000 + random.bounded(100000);
            line.sortOrder = 100 * (i + 1);
            if (i % 10 == 9) {
                const QString parent = po.items.last().purchaseOrderItemUid;
                line.purchaseOrderItemLinks << api::PurchaseOrderItemLinkSchema{parent, api::PurchaseOrderLinkTypeResponseENUM::package};
                po.items.last().purchaseOrderItemLinks << api::PurchaseOrderItemLinkSchema{
                    line.purchaseOrderItemUid, api::PurchaseOrderLinkTypeResponseENUM::packageComponent};
            }
            po.items << line;
        }
        backend.tenant().purchaseOrders << po;
    }
};

Stand &stand() {
    static Stand *s = new Stand;
    return *s;
}

void BM_StateItemsByName(benchmark::State &state) {
    PurchaseOrderOpenState s = stand().cubit->state();
    s.itemSortingSetting = PurchaseOrderItemSortingSetting::productName;
    for (auto _ : state) {
        QList<PurchaseOrderItem> items = s.items();
        benchmark::DoNotOptimize(items);
    }
}

void BM_StdStableSortByName(benchmark::State &state) {
    const QList<PurchaseOrderItem> lines = stand().cubit->state().purchaseOrder.data->items;
    for (auto _ : state) {
        std::vector<std::pair<QString, PurchaseOrderItem>> byName;
        byName.reserve(size_t(lines.size()));
        for (const PurchaseOrderItem &l : lines) byName.emplace_back(l.productName.toLower(), l);
        std::stable_sort(byName.begin(), byName.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        benchmark::DoNotOptimize(byName);
    }
}

void BM_TableBuiltAnew(benchmark::State &state) {
    PurchaseOrderOpenCubit &cubit = *stand().cubit;
    QWidget window;
    window.resize(1400, 900);
    for (auto _ : state) {
        auto *table = new PurchaseOrderActiveItemsTableWidget(cubit, {}, &window);
        // What building posts (the rows' queued shows) is part of it.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(table);
        state.PauseTiming();
        delete table;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_TableAfterOneLineChanged(benchmark::State &state) {
    PurchaseOrderOpenCubit &cubit = *stand().cubit;
    QWidget window;
    window.resize(1400, 900);
    auto *table = new PurchaseOrderActiveItemsTableWidget(cubit, {}, &window);
    QCoreApplication::processEvents();
    const QList<PurchaseOrderItem> before = cubit.state().items();
    QList<PurchaseOrderItem> after = before;
    after[kLines / 2].quantityOrdered += 100;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        table->setLines(flip ? after : before);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    delete table;
}

BENCHMARK(BM_StateItemsByName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdStableSortByName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableBuiltAnew)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TableAfterOneLineChanged)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    palvik::chooseEventDispatcher();
    QApplication app(argc, argv);
    LocalizationScope english{Locale(QStringLiteral("en"))};
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
