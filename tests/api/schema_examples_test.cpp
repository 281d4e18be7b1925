// Whole answers of the larger schemas read and written back unchanged, and the particular
// rules of single schemas (odd keys, optional lists, request bodies, masked secrets).
#include "api/gen/assets_schemas.h"
#include "api/gen/customers_schemas.h"
#include "api/gen/extensions_schemas.h"
#include "api/gen/organizations_schemas.h"
#include "api/gen/printers_schemas.h"
#include "api/gen/stores_schemas.h"
#include "api/gen/tenant_users_schemas.h"
#include "api/gen/tenants_schemas.h"
#include "support/printers.h"
#include "support/schema_checks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik::api;

namespace {

const char *const kStore = R"({
  "address": "Storgata 1", "city": "Oslo", "countryCode": "NO", "createdAt": "2023-01-10T08:00:00.000Z",
  "defaultWarehouseUid": "w1", "defaultReturnWarehouseUid": "w2", "defaultDeliveryWarehouseUid": "w3",
  "email": "store@example.com", "externalId": "ext-1", "isActive": true, "lastModifiedAt": "2024-03-05T14:30:00.000250Z",
  "latitude": 59.91, "longitude": 10.75, "name": "Main store", "postalCode": "0150", "phone": "+4712345678",
  "purchaseNumberSeriesUid": "p1", "internalPurchaseNumberSeriesUid": "ip1", "rmaOrderNumberSeriesUid": "r1",
  "customerLedgerNumberSeriesUid": "l1", "quicksaleCategoryUid": "q1", "receiptMessage": "Thanks",
  "emailReceiptMessage": "Thanks by mail", "exchangenoteMessage": "Exchange within 30 days",
  "exchangenoteValidDays": 30, "salesPriceUid": "sp1", "purchasePriceListUid": "pp1",
  "settings": [{"key": "VIPPS_MSN", "value": "123456"}, {"key": "ADYEN_API_KEY", "value": "AQE-secret-key"}],
  "appSettings": {"hidePurchase": false, "hideReceivement": true, "enableUnlinkedPayments": true,
                  "requireGtinScanBeforeDeliverOut": false, "allowSaleAndReturnOnSameInvoice": true},
  "storeUid": "s1", "vatNumber": "NO999", "voucherNumberSeriesUid": "v1", "serviceNumberSeriesUid": "sv1",
  "hasWorkShop": true, "organizationUid": "o1",
  "availableExtensions": [{"extensionCode": "SERVICE_WORKSHOP", "name": "Workshop"}],
  "openingHours": {"monday": "9-17", "tuesday": "9-17", "wednesday": "9-17", "thursday": "9-19", "friday": "9-17",
                   "saturday": "10-15", "sunday": "closed", "note": "",
                   "openDays": [{"weekday": "MONDAY", "opensAt": "09:00", "closesAt": "17:00"}]},
  "bankInfo": {"accountNumber": "1234.56.78903", "bankName": "Bank", "iban": "NO9386011117947", "swift": "DNBANOKK",
               "giroAccountNumber": ""},
  "websiteUrl": "https://example.com", "invoiceFooterText": "Footer", "labelComparisonPricelistUid": "lc1",
  "addresses": [{"storeAddressUid": "a1", "companyName": "Co", "vatNumber": "NO999", "address": "Lager 2",
                 "postalCode": "0151", "city": "Oslo", "countryCode": "NO", "email": "", "phone": "",
                 "type": "DELIVERY_ADDRESS", "default": true, "createdBy": "u1", "createdAt": "2023-01-10T08:00:00.000Z",
                 "lastModifiedBy": "u1", "lastModifiedAt": "2023-01-10T08:00:00.000Z"}],
  "enableStoreCashReconciliation": false, "cashReconciliationCutOffTime": "23:00", "logoAssetUid": "as1",
  "representingCustomerUid": "c1", "representingSupplierUid": "su1",
  "fiscal": {"locationId": "loc-1", "locationState": ""}
})";

