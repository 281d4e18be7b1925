// The delivery options lookup over the stand-in: an order of four lines (the espresso machine
// twice, the service line of its setup, the grinder) in the demo tenant at 5 May 2026 10:00 in
// Oslo, with helpers for the services chosen and the lookups asked.
#pragma once

#include "app/device_manager.h"
#include "data/repository/repositories.h"
#include "features/orders/order_delivery_options_lookup/order_delivery_options_lookup_cubit.h"
#include "features/orders/order_search_fixture.h"
#include "support/run_task.h"

#include <stdexcept>

namespace palvik::test::lookup {

inline const QString machine = "dev-product-ele-002";
inline const QString grinder = "dev-product-ele-001";
inline const QString setup = "dev-product-srv-007";
inline const QString warranty = "dev-product-srv-005";
inline const QString cityDelivery = "dev-product-srv-006";
inline const QString cleaning = "dev-product-srv-002";

class DeliveryOptionsLookupTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        // 5 May 2026 10:00 in Oslo, before any token is issued.
        clock.advance(12178800000LL);
        OrderScreensFixture::SetUp();
        api::OrderResponseSchema &order = addOrder("5001");
        order.items << line("L1", machine, 100) << line("L2", machine, 200) << line("L3", setup, 100)
                    << line("L4", grinder, 100);
        order.items[2].orderLinks << api::OrderLinkTypeSchema{"order-5001", "L1", "5001", backend.script().storeUid,
                                                              api::OrderLinkTypeResponseENUM::service};
        const QString store = backend.script().storeUid;
        const QString tenant = backend.script().tenantUid;
        lines = runTask(scope->repositories().orderRepository().getOrder("order-5001", store, tenant)).items;
        backend.server().clearRequests();
    }
    void TearDown() override {
        delete cubit;
        OrderScreensFixture::TearDown();
    }

    api::OrderItemResponseSchema line(const QString &uid, const QString &productUid, qint64 quantity) {
        api::OrderItemResponseSchema l;
        l.orderItemUid = uid;
        l.productUid = productUid;
        l.name = backend.tenant().product(productUid)->record.name;
        l.sku = backend.tenant().product(productUid)->record.sku;
        l.productType = api::ProductTypeENUM::stock;
        l.quantityOrdered = quantity;
        l.warehouseUid = "dev-warehouse-floor";
        return l;
    }
    ServiceProduct service(const QString &lineUid, const QString &uid, ServiceTypeENUM type = ServiceTypeENUM::value) {
        const OrderItem &l = *std::find_if(lines.begin(), lines.end(), [&](const OrderItem &i) { return i.orderItemUid == lineUid; });
        return {l.orderItemUid, l.productUid, l.quantityOrdered, uid, backend.tenant().product(uid)->record.name, type};
    }
    OrderDeliveryOptionsLookupArgs args(QList<ServiceProduct> chosen = {}, QString postalCode = "0155") {
        return {std::move(chosen), QString("dev-warehouse-floor"), lines, "order-5001", std::move(postalCode)};
    }
    void start(OrderDeliveryOptionsLookupArgs a) {
        cubit = new OrderDeliveryOptionsLookupCubit(std::move(a), scope->repositories().orderRepository(), scope->deviceManager());
        ASSERT_TRUE(waitForOptions(1));
    }
    QList<devbackend::BackendRequest> calls(const char *suffix) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "POST" && r.path.endsWith(QString::fromLatin1(suffix))) out << r;
        return out;
    }
    // The options lookups asked so far have all answered.
    bool waitForOptions(int count) {
        return QTest::qWaitFor([&] {
            return calls("/delivery-options").size() >= count && cubit->state().deliveryOptions.isComplete();
        }, 5000);
    }
    const OrderDeliveryOption &option(const QString &freightUid) const {
        for (const OrderDeliveryOption &o : cubit->state().deliveryOptions.value().deliveryOptions)
            if (o.freightProductUid == freightUid) return o;
        throw std::runtime_error("no such option");
    }

    QList<OrderItem> lines;
    OrderDeliveryOptionsLookupCubit *cubit = nullptr;
};

} // namespace palvik::test::lookup
