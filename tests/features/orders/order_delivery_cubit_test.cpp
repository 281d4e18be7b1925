// A delivery tile's state holder: its rules as a table, the writes of its save steps on the
// stand-in (a retry after a failed step does not create a second delivery), the choice that
// changes nothing, and timeslots read for the day last chosen.
#include "order_delivery_tile_fixture.h"

#include "core/day_boundaries.h"

#include <QUrlQuery>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

using Step = OrderDeliverySaveStep;

OrderItem line(const QString &uid, const QString &warehouse, const QString &delivery = {}) {
    OrderItem l;
    l.orderItemUid = uid;
    l.warehouseUid = warehouse;
    l.deliveryUid = delivery;
    l.reservationType = SalesReservationTypeENUM::warehouse;
    return l;
}

OrderDeliveryWithDetails delivery(const QString &uid, bool withAddress, bool pickup = false) {
    OrderDeliveryWithDetails d;
    d.delivery.deliveryUid = uid;
    d.delivery.shipping.deliveryProviderUid = "P1";
    d.delivery.shipping.deliveryProviderMethodUid = "M1";
    if (withAddress) d.delivery.shipping.deliveryAddress.address = "Storgata 1";
    if (pickup) d.delivery.storePickup.emplace();
    return d;
}

DateTime day(int d) { return localMidnight(QDate(2026, 5, d)); }

// "PUT items/<uid>" with the body's members sorted.
QString write(const QString &methodAndPath, const nlohmann::json &body) {
    return methodAndPath + (body.is_null() ? QString() : u' ' + QString::fromStdString(body.dump()));
}

} // namespace

class OrderDeliveryCubitTest : public OrderDeliveryTileTest {
protected:
    // The writes since mark with the order's path prefix taken off and bodies as sorted JSON.
    QStringList writes(qsizetype from) const {
        QStringList out;
        for (qsizetype i = from; i < backend.requests().size(); ++i) {
            const auto &r = backend.requests()[i];
            if (r.method == "GET") continue;
            QString path = r.path;
            const int at = path.indexOf(u"/orders/");
            path = path.mid(path.indexOf(u'/', at + 8) + 1);
            const nlohmann::json body = r.body.isEmpty() ? nlohmann::json() : nlohmann::json::parse(r.body.toStdString());
            out << write(QString::fromLatin1(r.method) + u' ' + path, body);
        }
        return out;
    }
    OrderDeliveryState stateOf(OrderDeliveryTileArgs args) { return OrderDeliveryCubit::initialState(args); }
};

TEST_F(OrderDeliveryCubitTest, RulesOfTheTileState) {
    Order order;
    order.orderUid = "O1";
    order.items = {line("A", floor, "D"), line("B", back, "D")};
    OrderDeliverySharedData data = sharedData(order);

    // A method that ships from one warehouse always shares it; a pickup never does.
    OrderDeliveryTileArgs args;
    args.isSelected = true;
    args.sharedData = data;
    OrderDeliveryState s = stateOf(args);
    s.formData.deliveryProviderUid = "P1";
    s.formData.deliveryProviderMethodUid = "M2";
    for (bool stored : {false, true}) {
        s.useSameWarehouseChoice = stored;
        EXPECT_TRUE(s.useSameWarehouseForSelectedItems());
        s.formData.deliveryProviderMethodUid = "M1";
        EXPECT_EQ(s.useSameWarehouseForSelectedItems(), stored);
        s.formData.deliveryProviderMethodUid = "M2";
    }
    args.isNewPickup = true;
    OrderDeliveryState pickup = stateOf(args);
    pickup.useSameWarehouseChoice = true;
    EXPECT_FALSE(pickup.useSameWarehouseForSelectedItems());

    // A new tile is never deleted, even when marked.
    args.isNewPickup = false;
    OrderDeliveryState fresh = stateOf(args);
    fresh.markedForDeletion = true;
    EXPECT_FALSE(fresh.willBeDeleted());

    // An existing tile with a line from the central warehouse and one from another: not
    // submittable, and the lookup is not offered.
    args.existing = delivery("D", true);
    args.existing->providerWithMethod = methods.first();
    OrderDeliveryState mix = stateOf(args);
    EXPECT_EQ(mix.selectedWarehouseUids(), (QSet<QString>{floor, back}));
    EXPECT_TRUE(mix.canSubmit());
    device.centralWarehouse = back;
    EXPECT_TRUE(mix.selectedItemsIsMixOfCentralAndNotCentralWarehouse());
    EXPECT_FALSE(mix.canSubmit());
    mix.methodChoices.first().method.dynamicOptions = true;
    EXPECT_FALSE(mix.allowFindDeliveryOption());
    device.centralWarehouse.reset();
    EXPECT_TRUE(mix.allowFindDeliveryOption());

    // Not selected, nothing joins, unchanged, no lookup: submittable without an address; once
    // selected it needs one.
    args.existing = delivery("D", false);
    args.isSelected = false;
    OrderDeliveryState idle = stateOf(args);
    EXPECT_FALSE(idle.formData.address.has_value());
    EXPECT_TRUE(idle.canSubmit());
    EXPECT_TRUE(idle.saveSteps().isEmpty());
    idle.isSelected = true;
    EXPECT_FALSE(idle.canSubmit());
}

