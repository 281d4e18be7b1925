// The device information answer read and written back unchanged, the device link and token
// records, device users, the sign-in answer and the health report.
#include "api/gen/devices_schemas.h"
#include "support/printers.h"
#include "support/schema_checks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik::api;

namespace {

const char *const kPaymentMethod = R"({
  "allowRefund": true, "allowSale": true, "allowCashback": true, "allowAmount": null, "allowPrepayment": false,
  "name": "Cash",
  "parameters": [{"name": "Reference", "description": "", "required": false, "key": "REFERENCE", "keyType": "TEXT",
                  "regex": ""}],
  "paymentCode": "CASH", "storePaymentMethodUid": "spm-cash",
  "requirements": {"requireCustomer": false, "requireCustomerMobile": false, "requireCustomerEmail": false,
                   "requireCustomerType": "ANY", "requireCustomerContact": false, "requireExclusiveUse": false,
                   "requireRefundToSameMethod": false},
  "settlementCode": "CASH", "visibility": "FEATURED", "position": 1, "description": "Notes and coins",
  "receiptText": "Cash", "amountInput": "AUTOFILL_REMAINING", "useRounding": true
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
               "requiredCustomerFields": ["city"], "requiredCompanyFields": null,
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

const char *const kTill = R"({
  "cashDrawer": "", "createdAt": "2023-01-10T08:00:00.000Z", "lastModifiedAt": "2024-03-05T08:00:00.000Z",
  "lastOrderUid": "o1", "lastOrderNumber": "1001", "name": "Till 1", "paymentTerminal": "PAYEX",
  "settings": [{"key": "PAYEX_TERMINAL_IP", "value": "10.0.0.5"}, {"key": "PAYEX_TERMINAL_PORT", "value": "6000"}],
  "status": "OPEN", "tillUid": "t1", "tillNumber": 1,
  "device": {"deviceUid": "d1", "identifier": "POS-1", "name": "Front desk"},
  "fiscal": {"registerId": "reg-1", "registerState": "COMMISSIONED", "registerDesignation": "K1"}
})";

// The device information: the store left out, everything else filled.
Json deviceInfoJson() {
    Json info = Json::object();
    info["availablePaymentMethods"] = Json::array({Json::parse(kPaymentMethod)});
    info["zeroAmountPaymentMethod"] = Json::parse(kPaymentMethod);
    info["availableReasons"] = Json::parse(R"({"discount": [{"code": "STAFF", "description": "Staff discount",
        "requiresReference": true, "reasonUid": "re1"}], "return": []})");
    info["deviceIdentifier"] = "POS-1";
    info["deviceUid"] = "d1";
    info["storeInfo"] = nullptr;
    info["tenantInfo"] = Json::parse(kTenant);
    info["tillInfo"] = Json::parse(kTill);
    info["currencyDenominations"] = Json::parse(R"([{"currencyCode": "NOK", "denomination": 100, "material": "COIN"},
        {"currencyCode": "NOK", "denomination": 20000, "material": "NOTE"}])");
    info["name"] = "Front desk";
    info["settings"] = Json::parse(R"([{"key": "scanner", "value": "keyboard", "type": "STRING", "allowedValues": [],
        "validationRegex": "", "name": "Scanner", "required": false}])");
    info["printers"] = Json::parse(R"([{"printerUid": "p1", "name": "Till printer", "type": "RECEIPT",
        "availablePrintActions": ["RECEIPT", "PICKNOTE"]}])");
    return info;
}

using palvik::test::failingKey;

} // namespace

TEST(DeviceSchemas, DeviceInformationRoundTrips) {
    const Json json = deviceInfoJson();
    const auto info = DeviceInfoResponseSchema::fromJson(json);
    EXPECT_EQ(info.toString(), QString::fromStdString(json.dump()));
    EXPECT_EQ(DeviceInfoResponseSchema::fromJson(info.toJson()), info);
    EXPECT_EQ(DeviceInfoResponseSchema::fromJson(info.toJson()).hashCode(), info.hashCode());
    EXPECT_FALSE(info.storeInfo.has_value());
    EXPECT_EQ(info.tillInfo.paymentTerminal, TillPaymentTerminalENUM::payex);
    EXPECT_EQ(info.tillInfo.fiscal->registerState, FiscalRegisterStateENUM::commissioned);
    EXPECT_EQ(info.zeroAmountPaymentMethod.paymentCode, PaymentMethodCodeENUM::cash);
    EXPECT_EQ(info.currencyDenominations[1].material, CurrencyDenominationMaterialENUM::note);
}

