// The client's cost of opening payment: Ctrl+Enter on a page bound like the sale page, with an
// open order of three lines, through the entry and the payment dialog's loading, to the first
// paint of the dialog's top step (the method list); and from the answer to a cash settlement to
// the first paint of the success view. The stand-in answers from a thread of its own, so the CPU
// time (the GUI thread's) is client-side work only. frame_ratio is the median CPU time of one
// case over one 16.7 ms frame. Run by scripts/bench.
// The key router header leans on a precompiled QHash.
#include <QHash>

#include "core/event_dispatcher_choice.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "data/models/client_model_seams.h"
#include "data/repository/auth_repository.h"
#include "data/repository/onboarding_repository.h"
#include "data/repository/order_repository.h"
#include "data/repository/repositories.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/dev_backend.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_body.h"
#include "features/payment/payment_dialog.h"
#include "features/payment/payment_flow_settlement_completed_view.h"
#include "features/payment/payment_method_amount_list_tile_widget.h"
#include "features/payment/payment_method_requirements.h"
#include "features/payment/payment_methods_view.h"
#include "features/payment/payment_fixture.h"
#include "features/payment/payment_views.h"
#include "support/backend_fakes.h"
#include "support/key_input.h"
#include "support/paint_watch.h"
#include "support/run_task.h"

#include <QApplication>
#include <QLineEdit>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

using namespace palvik;
using namespace palvik::test;

namespace {

constexpr double kFrameMs = 16.7;

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Runs fn on the stand-in's thread and waits for it.
template <class Fn> void onBackendThread(QObject *context, Fn fn) {
    QMetaObject::invokeMethod(context, fn, Qt::BlockingQueuedConnection);
}

// Opens the real dialog over the stand's repositories, as the application's opener does over
// the scope's.
class BenchOpener final : public PaymentDialogOpener {
public:
    explicit BenchOpener(Repositories &repositories) : repositories_(repositories) {}
    QCoro::Task<std::optional<OrderPaymentModalResult>> open(QWidget *from, PaymentDialogOptions options,
                                                             QString orderUid, QString storeUid) override {
        return PaymentDialog::open(from, std::move(options), orderUid, storeUid, repositories_);
    }

private:
    Repositories &repositories_;
};

struct Stand {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    QThread backendThread;
    QObject backendContext;
    devbackend::DevBackend *backend = nullptr;
    FakeDeviceContext device;
    FakeNetworkStatus network;
    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<Repositories> repositories;
    Order order;

    QStringList log;
    FakeSaleServices sale{log};
    FakeTillServices till{log};
    FakeOrderServices orders{log};
    std::unique_ptr<BenchOpener> opener;
    std::unique_ptr<QMainWindow> window;
    RouteHost *host = nullptr;
    QWidget *page = nullptr;

    Stand() {
        backendThread.start();
        backendContext.moveToThread(&backendThread);
        onBackendThread(&backendContext, [this] {
            devbackend::DevBackendScript script;
            script.otherStoreUids << QStringLiteral("dev-store-2");
            backend = new devbackend::DevBackend(script);
            if (!backend->listen()) std::abort();
        });
        device.url = backend->baseUrl();
        device.device.clear();
        device.access.clear();
        DeviceContext::install(&device);
        NetworkStatus::install(&network);
        TokenRefreshNotifier::instance().init();
        installClientModelSeams();
        clients = ApiClients::create();
        signIn();
        device.tenant = backend->script().tenantUid;
        device.store = QStringLiteral("dev-store-2");
        repositories = std::make_unique<Repositories>(*clients);
        order = seedOrder();

        KitAnimations::setDurationScale(0);
        registerPaymentViews();
        window = std::make_unique<QMainWindow>();
        host = installRootRouteHost(window.get());
        page = new QWidget;
        page->setFocusPolicy(Qt::StrongFocus);
        host->setPage(page);
        // The sale page's payment keys.
        new GlobalFormShortcuts(page, {.submit = [this] { pay(); }});
        showActive(*window, {1280, 960});
        page->setFocus();
        sale.showOrder(order);
        opener = std::make_unique<BenchOpener>(*repositories);
        SaleServices::install(&sale);
        TillServices::install(&till);
        OrderServices::install(&orders);
        PaymentDialogOpener::install(opener.get());
    }
    ~Stand() {
        SaleServices::install(nullptr);
        TillServices::install(nullptr);
        OrderServices::install(nullptr);
        PaymentDialogOpener::install(nullptr);
        window.reset();
        repositories.reset();
        onBackendThread(&backendContext, [this] { delete backend; });
        backendThread.quit();
        backendThread.wait();
        DeviceContext::install(nullptr);
        NetworkStatus::install(nullptr);
    }