TEST_F(OrderDeliveryCubitTest, ANewShippingTileIsCreatedOnceAcrossAFailedStep) {
    Order order = seedOrder(3, [](api::OrderResponseSchema &o) { linkService(o, 0, 2); });
    const QList<OrderItem> selected = {order.items[0], order.items[1]};
    OrderDeliveryTileArgs args;
    args.isSelected = true;
    args.move = orderDeliveryMoveFor(newDeliveryTileKey, newDeliveryTileKey, selected, false, floor);
    args.sharedData = sharedData(order);
    OrderDeliveryCubit &tile = start(args);
    OrderDeliveryAddress address;
    address.address = "Storgata 1";
    address.postalCode = "0155";
    address.city = "Oslo";
    tile.onDeliveryAddressChanged(address);
    tile.onDeliveryProviderChanged(methods.first());
    tile.onExternalDeliveryReferenceChanged("REF-1");
    ASSERT_TRUE(tile.state().canSubmit());
    EXPECT_EQ(tile.state().saveSteps(), (QList<Step>{Step::createDelivery, Step::putItemsOn, Step::saveDelivery}));

    qsizetype from = backend.requests().size();
    step(Step::createDelivery);
    const QString created = tile.state().tileDeliveryUid();
    ASSERT_FALSE(created.isEmpty());
    const nlohmann::json createBody = {{"externalDeliveryReference", "REF-1"},
                                       {"shipping",
                                        {{"deliveryAddress",
                                          nlohmann::json::parse(backend.requests().last().body.toStdString())
                                              ["shipping"]["deliveryAddress"]}}}};
    EXPECT_EQ(writes(from), QStringList{write("POST deliveries", createBody)});
    EXPECT_EQ(createBody["shipping"]["deliveryAddress"]["postalCode"], "0155");

    backend.failNext("PUT", "/tenants/{t}/stores/{s}/orders/{o}/items/{i}", 500, "ErrInternal", "Down");
    EXPECT_ANY_THROW(step(Step::putItemsOn));
    tile.onSharedDataChanged(tile.state().sharedData.copyWith(reread(order)));
    EXPECT_EQ(tile.state().saveSteps(), (QList<Step>{Step::putItemsOn, Step::saveDelivery}));

    from = backend.requests().size();
    for (Step s : tile.state().saveSteps()) {
        step(s);
        tile.onSharedDataChanged(tile.state().sharedData.copyWith(reread(order)));
    }
    const QStringList sent = writes(from);
    ASSERT_EQ(sent.size(), 4) << sent.join("\n").toStdString();
    const QString on = QStringLiteral(R"( {"deliveryUid":"%1","reservationType":"WAREHOUSE","warehouseUid":"%2"})")
                           .arg(created, floor);
    EXPECT_EQ(sent[0], "PUT items/" + order.items[0].orderItemUid + on);
    EXPECT_EQ(sent[1], "PUT items/" + order.items[2].orderItemUid + on);
    EXPECT_EQ(sent[2], "PUT items/" + order.items[1].orderItemUid + on);
    EXPECT_TRUE(sent[3].startsWith("PUT deliveries/" + created + " ")) << sent[3].toStdString();
    const nlohmann::json shipping = nlohmann::json::parse(sent[3].section(u' ', 2).toStdString())["shipping"];
    EXPECT_EQ(shipping["deliveryProviderUid"], "P1");
    EXPECT_EQ(shipping["deliveryProviderMethodUid"], "M1");
    EXPECT_EQ(shipping["deliveryProviderMethodTimeslotUid"], "");
    EXPECT_EQ(shipping["deliveryAddress"]["address"], "Storgata 1");
    EXPECT_TRUE(shipping.contains("pickupPoint"));
    EXPECT_FALSE(shipping.contains("agreedDeliveryDate"));
    EXPECT_EQ(backend.appliedWrites("createOrderDelivery"), 1);
    for (const OrderItem &l : reread(order).items)
        EXPECT_EQ(l.deliveryUid, created) << l.orderItemUid.toStdString();
}

