// How the order details load against the in-process stand-in when the later reads are slow: the
// order, its customer and deliveries are answered at once, the stock, notes, receipts and five
// credit-order reads each after D. The order must show well before D (the slow reads do not hold
// it), the five credit reads must take about one D (together, not one after another), and the
// stock must be one request. Run by scripts/bench: bench_order_details_load.
#include "core/event_dispatcher_choice.h"
#include "api/api_clients.h"
#include "api/device_context.h"
#include "core/user_manager.h"
#include "data/models/client_model_seams.h"
#include "data/repository/customer_repository.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/receipt_repository.h"
#include "data/repository/stock_repository.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/dev_backend.h"
#include "features/orders/order_details_open/order_details_open_cubit.h"
#include "support/backend_fakes.h"
#include "support/paint_watch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <benchmark/benchmark.h>

using namespace palvik;
using namespace palvik::devbackend;
using palvik::test::spinUntil;

namespace {

constexpr qint64 kDelayMs = 50;
constexpr int kCreditOrders = 5;
const QString kOtherStore = QStringLiteral("dev-store-2");

struct Stand {
    DevBackend backend;
    test::FakeDeviceContext device;
    test::FakeNetworkStatus network;
    std::unique_ptr<ApiClients> clients;
    std::optional<OrderRepository> orders;
    std::optional<DeliveryRepository> deliveries;
    std::optional<CustomerRepository> customers;
    std::optional<StockRepository> stock;
    std::optional<ReceiptRepository> receipts;

    Stand() {
        backend.script().otherStoreUids << kOtherStore;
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
        orders.emplace(*clients->coreApi);
        deliveries.emplace(*clients->coreApi);
        customers.emplace(*clients->coreApi);
        stock.emplace(*clients->coreApi);
        receipts.emplace(*clients->coreApi);
        seed();
    }

    // An order of the demo store with a customer, a line on a delivery, stock lines, a note, a
    // receipt and lines credited by five orders of another store.
    void seed() {
        DemoTenant &t = backend.tenant();
        api::OrderResponseSchema order;
        order.orderUid = QStringLiteral("bench-order");
        order.orderNumber = QStringLiteral("8000");
        order.storeUid = t.storeUid;
        order.customerUid = t.customers.first().customerUid;
        order.orderState = api::OrderOrderStateENUM::complete;
        for (int i = 0; i < 3; ++i) {
            api::OrderItemResponseSchema line;
            line.orderItemUid = QStringLiteral("bench-line-%1").arg(i);
            line.productUid = t.products[i].record.productUid;
            line.productType = api::ProductTypeENUM::stock;
            line.warehouseUid = t.warehouses[i % t.warehouses.size()].uid;
            line.quantityOrdered = 100;
            line.quantityReserved = 100;
            if (i == 0) line.deliveryUid = QStringLiteral("bench-delivery");
            order.items << line;
        }
        for (int i = 0; i < kCreditOrders; ++i) {
            api::OrderResponseSchema credit;
            credit.orderUid = QStringLiteral("bench-credit-%1").arg(i);
            credit.orderNumber = QString::number(8100 + i);
            credit.storeUid = kOtherStore;
            t.orders << credit;
            api::OrderItemResponseSchema returned;
            returned.orderItemUid = QStringLiteral("bench-return-%1").arg(i);
            returned.productType = api::ProductTypeENUM::noStock;
            returned.quantityOrdered = -100;
            returned.orderLinks << api::OrderLinkTypeSchema{credit.orderUid, QStringLiteral("bench-credit-line"),
                                                            credit.orderNumber, kOtherStore,
                                                            api::OrderLinkTypeResponseENUM::credit};
            order.items << returned;
        }
        t.orders << order;
        api::OrderDeliveryResponseSchema delivery;
        delivery.deliveryUid = QStringLiteral("bench-delivery");
        t.deliveries[order.orderUid] << delivery;
        api::OrderAdditionalNoteResponseSchema note;
        note.orderAdditionalNoteUid = QStringLiteral("bench-note");
        t.additionalNotes[order.orderUid] << note;
        api::ReceiptResponseSchema receipt;
        receipt.orderReceiptUid = QStringLiteral("bench-receipt");
        receipt.orderUid = order.orderUid;
        receipt.storeUid = t.storeUid;
        t.receipts << receipt;
    }

