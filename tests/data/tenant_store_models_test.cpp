// The tenant, store, till, currency, template, gift card and file records: what they keep, drop
// and derive, and the requests they write.
#include "api/api_frame_json.h"
#include "api/gen/asset_update_request_schema.h"
#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/cash_detail_schema.h"
#include "api/gen/currency_list_response.h"
#include "api/gen/giftcard_update_request.h"
#include "api/gen/schema_json.h"
#include "api/gen/store_response_schema.h"
#include "api/gen/tenant_response_schema.h"
#include "api/gen/till_cash_report_response_schema.h"
#include "api/gen/till_response_schema.h"
#include "api/gen/transaction_template_response_schema.h"
#include "data/models/asset/asset_response.h"
#include "data/models/asset/base64_encoded_file_x.h"
#include "data/models/currency/currency_details.h"
#include "data/models/giftcard/giftcard_details.h"
#include "data/models/store/store.h"
#include "data/models/template/transaction_template_response.h"
#include "data/models/tenant/tenant.h"
#include "data/models/till/till.h"
#include "data/models/till/till_cash_report.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

template <typename Schema> Schema readWith(const char *key, const api::Json &value) {
    api::Json json = Schema{}.toJson();
    json[key] = value;
    return Schema::fromJson(json);
}

TEST(TenantModel, RequiredFieldListsFallBackOnlyWhenAbsent) {
    api::TenantSettingsResponseSchema s;
    s.requiredCustomerFields = {api::CustomerRequiredFieldENUM::postalcode,
                                api::CustomerRequiredFieldENUM::swaggerGeneratedUnknown,
                                api::CustomerRequiredFieldENUM::email};
    s.customerContactsRequiresEmail = true;
    TenantSettings settings = TenantSettings::fromTeskalCore(s);
    // Lower case, as the required-field record tests them; the unknown value is dropped.
    EXPECT_EQ(settings.requiredCustomerFields, QList<QString>({"postalcode", "email"}));
    EXPECT_TRUE(settings.requiredFieldsForCustomer(CustomerTypeENUM::person, false).postalCode());

    const CustomerRequiredFields contact = settings.requiredFieldsForContact();
    EXPECT_EQ(contact.requiredFields, settings.requiredCustomerFields);
    EXPECT_TRUE(contact.emailRequired);

    s.requiredContactFields = QList<QString>{};
    s.requiredCompanyFields = QList<QString>{"mobile"};
    s.requiredCompanyDepartmentFields = QList<QString>{"city"};
    settings = TenantSettings::fromTeskalCore(s);
    EXPECT_TRUE(settings.requiredFieldsForContact().requiredFields.isEmpty());
    EXPECT_EQ(settings.requiredFieldsForCustomer(CustomerTypeENUM::person, false).requiredFields,
              settings.requiredCustomerFields);
    EXPECT_EQ(settings.requiredFieldsForCustomer(CustomerTypeENUM::b2b, false).requiredFields,
              QList<QString>{"mobile"});
    EXPECT_EQ(settings.requiredFieldsForCustomer(CustomerTypeENUM::person, true).requiredFields,
              QList<QString>{"city"});
    EXPECT_FALSE(settings.requiredFieldsForCustomer(CustomerTypeENUM::company, false).emailRequired);

    s.requiredCompanyFields = QList<QString>{};
    EXPECT_TRUE(TenantSettings::fromTeskalCore(s)
                    .requiredFieldsForCustomer(CustomerTypeENUM::company, false)
                    .requiredFields.isEmpty());
}

TEST(TenantModel, SplashAndTheAutoLogoutOfTheSettings) {
    api::TenantResponseSchema s;
    s.settings.autoLogout = 120;
    Tenant tenant = Tenant::fromTeskalCore(s);
    EXPECT_EQ(tenant.autoLogout, 120);
    EXPECT_FALSE(tenant.hasAssetSplash());
    s.assets.splash.url = "https://x/s.png";
    tenant = Tenant::fromTeskalCore(s);
    EXPECT_TRUE(tenant.hasAssetSplash());
    EXPECT_NE(tenant, Tenant::fromTeskalCore(api::TenantResponseSchema{}));
}

TEST(StoreModel, OpenDaysDropUnknownDaysAndAddressesSplitByType) {
    api::Json hours = api::StoreResponseSchema{}.toJson()["openingHours"];
    hours["openDays"] = api::Json::parse(R"([{"weekday":"MONDAY","opensAt":"","closesAt":""},
        {"weekday":"HOLIDAY","opensAt":"","closesAt":""},{"weekday":"SUNDAY","opensAt":"","closesAt":""}])");
    const Store store = Store::fromTeskalCore(readWith<api::StoreResponseSchema>("openingHours", hours));
    EXPECT_EQ(store.openDays, QList<WeekDayENUM>({WeekDayENUM::monday, WeekDayENUM::sunday}));

    StoreAddressListResponse addresses;
    StoreAddress a;
    a.storeAddressUid = "a1";
    a.type = StoreAddressTypeENUM::deliveryAddress;
    StoreAddress b = a;
    b.storeAddressUid = "b1";
    b.type = StoreAddressTypeENUM::purchaseInvoiceAddress;
    StoreAddress c = a;
    c.storeAddressUid = "c1";
    c.type = StoreAddressTypeENUM::unknown;
    addresses.items = {a, b, c, a};
    EXPECT_EQ(addresses.deliveryAddresses(), QList<StoreAddress>({a, a}));
    EXPECT_EQ(addresses.invoiceAddresses(), QList<StoreAddress>({b}));
}