TEST_F(OrderDeliveryCubitTest, AllLinesLeavingDeleteTheDeliveryAfterTakingThemOff) {
    Order order = seedOrder(3, [](api::OrderResponseSchema &o) { linkService(o, 0, 2); });
    const OrderDeliveryWithDetails d = addDelivery(order, {0, 1, 2});
    order = reread(order);
    OrderDeliveryTileArgs args;
    args.existing = d;
    args.move = orderDeliveryMoveFor(d.delivery.deliveryUid, newDeliveryTileKey, {order.items[0], order.items[1]},
                                     false, QString());
    args.sharedData = sharedData(order);
    OrderDeliveryCubit &tile = start(args);
    EXPECT_TRUE(tile.state().willBeDeleted());
    ASSERT_EQ(tile.state().saveSteps(), QList<Step>{Step::deleteDelivery});

    step(Step::deleteDelivery);
    const QString off = QStringLiteral(R"( {"deliveryUid":""})");
    EXPECT_EQ(writes(mark), (QStringList{
                                "PUT items/" + order.items[0].orderItemUid + off,
                                "PUT items/" + order.items[2].orderItemUid +
                                    R"( {"deliveryUid":"","reservationType":"WAREHOUSE"})",
                                "PUT items/" + order.items[1].orderItemUid + off,
                                "DELETE deliveries/" + d.delivery.deliveryUid,
                            }));
    EXPECT_TRUE(backend.tenant().deliveries[order.orderUid].isEmpty());
}

TEST_F(OrderDeliveryCubitTest, LinesGivenAnotherWarehouseGoOffTheDeliveryFirstThenBackOn) {
    Order order = seedOrder(2);
    const OrderDeliveryWithDetails d = addDelivery(order, {0, 1});
    order = reread(order);
    OrderDeliveryTileArgs args;
    args.existing = d;
    args.isSelected = true;
    args.move = orderDeliveryMoveFor(d.delivery.deliveryUid, d.delivery.deliveryUid, order.items, false, floor);
    args.sharedData = sharedData(order);
    OrderDeliveryCubit &tile = start(args);
    ASSERT_TRUE(tile.state().useSameWarehouseForSelectedItems());
    EXPECT_TRUE(tile.state().saveSteps().isEmpty());
    tile.onWarehouseChanged(WarehouseInfo{"Back store", back});
    ASSERT_EQ(tile.state().saveSteps(), QList<Step>{Step::moveWarehouses});

    step(Step::moveWarehouses);
    const QString a = "PUT items/" + order.items[0].orderItemUid;
    const QString b = "PUT items/" + order.items[1].orderItemUid;
    const QString on = QStringLiteral(R"( {"deliveryUid":"%1","warehouseUid":"%2"})").arg(d.delivery.deliveryUid, back);
    EXPECT_EQ(writes(mark), (QStringList{a + R"( {"deliveryUid":""})", b + R"( {"deliveryUid":""})", a + on, b + on}));
}