    // The four later reads each answered after the delay.
    void delayLaterReads() {
        backend.delayNext("POST", QStringLiteral("/tenants/{t}/products/stock"), kDelayMs);
        backend.delayNext("GET", QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}/additional-notes"), kDelayMs);
        backend.delayNext("GET", QStringLiteral("/tenants/{t}/orders/{o}/receipts"), kDelayMs);
        backend.delayNext("GET", QStringLiteral("/tenants/{t}/stores/") + kOtherStore + QStringLiteral("/orders/{o}"),
                          kDelayMs, kCreditOrders);
    }

    int stockRequests() const {
        return int(std::count_if(backend.requests().begin(), backend.requests().end(), [](const BackendRequest &r) {
            return r.method == "POST" && r.path.endsWith(QStringLiteral("/products/stock"));
        }));
    }
};

Stand &stand() {
    static Stand s;
    return s;
}

bool complete(const OrderDetailsOpenState &s) {
    return s.orderData.isComplete() && s.deliveries.isComplete() && s.stockInfo.isComplete() &&
           s.alreadyCreditedOrders.isComplete() && s.additionalNotes.isComplete() && s.orderReceipts.isComplete();
}

void BM_OrderDetailsLoad(benchmark::State &state) {
    Stand &s = stand();
    double orderShown = 0, creditReads = 0, stockRequests = 0;
    for (auto _ : state) {
        s.backend.server().clearRequests();
        s.delayLaterReads();
        QElapsedTimer clock;
        qint64 shownAt = -1, creditsStartedAt = -1, creditsDoneAt = -1;
        clock.start();
        OrderDetailsOpenCubit details(QStringLiteral("bench-order"), s.backend.script().storeUid, *s.orders,
                                      *s.deliveries, *s.customers, *s.stock, *s.receipts);
        details.listen(nullptr, [&](const OrderDetailsOpenState &, const OrderDetailsOpenState &now) {
            if (shownAt < 0 && now.orderData.isComplete()) shownAt = clock.nsecsElapsed();
            if (creditsStartedAt < 0 && now.alreadyCreditedOrders.isInProgress()) creditsStartedAt = clock.nsecsElapsed();
            if (creditsDoneAt < 0 && now.alreadyCreditedOrders.isComplete()) creditsDoneAt = clock.nsecsElapsed();
        });
        if (!spinUntil([&] { return complete(details.state()); })) {
            state.SkipWithError("the load did not complete");
            break;
        }
        details.close();
        const double delayNs = double(kDelayMs) * 1e6;
        orderShown += double(shownAt) / delayNs;
        creditReads += double(creditsDoneAt - creditsStartedAt) / delayNs;
        stockRequests += s.stockRequests();
    }
    const double n = double(state.iterations());
    state.counters["order_shown_per_delay"] = orderShown / n;
    state.counters["credit_reads_per_delay"] = creditReads / n;
    state.counters["stock_requests"] = stockRequests / n;
}

// One order read with nothing delayed: what a request of the load costs by itself.
void BM_OneOrderRead(benchmark::State &state) {
    Stand &s = stand();
    for (auto _ : state) {
        bool done = false;
        auto read = [&]() -> QCoro::Task<> {
            co_await s.orders->getOrder(QStringLiteral("bench-order"), s.backend.script().storeUid,
                                        s.backend.script().tenantUid);
            done = true;
        };
        QCoro::Task<> reading = read();
        if (!spinUntil([&] { return done; })) std::abort();
    }
}

BENCHMARK(BM_OneOrderRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrderDetailsLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    palvik::chooseEventDispatcher();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