    void signIn() {
        OnboardingRepository onboarding(*clients->corePublicApi);
        const DeviceLinkResponse link =
            runTask(onboarding.linkPhysicalDevice(DeviceLinkRequest::create("demo", "1234", "bench PC"), "DEVCODE1"));
        device.device = link.token;
        device.refresh = link.refreshToken;
        AuthRepository auth(*clients->deviceApi);
        runTask(auth.login("demo", "1234"));
    }

    // An order of three priced lines with a company customer in the loyalty program.
    Order seedOrder() {
        const QString tenant = backend->script().tenantUid;
        const QString store = backend->script().storeUid;
        OrderRepository &repository = repositories->orderRepository();
        Order created = runTask(repository.createOrder(OrderCreate{}, store, tenant));
        QStringList products;
        onBackendThread(&backendContext, [&] {
            for (const auto &p : backend->tenant().products)
                if (p.record.storeProductDetails.price > 0 && products.size() < 3) products << p.record.productUid;
        });
        for (const QString &productUid : products) {
            OrderItemCreate line;
            line.productUid = productUid;
            line.quantityOrdered = 100;
            runTask(repository.createOrderItem(line, created.orderUid, store, tenant));
        }
        const QString customerUid = QStringLiteral("dev-customer-2");
        OrderCreate head;
        head.customerUid = customerUid;
        onBackendThread(&backendContext, [&] {
            api::CustomerResponseSchema *customer = backend->tenant().customer(customerUid);
            customer->loyaltyId = QStringLiteral("L-2");
            head.customerContactUid = customer->contacts.first().customerContactUid;
        });
        runTask(repository.updateOrder(head, created.orderUid, store, tenant));
        onBackendThread(&backendContext, [&] {
            backend->tenant().order(created.orderUid)->allowedActions = {api::AllowedOrderActionENUM::loyaltyPoints};
        });
        return runTask(repository.getOrder(created.orderUid, store, tenant));
    }

    void pay() {
        PaymentDialogOptions options;
        options.type = PaymentTypeENUM::openOrder;
        options.onAddCustomer = []() -> QCoro::Task<> { co_return; };
        [](QWidget *from, PaymentDialogOptions o, bool *done) -> QCoro::Task<> {
            co_await onOpenPaymentDialog(from, std::move(o));
            *done = true;
        }(page, std::move(options), &entryDone);
    }

    PaymentDialog *dialog() const {
        Route *top = host->topRoute();
        return top && top->isPending() ? qobject_cast<PaymentDialog *>(top->content()) : nullptr;
    }
    QWidget *topStep() const {
        PaymentDialog *d = dialog();
        return d && d->isLoaded() && d->flowView() ? d->flowView()->topView() : nullptr;
    }

