// The order search filter: the bodies its presets and flags send, as the stand-in records them
// through the order repository; the count over its shown values, copies and the sellers box.
#include "features/orders/search/order_infinite_pagination_search_cubit.h"
#include "features/orders/search/order_search_filter.h"
#include "order_search_fixture.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class OrderSearchFilterTest : public OrderScreensFixture {
protected:
    // The body that the filter's search sends, as the stand-in received it.
    nlohmann::json sentBody(const OrderSearchFilter &filter, const QString &query = {}) {
        const int before = int(searches().size());
        runTask(scope->repositories().orderRepository().orderSearchInAllStores(filter.toOrderTenantSearch(query), 1,
                                                                               backend.script().tenantUid));
        EXPECT_EQ(searches().size(), before + 1);
        return bodyOf(searches().last());
    }
};

const QString store = QStringLiteral("dev-store-1");

TEST_F(OrderSearchFilterTest, EachPresetAndFlagSendsItsBody) {
    using J = nlohmann::json;
    const J empty = J::array();
    struct Case {
        const char *name;
        std::function<OrderSearchFilter()> filter;
        // Keys and the values they must have; null means the key is absent.
        std::vector<std::pair<std::string, J>> expected;
    };
    const auto unpaidAndCanceled = [] {
        return OrderSearchFilter::customerOrders({store}).copyWith(
            {.onlyShowUnpaidOrders = true, .onlyShowCanceledOrders = true});
    };
    const std::vector<Case> cases{
        {"unpaid and canceled both on: canceled wins, the state lists go empty",
         unpaidAndCanceled,
         {{"orderStatuses", J{"CANCELED"}},
          {"orderStates", empty},
          {"settleStates", empty},
          {"deliveryStates", empty},
          {"isCustomerOrder", true}}},
        {"unpaid alone",
         [] { return OrderSearchFilter::settledOrders({store}).copyWith({.onlyShowUnpaidOrders = true}); },
         {{"orderStatuses", J{"UNPAID"}}, {"orderStates", empty}, {"isCustomerOrder", false}}},
        {"deviations off sends no hasDeviations, never false",
         [] { return OrderSearchFilter::soldNotDelivered({store}); },
         {{"hasDeviations", nullptr},
          {"storeUids", empty},
          {"deliverFromStoreUids", J{"dev-store-1"}},
          {"settleStates", J{"COMPLETE"}},
          {"deliveryStates", J{"NOT_STARTED", "IN_PROGRESS"}},
          {"orderTypes", J{"ORDER"}}}},
        {"the deviations list asks for deviations",
         [] { return OrderSearchFilter::deviationsList({store}); },
         {{"hasDeviations", true}}},
        {"unconfirmed purchase orders",
         [] {
             return OrderSearchFilter::customerOrders({store}).copyWith({.onlyShowUnconfirmedPurchaseOrders = true});
         },
         {{"reservationTypes", J{"PURCHASEORDER"}}}},
        {"another created-in store keeps the deliver-from store",
         [] { return OrderSearchFilter::customerOrders({store}).copyWith({.storeUids = QList<QString>{"other"}}); },
         {{"storeUids", J{"other"}},
          {"deliverFromStoreUids", J{"dev-store-1"}},
          {"orderStates", J{"COMPLETE", "CONFIRMED", "PARKED"}},
          {"reservationTypes", empty}}},
        {"one customer, nothing else set",
         [] { return OrderSearchFilter::individualCustomer("cust-1"); },
         {{"customerUid", "cust-1"},
          {"orderTypes", J{"ORDER", "OFFER", "PAYMENT"}},
          {"hasReservedLines", nullptr},
          {"createdAtFrom", nullptr},
          {"productUids", empty},
          {"orderHandlingUids", empty}}},
        {"product reservations",
         [] {
             Product p;
             p.productUid = "prod-7";
             return OrderSearchFilter::productReservations({store}, {p});
         },
         {{"productUids", J{"prod-7"}}, {"hasReservedLines", true}, {"customerUid", nullptr}}},
        {"handlings",
         [] {
             Handling h;
             h.handlingUid = "handling-2";
             return OrderSearchFilter::orderHandlings({store}, {h});
         },
         {{"orderHandlingUids", J{"handling-2"}}, {"orderHandlingStates", J{"NOT_STARTED", "IN_PROGRESS"}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const J body = sentBody(c.filter());
        // Every search names the device store's organisation and always sends these.
        EXPECT_EQ(body["organizationUids"], J{organization});
        EXPECT_TRUE(body.contains("isCustomerOrder"));
        EXPECT_EQ(body["query"], "");
        EXPECT_EQ(body["includeStockInfo"], false);
        EXPECT_FALSE(body.contains("orderNumber"));
        EXPECT_FALSE(body.contains("serviceNumber"));
        for (const auto &[key, value] : c.expected) {
            if (value.is_null()) EXPECT_FALSE(body.contains(key)) << key;
            else EXPECT_EQ(body[key], value) << key << " in " << body.dump();
        }
    }
}

TEST_F(OrderSearchFilterTest, DateRangesGoAsTheirEndsAndTheQueryAsTyped) {
    const DateRange today = DateRange::today();
    const OrderSearchFilter f = OrderSearchFilter::settledOrders({store}).copyWith({.createdAt = wrapped(std::optional(today))});
    const nlohmann::json body = sentBody(f, "  Kari ");
    EXPECT_EQ(body["query"], "  Kari ");
    ASSERT_TRUE(body.contains("createdAtFrom"));
    ASSERT_TRUE(body.contains("createdAtTo"));
    EXPECT_FALSE(body.contains("settledAtFrom"));
    // Cleared again: no range at all.
    const nlohmann::json cleared = sentBody(f.copyWith({.createdAt = Wrapped<DateRange>{}}));
    EXPECT_FALSE(cleared.contains("createdAtFrom"));
}

TEST_F(OrderSearchFilterTest, CountsGoOverShownValuesAndCopiesKeepWhatIsShown) {
    // Nothing shown: no count, no section.
    EXPECT_EQ(OrderSearchFilter::individualCustomer("c").activeCount(), 0);
    EXPECT_FALSE(OrderSearchFilter::individualCustomer("c").isAnyShown());
    Product p;
    p.productUid = "p";
    EXPECT_FALSE(OrderSearchFilter::productReservations({store}, {p}).isAnyShown());
    // Shown customer without a customer counts 0; each shown list counts its entries.
    const OrderSearchFilter settled = OrderSearchFilter::settledOrders({store, "other"});
    EXPECT_TRUE(settled.customerUid.show());
    EXPECT_EQ(settled.activeCount(), 2);
    const OrderSearchFilter customer = OrderSearchFilter::customerOrders({store});
    // 1 created-in store, 3 order states, 2 delivery states; the hidden deliver-from store and
    // the customer-order marker count nothing.
    EXPECT_EQ(customer.activeCount(), 6);
    EXPECT_EQ(customer.filterValues().size(), 22);
    EXPECT_EQ(customer.filterValues().first(), &customer.storeUids);
    EXPECT_EQ(customer.filterValues().at(10), &customer.handlings);

    const OrderSearchFilter copied = customer.copyWith({.orderStates = QList<OrderOrderStateENUM>{},
                                                        .onlyShowCanceledOrders = true});
    EXPECT_TRUE(copied.orderStates.show());
    EXPECT_TRUE(copied.onlyShowCanceledOrders.show());
    EXPECT_FALSE(copied.deliverFromStoreUids.show());
    EXPECT_EQ(copied.activeCount(), 1 + 0 + 2 + 1);
    EXPECT_FALSE(copied == customer);
    EXPECT_TRUE(customer.copyWith({}) == customer);

    const OrderSearchFilter two = customer.copyWith({.tenantUserUids = QList<QString>{"me", "you"}});
    EXPECT_FALSE(two.isSingleTenantUserUidActive("me"));
    EXPECT_TRUE(customer.copyWith({.tenantUserUids = QList<QString>{"me"}}).isSingleTenantUserUidActive("me"));
    EXPECT_FALSE(customer.copyWith({.tenantUserUids = QList<QString>{"you"}}).isSingleTenantUserUidActive("me"));
}

TEST_F(OrderSearchFilterTest, TheDeviationsFlagIsShownAsTheExtensionWasWhenBuilt) {
    const OrderSearchFilter before = OrderSearchFilter::settledOrders({store});
    EXPECT_FALSE(before.onlyShowWithDeviations.show());
    setDeviationsExtension(true);
    const OrderSearchFilter after = OrderSearchFilter::settledOrders({store});
    EXPECT_TRUE(after.onlyShowWithDeviations.show());
    EXPECT_TRUE(OrderSearchFilter::confirmedOrders({store}).onlyShowWithDeviations.show());
    // Built before the change, it keeps its flag; the fixed presets never show it.
    EXPECT_FALSE(before.onlyShowWithDeviations.show());
    EXPECT_FALSE(OrderSearchFilter::deviationsList({store}).onlyShowWithDeviations.show());
    EXPECT_FALSE(OrderSearchFilter::individualCustomer("c").onlyShowWithDeviations.show());
}

TEST_F(OrderSearchFilterTest, TheTogglesOfTheStateHolder) {
    OrderInfinitePaginationSearchCubit cubit(OrderSearchFilter::customerOrders({store}),
                                             scope->repositories().orderRepository(), "createdAt");
    cubit.onOrderStateFilterPressed(OrderOrderStateENUM::parked);
    cubit.onOrderStateFilterPressed(OrderOrderStateENUM::open);
    EXPECT_EQ(cubit.state().filter.orderStates.value(),
              (QList<OrderOrderStateENUM>{OrderOrderStateENUM::complete, OrderOrderStateENUM::confirmed,
                                          OrderOrderStateENUM::open}));
    // Canceled on clears unpaid; unpaid on leaves canceled; canceled off leaves unpaid.
    cubit.onToggleOnlyShowUnpaidOrders();
    cubit.onToggleOnlyShowCanceledOrders();
    EXPECT_FALSE(cubit.state().filter.onlyShowUnpaidOrders.value());
    EXPECT_TRUE(cubit.state().filter.onlyShowCanceledOrders.value());
    cubit.onToggleOnlyShowUnpaidOrders();
    EXPECT_TRUE(cubit.state().filter.onlyShowCanceledOrders.value());
    cubit.onToggleOnlyShowCanceledOrders();
    EXPECT_TRUE(cubit.state().filter.onlyShowUnpaidOrders.value());
    EXPECT_FALSE(cubit.state().filter.onlyShowCanceledOrders.value());
    Product p;
    p.productUid = "p1";
    cubit.onProductChanged(p);
    EXPECT_EQ(cubit.state().filter.products.value().size(), 1);
    cubit.onProductChanged(std::nullopt);
    EXPECT_TRUE(cubit.state().filter.products.value().isEmpty());
    cubit.onToggleTenantUserFilter("u1");
    cubit.onToggleTenantUserFilter("u2");
    cubit.onToggleTenantUserFilter("u1");
    EXPECT_EQ(cubit.state().filter.tenantUserUids.value(), QList<QString>{"u2"});
    cubit.close();
}

} // namespace