TEST_F(OrderDeliveryCubitTest, TheSameChoiceEmitsNothingAndTimeslotsAreThoseOfTheLastDay) {
    Order order = seedOrder(1);
    OrderDeliveryTileArgs args;
    args.isSelected = true;
    args.move = orderDeliveryMoveFor(newDeliveryTileKey, newDeliveryTileKey, order.items, false, floor);
    args.sharedData = sharedData(order);
    OrderDeliveryCubit &tile = start(args);
    QSignalSpy changes(&tile, &CubitBase::changed);
    tile.onChoiceChanged(true, args.move);
    EXPECT_EQ(changes.count(), 0);

    tile.onDeliveryProviderChanged(methods.first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile.state().providerTimeslots.isComplete(); }, 5000));
    EXPECT_EQ(tile.state().providerTimeslots.value().size(), 2);

    const qsizetype first = backend.requests().size();
    devbackend::HeldAnswer held = backend.holdNext("GET", "/tenants/{t}/delivery-providers/{p}/methods/{m}/timeslots/available");
    tile.onDeliveryDateChanged(day(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    tile.onDeliveryDateChanged(day(6));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile.state().availableTimeslots.isComplete(); }, 5000));
    held.release();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::count_if(log->cbegin(), log->cend(), [](const QString &e) { return e.contains(u":response#"); }) >=
                   backend.requests().size();
        },
        5000));
    QCoreApplication::processEvents();
    ASSERT_TRUE(tile.state().availableTimeslots.isComplete());
    ASSERT_EQ(tile.state().availableTimeslots.value().size(), 1);
    EXPECT_EQ(tile.state().availableTimeslots.value().first().deliveryProviderMethodTimeslotUid, "WED");

    const QUrlQuery may5(backend.requests()[first].query);
    EXPECT_EQ(may5.queryItemValue("fromDateTime", QUrl::FullyDecoded), "2026-05-04T22:00:00.000Z");
    EXPECT_EQ(may5.queryItemValue("toDateTime", QUrl::FullyDecoded), "2026-05-05T21:59:59.000Z");

    // A picked timeslot sets its times; another method clears it and reads again.
    tile.onDeliveryProviderMethodTimeslotChanged(tile.state().availableTimeslots.value().first());
    EXPECT_EQ(tile.state().formData.deliveryProviderMethodTimeslotUid, "WED");
    EXPECT_EQ(tile.state().formData.deliveryFromTime, (TimeOfDay{10, 0}));
    tile.onDeliveryProviderChanged(methods.last());
    EXPECT_EQ(tile.state().formData.deliveryProviderMethodTimeslotUid, "");
}

TEST_F(OrderDeliveryCubitTest, ANewPickupIsCreatedWithItsAgreedDayAndNeedsNoSave) {
    Order order = seedOrder(1);
    OrderDeliveryTileArgs args;
    args.isNewPickup = true;
    args.isSelected = true;
    args.move = orderDeliveryMoveFor(newPickupTileKey, newPickupTileKey, order.items, false, floor);
    args.sharedData = sharedData(order);
    OrderDeliveryCubit &tile = start(args);
    EXPECT_FALSE(tile.state().canSubmit());
    tile.onAgreedPickupDateChanged(day(7));
    EXPECT_TRUE(tile.state().canSubmit());
    ASSERT_EQ(tile.state().saveSteps(), (QList<Step>{Step::createDelivery, Step::putItemsOn}));
    step(Step::createDelivery);
    EXPECT_EQ(writes(mark), QStringList{R"(POST deliveries {"storePickup":{"agreedPickupDate":"2026-05-07"}})"});
    EXPECT_EQ(tile.state().saveSteps(), QList<Step>{Step::putItemsOn});
}
