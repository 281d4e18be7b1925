// The order line read from backend JSON: its warehouse movement, delivery, serial number,
// reservation, property, barcode, link and display rules; its reservation details and the
// add-ons offered for it.
#include "api/gen/order_item_addon_response_schema.h"
#include "api/gen/order_item_response_schema.h"
#include "api/gen/schema_json.h"
#include "data/models/enums/client_enum.h"
#include "data/models/order/order_item.h"
#include "data/models/order/order_item_addon.h"
#include "data/order_fixtures.h"
#include "l10n/localization_scope.h"
#include "support/fake_time_source.h"

#include <gtest/gtest.h>

using namespace palvik;
using palvik::test::orderItemJson;

namespace {

OrderItem read(const api::Json &json) {
    return OrderItem::fromTeskalCore(api::OrderItemResponseSchema::fromJson(json));
}

api::Json line(qint64 ordered, qint64 delivered, qint64 reserved, const char *reservationType = "NONE",
               const char *receipt = "") {
    api::Json json = orderItemJson();
    json["quantityOrdered"] = ordered;
    json["quantityDelivered"] = delivered;
    json["quantityReserved"] = reserved;
    json["reservationType"] = reservationType;
    json["orderReceiptUid"] = receipt;
    return json;
}

TEST(OrderItemModel, WarehouseTransactionTakesTheFirstRuleThatApplies) {
    using T = OrderItemWarehouseTransaction;
    struct Case {
        qint64 ordered, delivered, reserved;
        const char *reservationType;
        const char *receipt;
        T expected;
    };
    const Case cases[] = {
        {100, 0, 0, "WAREHOUSE", "r1", T::deliverNone},
        {100, 0, 100, "WAREHOUSE", "", T::deliverLater},
        {100, 50, 50, "PURCHASEORDER_CONFIRMED", "", T::deliverPartial},
        {100, 100, 0, "NONE", "r1", T::delivered},
        {100, 0, 100, "NONE", "", T::deliverNow},
        // A return line with nothing delivered or reserved is nothing to receive, whatever its
        // reservation type says.
        {-100, 0, 0, "WAREHOUSE", "", T::receiveNone},
        {-100, 0, 100, "REQUEST_PURCHASEORDER", "", T::receiveLater},
        {-100, -50, 0, "PURCHASEORDER", "r1", T::receivePartial},
        {-100, -100, 0, "NONE", "r1", T::received},
        {-100, -100, 0, "UNKNOWN_KIND", "", T::receiveNow},
    };
    QList<T> reached;
    for (const Case &c : cases) {
        const OrderItem item = read(line(c.ordered, c.delivered, c.reserved, c.reservationType, c.receipt));
        EXPECT_EQ(item.warehouseTransaction(), c.expected)
            << c.ordered << "/" << c.delivered << "/" << c.reserved << " " << c.reservationType;
        if (!reached.contains(c.expected)) reached.append(c.expected);
    }
    EXPECT_EQ(reached.size(), enumCount<T>());
    EXPECT_EQ(enumText(T::receiveNone), "OrderItemWarehouseTransaction.receiveNone");
    EXPECT_EQ(enumText(T::delivered), "OrderItemWarehouseTransaction.delivered");
}

TEST(OrderItemModel, FullyDeliveredCountsCreditedQuantityAndSerialNumberInCreditNeedsIt) {
    struct Case {
        qint64 ordered, credited, delivered;
        bool fully, allToCustomer;
    };
    const Case cases[] = {
        {300, 100, 200, true, true},   {300, 0, 300, true, true},   {0, 0, 0, true, false},
        {300, 100, 100, false, false}, {300, 0, 200, false, false}, {-100, 0, -100, true, true},
    };
    for (const Case &c : cases) {
        api::Json json = line(c.ordered, c.delivered, 0);
        json["quantityCredited"] = c.credited;
        json["allowedActions"] = {"SERIALNUMBER"};
        const OrderItem item = read(json);
        EXPECT_EQ(item.isFullyDelivered(), c.fully) << c.ordered << "/" << c.credited << "/" << c.delivered;
        EXPECT_EQ(item.isAllDeliveredToCustomer(), c.allToCustomer) << c.ordered << "/" << c.delivered;
        EXPECT_EQ(item.isSerialnumberRequiredInCredit(), c.fully) << c.ordered << "/" << c.delivered;
    }
    api::Json withoutSerial = line(100, 100, 0);
    EXPECT_FALSE(read(withoutSerial).isSerialnumberRequiredInCredit());
}

TEST(OrderItemModel, AllowedActionsGiveThePermissions) {
    api::Json json = orderItemJson();
    json["allowedActions"] = {"SERIALNUMBER_REQUIRED", "PURCHASE"};
    const OrderItem required = read(json);
    EXPECT_EQ(required.allowedActions, (QList<AllowedActionENUM>{AllowedActionENUM::serialnumberRequired,
                                                                 AllowedActionENUM::unknown}));
    EXPECT_TRUE(required.isSerialnumberRequiredOnSale());
    EXPECT_TRUE(required.isSerialnumberRequiredInDelivery());
    EXPECT_TRUE(required.isSerialnumberRequiredOnSaleAndReceive());
    EXPECT_FALSE(required.isSerialnumberRequiredOnSaleOnly());

    struct Case {
        const char *action;
        bool (OrderItem::*getter)() const;
    };
    const Case cases[] = {
        {"CREDIT", &OrderItem::isCreditAllowed},
        {"DELIVER", &OrderItem::isDeliverAllowedAction},
        {"DISCOUNT", &OrderItem::isDiscountAllowed},
        {"ADDON", &OrderItem::isAddonAllowed},
        {"PAYABLE", &OrderItem::isPayableAllowed},
        {"NEGATIVE_PRICE", &OrderItem::isNegativePriceAllowed},
        {"PRODUCT_NAME", &OrderItem::isProductNameAllowed},
        {"COST_PRICE", &OrderItem::isCostPriceAllowed},
        {"SERIALNUMBER", &OrderItem::isSerialnumberRequiredOnSaleOnly},
        {"SERIALNUMBER", &OrderItem::isSerialnumberRequiredInDelivery},
    };
    for (const Case &c : cases) {
        api::Json with = orderItemJson();
        with["allowedActions"] = {c.action};
        EXPECT_TRUE((read(with).*c.getter)()) << c.action;
        with["allowedActions"] = {"QUANTITY_SOLD"};
        EXPECT_FALSE((read(with).*c.getter)()) << c.action;
    }
}

TEST(OrderItemModel, ReservationKindsAndReceivedGoods) {
    struct Case {
        const char *type;
        bool reserved, fromPurchase;
    };
    const Case cases[] = {
        {"NONE", false, false},
        {"WAREHOUSE", true, false},
        {"PURCHASEORDER", true, true},
        {"PURCHASEORDER_CONFIRMED", true, false},
        {"REQUEST_PURCHASEORDER", true, true},
        {"ODD", false, false},
    };
    for (const Case &c : cases) {
        const OrderItem item = read(line(100, 0, 100, c.type));
        EXPECT_EQ(item.isReserved(), c.reserved) << c.type;
        EXPECT_EQ(item.isFromPurchase(), c.fromPurchase) << c.type;
        EXPECT_EQ(item.isFromWarehouse(), !c.fromPurchase) << c.type;
    }
    EXPECT_EQ(read(line(100, 0, 100, "PURCHASEORDER_CONFIRMED")).reservationType,
              SalesReservationTypeENUM::purchaseOrderConfirmed);

    const char *receivement = R"({"receivementUid":"rc1","receivementItemUid":"rci1",
      "expectedArrival":"2024-03-04T10:00:00Z","quantity":100,"supplierOrderReference":"S-1"})";
    api::Json json = line(100, 0, 100, "WAREHOUSE");
    json["reservationDetails"] = {{"receivement", api::Json::parse(receivement)}};
    EXPECT_FALSE(read(json).isReceivedFromAPurchaseOrder());
    json["reservationDetails"]["receivement"]["receivedAt"] = "2024-03-05T10:00:00Z";
    EXPECT_TRUE(read(json).isReceivedFromAPurchaseOrder());
    json["reservationType"] = "PURCHASEORDER";
    EXPECT_FALSE(read(json).isReceivedFromAPurchaseOrder());
}

