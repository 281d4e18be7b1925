// What one scan costs the till: the open sale shown with an open order of N lines, a code typed
// into the product field, and the time from its Enter to the first paint of the new line's row
// (the exact search, the line written, the state handed on, the row built and scrolled to). The
// stand-in answers at once from bodies made before timing, so no server work is timed. Run by
// scripts/bench; the closing note gives the medians against one 16.7 ms frame.
// The key router header leans on a precompiled QHash.
#include <QHash>

#include "core/event_dispatcher_choice.h"
#include "api/gen/available_order_payment_method_list_response.h"
#include "api/gen/device_info_response_schema.h"
#include "api/gen/order_response_schema.h"
#include "api/gen/store_product_search_list_response.h"
#include "app/scope_fixture.h"
#include "core/banners/banner_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/search/global_type_ahead_search_field_widget.h"
#include "data/models/order/order.h"
#include "data/repository/device_repository.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/sale_type_ahead_search_services.h"
#include "http/http_log_repository.h"
#include "pages/sale/keyboard/features/open_sale/open_sale_dialog.h"
#include "pages/sale/keyboard/features/open_sale/open_sale_view.h"
#include "pages/sale/keyboard/features/order_table/order_table_input_row_widget.h"
#include "pages/sale/keyboard/features/order_table/order_table_row_widget.h"
#include "support/key_input.h"
#include "support/paint_watch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

using namespace palvik;
using namespace palvik::test;

namespace {

constexpr double kFrameMs = 16.7;
const QString kScanned = QStringLiteral("7312345678901");
const QString kScannedProduct = QStringLiteral("bench-scanned-product");
const QString kScannedLine = QStringLiteral("bench-scanned-line");

api::OrderItemResponseSchema stockLine(const QString &uid, const QString &productUid, const QString &name) {
    api::OrderItemResponseSchema line;
    line.orderItemUid = uid;
    line.productUid = productUid;
    line.productType = api::ProductTypeENUM::stock;
    line.name = name;
    line.quantityOrdered = 100;
    line.itemPrice = 10000;
    line.originalItemPrice = 10000;
    line.itemCost = 5000;
    line.itemGrossProfitAmount = 5000;
    line.itemGrossProfitPercentage = 5000;
    return line;
}

// The scope fixture's device manager, scope and window over its stand-in server, driven by hand.
class Stand final : public ScopeFixture {
public:
    void TestBody() override {}

    void start() {
        SetUp();
        server.enqueue(ScriptedAnswer::json(200, deviceInfoAnswer()));
        DeviceInfo info = runTask(scope->repositories().deviceRepository().getDeviceInformation());
        info.tenantInfo.appSettings.requirePinCodeForSale = false;
        info.tenantInfo.appSettings.showOutOfStockWarning = false;
        runTask(manager->setDeviceInfo(info));
        runTask(manager->saveAccessToken(validToken("access")));
        TeskalUser user;
        user.tenantUid = info.tenantInfo.tenantUid;
        user.storeUid = info.storeUid();
        UserManager::instance().setUser(user);
        TypeAheadSearchServices::install(&typeAhead);
        HTTPLogRepository::instance().setEnabled(true);
        server.setResponder([this](const RecordedRequest &r) {
            if (r.method == "POST" && r.path.endsWith(QStringLiteral("/products/search")))
                return ScriptedAnswer::json(200, searchBody);
            if (r.method == "POST" && r.path.endsWith(QStringLiteral("/items")))
                return ScriptedAnswer::json(200, addedBody);
            // The sale reads the order's payment methods again after each change of its lines.
            if (r.method == "POST" && r.path.endsWith(QStringLiteral("/payment-methods")))
                return ScriptedAnswer::json(200, noPaymentMethods);
            if (!unexpected.contains(r.requestLine())) unexpected << r.requestLine();
            return ScriptedAnswer::json(404, "{}");
        });
        running = OpenSaleDialog::open(page);
        spinUntil([this] { return dialog() && QApplication::focusWidget() == field(); });
        if (!dialog()) std::abort();
    }
    void stop() {
        window.reset();
        TypeAheadSearchServices::install(nullptr);
        UserManager::instance().clearUser();
        TearDown();
    }