const char *const kCustomer = R"({
  "preferredLanguage": "nb", "address": "Gate 2", "city": "Bergen", "companyName": "", "countryCode": "NO",
  "createdAt": "2022-05-01T10:00:00.000Z", "customerUid": "c1", "customerParentUid": "", "customerType": "PERSON",
  "email": "kari@example.com", "externalId": "", "customerNumber": "10001", "firstname": "Kari",
  "lastModifiedAt": "2024-01-02T03:04:05.006Z", "lastname": "Nordmann", "ledgerNumber": null, "mobile": "+4790000000",
  "postalCode": "5003", "pricelistUid": "pl1", "vatNumber": "", "origin": "POS",
  "addresses": [{"address": "Gate 2", "city": "Bergen", "companyName": "", "firstname": "Kari", "lastname": "Nordmann",
                 "countryCode": "NO", "email": "", "phone": "", "postalCode": "5003", "type": "INVOICE_ADDRESS",
                 "customerAddressUid": "ca1", "displayName": "Kari Nordmann"}],
  "contacts": [{"firstname": "Ola", "lastname": "N", "email": "", "mobile": "", "address": "", "postalCode": "",
                "city": "", "createdAt": "2022-05-01T10:00:00.000Z", "lastModifiedAt": "2022-05-01T10:00:00.000Z",
                "customerContactUid": "cc1", "extensions": [{"extensionCode": "TWO_INVOICE", "organizationUid": "o1"}],
                "displayName": "Ola N", "role": "NONE"}],
  "extensions": [{"extensionCode": "KLAVIYO_PROFILE_ID", "organizationUid": "o1"}],
  "consents": [{"consentUid": "k1", "name": "Newsletter", "status": true, "source": "POS",
                "createdAt": "2022-05-01T10:00:00.000Z"}],
  "loyaltyId": "L-1", "displayName": "Kari Nordmann", "credit": {"limit": 500000, "balance": -1250},
  "paymentTerms": 14, "internalNote": "", "accountManager": {"tenantUserUid": "tu1", "displayName": "Per", "userCode": "P1"},
  "ehfEnabled": null, "ehf": {"enabled": false, "address": ""}, "customerGroupUids": ["g1", "g2"],
  "defaultStore": {"name": "Main store", "storeUid": "s1"}, "representedStore": null, "relevance": 3.25
})";

const char *const kTenant = R"({
  "countryCode": "NO", "createdAt": "2020-01-01T00:00:00.000Z", "lastModifiedAt": "2024-03-05T14:30:00.000Z",
  "name": "Chain", "pricelistUid": "pl1", "tenantUid": "t1", "vatNumber": "NO123",
  "settings": {"allowExternalCashDrawer": true, "autoLogout": 300, "autoPrintReceipt": true, "numericSkuCounter": 1000,
               "printCardPaymentDetails": false, "sendInvoicesExternally": false,
               "duplicateCheckCustomerPhoneNumber": true, "duplicateCheckCustomerVatNumber": false,
               "useOriginalSellerOnCreditLine": true, "defaultCustomerGroupUid": null, "printReceiptNumber": true,
               "defaultParkedOrderLifespanDays": 7, "autoSendWelcomeSms": null, "autoSendWelcomeMail": true,
               "requirePinCodeForSale": false, "requirePinCodeForCredit": true,
               "requiredCustomerFields": ["vatNumber", "city"], "requiredCompanyFields": ["email"],
               "requiredCompanyDepartmentFields": [], "requiredContactFields": null, "enforceStrongPin": true,
               "customerContactsRequiresEmail": false, "customerContactsEmailDuplicateCheck": true},
  "appSettings": {"showOutOfStockWarning": true, "defaultParkedOrderLifespanDays": 7, "requirePinCodeForSale": false,
                  "requirePinCodeForCredit": true, "autoSendWelcomeSms": false, "autoSendWelcomeMail": true,
                  "defaultCustomerGroupUid": "g1", "helpUrl": "https://help.example.com"},
  "extensions": [{"extensionCode": "ADYEN_POS", "name": "Adyen", "active": true, "tenantExtensionUid": "te1"}],
  "assets": {"logo": {"url": "https://cdn/logo.png", "assetUid": "a1"}, "splash": {"url": "https://cdn/s.png", "assetUid": "a2"}},
  "timezone": "Europe/Oslo", "languageCode": "nb",
  "currency": {"code": "NOK", "name": "Krone", "symbol": "kr", "symbolPosition": "AFTER", "decimalSeparator": ",",
               "thousandSeparator": " ", "cashRounding": 100}
})";

