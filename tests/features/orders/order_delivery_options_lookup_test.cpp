// The delivery options lookup's holder over the stand-in: the services and options requests, the
// kept choices, overlapping lookups, the result and the errors.
#include "core/day_boundaries.h"
#include "features/orders/delivery_options_lookup_fixture.h"

namespace palvik::test::lookup {

namespace {

TEST_F(DeliveryOptionsLookupTest, StartAsksForServicesThenOptionsOfTheNextTenDays) {
    start(args({service("L1", setup), service("L1", cityDelivery, ServiceTypeENUM::freight), service("L1", warranty)}));

    const QList<devbackend::BackendRequest> services = calls("/delivery-services");
    ASSERT_EQ(services.size(), 1);
    EXPECT_EQ(services[0].path, "/tenants/dev-tenant-1/stores/dev-store-1/orders/order-5001/delivery-services");
    // Every line, in line order, the repeated product and the service line kept.
    EXPECT_EQ(bodyOf(services[0]),
              nlohmann::json::parse(R"({"postalCode":"0155","productUids":[")" + machine.toStdString() + R"(",")" +
                                    machine.toStdString() + R"(",")" + setup.toStdString() + R"(",")" +
                                    grinder.toStdString() + R"("],"warehouseUid":"dev-warehouse-floor"})"));
    const QList<devbackend::BackendRequest> options = calls("/delivery-options");
    ASSERT_EQ(options.size(), 1);
    // The services were answered before the options were asked for.
    QStringList order;
    for (const auto &r : backend.requests()) order << r.path.section('/', -1);
    EXPECT_LT(order.indexOf("delivery-services"), order.indexOf("delivery-options"));

    const nlohmann::json body = bodyOf(options[0]);
    EXPECT_EQ(body["startDate"], "2026-05-05");
    EXPECT_EQ(body["endDate"], "2026-05-15");
    // The service line L3 is left out; L1's services in selection order, twice each as the
    // product is offered them by both of its entries.
    ASSERT_EQ(body["products"].size(), 3u);
    EXPECT_EQ(body["products"][0]["productUid"], machine.toStdString());
    EXPECT_EQ(body["products"][0]["quantity"], 100);
    EXPECT_EQ(body["products"][0]["serviceProductUids"],
              nlohmann::json::parse("[\"" + setup.toStdString() + "\",\"" + setup.toStdString() + "\",\"" +
                                    warranty.toStdString() + "\",\"" + warranty.toStdString() + "\"]"));
    EXPECT_EQ(body["products"][0]["freightServiceProductUids"],
              nlohmann::json::parse("[\"" + cityDelivery.toStdString() + "\",\"" + cityDelivery.toStdString() + "\"]"));
    EXPECT_EQ(body["products"][1]["quantity"], 200);
    EXPECT_EQ(body["products"][1]["serviceProductUids"], nlohmann::json::array());
    EXPECT_EQ(body["products"][2]["productUid"], grinder.toStdString());
}

TEST_F(DeliveryOptionsLookupTest, LinesFromSeveralWarehousesSendNoWarehouse) {
    OrderDeliveryOptionsLookupArgs a = args();
    a.warehouseUid.reset();
    start(std::move(a));
    EXPECT_FALSE(bodyOf(calls("/delivery-services")[0]).contains("warehouseUid"));
    EXPECT_FALSE(bodyOf(calls("/delivery-options")[0]).contains("warehouseUid"));
}

TEST_F(DeliveryOptionsLookupTest, PreselectionKeepsOneEntryPerOfferingAnswerEntry) {
    // The machine is on two lines, so two answer entries offer its setup; gift wrapping is not
    // offered for the grinder.
    start(args({service("L1", setup), service("L4", "dev-product-srv-003"), service("L4", cleaning)}));
    EXPECT_EQ(cubit->state().selectedServiceProducts,
              (QList<ServiceProduct>{service("L1", setup), service("L1", setup), service("L4", cleaning)}));
    EXPECT_EQ(cubit->state().orderItemsWithAvailableServices().size(), 3); // L1, L2, L4
    EXPECT_EQ(cubit->state().serviceProductForOrderItem(lines[3])->serviceProducts.size(), 1);
    // The service line's product has an entry, but nothing to offer.
    EXPECT_FALSE(cubit->state().serviceProductForOrderItem(lines[2])->hasAnyServices());
}