TEST(OrderItemModel, DeliverableAndStockInfoFollowProductTypeQuantitiesAndWarehouse) {
    struct Case {
        const char *productType;
        qint64 delivered, reserved;
        const char *reservationType;
        const char *warehouse;
        bool deliverable, stockInfo;
    };
    const Case cases[] = {
        {"STOCK", 0, 100, "WAREHOUSE", "w1", true, true},
        {"NO_STOCK", 100, 0, "NONE", "w1", true, false},
        {"STOCK", 0, 0, "WAREHOUSE", "w1", false, false},
        {"NON_PHYSICAL", 0, 100, "WAREHOUSE", "w1", false, false},
        {"STOCK", 0, 100, "PURCHASEORDER", "w1", true, false},
        {"STOCK", 0, 100, "WAREHOUSE", "  ", true, false},
    };
    for (const Case &c : cases) {
        api::Json json = line(100, c.delivered, c.reserved, c.reservationType);
        json["productType"] = c.productType;
        json["warehouseUid"] = c.warehouse;
        const OrderItem item = read(json);
        EXPECT_EQ(item.isDeliverable(), c.deliverable) << c.productType << " " << c.reservationType;
        EXPECT_EQ(item.canHaveStockInfo(), c.stockInfo) << c.productType << " " << c.reservationType;
    }
    api::Json giftcard = orderItemJson();
    giftcard["productType"] = "PAYEX_GIFTCARD";
    EXPECT_TRUE(read(giftcard).isGiftcard());
    EXPECT_FALSE(read(giftcard).isTeskalGiftcard());
    giftcard["productType"] = "TESKALGIFTCARD";
    EXPECT_TRUE(read(giftcard).isTeskalGiftcard());
}

