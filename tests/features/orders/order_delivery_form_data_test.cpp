// The values of a delivery tile: the moves of the change-delivery dialog's tiles, the pickup
// order, and the tile form's starts and copies.
#include "data/models/customer/customer_address.h"
#include "data/models/delivery/delivery_provider.h"
#include "data/models/order/order.h"
#include "features/orders/order_delivery/order_delivery_form_data.h"
#include "features/orders/order_delivery/order_delivery_move.h"
#include "features/orders/order_delivery/order_delivery_shared_data.h"

#include <gtest/gtest.h>

namespace palvik {
namespace {

OrderItem line(const QString &uid, const QString &deliveryUid = {}) {
    OrderItem l;
    l.orderItemUid = uid;
    l.productUid = "p-" + uid;
    l.name = "Line " + uid;
    l.quantityOrdered = 100;
    l.deliveryUid = deliveryUid;
    return l;
}

QStringList uids(const QList<OrderItem> &lines) {
    QStringList out;
    for (const OrderItem &l : lines) out << l.orderItemUid;
    return out;
}

DateTime localDay(int year, int month, int day, int hour = 0) {
    return *DateTime::fromFields({year, month, day, hour, 0, 0, 0}, false);
}

TEST(OrderDeliveryMove, EachTileGetsItsShareOfTheSelectedLines) {
    // A on delivery D1, B on D2, C on none.
    const QList<OrderItem> selected = {line("A", "D1"), line("B", "D2"), line("C")};
    struct Case {
        const char *name;
        QString tile;
        std::optional<QString> selectedTile;
        QStringList joining, leaving, staying;
        bool isEmpty;
    };
    const std::vector<Case> cases = {
        {"selected existing tile", "D1", "D1", {"B", "C"}, {}, {"A"}, false},
        {"other existing tile", "D2", "D1", {}, {"B"}, {}, false},
        {"existing tile without selected lines", "D3", "D1", {}, {}, {}, true},
        {"selected new delivery", newDeliveryTileKey, newDeliveryTileKey, {"A", "B", "C"}, {}, {}, false},
        {"other new tile", newPickupTileKey, "D1", {}, {}, {}, true},
        {"nothing selected", "D1", std::nullopt, {}, {"A"}, {}, false},
    };
    for (const Case &c : cases) {
        const OrderDeliveryMove move = orderDeliveryMoveFor(c.tile, c.selectedTile, selected, false, "W1");
        EXPECT_EQ(uids(move.joiningItems), c.joining) << c.name;
        EXPECT_EQ(uids(move.leavingItems), c.leaving) << c.name;
        EXPECT_EQ(uids(move.stayingItems), c.staying) << c.name;
        EXPECT_EQ(move.isEmpty(), c.isEmpty) << c.name;
        EXPECT_EQ(move.dialogWarehouseUid, QString("W1")) << c.name;
        EXPECT_EQ(move.takeOffWarehouseUid, QString("W1")) << c.name;
        EXPECT_TRUE(move.itemsFromWarehouse) << c.name;
    }
    // Staying lines alone make no move.
    EXPECT_TRUE(orderDeliveryMoveFor("D1", "D1", {line("A", "D1")}, false, "W1").isEmpty());

    const OrderDeliveryMove purchase = orderDeliveryMoveFor("D1", "D1", selected, true, "W1");
    EXPECT_FALSE(purchase.itemsFromWarehouse);
    EXPECT_EQ(purchase.dialogWarehouseUid, std::nullopt);
    EXPECT_EQ(purchase.takeOffWarehouseUid, std::nullopt);
    EXPECT_EQ(orderDeliveryMoveFor("D1", "D1", selected, false, "").dialogWarehouseUid, std::nullopt);
}

TEST(OrderDeliverySharedData, PickupsByAgreedDayThenUidTheUndatedLast) {
    auto pickup = [](const QString &uid, std::optional<DateTime> agreed) {
        OrderDeliveryWithDetails d;
        d.delivery.deliveryUid = uid;
        d.delivery.storePickup = OrderDeliveryStorePickup{std::nullopt, agreed, std::nullopt};
        return d;
    };
    const QList<OrderDeliveryWithDetails> sorted = sortedPickups(
        {pickup("P3", localDay(2026, 5, 3)), pickup("P0", std::nullopt), pickup("P1b", localDay(2026, 5, 1, 15)),
         pickup("P1a", localDay(2026, 5, 1, 9)), pickup("Pa", std::nullopt)});
    QStringList order;
    for (const OrderDeliveryWithDetails &d : sorted) order << d.delivery.deliveryUid;
    // The time of day does not count: equal days go by uid.
    EXPECT_EQ(order, (QStringList{"P1a", "P1b", "P3", "P0", "Pa"}));
}

class OrderDeliveryFormDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        served = line("L1", "D1");
        served.orderLinks << OrderLinkType{"O1", "S1", "1", "st", OrderLinkTypeResponseENUM::hasService}
                          << OrderLinkType{"O1", "F1", "1", "st", OrderLinkTypeResponseENUM::hasFreightService};
        OrderItem serviceLine = line("S1", "D1");
        serviceLine.orderLinks << OrderLinkType{"O1", "L1", "1", "st", OrderLinkTypeResponseENUM::service};
        OrderItem freightService = line("F1", "D1");
        freightService.orderLinks << OrderLinkType{"O1", "L1", "1", "st", OrderLinkTypeResponseENUM::freightService};
        // On another delivery: its services count all the same.
        OrderItem elsewhere = line("L2", "D2");
        elsewhere.orderLinks << OrderLinkType{"O1", "S2", "1", "st", OrderLinkTypeResponseENUM::hasService};
        OrderItem elsewhereService = line("S2", "D2");
        elsewhereService.orderLinks << OrderLinkType{"O1", "L2", "1", "st", OrderLinkTypeResponseENUM::service};
        OrderItem freight = line("FR", "D1");
        freight.itemPrice = 19900;
        freight.itemDiscountAmount = 2000;
        order.items = {served, serviceLine, freightService, elsewhere, elsewhereService, freight};

