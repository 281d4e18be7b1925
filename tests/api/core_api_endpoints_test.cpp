// Every declared CoreApi operation against the stand-in backend: request line with its query,
// header set and the answer read into its record; plus the paged organization loop.
#include "api/api_clients.h"
#include "api/core_api.h"
#include "api_fakes.h"
#include "core/api_exception.h"
#include "support/run_task.h"

#include <functional>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

enum class Headers { None, Json, Binary };

struct EndpointCase {
    const char *name;
    std::function<QCoro::Task<bool>(CoreApi &)> call;
    QString requestLine;
    Headers headers;
    QByteArray answer;
    QByteArray sentBody = {};
};

// A record's own writing as the answer: the reader must take back exactly the same record.
template <typename Record> QByteArray answerOf(const Record &record = {}) {
    return QByteArray::fromStdString(record.toJson().dump());
}
template <typename Record> QCoro::Task<bool> readsBack(QCoro::Task<Record> task) {
    const Record result = co_await std::move(task);
    co_return result == Record{};
}
QCoro::Task<bool> completes(QCoro::Task<> task) {
    co_await std::move(task);
    co_return true;
}
QCoro::Task<bool> bytesAre(QCoro::Task<QByteArray> task, QByteArray expected) {
    co_return (co_await std::move(task)) == expected;
}

const QByteArray pdfBytes("%PDF-1.4\n\x00\xff binary", 20);

api::ReasonTypeENUM someReasonType() { return api::enumMembers<api::ReasonTypeENUM>().value(1); }
QString reasonWire() { return *api::enumJsonValue(someReasonType()); }
api::AvailablePrintActionENUM somePrintAction() {
    return api::enumMembers<api::AvailablePrintActionENUM>().value(1);
}
QString printWire() { return *api::enumJsonValue(somePrintAction()); }