TEST(OrderItemModel, DiscountPrefixPriceAndQuantitiesForDisplay) {
    LocalizationScope scope(Locale(QStringLiteral("en")));
    api::Json json = orderItemJson();
    json["itemDiscountPercentage"] = 1999;
    EXPECT_EQ(read(json).discountPrefix(), "Discount (19%)");
    EXPECT_FALSE(read(json).isAmountDiscounted());
    json["itemDiscountPercentage"] = 0;
    EXPECT_EQ(read(json).discountPrefix(), "Discount amount");
    EXPECT_TRUE(read(json).isAmountDiscounted());

    struct Priced {
        qint64 ordered, itemPrice, discount, expected;
    };
    for (const Priced &p : {Priced{-100, 10000, 2000, -8000}, Priced{100, 10000, 2000, 8000},
                            Priced{-100, -10000, 0, -10000}, Priced{-100, 2000, 2000, 0}}) {
        api::Json priced = line(p.ordered, 0, 0);
        priced["itemPrice"] = p.itemPrice;
        priced["itemDiscountAmount"] = p.discount;
        EXPECT_EQ(read(priced).itemPriceWithDiscount(), p.expected) << p.ordered << " " << p.itemPrice;
    }

    struct Quantity {
        qint64 ordered;
        ApiNumber decimal;
        qint64 whole;
    };
    for (const Quantity &q : {Quantity{-150, -1.5, -1}, Quantity{-200, qint64(-2), -2}, Quantity{250, 2.5, 2},
                              Quantity{199, 1.99, 1}}) {
        const OrderItem item = read(line(q.ordered, 0, 0));
        EXPECT_EQ(item.quantityOrderedDisplayableDecimal(), q.decimal) << q.ordered;
        EXPECT_EQ(item.quantityOrderedDisplayable(), q.whole) << q.ordered;
    }
    const OrderItem toDeliver = read(line(300, 150, 99));
    EXPECT_EQ(toDeliver.quantityDeliveredDisplayable(), 1);
    EXPECT_EQ(toDeliver.quantityTotalToDeliverDisplayable(), 2);

    for (const auto &[total, text] : {std::pair{123450, "1 234,50"}, std::pair{100000, "1 000,00"}}) {
        json["totalPrice"] = total;
        EXPECT_EQ(read(json).totalPriceDisplayableClean(), text) << total;
    }
}