        delivery.deliveryUid = "D1";
        delivery.note = "Ring twice";
        delivery.externalDeliveryReference = "EXT-1";
        delivery.orderItems = {served, serviceLine, freightService, freight};
        delivery.shipping.deliveryAddress.address = "Storgata 1";
        delivery.shipping.deliveryAddress.postalCode = "0155";
        delivery.shipping.deliveryProviderUid = "carrier";
        delivery.shipping.deliveryProviderMethodUid = "evening";
        delivery.shipping.deliveryProviderMethodTimeslotUid = "slot-1";
        delivery.shipping.timeslot.fromTime = TimeOfDay{17, 0};
        delivery.shipping.timeslot.toTime = TimeOfDay{21, 0};
        delivery.shipping.freightOrderItemUid = "FR";
        delivery.shipping.agreedDeliveryDate = localDay(2026, 5, 6);
        method.provider.deliveryProviderUid = "carrier";
        method.method.deliveryProviderMethodUid = "evening";
    }

    OrderItem served;
    Order order;
    OrderDelivery delivery;
    DeliveryProviderWithMethod method;
};

TEST_F(OrderDeliveryFormDataTest, FromADeliveryWithItsMethod) {
    method.method.dynamicOptions = true;
    const OrderDeliveryFormData form = OrderDeliveryFormData::fromOrderDelivery(delivery, method, order);
    EXPECT_EQ(form.deliveryUid, QString("D1"));
    EXPECT_EQ(form.address, delivery.shipping.deliveryAddress);
    EXPECT_EQ(form.deliveryDate, localDay(2026, 5, 6));
    EXPECT_EQ(form.deliveryFromTime, (TimeOfDay{17, 0}));
    EXPECT_EQ(form.deliveryProviderUid, QString("carrier"));
    EXPECT_EQ(form.deliveryProviderMethodUid, QString("evening"));
    EXPECT_EQ(form.deliveryProviderMethodTimeslotUid, QString("slot-1"));
    EXPECT_EQ(form.note, QString("Ring twice"));
    EXPECT_EQ(form.externalDeliveryReference, QString("EXT-1"));
    // The freight line's price after its discount.
    EXPECT_EQ(form.price, 17900);
    EXPECT_EQ(form.freightProductUid, QString("p-FR"));
    EXPECT_EQ(form.freightProductName, QString("Line FR"));
    EXPECT_EQ(form.agreedPickupDate, std::nullopt);
    const QList<ServiceProduct> expected = {{"L1", "p-L1", 100, "p-S1", "Line S1", ServiceTypeENUM::value},
                                            {"L1", "p-L1", 100, "p-F1", "Line F1", ServiceTypeENUM::freight},
                                            {"L2", "p-L2", 100, "p-S2", "Line S2", ServiceTypeENUM::value}};
    EXPECT_EQ(form.selectedServiceProducts, expected);
}