TEST_F(DeliveryOptionsLookupTest, AFailedServicesLookupLeavesNoSelectionAndStillAsksForOptions) {
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/delivery-services", 500, "ErrInternal", "Services are down");
    start(args({service("L1", setup)}));
    EXPECT_TRUE(cubit->state().productsWithServices.isError());
    EXPECT_EQ(cubit->state().productsWithServices.error, QString("Services are down"));
    EXPECT_TRUE(cubit->state().selectedServiceProducts.isEmpty());
    EXPECT_TRUE(cubit->state().orderItemsWithAvailableServices().isEmpty());
    EXPECT_EQ(calls("/delivery-options").size(), 1);
}

TEST_F(DeliveryOptionsLookupTest, ANewLookupKeepsTheOptionAndOnlyAnEqualOffer) {
    start(args());
    cubit->onSelectedDeliveryOptionChanged(option("dev-freight-home"));
    const DeliveryOptionAddress evening = option("dev-freight-home").addressDelivery[0];
    cubit->onSelectedDeliveryOptionAddressChanged(evening);

    // Another range with the same first day: the same offers come back.
    cubit->onDateRangeChanged(toDateRange(DateRangeIntervalTypeENUM::next20Days));
    ASSERT_TRUE(waitForOptions(2));
    EXPECT_EQ(cubit->state().selectedDeliveryOption, option("dev-freight-home"));
    EXPECT_EQ(cubit->state().selectedDeliveryOptionAddress, evening);

    // A freight service raises every price: the option stays, its offer is gone.
    runTask(cubit->onSelectedServiceToggled(service("L1", cityDelivery, ServiceTypeENUM::freight)));
    ASSERT_TRUE(waitForOptions(3));
    EXPECT_EQ(cubit->state().selectedDeliveryOption, option("dev-freight-home"));
    EXPECT_EQ(cubit->state().selectedDeliveryOptionAddress, std::nullopt);
    EXPECT_EQ(option("dev-freight-home").addressDelivery[0].price, evening.price + 14900);
    EXPECT_EQ(cubit->state().selectionResult(), std::nullopt);
}

TEST_F(DeliveryOptionsLookupTest, OverlappingLookupsShowTheNewestAnswer) {
    start(args());
    cubit->onSelectedDeliveryOptionChanged(option("dev-freight-home"));
    const DeliveryOptionAddress evening = option("dev-freight-home").addressDelivery[0];
    cubit->onSelectedDeliveryOptionAddressChanged(evening);

    // The first lookup, with the freight service on, answers only after the second.
    backend.delayNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/delivery-options", 1000);
    const ServiceProduct freight = service("L1", cityDelivery, ServiceTypeENUM::freight);
    auto first = cubit->onSelectedServiceToggled(freight);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls("/delivery-options").size() == 2; }, 5000));
    auto second = cubit->onSelectedServiceToggled(freight);
    runTask(std::move(second));
    ASSERT_TRUE(waitForOptions(3));
    clock.advance(1000);
    runTask(std::move(first));

    EXPECT_TRUE(cubit->state().selectedServiceProducts.isEmpty());
    EXPECT_EQ(option("dev-freight-home").addressDelivery[0].price, evening.price);
    ASSERT_TRUE(cubit->state().selectionResult().has_value());
    EXPECT_EQ(cubit->state().selectionResult()->price, evening.price);
}

TEST_F(DeliveryOptionsLookupTest, ARangeWithoutEndSetsTheOptionsIdleAndAsksNothing) {
    start(args());
    DateRange typing{DateRangeIntervalTypeENUM::custom, cubit->state().lookupDateRange->start, std::nullopt};
    cubit->onDateRangeChanged(typing);
    EXPECT_TRUE(cubit->state().deliveryOptions.isIdle());
    settle();
    EXPECT_EQ(calls("/delivery-options").size(), 1);
    cubit->onDateRangeChanged(std::nullopt);
    EXPECT_EQ(cubit->state().lookupDateRange, typing);
}

