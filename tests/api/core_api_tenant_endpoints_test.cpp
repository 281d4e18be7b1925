// The tenant, store and configuration operations of CoreApi against the stand-in backend.
#include "endpoint_cases.h"

#include <gtest/gtest.h>

using namespace palvik;
using namespace palvik::test;

namespace {

const QByteArray pdfBytes("%PDF-1.4\n\x00\xff binary", 20);

api::ReasonTypeENUM someReasonType() { return someMember<api::ReasonTypeENUM>(); }
QString reasonWire() { return wireOf(someReasonType()); }
api::AvailablePrintActionENUM somePrintAction() { return someMember<api::AvailablePrintActionENUM>(); }
QString printWire() { return wireOf(somePrintAction()); }

std::vector<EndpointCase> tenantCases() {
    using namespace api;
    return {
        {"getStore", "GET", [](CoreApi &a) { return readsBack(a.getStore("t1", "s1")); },
         "/tenants/t1/stores/s1", Headers::None, answerOf<StoreResponseSchema>()},
        {"listStores", "GET",
         [](CoreApi &a) { return readsBack(a.listStores("t1", QString("o1"), 2, 50, QString("name"))); },
         "/tenants/t1/stores?storeOrganizationUid=o1&pageNumber=2&pageSize=50&sortBy=name", Headers::None,
         answerOf<StoreListResponse>()},
        {"listStoresBare", "GET", [](CoreApi &a) { return readsBack(a.listStores("t1", {}, {}, {}, {})); },
         "/tenants/t1/stores", Headers::None, answerOf<StoreListResponse>()},
        {"listStoreAddresses", "GET", [](CoreApi &a) { return readsBack(a.listStoreAddresses("t1", "s1")); },
         "/tenants/t1/stores/s1/addresses", Headers::None, answerOf<StoreAddressListResponse>()},
        {"listCountries", "GET", [](CoreApi &a) { return readsBack(a.listCountries()); }, "/countries",
         Headers::None, answerOf<CountryListResponse>()},
        {"listCurrencies", "GET", [](CoreApi &a) { return readsBack(a.listCurrencies("t1")); },
         "/tenants/t1/currencies", Headers::None, answerOf<CurrencyListResponse>()},
        {"listLabels", "GET", [](CoreApi &a) { return readsBack(a.listLabels()); }, "/metadata/labels",
         Headers::None, answerOf<LabelListResponse>()},
        // Whatever sort is asked for, "code" goes out.
        {"listReasons", "GET",
         [](CoreApi &a) { return readsBack(a.listReasons("t1", QString("name"), someReasonType())); },
         "/tenants/t1/reasons?sortBy=code&reasonType=" + reasonWire(), Headers::None,
         answerOf<ReasonListResponse>()},
        {"listReasonsUnsorted", "GET", [](CoreApi &a) { return readsBack(a.listReasons("t1", {}, {})); },
         "/tenants/t1/reasons", Headers::None, answerOf<ReasonListResponse>()},
        {"listUsers", "GET", [](CoreApi &a) { return readsBack(a.listUsers("t1")); },
         "/tenants/t1/users?sortBy=displayName", Headers::None, answerOf<TenantUserListResponse>()},
        {"getTenantAccountInfo", "GET", [](CoreApi &a) { return readsBack(a.getTenantAccountInfo("t1")); },
         "/tenants/t1/account", Headers::None, answerOf<TenantUserResponseSchema>()},
        {"updateTenantAccountInfo", "PUT",
         [](CoreApi &a) {
             return readsBack(a.updateTenantAccountInfo("t1", TenantUserUpdateRequestSchema{}));
         },
         "/tenants/t1/account", Headers::Json, answerOf<TenantUserResponseSchema>()},
        {"getTenantExtensionDetails", "GET",
         [](CoreApi &a) { return readsBack(a.getTenantExtensionDetails("t1", "X1")); },
         "/tenants/t1/extensions/X1", Headers::None, answerOf<TenantExtensionResponseSchema>()},
        {"listConsents", "GET", [](CoreApi &a) { return readsBack(a.listConsents("t1")); },
         "/tenants/t1/consents", Headers::None, answerOf<ConsentListResponse>()},
        {"listTransactionTemplates", "GET",
         [](CoreApi &a) {
             return readsBack(
                 a.listTransactionTemplates("t1", 1, 20, QString("RECEIPT"), TemplateOriginENUM::service));
         },
         "/tenants/t1/templates?pageNumber=1&pageSize=20&templateType=RECEIPT&templateOrigin=SERVICE",
         Headers::None, answerOf<TransactionTemplatesResponse>()},
        // An origin without a wire value sends no key.
        {"listTransactionTemplatesUnknownOrigin", "GET",
         [](CoreApi &a) {
             return readsBack(
                 a.listTransactionTemplates("t1", {}, {}, {}, TemplateOriginENUM::swaggerGeneratedUnknown));
         },
         "/tenants/t1/templates", Headers::None, answerOf<TransactionTemplatesResponse>()},
        {"getTransactionTemplate", "GET",
         [](CoreApi &a) { return readsBack(a.getTransactionTemplate("t1", "tp1")); },
         "/tenants/t1/templates/tp1", Headers::None, answerOf<TransactionTemplateResponseSchema>()},
        {"listPrinters", "GET",
         [](CoreApi &a) { return readsBack(a.listPrinters("t1", "s1", somePrintAction())); },
         "/tenants/t1/printers?storeUid=s1&printAction=" + printWire() + "&pageNumber=1&pageSize=100",
         Headers::None, answerOf<PrinterListResponse>()},
        {"listPrintersAnyAction", "GET", [](CoreApi &a) { return readsBack(a.listPrinters("t1", "s1", {})); },
         "/tenants/t1/printers?storeUid=s1&pageNumber=1&pageSize=100", Headers::None,
         answerOf<PrinterListResponse>()},
        {"searchPrinters", "POST",
         [](CoreApi &a) { return readsBack(a.searchPrinters("t1", PrinterRequestSearchSchema{})); },
         "/tenants/t1/printers/search?pageNumber=1&pageSize=100", Headers::Json,
         answerOf<PrinterListResponse>()},
        {"getPrinter", "GET", [](CoreApi &a) { return readsBack(a.getPrinter("t1", "p1")); },
         "/tenants/t1/printers/p1", Headers::None, answerOf<PrinterResponseSchema>()},
        {"listOrganizations", "GET", [](CoreApi &a) { return readsBack(a.listOrganizations("t1", 3)); },
         "/tenants/t1/organizations?pageNumber=3&pageSize=500", Headers::None,
         answerOf<OrganizationListResponse>()},
        {"getCategory", "GET", [](CoreApi &a) { return readsBack(a.getCategory("t1", "c1", "s1")); },
         "/tenants/t1/categories/c1?storeUid=s1", Headers::None, answerOf<CategoryResponseSchema>()},
        {"getAccountingConfigCustomer", "GET",
         [](CoreApi &a) { return readsBack(a.getAccountingConfigCustomer("t1", "s1", "cu1")); },
         "/tenants/t1/stores/s1/accountingConfigs/customers/cu1", Headers::None,
         answerOf<AccountingConfigsCustomerSchema>()},
        {"getAccountingConfigCustomerFull", "GET",
         [](CoreApi &a) { return readsBack(a.getAccountingConfigCustomerFull("t1", "s1", "cu1")); },
         "/tenants/t1/stores/s1/accountingConfigs/customers/cu1/full", Headers::None,
         answerOf<AccountingConfigsFullCustomerResponseSchema>()},
        {"updateAccountingConfigCustomer", "PUT",
         [](CoreApi &a) {
             return readsBack(
                 a.updateAccountingConfigCustomer("t1", "s1", "cu1", AccountingConfigsCustomerSchema{}));
         },
         "/tenants/t1/stores/s1/accountingConfigs/customers/cu1", Headers::Json,
         answerOf<AccountingConfigsCustomerSchema>()},
        {"companyRegistryLookup", "POST",
         [](CoreApi &a) { return readsBack(a.companyRegistryLookup("t1", CompanyRegistryLookupSchema{})); },
         "/tenants/t1/company-registry/lookup", Headers::Json, answerOf<CustomerListResponse>()},
        {"createAsset", "POST",
         [](CoreApi &a) { return readsBack(a.createAsset("t1", AssetCreateRequestSchema{})); },
         "/tenants/t1/assets", Headers::Json, answerOf<AssetResponseSchema>()},
        {"uploadAsset", "POST", [](CoreApi &a) { return readsBack(a.uploadAsset("t1", "a1", pdfBytes)); },
         "/tenants/t1/assets/a1", Headers::Binary, answerOf<AssetResponseSchema>(), pdfBytes},
        {"updateAsset", "PUT",
         [](CoreApi &a) { return readsBack(a.updateAsset("t1", "a1", AssetUpdateRequestSchema{})); },
         "/tenants/t1/assets/a1", Headers::Json, answerOf<AssetResponseSchema>()},
        // The stored file comes back unchanged, whatever it holds.
        {"downloadAsset",
         "GET",
         [](CoreApi &a) { return bytesAre(a.downloadAsset("t1", "a1"), pdfBytes); },
         "/tenants/t1/assets/a1/download",
         Headers::Json,
         pdfBytes,
         {},
         "application/pdf"},
        {"deleteAsset", "DELETE", [](CoreApi &a) { return completes(a.deleteAsset("t1", "a1")); },
         "/tenants/t1/assets/a1", Headers::Json, ""},
    };
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Tenant, EveryEndpoint, ::testing::ValuesIn(tenantCases()), endpointCaseName);
