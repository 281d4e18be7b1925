// The cost of sending: 200 sequential POSTs with a 1 kB body against 200 GETs, both over one
// kept-alive loopback TLS connection, through the application's transport and, for
// comparison, through Qt's network access manager. Run by hand: bench_http_transport.
#include "core/event_dispatcher_choice.h"
#include "http/http_client_with_middleware.h"
#include "support/raw_http_server.h"
#include "support/run_task.h"
#include "support/test_certificate.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace palvik;
using namespace palvik::test;

namespace {

constexpr int kRequests = 200;

struct Stand {
    TestCertificate certificate = TestCertificate::forLoopback();
    RawHttpServer server{certificate.serverConfiguration()};
    QByteArray body = QByteArray(1024, 'x');
};

Stand &stand() {
    static Stand s;
    return s;
}

void transport(benchmark::State &state, bool post) {
    Stand &s = stand();
    PlatformHttpClient::replaceShared(std::make_shared<PlatformHttpClient>(QList{s.certificate.certificate}));
    HttpClientWithMiddleware client({});
    runTask(client.get(s.server.url("/warm")));
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            const HttpResponse response = post ? runTask(client.post(s.server.url("/lines"), {}, s.body))
                                               : runTask(client.get(s.server.url("/lines")));
            benchmark::DoNotOptimize(response.statusCode);
        }
    }
    PlatformHttpClient::replaceShared(nullptr);
}

void qtManager(benchmark::State &state, bool post) {
    Stand &s = stand();
    QNetworkAccessManager manager;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates({s.certificate.certificate});
    auto send = [&] {
        QNetworkRequest request(s.server.url("/lines"));
        request.setSslConfiguration(tls);
        QNetworkReply *reply = post ? manager.post(request, s.body) : manager.get(request);
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000)) std::abort();
        reply->deleteLater();
    };
    send();
    for (auto _ : state)
        for (int i = 0; i < kRequests; ++i) send();
}

void BM_TransportPosts(benchmark::State &state) { transport(state, true); }
void BM_TransportGets(benchmark::State &state) { transport(state, false); }
void BM_QtPosts(benchmark::State &state) { qtManager(state, true); }
void BM_QtGets(benchmark::State &state) { qtManager(state, false); }

BENCHMARK(BM_TransportPosts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TransportGets)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QtPosts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_QtGets)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    palvik::chooseEventDispatcher();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
