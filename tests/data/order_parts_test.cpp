// The order parts and shared records read through the schema readers, and the request records
// as the API layer writes them.
#include "api/api_frame.h"
#include "api/gen/external_id_schema.h"
#include "api/gen/general_parameter_response_schema.h"
#include "api/gen/order_address_response_schema.h"
#include "api/gen/order_discount_response_schema.h"
#include "api/gen/order_item_link_schema.h"
#include "api/gen/order_item_service_item_schema.h"
#include "api/gen/order_link_type_schema.h"
#include "api/gen/order_product_line_property_response_schema.h"
#include "api/gen/order_product_line_property_schema.h"
#include "api/gen/order_status_change_schema.h"
#include "api/gen/order_status_response_schema.h"
#include "api/gen/product_gtin_schema.h"
#include "api/gen/schema_json.h"
#include "data/models/common/general_parameter_response.h"
#include "data/models/order/order_address.h"
#include "data/models/order/order_discount.h"
#include "data/models/order/order_external_id.h"
#include "data/models/order/order_item_link.h"
#include "data/models/order/order_item_service_item.h"
#include "data/models/order/order_link_type.h"
#include "data/models/order/order_product_line_property.h"
#include "data/models/order/order_status.h"
#include "data/models/order/order_status_change.h"
#include "data/models/product/product_gtin.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

template <typename Schema> QString written(const Schema &schema) {
    return QString::fromStdString(omitNullValues(schema.toJson()).dump());
}

api::Json addressJson() {
    return api::Json::parse(R"({"address":"","city":"","companyName":"","countryCode":"","email":"",
      "firstname":"","lastname":"","mobile":"","postalCode":"","displayName":""})");
}
OrderAddress readAddress(const api::Json &json) {
    return OrderAddress::fromTeskalCore(api::OrderAddressResponseSchema::fromJson(json));
}

TEST(OrderAddressModel, EmptyAfterTrimmingEveryPartAndCompanyByTheUntrimmedName) {
    struct Case {
        const char *key;
        const char *value;
        bool empty;
        CustomerTypeENUM type;
    };
    const Case cases[] = {
        {"companyName", " ", true, CustomerTypeENUM::company},
        {"email", "k@example.com", false, CustomerTypeENUM::person},
        {"vatNumber", " \t", true, CustomerTypeENUM::person},
        {"vatNumber", "NO999", false, CustomerTypeENUM::person},
        {"displayName", "\u00a0", true, CustomerTypeENUM::person},
        {"countryCode", "NO", false, CustomerTypeENUM::person},
        {"city", "  Oslo ", false, CustomerTypeENUM::person},
    };
    EXPECT_TRUE(readAddress(addressJson()).isEmpty());
    EXPECT_FALSE(readAddress(addressJson()).vatNumber.has_value());
    for (const Case &c : cases) {
        api::Json json = addressJson();
        json[c.key] = c.value;
        const OrderAddress address = readAddress(json);
        EXPECT_EQ(address.isEmpty(), c.empty) << c.key << "=" << c.value;
        EXPECT_EQ(address.type(), c.type) << c.key << "=" << c.value;
    }
}

TEST(OrderAddressModel, CopyKeepsCountryVatAndDisplayName) {
    api::Json json = addressJson();
    json["countryCode"] = "NO";
    json["vatNumber"] = "NO999";
    json["displayName"] = "Nord";
    json["city"] = "Bergen";
    const OrderAddress copy = readAddress(json).copyWith("Gate 1", "Oslo", "Nord AS", "e@x.no", "Kari",
                                                         "Nord", "+4790000000", "0150");
    EXPECT_EQ(copy.city, "Oslo");
    EXPECT_EQ(copy.mobile, "+4790000000");
    EXPECT_EQ(copy.countryCode, "NO");
    EXPECT_EQ(copy.vatNumber, QString("NO999"));
    EXPECT_EQ(copy.displayName, "Nord");
    EXPECT_EQ(copy.displayAddress(), "Gate 1 0150 Oslo");
}

TEST(RequestRecords, WrittenByNameAndUnknownLeavesTheKeyOut) {
    EXPECT_EQ(written(OrderStatusChange{OrderChangeStatusENUM::unknown}.toTeskalCore()), "{}");
    EXPECT_EQ(written(OrderStatusChange{OrderChangeStatusENUM::confirmed}.toTeskalCore()),
              R"({"status":"CONFIRMED"})");
    EXPECT_EQ(written(OrderItemLink{OrderLinkTypeRequestENUM::freightService, QString("i1")}.toTeskalCore()),
              R"({"linkType":"FREIGHT_SERVICE","orderItemUid":"i1"})");
    EXPECT_EQ(written(OrderItemLink{OrderLinkTypeRequestENUM::credit, std::nullopt}.toTeskalCore()),
              R"({"linkType":"CREDIT"})");
}

TEST(OrderLinePropertyKeys, MatchExactlyAndCaseSensitively) {
    using Test = bool (*)(const QString &);
    const std::pair<const char *, Test> keys[] = {
        {"CONSENT_TO_RECURRING_PAYMENT", isCustomerConsentForRecurringPayment},
        {"DIGITAL_ACTIVATION_CODE", isDigitalActivationCode},
        {"TESKALGIFTCARD_NUMBER", isTeskalGiftcardNumber},
        {"INTER_STORE_RESERVATION", isInterStoreReservationOwner},
        {"ORDERITEM_REFERENCE", isOrderItemReference},
    };
    for (const auto &[key, test] : keys) {
        for (const auto &[otherKey, otherTest] : keys)
            EXPECT_EQ(otherTest(QString::fromLatin1(key)), key == otherKey) << key;
        for (const auto &[otherKey, otherTest] : keys) {
            EXPECT_FALSE(otherTest(QString::fromLatin1(key).toLower())) << key;
            EXPECT_FALSE(otherTest(QString::fromLatin1(key) + u' ')) << key;
        }
    }

    const auto property = OrderProductLinePropertyResponse::fromTeskalCore(
        api::OrderProductLinePropertyResponseSchema::fromJson(
            api::Json::parse(R"({"uid":"p1","key":"TESKALGIFTCARD_NUMBER","value":"123"})")));
    EXPECT_TRUE(property.isGiftCardNumber());
    EXPECT_FALSE(property.isOrderItemReference());
    EXPECT_EQ(written(property.toTeskalCoreCreate().toTeskalCore()),
              R"({"key":"TESKALGIFTCARD_NUMBER","value":"123"})");
}