std::vector<EndpointCase> cases() {
    using namespace api;
    const QString b = QStringLiteral("/v2");
    return {
        {"getStore", [](CoreApi &a) { return readsBack(a.getStore("t1", "s1")); },
         b + "/tenants/t1/stores/s1", Headers::None, answerOf<StoreResponseSchema>()},
        {"listStores", [](CoreApi &a) { return readsBack(a.listStores("t1", QString("o1"), 2, 50, QString("name"))); },
         b + "/tenants/t1/stores?storeOrganizationUid=o1&pageNumber=2&pageSize=50&sortBy=name", Headers::None,
         answerOf<StoreListResponse>()},
        {"listStoresBare", [](CoreApi &a) { return readsBack(a.listStores("t1", {}, {}, {}, {})); },
         b + "/tenants/t1/stores", Headers::None, answerOf<StoreListResponse>()},
        {"listStoreAddresses", [](CoreApi &a) { return readsBack(a.listStoreAddresses("t1", "s1")); },
         b + "/tenants/t1/stores/s1/addresses", Headers::None, answerOf<StoreAddressListResponse>()},
        {"listCountries", [](CoreApi &a) { return readsBack(a.listCountries()); }, b + "/countries", Headers::None,
         answerOf<CountryListResponse>()},
        {"listCurrencies", [](CoreApi &a) { return readsBack(a.listCurrencies("t1")); }, b + "/tenants/t1/currencies",
         Headers::None, answerOf<CurrencyListResponse>()},
        {"listLabels", [](CoreApi &a) { return readsBack(a.listLabels()); }, b + "/metadata/labels", Headers::None,
         answerOf<LabelListResponse>()},
        // Whatever sort is asked for, "code" goes out.
        {"listReasons", [](CoreApi &a) { return readsBack(a.listReasons("t1", QString("name"), someReasonType())); },
         b + "/tenants/t1/reasons?sortBy=code&reasonType=" + reasonWire(), Headers::None,
         answerOf<ReasonListResponse>()},
        {"listReasonsUnsorted", [](CoreApi &a) { return readsBack(a.listReasons("t1", {}, {})); },
         b + "/tenants/t1/reasons", Headers::None, answerOf<ReasonListResponse>()},
        {"listUsers", [](CoreApi &a) { return readsBack(a.listUsers("t1")); },
         b + "/tenants/t1/users?sortBy=displayName", Headers::None, answerOf<TenantUserListResponse>()},
        {"getTenantAccountInfo", [](CoreApi &a) { return readsBack(a.getTenantAccountInfo("t1")); },
         b + "/tenants/t1/account", Headers::None, answerOf<TenantUserResponseSchema>()},
        {"updateTenantAccountInfo",
         [](CoreApi &a) { return readsBack(a.updateTenantAccountInfo("t1", TenantUserUpdateRequestSchema{})); },
         b + "/tenants/t1/account", Headers::Json, answerOf<TenantUserResponseSchema>()},
        {"getTenantExtensionDetails", [](CoreApi &a) { return readsBack(a.getTenantExtensionDetails("t1", "X1")); },
         b + "/tenants/t1/extensions/X1", Headers::None, answerOf<TenantExtensionResponseSchema>()},
        {"listConsents", [](CoreApi &a) { return readsBack(a.listConsents("t1")); }, b + "/tenants/t1/consents",
         Headers::None, answerOf<ConsentListResponse>()},
        {"listTransactionTemplates",
         [](CoreApi &a) {
             return readsBack(a.listTransactionTemplates("t1", 1, 20, QString("RECEIPT"), QString("SERVICE")));
         },
         b + "/tenants/t1/templates?pageNumber=1&pageSize=20&templateType=RECEIPT&templateOrigin=SERVICE",
         Headers::None, answerOf<TransactionTemplatesResponse>()},
        {"getTransactionTemplate", [](CoreApi &a) { return readsBack(a.getTransactionTemplate("t1", "tp1")); },
         b + "/tenants/t1/templates/tp1", Headers::None, answerOf<TransactionTemplateResponseSchema>()},
        {"listPrinters", [](CoreApi &a) { return readsBack(a.listPrinters("t1", "s1", somePrintAction())); },
         b + "/tenants/t1/printers?storeUid=s1&printAction=" + printWire() + "&pageNumber=1&pageSize=100",
         Headers::None, answerOf<PrinterListResponse>()},
        {"listPrintersAnyAction", [](CoreApi &a) { return readsBack(a.listPrinters("t1", "s1", {})); },
         b + "/tenants/t1/printers?storeUid=s1&pageNumber=1&pageSize=100", Headers::None,
         answerOf<PrinterListResponse>()},
        {"searchPrinters", [](CoreApi &a) { return readsBack(a.searchPrinters("t1", PrinterRequestSearchSchema{})); },
         b + "/tenants/t1/printers/search?pageNumber=1&pageSize=100", Headers::Json, answerOf<PrinterListResponse>()},
        {"getPrinter", [](CoreApi &a) { return readsBack(a.getPrinter("t1", "p1")); }, b + "/tenants/t1/printers/p1",
         Headers::None, answerOf<PrinterResponseSchema>()},
        {"listOrganizations", [](CoreApi &a) { return readsBack(a.listOrganizations("t1", 3)); },
         b + "/tenants/t1/organizations?pageNumber=3&pageSize=500", Headers::None,
         answerOf<OrganizationListResponse>()},
        {"getCategory", [](CoreApi &a) { return readsBack(a.getCategory("t1", "c1", "s1")); },
         b + "/tenants/t1/categories/c1?storeUid=s1", Headers::None, answerOf<CategoryResponseSchema>()},
        {"getAccountingConfigCustomer",
         [](CoreApi &a) { return readsBack(a.getAccountingConfigCustomer("t1", "s1", "cu1")); },
         b + "/tenants/t1/stores/s1/accountingConfigs/customers/cu1", Headers::None,
         answerOf<AccountingConfigsCustomerSchema>()},
        {"getAccountingConfigCustomerFull",
         [](CoreApi &a) { return readsBack(a.getAccountingConfigCustomerFull("t1", "s1", "cu1")); },
         b + "/tenants/t1/stores/s1/accountingConfigs/customers/cu1/full", Headers::None,
         answerOf<AccountingConfigsFullCustomerResponseSchema>()},
        {"updateAccountingConfigCustomer",
         [](CoreApi &a) {
             return readsBack(a.updateAccountingConfigCustomer("t1", "s1", "cu1", AccountingConfigsCustomerSchema{}));
         },
         b + "/tenants/t1/stores/s1/accountingConfigs/customers/cu1", Headers::Json,
         answerOf<AccountingConfigsCustomerSchema>()},
        {"companyRegistryLookup",
         [](CoreApi &a) { return readsBack(a.companyRegistryLookup("t1", CompanyRegistryLookupSchema{})); },
         b + "/tenants/t1/company-registry/lookup", Headers::Json, answerOf<CustomerListResponse>()},
        {"createAsset", [](CoreApi &a) { return readsBack(a.createAsset("t1", AssetCreateRequestSchema{})); },
         b + "/tenants/t1/assets", Headers::Json, answerOf<AssetResponseSchema>()},
        {"uploadAsset", [](CoreApi &a) { return readsBack(a.uploadAsset("t1", "a1", pdfBytes)); },
         b + "/tenants/t1/assets/a1", Headers::Binary, answerOf<AssetResponseSchema>(), pdfBytes},
        {"updateAsset", [](CoreApi &a) { return readsBack(a.updateAsset("t1", "a1", AssetUpdateRequestSchema{})); },
         b + "/tenants/t1/assets/a1", Headers::Json, answerOf<AssetResponseSchema>()},
        // The stored file comes back unchanged, whatever it holds.
        {"downloadAsset", [](CoreApi &a) { return bytesAre(a.downloadAsset("t1", "a1"), pdfBytes); },
         b + "/tenants/t1/assets/a1/download", Headers::Json, pdfBytes},
        {"deleteAsset", [](CoreApi &a) { return completes(a.deleteAsset("t1", "a1")); }, b + "/tenants/t1/assets/a1",
         Headers::Json, ""},
    };
}