TEST(OrderItemModel, LinePropertiesMatchTheirKeysExactly) {
    api::Json json = orderItemJson();
    const auto property = [](const char *key, const char *value) {
        return api::Json{{"uid", key}, {"key", key}, {"value", value}};
    };
    json["properties"] = {property("orderitem_reference", "lower"), property("ORDERITEM_REFERENCE", "REF-1"),
                          property("ORDERITEM_REFERENCE", "REF-2"),
                          property("DIGITAL_ACTIVATION_CODE", "ABC"),
                          property("CONSENT_TO_RECURRING_PAYMENT", " ACCEPT ")};
    const OrderItem item = read(json);
    EXPECT_EQ(item.reference(), "REF-1");
    EXPECT_EQ(item.digitalActivationCode(), QString("ABC"));
    EXPECT_TRUE(item.hasDigitalActivationCode());
    EXPECT_FALSE(item.hasGiftCardNumber());
    EXPECT_FALSE(item.isInterStoreReservationOwner());
    EXPECT_FALSE(item.hasMissingCustomerConsentForRecurringPayment());
    EXPECT_EQ(item.numberCustomerConsentForRecurringPayment(), 1);

    json["properties"] = {property("TESKALGIFTCARD_NUMBER", "9"), property("INTER_STORE_RESERVATION", "x"),
                          property("CONSENT_TO_RECURRING_PAYMENT", "accept"),
                          property("CONSENT_TO_RECURRING_PAYMENT", "ACCEPT")};
    const OrderItem other = read(json);
    EXPECT_EQ(other.reference(), "");
    EXPECT_EQ(other.digitalActivationCode(), std::nullopt);
    EXPECT_TRUE(other.hasGiftCardNumber());
    EXPECT_TRUE(other.isInterStoreReservationOwner());
    EXPECT_TRUE(other.hasMissingCustomerConsentForRecurringPayment());
    EXPECT_EQ(other.numberCustomerConsentForRecurringPayment(), 2);
}

TEST(OrderItemModel, BarcodesMatchWithoutLetterCaseAndNeverAnEmptyCode) {
    api::Json json = orderItemJson();
    json["gtins"] = {api::Json{{"gtin", ""}}, api::Json{{"primary", true}}, api::Json{{"gtin", "AbC123"}}};
    const OrderItem item = read(json);
    EXPECT_FALSE(item.matchesGtin(""));
    EXPECT_TRUE(item.matchesGtin("abc123"));
    EXPECT_TRUE(item.matchesGtin("ABC123"));
    EXPECT_FALSE(item.matchesGtin("ABC12"));
    EXPECT_TRUE(item.hasGtins());
    json["gtins"] = {api::Json{{"gtin", ""}}, api::Json{{"type", "EAN"}}};
    EXPECT_FALSE(read(json).hasGtins());
    EXPECT_FALSE(read(json).matchesGtin(""));
}