TEST(TillModel, CashDrawerKindsAndTerminalsWithoutATwin) {
    struct Case {
        QString drawer;
        bool has;
        bool withControl;
    };
    for (const Case &c : {Case{"External", true, false}, Case{"EXTERNAL", true, false},
                          Case{"", false, false}, Case{"standard", true, true}}) {
        Till till;
        till.cashDrawer = c.drawer;
        EXPECT_EQ(till.hasCashDrawer(), c.has) << c.drawer.toStdString();
        EXPECT_EQ(till.hasCashDrawerWithControl(), c.withControl) << c.drawer.toStdString();
    }
    const Till nets = Till::fromTeskalCore(readWith<api::TillResponseSchema>("paymentTerminal", "NETS"));
    EXPECT_EQ(nets.paymentTerminal, TillPaymentTerminalENUM::unknown);
    api::TillResponseSchema s;
    s.paymentTerminal = api::TillPaymentTerminalENUM::payex;
    s.tillNumber = 3;
    s.name = "Front";
    api::TillSettingSchema queue;
    queue.key = api::TillSettingKeyENUM::payexCommandQueue;
    queue.value = "amqps://u:p@h/v";
    s.settings = {queue};
    const Till till = Till::fromTeskalCore(s);
    EXPECT_EQ(till.paymentTerminal, TillPaymentTerminalENUM::payex);
    EXPECT_EQ(till.displayName(), "3 - Front");
    EXPECT_EQ(till.settings.at(0).key, TillSettingKeyENUM::payexCommandQueue);
}

TEST(TillModel, CashReportWithoutCountAndTheCashDetailRoundTrip) {
    api::TillCashReportResponseSchema s;
    s.status = api::TillStatusENUM::closedNotCounted;
    const TillCashReport report = TillCashReport::fromTeskalCore(s);
    EXPECT_EQ(report.countedAmount, std::nullopt);
    EXPECT_EQ(report.closedAt, std::nullopt);
    EXPECT_EQ(report.status, TillStatusENUM::closedNotCounted);

    const CashDetail detail{"NOK", 2000, CurrencyDenominationMaterialENUM::note, 3, 6000};
    EXPECT_EQ(
        detail.toTeskalCore().toJson().dump(),
        R"({"currencyCode":"NOK","denomination":2000,"material":"NOTE","quantityCounted":3,"amount":6000})");
    EXPECT_EQ(CashDetail::fromTeskalCore(detail.toTeskalCore()), detail);
}

TEST(CurrencyModel, LocalIsoChangeTimeAndAListWithoutPagingFails) {
    api::CurrencyResponseSchema s;
    s.lastModifiedAt = *DateTime::parseIso8601(u"2024-01-15T12:00:00Z");
    // TZ is Europe/Oslo in the tests: one hour ahead in winter.
    EXPECT_EQ(CurrencyDetails::fromTeskalCore(s).lastModifiedAt, "2024-01-15T13:00:00.000");

    api::CurrencyListResponse list;
    list.items = {s};
    EXPECT_THROW(CurrencyListResponse::fromTeskalCore(list), FormatException);
    list.paging.emplace();
    list.paging->totalCount = 1;
    EXPECT_EQ(CurrencyListResponse::fromTeskalCore(list).paging.totalCount, 1);
}

TEST(TemplateModel, MimeTypeByNameAndUnknownOtherwise) {
    EXPECT_EQ(TransactionTemplateResponse::fromTeskalCore(
                  readWith<api::TransactionTemplateResponseSchema>("mimeType", "HTML"))
                  .mimeType,
              TemplateMimeType::html);
    EXPECT_EQ(TransactionTemplateResponse::fromTeskalCore(
                  readWith<api::TransactionTemplateResponseSchema>("mimeType", "MARKDOWN"))
                  .mimeType,
              TemplateMimeType::unknown);
}

TEST(GiftcardModel, EndDateEditNeedsAnActiveCardWithBalanceAndAnEndDate) {
    GiftcardDetails card;
    card.status = GiftcardStatusENUM::active;
    card.balance = 1;
    EXPECT_FALSE(card.canEditValidToDate()); // no end date
    card.validTo = DateTime::fromMicrosecondsSinceEpoch(0, true);
    EXPECT_TRUE(card.canEditValidToDate());
    card.balance = 0;
    EXPECT_FALSE(card.canEditValidToDate());
    card.balance = 5;
    card.status = GiftcardStatusENUM::inactive;
    EXPECT_FALSE(card.canEditValidToDate());
    EXPECT_FALSE(card.active());
}

TEST(GiftcardModel, UpdatesSendOnlyWhatIsSetAndTheEndDateInUtc) {
    GiftCardUpdate update;
    update.note = "lost";
    EXPECT_EQ(recordBody(update.toTeskalCore()).toStdString(), R"({"note":"lost"})");
    update.validTo = DateTime::parseIso8601(u"2025-06-01T10:00:00")->toLocal();
    EXPECT_EQ(update.toTeskalCore().validTo, update.validTo->toUtc());
}

TEST(FileModels, Base64FileRoundTripsAndAssetUpdateSendsOnlyItsOneChange) {
    const Base64EncodedFile file{"aGk=", "application/pdf", "z.pdf"};
    const api::Base64EncodedFileContentSchema schema = toTeskalCore(file);
    EXPECT_EQ(schema.filename, "z.pdf");
    EXPECT_EQ(base64EncodedFileFromTeskalCore(schema), file);

    AssetUpdateRequest rename;
    rename.name = "front.jpg";
    EXPECT_EQ(recordBody(rename.toTeskalCore()).toStdString(), R"({"name":"front.jpg"})");
}

} // namespace
