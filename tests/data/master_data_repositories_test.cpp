// The till, tenant, store, printer, template, reference data, gift card and EHF repositories
// on the stand-in server: their fixed query values, bodies and page loops.
#include "api/gen/country_list_response.h"
#include "api/gen/currency_list_response.h"
#include "api/gen/ehf_invoice_response_schema.h"
#include "api/gen/giftcard_details_response_schema.h"
#include "api/gen/organization_list_response.h"
#include "api/gen/organization_response_schema.h"
#include "api/gen/printer_list_response.h"
#include "api/gen/printer_response_schema.h"
#include "api/gen/reason_list_response.h"
#include "api/gen/till_cash_report_response_schema.h"
#include "api/gen/till_list_response.h"
#include "api/gen/transaction_template_response_schema.h"
#include "api/gen/transaction_templates_response.h"
#include "core/teskal_core_api_exception.h"
#include "data/repository/config_repository.h"
#include "data/repository/ehf_repository.h"
#include "data/repository/giftcard_repository.h"
#include "data/repository/printer_repository.h"
#include "data/repository/reasons_repository.h"
#include "data/repository/repositories.h"
#include "data/repository/country_repository.h"
#include "data/repository/payex_repository.h"
#include "data/repository/template_repository.h"
#include "data/repository/tenant_repository.h"
#include "data/repository/till_repository.h"
#include "support/backend_fakes.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

class MasterDataRepositoriesTest : public CoreApiEndpointsTest {
protected:
    const RecordedRequest &last() const { return server.requests().last(); }
};