TEST(OrderItemModel, LinksByType) {
    api::Json json = orderItemJson();
    const auto link = [](const char *type, const char *target) {
        return api::Json{{"orderUid", "o1"},
                         {"orderItemUid", target},
                         {"orderNumber", "1"},
                         {"storeUid", "st1"},
                         {"type", type}};
    };
    json["orderLinks"] = {
        link("CREDIT", "a"),      link("INSURED", "b"),           link("CREDIT", "c"),
        link("PACKAGE", "d"),     link("PACKAGE_COMPONENT", "e"), link("HAS_FREIGHT_SERVICE", "f"),
        link("COMPENSATION", "g")};
    const OrderItem item = read(json);
    ASSERT_EQ(item.creditLinks().size(), 2);
    EXPECT_EQ(item.creditLinks()[1].orderItemUid, "c");
    EXPECT_TRUE(item.hasInsurance());
    EXPECT_EQ(item.insuranceLink()->orderItemUid, "b");
    EXPECT_FALSE(item.isInsurance());
    EXPECT_EQ(item.insuredLink(), std::nullopt);
    EXPECT_TRUE(item.isPackageComponent());
    EXPECT_EQ(item.packageProductLink()->orderItemUid, "d");
    ASSERT_EQ(item.packageProductComponentLinks().size(), 1);
    EXPECT_TRUE(item.hasFreightService());
    EXPECT_FALSE(item.hasService());
    EXPECT_FALSE(item.isService());
    EXPECT_FALSE(item.isFreightService());
    EXPECT_EQ(item.orderLinks.last().type, OrderLinkTypeResponseENUM::unknown);
}

TEST(OrderItemModel, DeliveryPermissionAgainstTheFakeClock) {
    test::FakeTimeSource clock;
    const DateTime now = TimeSource::current().nowUtc();
    struct Case {
        const char *allow;
        std::optional<qint64> offsetSeconds;
        bool expected;
    };
    const Case cases[] = {
        {"NOT_BEFORE_DATE", 60, true},
        {"NOT_BEFORE_DATE", -60, false},
        {"NOT_BEFORE_DATE", std::nullopt, false},
        {"NO", std::nullopt, true},
        {"YES", 60, false},
        {"UNHEARD_OF", 60, false},
    };
    for (const Case &c : cases) {
        api::Json json = orderItemJson();
        json["allowDelivery"] = c.allow;
        if (c.offsetSeconds)
            json["allowDeliveryFromDate"] = now.addSeconds(*c.offsetSeconds).toIso8601().toStdString();
        EXPECT_EQ(read(json).allowDeliveryIsNoOrInFuture(), c.expected) << c.allow;
    }
}

TEST(OrderItemModel, ReadingKeepsOptionalsAbsentAndCopiesTheSortOrder) {
    const OrderItem item = read(orderItemJson());
    EXPECT_EQ(item.returnReference, "");
    EXPECT_EQ(item.stockStatus, std::nullopt);
    EXPECT_EQ(item.quantityStock, std::nullopt);
    EXPECT_EQ(item.allowDeliveryFromDate, std::nullopt);
    EXPECT_FALSE(item.reservationDetails.warehouse.has_value());
    EXPECT_FALSE(item.hasProductCoverImage());
    EXPECT_FALSE(item.hasReceipt());

    api::Json json = orderItemJson();
    json["stockStatus"] = "IN_STOCK";
    json["quantityStock"] = 400;
    json["returnReference"] = "R-9";
    const OrderItem full = read(json);
    EXPECT_EQ(full.stockStatus, OrderStockStatusENUM::inStock);
    EXPECT_EQ(full.quantityStock, 400);
    EXPECT_EQ(full.returnReference, "R-9");

    EXPECT_EQ(read(orderItemJson()), item);
    EXPECT_EQ(qHash(read(orderItemJson()), 0), qHash(item, 0));
    const OrderItem moved = item.copyWith(7);
    EXPECT_EQ(moved.sortOrder, 7);
    EXPECT_NE(moved, item);
    EXPECT_EQ(moved.copyWith(item.sortOrder), item);
}

