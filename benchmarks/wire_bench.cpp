// The cost of the wire: parsing a 1 MB answer (plain, ordered and wire JSON trees), reading it into
// its record, writing the record back as a request body, and one device call through the real
// stack with the HTTP log on and paused. The answers are made from the schema declarations at
// build time (make_pages.py). Run by hand: build/release/benchmarks/bench_wire.
#include "core/event_dispatcher_choice.h"
#include "api/api_clients.h"
#include "api/api_frame_json.h"
#include "api/gen/order_list_response.h"
#include "api/gen/store_product_search_list_response.h"
#include "http/http_log_repository.h"
#include "support/backend_fakes.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

QByteArray readPage(const char *name) {
    QFile file(QStringLiteral(PALVIK_BENCH_PAGES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        std::abort();
    }
    return file.readAll();
}

const QByteArray &orderPage() {
    static const QByteArray page = readPage("order_page.json");
    return page;
}
const QByteArray &productPage() {
    static const QByteArray page = readPage("store_product_page.json");
    return page;
}

// The first count orders of the order page: an answer small enough for the log to keep.
QByteArray orderPageOf(int count) {
    auto page = nlohmann::ordered_json::parse(orderPage().constBegin(), orderPage().constEnd());
    auto &items = page["items"];
    items.erase(items.begin() + count, items.end());
    return QByteArray::fromStdString(page.dump());
}

HttpResponse answer(const QByteArray &body) {
    HttpResponse r;
    r.statusCode = 200;
    r.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    r.body = body;
    r.requestMethod = QStringLiteral("POST");
    r.requestUrl = QUrl(QStringLiteral("https://api.example.test/v2/orders/search"));
    return r;
}

const QByteArray &pageOf(const benchmark::State &state) { return state.range(0) ? productPage() : orderPage(); }

void BM_ParsePlain(benchmark::State &state) {
    const QByteArray &page = pageOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(page.constBegin(), page.constEnd()));
    state.SetBytesProcessed(state.iterations() * page.size());
}

void BM_ParseOrdered(benchmark::State &state) {
    const QByteArray &page = pageOf(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(page.constBegin(), page.constEnd()));
    state.SetBytesProcessed(state.iterations() * page.size());
}

// The wire tree as the readers get it (ordered, each object made at its size).
void BM_ParseWireTree(benchmark::State &state) {
    const QByteArray &page = pageOf(state);
    for (auto _ : state) benchmark::DoNotOptimize(api::detail::parseJson(page.constBegin(), page.constEnd()));
    state.SetBytesProcessed(state.iterations() * page.size());
}

template <typename Record> void bodyToRecord(benchmark::State &state, const QByteArray &page) {
    const HttpResponse response = answer(page);
    for (auto _ : state) benchmark::DoNotOptimize(readRecord<Record>(response));
    state.SetBytesProcessed(state.iterations() * page.size());
}

template <typename Record> void recordToBody(benchmark::State &state, const QByteArray &page) {
    const Record record = readRecord<Record>(answer(page));
    for (auto _ : state) benchmark::DoNotOptimize(recordBody(record));
    state.SetBytesProcessed(state.iterations() * page.size());
}

void BM_BodyToRecord(benchmark::State &state) {
    if (state.range(0))
        bodyToRecord<api::StoreProductSearchListResponse>(state, productPage());
    else
        bodyToRecord<api::OrderListResponse>(state, orderPage());
}

void BM_RecordToBody(benchmark::State &state) {
    if (state.range(0))
        recordToBody<api::StoreProductSearchListResponse>(state, productPage());
    else
        recordToBody<api::OrderListResponse>(state, orderPage());
}

// Runs a task on the event loop without the test helpers' polling sleeps.
template <typename T> T run(QCoro::Task<T> task) {
    std::optional<T> result;
    std::exception_ptr failure;
    QEventLoop loop;
    auto driver = [&]() -> QCoro::Task<> {
        try {
            result = co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        loop.quit();
    };
    auto running = driver();
    if (!result && !failure) loop.exec();
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
}

// The device stack over a loopback stand-in that answers every request with the same page.
struct DeviceStand {
    StandInServer server;
    FakeDeviceContext device;
    FakeNetworkStatus network;
    std::unique_ptr<ApiClients> clients;

    explicit DeviceStand(const QByteArray &body) {
        device.url = server.baseUrl();
        DeviceContext::install(&device);
        NetworkStatus::install(&network);
        server.setFallback(ScriptedAnswer::json(200, body));
        clients = ApiClients::create();
    }
    ~DeviceStand() {
        clients.reset();
        DeviceContext::install(nullptr);
        NetworkStatus::install(nullptr);
    }
    QUrl url() const { return QUrl(server.baseUrl() + QStringLiteral("/v2/device/orders")); }
};

// state.range(0): orders in the answer; range(1): the log on (1) or paused (0).
void BM_DeviceCall(benchmark::State &state) {
    const QByteArray body = orderPageOf(int(state.range(0)));
    DeviceStand stand(body);
    HTTPLogRepository &log = HTTPLogRepository::instance();
    log.setEnabled(state.range(1) != 0);
    log.clear();
    run(stand.clients->deviceClient->get(stand.url())); // connection and TLS-free warm-up
    for (auto _ : state) {
        const HttpResponse response = run(stand.clients->deviceClient->get(stand.url()));
        benchmark::DoNotOptimize(readRecord<api::OrderListResponse>(response));
    }
    state.counters["answer_bytes"] = double(body.size());
    log.clear();
    log.setEnabled(true);
}

BENCHMARK(BM_ParsePlain)->ArgName("products")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOrdered)->ArgName("products")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseWireTree)->ArgName("products")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BodyToRecord)->ArgName("products")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordToBody)->ArgName("products")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceCall)->ArgNames({"orders", "log"})->Args({4, 0})->Args({4, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    palvik::chooseEventDispatcher();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