const char *const kPrinter = R"({
  "printerUid": "p1", "deviceUids": ["d1"], "storeUid": "s1", "name": "Till printer", "description": "",
  "type": "RECEIPT", "path": "/dev/usb/lp0",
  "settings": [{"key": "width", "value": "80", "type": "INTEGER", "allowedValues": [], "validationRegex": "^\\d+$",
                "name": "Width", "required": true},
               {"key": "pin", "value": "s3cret", "type": "PASSWORD", "allowedValues": [], "validationRegex": "",
                "name": "PIN", "required": false}],
  "availablePrintActions": ["RECEIPT", "PICKNOTE"], "cloudLastPollAt": "2024-03-05T14:30:00.000Z",
  "cloudStatusCode": "200 OK",
  "cloudprntCredentials": {"serverUrl": "https://cloud", "username": "printer", "password": "pw-123"},
  "createdBy": "u1", "createdAt": "2023-01-10T08:00:00.000Z", "lastModifiedBy": "u1",
  "lastModifiedAt": "2023-01-10T08:00:00.000Z"
})";

using palvik::test::expectRoundTrip;

using palvik::test::failingKey;

} // namespace

TEST(SchemaExamples, FullAnswersRoundTrip) {
    expectRoundTrip<StoreResponseSchema>(kStore);
    expectRoundTrip<CustomerResponseSchema>(kCustomer);
    expectRoundTrip<TenantResponseSchema>(kTenant);
    expectRoundTrip<PrinterResponseSchema>(kPrinter);
}