TEST(SalesReservationDetailsModel, PartsPresentOnlyWhenSentAndMinimumDatesNull) {
    api::Json json = orderItemJson();
    json["reservationDetails"] = api::Json::parse(R"({"warehouse":{"warehouseName":"Main"}})");
    const SalesReservationDetails warehouseOnly = read(json).reservationDetails;
    EXPECT_EQ(warehouseOnly.warehouse, SalesReservationWarehouse{"Main"});
    EXPECT_FALSE(warehouseOnly.purchaseOrder || warehouseOnly.receivement ||
                 warehouseOnly.interStorePurchaseOrder || warehouseOnly.interStorePurchaseOrderReceivement);

    json["reservationDetails"] = api::Json::parse(R"({
      "purchaseOrder":{"purchaseOrderUid":"po1","purchaseOrderItemUid":"poi1",
        "expectedDeliveryDate":"0001-01-01T00:00:00Z","purchaseOrderNumber":"P-1","quantityOrdered":200},
      "interStorePurchaseOrderReceivement":{"receivementUid":"rc1","receivementItemUid":"rci1",
        "expectedArrival":"0001-01-01T00:00:00Z","expectedDispatch":"2024-03-04T10:00:00Z","quantity":100,
        "supplierOrderReference":"S-1"},
      "interStorePurchaseOrder":{"storeUid":"st2","storeName":"Bergen"},
      "purchaseRequest":{"requestedAt":"2024-03-01T10:00:00Z"}})");
    const SalesReservationDetails details = read(json).reservationDetails;
    ASSERT_TRUE(details.purchaseOrder);
    EXPECT_EQ(details.purchaseOrder->expectedDeliveryDate, std::nullopt);
    EXPECT_EQ(details.purchaseOrder->quantityOrdered, 200);
    EXPECT_EQ(details.purchaseOrder->externalId, "");
    ASSERT_TRUE(details.interStorePurchaseOrderReceivement);
    EXPECT_EQ(details.interStorePurchaseOrderReceivement->expectedArrival, std::nullopt);
    EXPECT_EQ(details.interStorePurchaseOrderReceivement->expectedDispatch,
              DateTime::parseIso8601(u"2024-03-04T10:00:00Z"));
    EXPECT_EQ(details.interStorePurchaseOrderReceivement->receivedAt, std::nullopt);
    EXPECT_EQ(details.interStorePurchaseOrder,
              (SalesReservationInterStorePurchaseOrder{"st2", "Bergen", "", "", ""}));
    EXPECT_FALSE(details.warehouse || details.receivement);
}

TEST(OrderItemAddonModel, ReferenceRequirementAndUnknownLinkType) {
    api::Json json =
        api::Json::parse(R"({"productUid":"p9","productLinkType":"AUTO_ADD","sku":"S9","name":"Care",
      "orderItemReference":"","price":4900,"productType":"NON_PHYSICAL","serialNoRequired":"ON_SALE",
      "allowSale":"NOT_BEFORE_DATE","allowSaleDate":"2024-05-01T00:00:00Z",
      "coverImage":{"productMediaUid":"m9","mainUrl":"https://img/9","thumbnailUrl":""}})");
    const auto readAddon = [](const api::Json &j) {
        return OrderItemAddon::fromTeskalCore(api::OrderItemAddonResponseSchema::fromJson(j));
    };
    const OrderItemAddon addon = readAddon(json);
    EXPECT_FALSE(addon.hasOrderItemReferenceRequirement());
    EXPECT_EQ(addon.productLinkType, ProductLinkTypeENUM::unknown);
    EXPECT_EQ(addon.serialNoRequired, SerialNoRequiredENUM::onSale);
    EXPECT_EQ(addon.allowSale, AllowSaleENUM::notBeforeDate);
    EXPECT_EQ(addon.coverImage.mainUrl, "https://img/9");
    json["orderItemReference"] = "Phone number";
    json["productLinkType"] = "FREIGHT_SERVICE";
    const OrderItemAddon withReference = readAddon(json);
    EXPECT_TRUE(withReference.hasOrderItemReferenceRequirement());
    EXPECT_EQ(withReference.productLinkType, ProductLinkTypeENUM::freightService);
    EXPECT_NE(withReference, addon);
}

} // namespace