TEST_F(MasterDataRepositoriesTest, TillStatusSendsOnlyWhatIsGivenAndCashDetailsOnlyWithAList) {
    TillRepository till(*clients->coreApi);
    server.setFallback(ScriptedAnswer::json(200, answerOf<api::TillCashReportResponseSchema>()));

    runTask(till.setTillStatus(std::nullopt, std::nullopt, std::nullopt, TillStatusENUM::closedNotCounted,
                               "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/till/status");
    EXPECT_EQ(last().body, R"({"status":"CLOSED_NOT_COUNTED"})");

    runTask(
        till.setTillStatus(100, 5000, QList<CashDetail>{}, TillStatusENUM::open, "s1", "t1", QString("ref")));
    EXPECT_EQ(
        last().body,
        R"({"bankdepositAmount":100,"bankdepositReference":"ref","cashAmount":5000,"status":"OPEN","cashDetails":[]})");

    const CashDetail coin{"NOK", 100, CurrencyDenominationMaterialENUM::coin, 4, 400};
    runTask(
        till.setTillStatus(std::nullopt, 400, QList<CashDetail>{coin}, TillStatusENUM::closed, "s1", "t1"));
    EXPECT_EQ(
        last().body,
        R"({"cashAmount":400,"status":"CLOSED","cashDetails":[{"currencyCode":"NOK","denomination":100,"material":"COIN","quantityCounted":4,"amount":400}]})");
}

TEST_F(MasterDataRepositoriesTest, TillCallsAddressTheTillAndItsCashReport) {
    TillRepository till(*clients->coreApi);
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::TillListResponse>()));
    runTask(till.listTills("s1", "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/tills");
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::TillCashReportResponseSchema>()));
    runTask(till.updateTillCashReport({"counted twice"}, "c1", "s1", "t1", "k1"));
    EXPECT_EQ(last().requestLine(), "PUT /v2/tenants/t1/stores/s1/tills/k1/cashreports/c1");
    EXPECT_EQ(last().body, R"({"comment":"counted twice"})");
    runTask(till.withdrawCashFromCashDrawer({2500, "bank"}, "c1", "s1", "t1", "k1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/tills/k1/cashreports/c1/withdrawals");
    EXPECT_EQ(last().body, R"({"amount":2500,"comment":"bank"})");
    runTask(till.openCashdrawer("s1", "t1", "k1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/tills/k1/cashdrawer");
    EXPECT_TRUE(last().body.isEmpty());

    server.enqueue(ScriptedAnswer::json(404, R"({"code":"ErrTillNotFound","message":"No till"})"));
    const std::exception_ptr error = failureOf(till.getTillCashReportByDeviceInToken("s1", "t1"));
    ASSERT_TRUE(holds<TeskalCoreApiException>(error));
    try {
        std::rethrow_exception(error);
    } catch (const TeskalCoreApiException &e) {
        EXPECT_EQ(e.errorCode(), QString("ErrTillNotFound"));
    }
}

TEST_F(MasterDataRepositoriesTest, PrintersForUnknownActionListTheWholeFirstPage) {
    PrinterRepository printers(*clients->coreApi);
    api::PrinterListResponse page;
    api::PrinterResponseSchema printer;
    printer.printerUid = "p1";
    printer.availablePrintActions = {api::AvailablePrintActionENUM::shortagenote};
    page.items = {printer};
    server.setFallback(ScriptedAnswer::json(200, answerOf(page)));

    const QList<Printer> all = runTask(printers.listPrinters(AvailablePrintActionENUM::unknown, "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/printers?storeUid=s1&pageNumber=1&pageSize=100");
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all.at(0).supports(AvailablePrintActionENUM::shortageNote));

    runTask(printers.listPrinters(AvailablePrintActionENUM::pickNote, "s1", "t1"));
    EXPECT_EQ(last().query, "storeUid=s1&printAction=PICKNOTE&pageNumber=1&pageSize=100");

    runTask(printers.searchPrintersForStore("s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/printers/search?pageNumber=1&pageSize=100");
    EXPECT_EQ(last().body, R"({"storeUid":"s1"})");
}

TEST_F(MasterDataRepositoriesTest, AllTemplatesReadPagesOfHundredUntilTheTotalOrAnEmptyPage) {
    TemplateRepository templates(*clients->coreApi);
    server.enqueue(ScriptedAnswer::json(
        200, pageAnswerOf<api::TransactionTemplatesResponse, api::TransactionTemplateResponseSchema>(
                 0, 0, "templateUid", "x")));
    EXPECT_TRUE(runTask(templates.listAllTransactionTemplates("t1", TemplateOriginENUM::service)).isEmpty());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(last().query, "pageNumber=1&pageSize=100&templateOrigin=SERVICE");

    server.setResponder(cappedPages(150, 100, [](int count, int first) {
        return pageAnswerOf<api::TransactionTemplatesResponse, api::TransactionTemplateResponseSchema>(
            count, 150, "templateUid", "m", first);
    }));
    const auto all = runTask(
        templates.listAllTransactionTemplates("t1", std::nullopt, QString("EMAIL_SERVICE_DOCUMENT_SENT")));
    ASSERT_EQ(all.size(), 150);
    EXPECT_EQ(all.at(149).templateUid, "m149");
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_EQ(last().query, "pageNumber=2&pageSize=100&templateType=EMAIL_SERVICE_DOCUMENT_SENT");
}

TEST_F(MasterDataRepositoriesTest, OrganisationsAreReadUntilAnEmptyPage) {
    TenantRepository tenant(*clients->coreApi);
    server.setResponder(cappedPages(500, 500, [](int count, int first) {
        return pageAnswerOf<api::OrganizationListResponse, api::OrganizationResponseSchema>(
            count, 9999, "organizationUid", "o", first);
    }));
    const QList<OrganizationRef> all = runTask(tenant.listAllOrganizations("t1"));
    ASSERT_EQ(all.size(), 500);
    EXPECT_EQ(all.at(499).organizationUid, "o499");
    EXPECT_EQ(server.requests().size(), 2); // the second, empty page ends it
    EXPECT_EQ(last().query, "pageNumber=2&pageSize=500");
}

TEST_F(MasterDataRepositoriesTest, GiftcardLookUpLeavesOutAnEmptyCvcAndAnUnknownCode) {
    GiftcardRepository giftcards(*clients->coreApi);
    server.setFallback(ScriptedAnswer::json(200, answerOf<api::GiftcardDetailsResponseSchema>()));
    runTask(giftcards.getGiftcardDetails(QString(""), ExtendedGiftcardExtensionCodeENUM::unknown, "12 34",
                                         "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/stores/s1/giftcards/12%2034");
    runTask(giftcards.getGiftcardDetails(QString("123"), ExtendedGiftcardExtensionCodeENUM::hollin, "1", "s1",
                                         "t1"));
    EXPECT_EQ(last().query, "extensionCode=HOLLIN&cvc=123");
    runTask(giftcards.getGiftcardDetails(std::nullopt, std::nullopt, "1", "s1", "t1"));
    EXPECT_EQ(last().query, "");
}

TEST_F(MasterDataRepositoriesTest, ReasonsSortByCodeForAnyKeyAndEhfSendsNoBody) {
    ReasonsRepository reasons(*clients->coreApi);
    server.setFallback(ScriptedAnswer::json(200, answerOf<api::ReasonListResponse>()));
    runTask(reasons.listReasons(ReasonTypeENUM::return_, "t1", QString("description")));
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/reasons?sortBy=code&reasonType=RETURN");
    runTask(reasons.listReasons(ReasonTypeENUM::unknown, "t1"));
    EXPECT_EQ(last().query, "");

    EhfRepository ehf(*clients->coreApi);
    api::EhfInvoiceResponseSchema state;
    state.statusOk = true;
    state.voucherNumber = "V1";
    server.enqueue(ScriptedAnswer::json(200, answerOf(state)));
    const EhfInvoiceResponse sent = runTask(ehf.sendEhfInvoice("r1", "s1", "t1"));
    EXPECT_EQ(last().requestLine(), "POST /v2/tenants/t1/stores/s1/receipts/r1/ehf");
    EXPECT_TRUE(last().body.isEmpty());
    EXPECT_TRUE(sent.statusOk);
    EXPECT_EQ(sent.voucherNumber, "V1");
}

TEST_F(MasterDataRepositoriesTest, CurrenciesWithoutPagingFailUnwrapped) {
    ConfigRepository config(*clients->coreApi);
    server.enqueue(ScriptedAnswer::json(200, R"({"items":[]})"));
    const std::exception_ptr error = failureOf(config.listCurrencies("t1"));
    EXPECT_TRUE(holds<FormatException>(error));
    EXPECT_FALSE(holds<TeskalCoreApiException>(error));
    server.enqueue(
        ScriptedAnswer::json(200, R"({"items":[],"paging":{"pageNumber":1,"pageSize":10,"totalCount":0}})"));
    EXPECT_EQ(runTask(config.listCurrencies("t1")).paging.pageSize, 10);
    EXPECT_EQ(last().requestLine(), "GET /v2/tenants/t1/currencies");
}

TEST_F(MasterDataRepositoriesTest, EveryRepositoryIsMadeOnceWithItsFacade) {
    Repositories repositories(*clients);
    EXPECT_EQ(&repositories.tillRepository(), &repositories.tillRepository());
    EXPECT_EQ(&repositories.authRepository(), &repositories.authRepository());
    server.enqueue(ScriptedAnswer::json(200, answerOf<api::CountryListResponse>()));
    runTask(repositories.countryRepository().listCountries());
    EXPECT_EQ(last().requestLine(), "GET /v2/countries");
    EXPECT_FALSE(repositories.payexRepository().hasPayEx());
}

} // namespace