TEST_F(OrderDeliveryFormDataTest, WithoutDynamicOptionsNoFreightAndWithoutAnOfferedMethodNoProvider) {
    const OrderDeliveryFormData fixed = OrderDeliveryFormData::fromOrderDelivery(delivery, method, order);
    EXPECT_EQ(fixed.price, std::nullopt);
    EXPECT_EQ(fixed.freightProductUid, std::nullopt);
    EXPECT_EQ(fixed.deliveryProviderMethodUid, QString("evening"));

    const OrderDeliveryFormData notOffered = OrderDeliveryFormData::fromOrderDelivery(delivery, std::nullopt, order);
    EXPECT_EQ(notOffered.deliveryProviderUid, std::nullopt);
    EXPECT_EQ(notOffered.deliveryProviderMethodUid, std::nullopt);
    EXPECT_EQ(notOffered.price, std::nullopt);
    EXPECT_EQ(notOffered.address, delivery.shipping.deliveryAddress);
    EXPECT_EQ(notOffered.deliveryProviderMethodTimeslotUid, QString("slot-1"));

    OrderDelivery pickup;
    pickup.deliveryUid = "P1";
    pickup.storePickup = OrderDeliveryStorePickup{std::nullopt, localDay(2026, 5, 8), std::nullopt};
    const OrderDeliveryFormData pickupForm = OrderDeliveryFormData::fromOrderDelivery(pickup, std::nullopt, order);
    EXPECT_EQ(pickupForm.address, std::nullopt);
    EXPECT_EQ(pickupForm.agreedPickupDate, localDay(2026, 5, 8));
}

TEST_F(OrderDeliveryFormDataTest, CopiesKeepWhatTheyDoNotName) {
    method.method.dynamicOptions = true;
    OrderDeliveryFormData form = OrderDeliveryFormData::fromOrderDelivery(delivery, method, order);
    form.pickupPoint = OrderDeliveryPickupPoint{"L-100", "LOCKER", "Locker", "Tøyengata 2", "0190", "Oslo", "NO"};

    const OrderDeliveryFormData cleared = form.clearDeliveryOptions();
    EXPECT_EQ(cleared.deliveryDate, form.deliveryDate);
    EXPECT_EQ(cleared.address, form.address);
    EXPECT_EQ(cleared.deliveryProviderMethodUid, form.deliveryProviderMethodUid);
    EXPECT_EQ(cleared.selectedServiceProducts, form.selectedServiceProducts);
    EXPECT_EQ(cleared.note, form.note);
    EXPECT_EQ(cleared.deliveryProviderMethodTimeslotUid, std::nullopt);
    EXPECT_EQ(cleared.deliveryFromTime, std::nullopt);
    EXPECT_EQ(cleared.deliveryToTime, std::nullopt);
    EXPECT_EQ(cleared.price, std::nullopt);
    EXPECT_EQ(cleared.freightProductName, std::nullopt);
    EXPECT_EQ(cleared.pickupPoint, std::nullopt);
    EXPECT_EQ(cleared.deliveryProviderProcessIndicator, std::nullopt);

    // A Wrapped none clears, an absent argument keeps.
    const OrderDeliveryFormData copy = form.copyWith({.deliveryDate = Wrapped<DateTime>{},
                                                      .deliveryProviderMethodUid = QString("morning"),
                                                      .price = Wrapped<qint64>{9900}});
    EXPECT_EQ(copy.deliveryDate, std::nullopt);
    EXPECT_EQ(copy.deliveryProviderMethodUid, QString("morning"));
    EXPECT_EQ(copy.price, 9900);
    EXPECT_EQ(copy.deliveryFromTime, form.deliveryFromTime);
    EXPECT_EQ(copy.deliveryUid, QString("D1"));
    EXPECT_EQ(copy.note, QString("Ring twice"));
    EXPECT_TRUE(form.withoutServiceProducts().selectedServiceProducts.isEmpty());
    EXPECT_EQ(form.withoutServiceProducts().price, form.price);
}

TEST(OrderDeliveryFormDataStart, FromAnOrderAddressTakesTheDisplayNameToo) {
    OrderAddress address;
    address.firstname = "Kari";
    address.lastname = "Nordmann";
    address.companyName = "Kaffe AS";
    address.address = "Storgata 1";
    address.postalCode = "0155";
    address.city = "Oslo";
    address.mobile = "+4791234567";
    address.email = "kari@example.com";
    address.countryCode = "NO";
    address.displayName = "Kari at Kaffe";
    const OrderDeliveryFormData form = OrderDeliveryFormData::fromOrderAddress(address);
    ASSERT_TRUE(form.address.has_value());
    EXPECT_EQ(form.address->displayName, QString("Kari at Kaffe"));
    EXPECT_EQ(form.address->companyName, QString("Kaffe AS"));
    EXPECT_EQ(form.address->email, QString("kari@example.com"));
    EXPECT_EQ(form.deliveryUid, std::nullopt);
    EXPECT_EQ(form.copyWith({}), form);
}

} // namespace
} // namespace palvik