TEST(SchemaExamples, StoreDetails) {
    Json store = Json::parse(kStore);
    auto s = StoreResponseSchema::fromJson(store);
    EXPECT_EQ(s.settings[1].key, StoreSettingKeyENUM::adyenApiKey);
    EXPECT_EQ(s.fiscal->locationState, FiscalRegisterStateENUM::null_); // the empty string, not JSON null
    EXPECT_EQ(s.openingHours.openDays[0].weekday, WeekDayENUM::monday);
    EXPECT_EQ(s.addresses[0].type, StoreAddressTypeENUM::deliveryAddress);
    EXPECT_TRUE(s.addresses[0].default_);

    store["serviceNumberSeriesUid"] = nullptr;
    store.erase("fiscal");
    store.erase("settings");
    store["latitude"] = 59;
    store["exchangenoteValidDays"] = 14.0;
    store["addresses"][0]["type"] = "delivery_address";
    store["availableExtensions"][0]["extensionCode"] = "NEW_THING";
    s = StoreResponseSchema::fromJson(store);
    EXPECT_EQ(s.latitude, 59.0);
    EXPECT_EQ(s.exchangenoteValidDays, 14);
    EXPECT_TRUE(s.settings.isEmpty());
    EXPECT_EQ(s.addresses[0].type, StoreAddressTypeENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(s.availableExtensions[0].extensionCode, ExtensionCodeENUM::swaggerGeneratedUnknown);
    const Json back = s.toJson();
    EXPECT_TRUE(back["serviceNumberSeriesUid"].is_null());
    EXPECT_TRUE(back.contains("fiscal") && back["fiscal"].is_null());
    EXPECT_EQ(back["settings"].dump(), "[]");
    EXPECT_EQ(back.size(), 48u);

    Json broken = Json::parse(kStore);
    broken["openingHours"]["openDays"][0].erase("closesAt");
    EXPECT_EQ(failingKey<StoreResponseSchema>(broken), u"StoreResponseSchema.openingHours.openDays[0].closesAt");
    broken = Json::parse(kStore);
    broken["fiscal"] = Json::object();
    EXPECT_EQ(failingKey<StoreResponseSchema>(broken), u"StoreResponseSchema.fiscal.locationId");
}

TEST(SchemaExamples, SecretsAreMaskedInLogForms) {
    const auto store = StoreResponseSchema::fromJson(Json::parse(kStore));
    EXPECT_TRUE(store.toString().contains(u"AQE-secret-key"));
    EXPECT_FALSE(store.toLogString().contains(u"AQE-secret-key"));
    const auto printer = PrinterResponseSchema::fromJson(Json::parse(kPrinter));
    const Json logged = printer.toLogJson();
    EXPECT_EQ(logged["cloudprntCredentials"]["password"], "***");
    EXPECT_EQ(logged["cloudprntCredentials"]["username"], "printer");
    EXPECT_EQ(logged["settings"][0]["value"], "80");  // an INTEGER parameter is shown
    EXPECT_EQ(logged["settings"][1]["value"], "***"); // a PASSWORD parameter is not

    Json raw = Json::parse(kPrinter);
    PrinterResponseSchema::maskSecrets(raw);
    EXPECT_EQ(raw["cloudprntCredentials"]["password"], "***");
    EXPECT_EQ(raw["settings"][0]["value"], "80");
    EXPECT_EQ(raw["settings"][1]["value"], "***");

    TenantUserUpdateRequestSchema change;
    change.password = u"n3w-pass"_qs;
    EXPECT_TRUE(change.toString().contains(u"n3w-pass"));
    EXPECT_EQ(change.toLogJson()["password"], "***");
}

TEST(SchemaExamples, CustomerDetails) {
    Json json = Json::parse(kCustomer);
    json.erase("ledgerNumber");
    json.erase("ehfEnabled");
    json["relevance"] = 3;
    json["paymentTerms"] = 14.7;
    json["customerType"] = "company";
    auto c = CustomerResponseSchema::fromJson(json);
    EXPECT_FALSE(c.ledgerNumber.has_value());
    EXPECT_FALSE(c.ehfEnabled.has_value()); // not false
    EXPECT_EQ(c.relevance, 3.0);
    EXPECT_EQ(c.paymentTerms, 14);
    EXPECT_EQ(c.customerType, CustomerTypeENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(c.contacts[0].role, CustomerContactRoleENUM::none);
    EXPECT_TRUE(c.toJson()["customerType"].is_null());

    for (const char *k : {"credit", "accountManager", "ehf", "relevance"}) {
        Json broken = Json::parse(kCustomer);
        broken.erase(k);
        EXPECT_EQ(failingKey<CustomerResponseSchema>(broken), QStringLiteral("CustomerResponseSchema.") + QString::fromLatin1(k));
    }
    Json broken = Json::parse(kCustomer);
    broken["customerGroupUids"] = Json::parse(R"(["g1", 2])");
    EXPECT_EQ(failingKey<CustomerResponseSchema>(broken), u"CustomerResponseSchema.customerGroupUids[1]");
    broken = Json::parse(kCustomer);
    broken["origin"] = nullptr;
    EXPECT_EQ(failingKey<CustomerResponseSchema>(broken), u"CustomerResponseSchema.origin");
}

TEST(SchemaExamples, CustomerRequestBodies) {
    CustomerSearchSchema search;
    search.query = u"kari"_qs;
    EXPECT_EQ(search.toString(),
              QStringLiteral(R"({"exactMatch":null,"query":"kari","mobile":null,"email":null,"scope":[],)"
                             R"("customerTypes":[],"vatNumber":null,"storeUid":null,"customerParentUid":null,)"
                             R"("createdAt":null,"customerGroupUids":null,"consents":null,"purchaseHistory":null,)"
                             R"("hasMobile":null,"hasEmail":null})"));
    search.scope = QList<CustomerSearchScopeENUM>{CustomerSearchScopeENUM::customer};
    EXPECT_EQ(search.toJson()["scope"].dump(), R"(["CUSTOMER"])");
    search.customerTypes = QList<CustomerTypeENUM>{CustomerTypeENUM::swaggerGeneratedUnknown};
    EXPECT_THROW(search.toJson(), SchemaWriteError);

    CustomerCreateSchema create;
    create.customerType = CustomerTypeENUM::b2b;
    create.firstname = u"Kari"_qs;
    const Json body = create.toJson();
    EXPECT_EQ(body.size(), 29u);
    EXPECT_EQ(body["credit"].dump(), R"({"limit":null})"); // always an object
    EXPECT_EQ(body["customerType"], "B2B");
    EXPECT_TRUE(body["consents"].is_null()); // an optional list of records is null, not []
    for (const char *k : {"customerUid", "ledgerNumber", "origin", "loyaltyId", "paymentTerms", "internalNote",
                          "accountManager", "ehfEnabled", "defaultStoreUid", "representedStoreUid"})
        EXPECT_TRUE(body.contains(k) && body[k].is_null()) << k;

    CustomerUpdateSchema update;
    EXPECT_EQ(update.toJson().begin().key(), "preferredLanguage");
    EXPECT_TRUE(update.toJson()["customerType"].is_null());
}

TEST(SchemaExamples, TenantSettingsPresence) {
    Json settings = Json::parse(kTenant)["settings"];
    settings.erase("allowExternalCashDrawer");
    settings["printCardPaymentDetails"] = nullptr;
    settings.erase("autoSendWelcomeSms");
    settings.erase("requiredCompanyFields");
    settings.erase("requiredCustomerFields");
    settings.erase("defaultParkedOrderLifespanDays");
    auto s = TenantSettingsResponseSchema::fromJson(settings);
    EXPECT_FALSE(s.allowExternalCashDrawer);
    EXPECT_FALSE(s.printCardPaymentDetails);
    EXPECT_FALSE(s.autoSendWelcomeSms.has_value());
    EXPECT_FALSE(s.requiredCompanyFields.has_value());
    EXPECT_EQ(s.requiredCompanyDepartmentFields, QList<QString>());
    EXPECT_TRUE(s.requiredCustomerFields.isEmpty());
    EXPECT_FALSE(s.defaultParkedOrderLifespanDays.has_value());
    const Json back = s.toJson();
    EXPECT_EQ(back["allowExternalCashDrawer"], false);
    EXPECT_EQ(back["printCardPaymentDetails"], false);
    EXPECT_TRUE(back["autoSendWelcomeSms"].is_null());
    EXPECT_TRUE(back["requiredCompanyFields"].is_null());
    EXPECT_EQ(back["requiredCompanyDepartmentFields"].dump(), "[]");

    settings["requiredCustomerFields"] = Json::parse(R"(["vatNumber","postalCode","vatnumber"])");
    s = TenantSettingsResponseSchema::fromJson(settings);
    EXPECT_EQ(s.requiredCustomerFields, (QList<CustomerRequiredFieldENUM>{CustomerRequiredFieldENUM::vatnumber,
                                                                           CustomerRequiredFieldENUM::postalcode,
                                                                           CustomerRequiredFieldENUM::swaggerGeneratedUnknown}));
    EXPECT_THROW(s.toString(), SchemaWriteError);
    EXPECT_EQ(customerRequiredFieldENUMListToJson(QList<CustomerRequiredFieldENUM>{
                                                      CustomerRequiredFieldENUM::vatnumber, CustomerRequiredFieldENUM::city})
                  .dump(),
              R"(["vatNumber","city"])");

    Json tenant = Json::parse(kTenant);
    tenant["appSettings"].erase("autoSendWelcomeSms");
    EXPECT_EQ(failingKey<TenantResponseSchema>(tenant), u"TenantResponseSchema.appSettings.autoSendWelcomeSms");
    tenant = Json::parse(kTenant);
    tenant["assets"]["splash"] = nullptr;
    EXPECT_EQ(failingKey<TenantResponseSchema>(tenant), u"TenantResponseSchema.assets.splash");
}

TEST(SchemaExamples, SmallerRecords) {
    const auto fiscal = OrganizationFiscalResponseSchema::fromJson(
        Json::parse(R"({"unitId":"u","credentialsStored":true,"taxpayerId":"t"})"));
    EXPECT_EQ(fiscal.taxpayerState, FiscalRegisterStateENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(fiscalRegisterStateENUMFromJson(Json("")), FiscalRegisterStateENUM::null_);
    EXPECT_EQ(fiscalRegisterStateENUMToJson(FiscalRegisterStateENUM::null_).dump(), R"("")");

    const auto actions = BasicPrinterResponseSchema::fromJson(
        Json::parse(R"({"printerUid":"p","name":"n","type":"label","availablePrintActions":["RECEIPT","receipt"]})"));
    EXPECT_EQ(actions.type, PrinterTypeENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(actions.availablePrintActions,
              (QList<AvailablePrintActionENUM>{AvailablePrintActionENUM::receipt,
                                               AvailablePrintActionENUM::swaggerGeneratedUnknown}));

    PrinterRequestSearchSchema printerSearch;
    printerSearch.storeUid = u"s1"_qs;
    EXPECT_EQ(printerSearch.toString(), u"{\"storeUid\":\"s1\",\"printerType\":null,\"query\":null}");

    Json asset = Json::parse(R"({"assetUid":"a","name":"n","description":"","category":"SERVICE","isPublic":false,
        "customerVisible":true,"publicUrl":"u","mimeType":"image/png","size":"2048","createdBy":"u",
        "createdAt":"2024-03-05T14:30:00.000Z","lastModifiedBy":"u","lastModifiedAt":"2024-03-05T14:30:00.000Z"})");
    EXPECT_EQ(AssetResponseSchema::fromJson(asset).size, u"2048");
    EXPECT_TRUE(AssetResponseSchema::fromJson(asset).serviceOrderUids.isEmpty());
    asset["size"] = 2048;
    EXPECT_EQ(failingKey<AssetResponseSchema>(asset), u"AssetResponseSchema.size");

    AssetCreateRequestSchema create;
    create.name = u"photo.jpg"_qs;
    create.category = AssetCategoryENUM::service;
    create.assetUid = u"id"_qs;
    create.serviceOrderUids = QList<QString>{u"so1"_qs};
    EXPECT_EQ(create.toString(), QStringLiteral(R"({"name":"photo.jpg","category":"SERVICE","description":null,)"
                                                R"("isPublic":null,"customerVisible":null,"url":null,"assetUid":"id",)"
                                                R"("serviceOrderUids":["so1"]})"));

    const auto reasons = AvailableReasonsSchema::fromJson(Json::parse(R"({"discount":[{"code":"D","description":"d",
        "requiresReference":false,"reasonUid":"r"}]})"));
    EXPECT_EQ(reasons.discount.size(), 1);
    EXPECT_TRUE(reasons.return_.isEmpty());
    EXPECT_EQ(reasonTypeENUMFromJson(Json("RETURN")), ReasonTypeENUM::return_);
    EXPECT_EQ(messageTypeENUMListFromJson(Json::parse(R"(["SMS","email"])")),
              (QList<MessageTypeENUM>{MessageTypeENUM::sms, MessageTypeENUM::swaggerGeneratedUnknown}));

    const auto parameter = Json::parse(R"({"key":"k","value":"v","type":"BOOLEAN","validationRegex":"","name":"n",
        "required":true})");
    EXPECT_EQ(GeneralParameterResponseSchema::fromJson(parameter).type, GeneralParameterTypeENUM::swaggerGeneratedUnknown);
    Json noValue = parameter;
    noValue["value"] = nullptr;
    EXPECT_EQ(failingKey<GeneralParameterResponseSchema>(noValue), u"GeneralParameterResponseSchema.value");
}