    // The open order of lines distinct stock products, and the answers to one scan of it.
    void prepare(int lines) {
        api::OrderResponseSchema order;
        order.orderUid = QStringLiteral("bench-order");
        order.orderNumber = QStringLiteral("9001");
        order.storeUid = manager->storeUid();
        order.type = api::OrderTypeENUM::order;
        order.orderState = api::OrderOrderStateENUM::open;
        for (int i = 0; i < lines; ++i)
            order.items << stockLine(QStringLiteral("bench-line-%1").arg(i), QStringLiteral("bench-product-%1").arg(i),
                                     QStringLiteral("Product %1").arg(i));
        startOrder = Order::fromTeskalCore(order);
        order.items << stockLine(kScannedLine, kScannedProduct, QStringLiteral("Scanned product"));
        addedBody = answerOf(order);

        api::StoreProductSearchListResponse page;
        api::StoreProductResponseSchema product;
        product.productUid = kScannedProduct;
        product.name = QStringLiteral("Scanned product");
        product.sku = kScanned;
        product.productType = api::ProductTypeENUM::stock;
        product.allowSale = api::AllowSaleENUM::yes;
        product.allowDelivery = api::AllowDeliveryENUM::yes;
        product.serialNoRequired = api::SerialNoRequiredENUM::no;
        product.storeProductDetails.price = 10000;
        product.storeProductDetails.costPrice = 5000;
        page.items << product;
        page.paging.totalCount = 1;
        searchBody = answerOf(page);

        SaleState next = sale().state().next();
        next.order = AsyncData<Order>::complete(startOrder);
        sale().emit(std::move(next));
        idle();
    }
    // The sale back at the starting order, the scanned line's row gone.
    void reset() {
        runTask(sale().onUpdateOrder(startOrder));
        idle();
    }
    void idle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    SaleCubit &sale() { return scope->saleCubit(); }
    OpenSaleDialog *dialog() const {
        Route *top = host->topRoute();
        return top && top->isPending() ? top->content()->findChild<OpenSaleDialog *>() : nullptr;
    }
    QLineEdit *field() const {
        return dialog()->view()->inputRow()->productField()->field()->lineEdit();
    }
    QWindow *input() const { return window->windowHandle(); }

    SaleTypeAheadSearchServices typeAhead;
    QCoro::Task<> running;
    Order startOrder;
    QByteArray searchBody;
    QByteArray addedBody;
    const QByteArray noPaymentMethods = answerOf<api::AvailableOrderPaymentMethodListResponse>();
    QStringList unexpected;
};

Stand *&standPointer() {
    static Stand *s = nullptr;
    return s;
}
Stand &stand() {
    if (!standPointer()) {
        standPointer() = new Stand;
        standPointer()->start();
    }
    return *standPointer();
}

// The row of the scanned line.
bool inScannedRow(QWidget *widget) {
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *row = qobject_cast<OrderTableRowWidget *>(w)) return row->line().orderItem.orderItemUid == kScannedLine;
    return false;
}

void BM_ScanToPaintedLine(benchmark::State &state) {
    Stand &s = stand();
    const int lines = int(state.range(0));
    s.prepare(lines);
    PaintWatch watch;
    watch.matches = inScannedRow;
    qApp->installEventFilter(&watch);
    // Where the time goes: until the sale's state holds the new line (the answer read and the
    // view's rows brought up to date), and from there to the paint.
    QElapsedTimer timer;
    bool timing = false;
    qint64 stateAt = -1;
    double toState = 0;
    s.sale().listen(&watch, [&](const SaleState &, const SaleState &now) {
        if (timing && stateAt < 0 && now.order.data && now.order.data->items.size() == lines + 1)
            stateAt = timer.nsecsElapsed();
    });
    for (auto _ : state) {
        typeText(s.input(), kScanned);
        s.idle();
        watch.painted = false;
        stateAt = -1;
        timing = true;
        timer.start();
        keyTap(s.input(), Qt::Key_Return);
        if (!spinUntil([&] { return watch.painted; })) {
            qCritical() << "the scanned line was not painted; unexpected calls:" << s.unexpected;
            std::abort();
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        timing = false;
        toState += double(stateAt) / 1e6;
        s.reset();
        if (!s.field()->text().isEmpty()) std::abort();
    }
    qApp->removeEventFilter(&watch);
    state.counters["to_state_ms"] = toState / double(state.iterations());
    // The item answer is the whole order: its reading grows with the lines.
    state.counters["answer_bytes"] = double(s.addedBody.size());
    if (!s.unexpected.isEmpty()) state.SkipWithError(s.unexpected.join(QStringLiteral(", ")).toStdString().c_str());
}

BENCHMARK(BM_ScanToPaintedLine)
    ->ArgName("lines")
    ->Arg(0)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The console report, keeping the medians (or, with one repetition, the runs) for the note.
class NoteReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.aggregate_name == "median" || (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
                medians[run.run_name.args] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    palvik::chooseEventDispatcher();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KitAnimations::setDurationScale(0);
    NoteReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (standPointer()) {
        standPointer()->stop();
        delete standPointer();
    }
    benchmark::Shutdown();
    const auto empty = reporter.medians.find("lines:0");
    const auto full = reporter.medians.find("lines:200");
    if (empty != reporter.medians.end() && full != reporter.medians.end())
        std::printf("Scan to painted line, medians: lines:0 %.2f ms (%.2f of a %.1f ms frame), lines:200 %.2f ms "
                    "(%.2f of a frame, %.2f times lines:0)\n",
                    empty->second, empty->second / kFrameMs, kFrameMs, full->second, full->second / kFrameMs,
                    full->second / empty->second);
    return 0;
}