    bool entryDone = true;
};

// Made on first use, gone before the application is.
std::unique_ptr<Stand> &standHolder() {
    static std::unique_ptr<Stand> s;
    return s;
}
Stand &stand() {
    if (!standHolder()) standHolder() = std::make_unique<Stand>();
    return *standHolder();
}

void BM_PaymentEntryToTopStep(benchmark::State &state) {
    Stand &s = stand();
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    std::vector<double> cpu;
    QWindow *input = s.window->windowHandle();
    for (auto _ : state) {
        watch.watched = nullptr;
        watch.painted = false;
        s.entryDone = false;
        const double start = threadCpuMs();
        keyTap(input, Qt::Key_Return, Qt::ControlModifier);
        if (!QTest::qWaitFor(
                [&] {
                    if (!watch.watched) watch.watched = s.topStep();
                    return watch.painted;
                },
                10000)) {
            qCritical() << "the top step was not painted; the entry's calls:" << s.log;
            std::abort();
        }
        cpu.push_back(threadCpuMs() - start);

        state.PauseTiming();
        keyTap(input, Qt::Key_Escape);
        if (!QTest::qWaitFor([&] { return s.entryDone; }, 10000)) std::abort();
        // The closed dialog goes away here, not inside the next entry.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(5);
        s.page->setFocus();
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&watch);
    std::nth_element(cpu.begin(), cpu.begin() + cpu.size() / 2, cpu.end());
    const double median = cpu[cpu.size() / 2];
    state.counters["cpu_median_ms"] = median;
    state.counters["frame_ratio"] = median / kFrameMs;
}

BENCHMARK(BM_PaymentEntryToTopStep)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each round pays a new order in cash: the create's answer is held until timing starts, so the
// case is the client's work from that answer (the order's read, the flow's move, the view's
// building) to the success view's first paint.
void BM_CashSettlementAnswerToSuccessView(benchmark::State &state) {
    Stand &s = stand();
    replacePaymentMethodRequirementsCheck(
        [](QWidget *, const PaymentMethodRequirementsArgs &) -> QCoro::Task<bool> { co_return true; });
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    std::vector<double> cpu;
    QWindow *input = s.window->windowHandle();
    const auto success = [&]() -> QWidget * {
        PaymentDialog *d = s.dialog();
        return d ? d->findChild<PaymentFlowSettlementCompletedView *>() : nullptr;
    };
    for (auto _ : state) {
        state.PauseTiming();
        s.order = s.seedOrder();
        s.sale.showOrder(s.order);
        s.entryDone = false;
        s.page->setFocus();
        keyTap(input, Qt::Key_Return, Qt::ControlModifier);
        PaymentMethodAmountListTileWidget *cash = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    auto *methods = s.topStep() ? s.dialog()->findChild<PaymentMethodsView *>() : nullptr;
                    if (!methods) return false;
                    for (QWidget *w : methods->entries())
                        if (auto *t = qobject_cast<PaymentMethodAmountListTileWidget *>(w);
                            t && t->paymentMethod().name == QStringLiteral("Cash"))
                            cash = t;
                    return cash != nullptr;
                },
                10000)) {
            qCritical() << "no cash tile; the entry's calls:" << s.log;
            std::abort();
        }
        QTest::qWait(20);
        // The card is featured first and has the focus; the cash tile is the next one down.
        if (!QTest::qWaitFor([&] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }, 2000)) std::abort();
        keyTap(input, Qt::Key_Down);
        if (!QTest::qWaitFor([&] { return cash->field()->lineEdit()->hasFocus(); }, 2000)) std::abort();
        cash->field()->lineEdit()->selectAll();
        typeText(input, QStringLiteral("500"));
        devbackend::HeldAnswer held(nullptr);
        onBackendThread(&s.backendContext, [&] {
            held = s.backend->holdNext("POST", QStringLiteral("/tenants/{t}/stores/{s}/orders/{o}/settlements"));
        });
        keyTap(input, Qt::Key_Return);
        bool caught = false;
        if (!QTest::qWaitFor(
                [&] {
                    onBackendThread(&s.backendContext, [&] { caught = held.caught(); });
                    return caught;
                },
                10000)) {
            QStringList lines;
            onBackendThread(&s.backendContext, [&] {
                for (const auto &r : s.backend->requests()) lines << r.requestLine();
            });
            qCritical() << "the cash settlement was not sent; the last requests:" << lines.mid(lines.size() - 4)
                        << "focus:" << QApplication::focusWidget();
            std::abort();
        }
        watch.watched = nullptr;
        watch.painted = false;
        state.ResumeTiming();

        const double start = threadCpuMs();
        onBackendThread(&s.backendContext, [&] { held.release(); });
        if (!QTest::qWaitFor(
                [&] {
                    if (!watch.watched) watch.watched = success();
                    return watch.painted;
                },
                10000)) {
            qCritical() << "the success view was not painted; the entry's calls:" << s.log;
            std::abort();
        }
        cpu.push_back(threadCpuMs() - start);

        state.PauseTiming();
        keyTap(input, Qt::Key_Return, Qt::ControlModifier);
        if (!QTest::qWaitFor([&] { return s.entryDone; }, 10000)) {
            qCritical() << "the payment did not close";
            std::abort();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(5);
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&watch);
    replacePaymentMethodRequirementsCheck({});
    std::nth_element(cpu.begin(), cpu.begin() + cpu.size() / 2, cpu.end());
    const double median = cpu[cpu.size() / 2];
    state.counters["cpu_median_ms"] = median;
    state.counters["frame_ratio"] = median / kFrameMs;
}

BENCHMARK(BM_CashSettlementAnswerToSuccessView)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    palvik::chooseEventDispatcher();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    standHolder().reset();
    benchmark::Shutdown();
    return 0;
}