TEST(DeviceSchemas, DeviceInformationPresence) {
    Json json = deviceInfoJson();
    for (const char *k : {"printers", "settings", "currencyDenominations", "availablePaymentMethods", "storeInfo"})
        json.erase(k);
    const Json back = DeviceInfoResponseSchema::fromJson(json).toJson();
    for (const char *k : {"printers", "settings", "currencyDenominations", "availablePaymentMethods"})
        EXPECT_EQ(back[k].dump(), "[]") << k;
    EXPECT_TRUE(back.contains("storeInfo") && back["storeInfo"].is_null());

    for (const char *k : {"zeroAmountPaymentMethod", "availableReasons", "tenantInfo", "tillInfo", "deviceUid"}) {
        Json broken = deviceInfoJson();
        broken[k] = nullptr;
        EXPECT_EQ(failingKey<DeviceInfoResponseSchema>(broken), QStringLiteral("DeviceInfoResponseSchema.") + QLatin1String(k));
    }
    Json broken = deviceInfoJson();
    broken["tillInfo"].erase("tillUid");
    EXPECT_EQ(failingKey<DeviceInfoResponseSchema>(broken), u"DeviceInfoResponseSchema.tillInfo.tillUid");
}

TEST(DeviceSchemas, LinkAndTokenRecords) {
    DeviceLinkRequestSchema link;
    link.appId = u"0b6c3a52-8f1e-4d2a-9c47-5e0f1a2b3c4d"_qs;
    link.userCode = u"1234"_qs;
    link.password = u"s3cret"_qs;
    link.systemInformation = u"Linux, 8 GB, 4 cores"_qs;
    EXPECT_EQ(link.toString(), QStringLiteral(R"({"appId":"0b6c3a52-8f1e-4d2a-9c47-5e0f1a2b3c4d","userCode":"1234",)"
                                              R"("password":"s3cret","systemInformation":"Linux, 8 GB, 4 cores"})"));
    EXPECT_EQ(link.toLogJson()["password"], "***");

    DeviceTokenRequestSchema renew;
    renew.appId = link.appId;
    renew.refreshToken = u"rt-1"_qs;
    EXPECT_EQ(renew.toString(), QStringLiteral(R"({"appId":"0b6c3a52-8f1e-4d2a-9c47-5e0f1a2b3c4d","refreshToken":"rt-1"})"));
    EXPECT_EQ(renew.toLogJson()["refreshToken"], "***");

    const auto linked = DeviceLinkResponseSchema::fromJson(Json::parse(R"({"expires": 3600.9, "token": "jwt",
        "refreshToken": "rt-1"})"));
    EXPECT_EQ(linked.expires, 3600);
    EXPECT_FALSE(linked.toLogString().contains(u"rt-1"));

    const auto token = DeviceAuthorizationTokenResponse::fromJson(Json::parse(R"({"expires": 60, "token": "jwt",
        "token_type": "Bearer"})"));
    EXPECT_EQ(token.token_type, u"Bearer");
    EXPECT_EQ(token.toString(), u"{\"expires\":60,\"token\":\"jwt\",\"token_type\":\"Bearer\"}");
    EXPECT_EQ(failingKey<DeviceAuthorizationTokenResponse>(
                  Json::parse(R"({"expires": 60, "token": "jwt", "tokenType": "Bearer"})")),
              u"DeviceAuthorizationTokenResponse.token_type");
}

TEST(DeviceSchemas, UsersAndHealth) {
    Json user = Json::parse(R"({"accountType": "REGULAR", "displayName": "Kari N", "firstname": "Kari",
        "lastAccessed": "2024-03-05T08:00:00.000Z", "lastname": "N", "pinLocked": false, "tenantUserUid": "tu2",
        "userCode": "42", "languageCode": "nb"})");
    const auto read = DeviceUserResponseSchema::fromJson(user);
    EXPECT_FALSE(read.pinLockedUntil.has_value());
    EXPECT_EQ(read.accountType, TenantAccountTypeENUM::regular);
    user["pinLocked"] = nullptr;
    EXPECT_EQ(failingKey<DeviceUserResponseSchema>(user), u"DeviceUserResponseSchema.pinLocked");

    const struct {
        Json value;
        DeviceAppCodeENUM member;
    } appIds[] = {
        {"CLIENT", DeviceAppCodeENUM::client_},
        {"UNKNOWN", DeviceAppCodeENUM::unknown},
        {"client", DeviceAppCodeENUM::swaggerGeneratedUnknown},
        {nullptr, DeviceAppCodeENUM::swaggerGeneratedUnknown},
    };
    for (const auto &a : appIds) {
        Json entry = Json::parse(R"({"version": "2.4.0"})");
        entry["appId"] = a.value;
        EXPECT_EQ(MinimumVersionSchema::fromJson(entry).appId, a.member) << a.value.dump();
    }
    EXPECT_EQ(enumName(DeviceAppCodeENUM::client_), u"$client");

    const auto health = HealthStatusResponse::fromJson(Json::parse(R"({"status": "OK", "message": "", "environment": "stage",
        "version": "1.2.3", "buildNumber": "77", "buildDate": "yesterday"})"));
    EXPECT_EQ(health.status, HealthStatusENUM::ok);
    EXPECT_EQ(health.environment, EnvironmentENUM::swaggerGeneratedUnknown);
    EXPECT_EQ(health.buildDate, u"yesterday");
    EXPECT_TRUE(health.minimumVersions.isEmpty());
}
