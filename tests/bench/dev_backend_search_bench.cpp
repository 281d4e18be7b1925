// The stand-in's own work for a scanned bar code: the store product search for a 13-digit code
// from the demo seed, from the request as it arrives (token check, body read by its record's
// reader, the search, the answer written) without the socket, and the search alone. It must stay
// well under a millisecond so that the client's scan-to-line figures measure the client. Run by
// hand: bench_dev_backend_search.
#include "api/gen/store_product_search_list_response.h"
#include "api/gen/store_product_search_schema.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/dev_backend.h"
#include "dev_backend/routes/routes.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace palvik;
using namespace palvik::devbackend;

namespace {

struct Stand {
    DevBackend backend;
    QString barcode;
    BackendRequest request;

    Stand() {
        barcode = backend.tenant().products.last().record.gtins.value(0).gtin;
        request.method = "POST";
        request.path = QStringLiteral("/tenants/dev-tenant-1/stores/dev-store-1/products/search");
        request.query = QStringLiteral("pageNumber=1&pageSize=25&sortBy=name");
        request.headers = {{"Authorization", "Bearer " + backend.issueToken(DevBackend::TokenKind::access, 3600).toLatin1()},
                           {"Content-Type", "application/json"}};
        request.body = R"({"exactMatch":true,"query":")" + barcode.toLatin1() + R"("})";
    }
};

Stand &stand() {
    static Stand s;
    return s;
}

void BM_BarcodeSearchRequest(benchmark::State &state) {
    Stand &s = stand();
    if (s.backend.server().answerFor(s.request).status != 200) std::abort();
    for (auto _ : state) {
        const BackendAnswer answer = s.backend.server().answerFor(s.request);
        benchmark::DoNotOptimize(answer.body.size());
    }
}

void BM_BarcodeSearchOnly(benchmark::State &state) {
    Stand &s = stand();
    api::StoreProductSearchSchema search;
    search.exactMatch = true;
    search.query = s.barcode;
    if (searchStoreProducts(s.backend.tenant(), search, 1, 25).items.size() != 1) std::abort();
    for (auto _ : state) benchmark::DoNotOptimize(searchStoreProducts(s.backend.tenant(), search, 1, 25).items.size());
}

BENCHMARK(BM_BarcodeSearchRequest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarcodeSearchOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