TEST(OrderParts, EnumerationsWithoutTwinReadAsUnknown) {
    const auto link = OrderLinkType::fromTeskalCore(api::OrderLinkTypeSchema::fromJson(api::Json::parse(
        R"({"orderUid":"o","orderItemUid":"i","orderNumber":"1","storeUid":"s","type":"COMPENSATION"})")));
    EXPECT_EQ(link.type, OrderLinkTypeResponseENUM::unknown);

    api::Json discount = api::Json::parse(R"({"orderDiscountUid":"d1","discountCode":"","type":"PERCENTAGE",
      "amount":1050,"name":"Ten","origin":"PRICEREDUCTION","validTo":"2024-03-01T10:00:00Z","maxUsage":0,
      "productSkus":[],"orderItemUids":["i1"],"externalTransactionId":"","scope":"SPECIFIC_LINE",
      "discountReasonCode":"","discountReference":"","createdAt":"2024-03-01T10:00:00Z","createdBy":"",
      "lastModifiedAt":"2024-03-01T10:00:00Z","lastModifiedBy":"","campaignUid":""})");
    const auto read = [](const api::Json &json) {
        return OrderDiscount::fromTeskalCore(api::OrderDiscountResponseSchema::fromJson(json));
    };
    EXPECT_EQ(read(discount).origin, DiscountOriginENUM::priceReduction);
    EXPECT_EQ(read(discount).amount, 1050);
    EXPECT_FALSE(read(discount).isCampaign());
    discount["origin"] = "CAMPAIGN";
    EXPECT_TRUE(read(discount).isCampaign());
    EXPECT_EQ(qHash(read(discount), 0), qHash(read(discount), 0));
}

TEST(OrderParts, ExternalIdLabelFallsBackToItsKey) {
    const auto read = [](const char *json) {
        return OrderExternalId::fromTeskalCore(api::ExternalIdSchema::fromJson(api::Json::parse(json)));
    };
    const OrderExternalId noLabel = read(R"({"key":"omnium","value":"1","visibility":"EXTERNAL"})");
    EXPECT_EQ(noLabel.label, "");
    EXPECT_EQ(noLabel.displayLabel(), "omnium");
    EXPECT_EQ(noLabel.visibility, ExternalIdVisibilityENUM::external);
    EXPECT_EQ(read(R"({"key":"omnium","label":"Web","value":"1"})").displayLabel(), "Web");
}

TEST(OrderParts, StatusesAndServiceItemTexts) {
    const auto status = OrderStatus::fromTeskalCore(api::OrderStatusResponseSchema::fromJson(api::Json::parse(
        R"({"orderItems":[],"deliveries":[{"severity":"ERROR","message":"late","orderDeliveryUid":"d1"}]})")));
    EXPECT_TRUE(status.hasAnyStatuses());
    EXPECT_EQ(status.deliveries.at(0).severity, SeverityENUM::error);
    EXPECT_FALSE(OrderStatus{}.hasAnyStatuses());

    const auto item =
        OrderItemServiceItem::fromTeskalCore(api::OrderItemServiceItemSchema::fromJson(api::Json::parse(
            R"({"serviceOrderItemUid":"a","serviceOrderUid":"b","serviceNumber":"S1","name":"Fix","sku":"F",
            "quantity":150,"totalPrice":123450,"serialNumber":""})")));
    EXPECT_EQ(item.totalPriceDisplayableClean(), "1 234,50");
    EXPECT_EQ(item.quantityDisplayableDecimal(), "1,5");
    OrderItemServiceItem whole = item;
    whole.quantity = 200;
    EXPECT_EQ(whole.quantityDisplayableDecimal(), "2");
}

TEST(SharedRecords, PasswordParameterReadsUnknownAndKeepsKeyAndValue) {
    const auto parameter =
        GeneralParameterResponse::fromTeskalCore(api::GeneralParameterResponseSchema::fromJson(
            api::Json::parse(R"({"key":"Pass","value":"s3cret","type":"PASSWORD","allowedValues":["a"],
          "validationRegex":"","name":"Password","required":true})")));
    EXPECT_EQ(parameter.type, GeneralParameterTypeENUM::unknown);
    EXPECT_EQ(parameter.key, "Pass");
    EXPECT_EQ(parameter.value, QString("s3cret"));
    EXPECT_EQ(parameter.allowedValues, QStringList{"a"});
    EXPECT_TRUE(parameter.required);
}

TEST(SharedRecords, GtinsOfAnOrderLineWithoutMembersAreEqual) {
    const auto read = [](const char *json) {
        return ProductGtin::fromTeskalCoreSchema(api::ProductGtinSchema::fromJson(api::Json::parse(json)));
    };
    const ProductGtin a = read("{}");
    EXPECT_EQ(a, read("{}"));
    EXPECT_EQ(qHash(a, 0), qHash(read("{}"), 0));
    EXPECT_FALSE(a.gtin.has_value() || a.primary.has_value() || a.type.has_value());
    EXPECT_NE(a, read(R"({"primary":false})"));
}

} // namespace