const char *verbOf(const EndpointCase &c) {
    const QString n = QString::fromLatin1(c.name);
    if (n.startsWith("update")) return "PUT";
    if (n == "searchPrinters" || n == "companyRegistryLookup" || n == "createAsset" || n == "uploadAsset")
        return "POST";
    if (n == "deleteAsset") return "DELETE";
    return "GET";
}

class CoreApiEndpointsTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        clients = ApiClients::create([this] { return std::make_shared<RecordingMiddleware>("log", log); });
    }
    std::unique_ptr<ApiClients> clients;
};

class EveryEndpoint : public CoreApiEndpointsTest, public ::testing::WithParamInterface<EndpointCase> {};

TEST_P(EveryEndpoint, SendsItsRequestAndReadsItsAnswer) {
    const EndpointCase &c = GetParam();
    ScriptedAnswer answer = ScriptedAnswer::json(200, c.answer);
    if (c.headers == Headers::Json && QByteArray(c.name) == "downloadAsset")
        answer.headers = {{"Content-Type", "application/pdf"}};
    server.enqueue(answer);

    EXPECT_TRUE(runTask(c.call(*clients->coreApi)));

    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest &r = server.requests().first();
    EXPECT_EQ(r.requestLine(), QString::fromLatin1(verbOf(c)) + " " + c.requestLine);
    const auto contentType = r.header("Content-Type");
    switch (c.headers) {
    case Headers::None:
        EXPECT_FALSE(contentType.has_value());
        EXPECT_NE(r.header("Accept").value_or(""), "application/json");
        break;
    case Headers::Json:
        EXPECT_EQ(contentType.value_or(""), "application/json");
        EXPECT_EQ(r.header("Accept").value_or(""), "application/json");
        EXPECT_EQ(r.header("User-Agent").value_or(""), device.agent.toUtf8());
        break;
    case Headers::Binary:
        EXPECT_EQ(contentType.value_or(""), "application/octet-stream");
        EXPECT_EQ(r.header("Accept").value_or(""), "application/json");
        EXPECT_EQ(r.header("Content-Length").value_or(""), QByteArray::number(c.sentBody.size()));
        EXPECT_EQ(r.body, c.sentBody);
        break;
    }
    // Written records go without their nulls.
    if (c.headers == Headers::Json && !r.body.isEmpty()) {
        EXPECT_FALSE(r.body.contains("null")) << r.body.constData();
    }
}

INSTANTIATE_TEST_SUITE_P(CoreApi, EveryEndpoint, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CoreApiEndpointsTest, FailingStatusRaisesApiException) {
    server.enqueue(ScriptedAnswer::json(404, R"({"code":"NotFound","message":"no store"})"));
    EXPECT_THROW(runTask(clients->coreApi->getStore("t1", "s9")), ApiException);
}

QByteArray organizationPage(int count) {
    nlohmann::json page = nlohmann::json::parse(answerOf<api::OrganizationListResponse>().toStdString());
    page["items"] = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        nlohmann::json item = nlohmann::json::parse(answerOf<api::OrganizationResponseSchema>().toStdString());
        item["organizationUid"] = "o" + std::to_string(i);
        page["items"].push_back(item);
    }
    return QByteArray::fromStdString(page.dump());
}

struct PagingCase {
    std::vector<int> pages;
    int expectedRequests;
    int expectedItems;
};

TEST_F(CoreApiEndpointsTest, ListAllOrganizationsReadsPagesUntilAShortOne) {
    const std::vector<PagingCase> table = {
        {{500, 500, 200}, 3, 1200},
        {{500, 0}, 2, 500},
        {{0}, 1, 0},
    };
    for (const auto &t : table) {
        StandInServer fresh;
        device.url = fresh.baseUrl();
        for (int n : t.pages) fresh.enqueue(ScriptedAnswer::json(200, organizationPage(n)));
        const auto all = runTask(clients->coreApi->listAllOrganizations("t1"));
        EXPECT_EQ(all.size(), t.expectedItems);
        ASSERT_EQ(fresh.requests().size(), t.expectedRequests);
        for (int i = 0; i < t.expectedRequests; ++i)
            EXPECT_EQ(fresh.requests()[i].query, QStringLiteral("pageNumber=%1&pageSize=500").arg(i + 1));
        if (!all.isEmpty()) {
            EXPECT_EQ(all.first().organizationUid, "o0");
        }
    }
}

TEST_F(CoreApiEndpointsTest, ListAllOrganizationsFailsOnTheFirstFailingPage) {
    server.enqueue(ScriptedAnswer::json(200, organizationPage(500)));
    server.enqueue(ScriptedAnswer::json(500, R"({"code":"Boom","message":"down"})"));
    EXPECT_THROW(runTask(clients->coreApi->listAllOrganizations("t1")), ApiException);
    EXPECT_EQ(server.requests().size(), 2);
}

} // namespace