// The result and the errors, by the choices alone.
TEST(DeliveryOptionsLookupState, SelectionResultByTheChosenOffer) {
    const DateTime day = DateTime::fromMicrosecondsSinceEpoch(1777939200000000LL, true);
    const DeliveryOptionAddress address{day, "17:00", "21:00", 19900};
    DeliveryOptionPickupPoint point;
    point.pickupPointId = "L-100";
    point.price = 6900;
    point.deliveryDate = day;
    const DeliveryOptionParcel parcel{day, 12900};
    const OrderDeliveryOption withAddresses{"f-home", "Home", "HOME", {}, {address}, {}};
    const OrderDeliveryOption withPoints{"f-locker", "Locker", "LOCKER", {point}, {}, {}};
    const OrderDeliveryOption withParcels{"f-parcel", "Parcel", "PARCEL", {}, {}, {parcel}};
    const OrderDeliveryOption withoutOffers{"f-pickup", "Pickup in store", "STORE", {}, {}, {}};

    struct Case {
        const char *name;
        std::function<void(OrderDeliveryOptionsLookupState &)> choose;
        std::optional<OrderDeliveryOptionsLookupResult> expected;
    };
    const ServiceProduct chosen{"L1", "p1", 100, "s1", "Setup", ServiceTypeENUM::value};
    const std::vector<Case> cases = {
        {"no option", [](auto &) {}, std::nullopt},
        {"address offers, none chosen", [&](auto &s) { s.selectedDeliveryOption = withAddresses; }, std::nullopt},
        {"pickup points, none chosen", [&](auto &s) { s.selectedDeliveryOption = withPoints; }, std::nullopt},
        {"parcels, none chosen", [&](auto &s) { s.selectedDeliveryOption = withParcels; }, std::nullopt},
        {"an address offer",
         [&](auto &s) {
             s.selectedDeliveryOption = withAddresses;
             s.selectedDeliveryOptionAddress = address;
         },
         OrderDeliveryOptionsLookupResult{"Home", "f-home", "HOME", day, "17:00", "21:00", std::nullopt, 19900, {chosen}}},
        {"a pickup point",
         [&](auto &s) {
             s.selectedDeliveryOption = withPoints;
             s.selectedDeliveryOptionPickupPoint = point;
         },
         OrderDeliveryOptionsLookupResult{"Locker", "f-locker", "LOCKER", day, std::nullopt, std::nullopt, point, 6900, {chosen}}},
        {"a parcel",
         [&](auto &s) {
             s.selectedDeliveryOption = withParcels;
             s.selectedDeliveryOptionParcel = parcel;
         },
         OrderDeliveryOptionsLookupResult{"Parcel", "f-parcel", "PARCEL", day, std::nullopt, std::nullopt, std::nullopt, 12900, {chosen}}},
        {"an option without offers", [&](auto &s) { s.selectedDeliveryOption = withoutOffers; },
         OrderDeliveryOptionsLookupResult{"Pickup in store", "f-pickup", "STORE", std::nullopt, std::nullopt, std::nullopt,
                                          std::nullopt, 0, {chosen}}},
    };
    for (const Case &c : cases) {
        OrderDeliveryOptionsLookupState s;
        s.selectedServiceProducts = {chosen};
        c.choose(s);
        EXPECT_EQ(s.selectionResult(), c.expected) << c.name;
    }

    OrderDeliveryOptionsLookupState s;
    EXPECT_FALSE(s.hasErrors());
    s.deliveryOptions = AsyncData<OrderDeliveryOptions>::complete({{withoutOffers}, {"Note"}, {}});
    EXPECT_FALSE(s.hasErrors());
    s.productsWithServices = AsyncData<OrderDeliveryServiceListResponse>::complete({{}, {}, {"Unknown postal code"}});
    EXPECT_TRUE(s.hasErrors());
}


} // namespace

} // namespace palvik::test::lookup
