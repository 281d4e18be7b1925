// A delivery tile over the stand-in: an order of stock lines in the shop floor warehouse, the
// carrier "Carrier" with "Home" (lines may ship from several warehouses; a slot on Tuesdays and
// one on Wednesdays) and "Single" (one warehouse per delivery, the back store only), and the
// shared data the change-delivery dialog would hand its tiles.
#pragma once

#include "data/repository/order_repository.h"
#include "data/repository/timeslot_repository.h"
#include "dev_backend/client_fixture.h"
#include "dev_backend/demo_tenant.h"
#include "features/orders/order_delivery/order_delivery_cubit.h"
#include "l10n/locale.h"
#include "l10n/localization_scope.h"

#include <QSignalSpy>
#include <QTest>

namespace palvik::test {

class OrderDeliveryTileTest : public ClientOverDevBackendTest {
protected:
    void SetUp() override {
        ClientOverDevBackendTest::SetUp();
        linkAndSignIn();
        device.tenant = tenant();
        device.store = store();
        device.defaultWarehouse = floor;
        orders.emplace(*clients->coreApi);
        timeslots.emplace(*clients->coreApi);

        devbackend::DemoDeliveryProvider carrier;
        carrier.record.name = "Carrier";
        carrier.record.deliveryProviderUid = "P1";
        devbackend::DemoDeliveryMethod home;
        home.record.deliveryProviderMethodUid = "M1";
        home.record.name = "Home";
        home.record.allowMultipleWarehouses = true;
        home.timeslots << slot("TUE", "Tuesday", api::WeekDayENUM::tuesday)
                       << slot("WED", "Wednesday", api::WeekDayENUM::wednesday);
        devbackend::DemoDeliveryMethod single;
        single.record.deliveryProviderMethodUid = "M2";
        single.record.name = "Single";
        single.record.allowMultipleWarehouses = false;
        carrier.methods << home << single;
        backend.tenant().deliveryProviders << carrier;

        DeliveryProviderWithMethod homeChoice;
        homeChoice.provider.deliveryProviderUid = "P1";
        homeChoice.provider.name = "Carrier";
        homeChoice.method = DeliveryProviderMethod::fromTeskalCore(home.record);
        DeliveryProviderWithMethod singleChoice = homeChoice;
        singleChoice.method = DeliveryProviderMethod::fromTeskalCore(single.record);
        singleChoice.method.warehouses << DeliveryProviderMethodWarehouse{store(), "Store", back, "Back store"};
        methods = {homeChoice, singleChoice};
    }
    void TearDown() override {
        if (cubit) cubit->close();
        cubit.reset();
        ClientOverDevBackendTest::TearDown();
    }

    static api::DeliveryProviderMethodTimeslotResponseSchema slot(const QString &uid, const QString &name,
                                                                  api::WeekDayENUM day) {
        api::DeliveryProviderMethodTimeslotResponseSchema s;
        s.deliveryProviderMethodTimeslotUid = uid;
        s.name = name;
        s.startTime = "10:00";
        s.endTime = "14:00";
        s.applicableDays << day;
        return s;
    }

    // An order of `count` lines of stock products in the floor warehouse; edit changes the
    // stand-in's lines before the order is read back.
    Order seedOrder(int count, const std::function<void(api::OrderResponseSchema &)> &edit = {}) {
        Order order = runTask(orders->createOrder(OrderCreate{}, store(), tenant()));
        int added = 0;
        for (const auto &p : backend.tenant().products) {
            if (p.record.productType != api::ProductTypeENUM::stock || added == count) continue;
            OrderItemCreate line;
            line.productUid = p.record.productUid;
            line.quantityOrdered = 100;
            line.warehouseUid = floor;
            order = runTask(orders->createOrderItem(line, order.orderUid, store(), tenant()));
            ++added;
        }
        if (edit) edit(*backend.tenant().order(order.orderUid));
        return runTask(orders->getOrder(order.orderUid, store(), tenant()));
    }
    // Line `served` of the stand-in's order gets line `service` as its service line.
    static void linkService(api::OrderResponseSchema &order, int served, int service) {
        api::OrderLinkTypeSchema has;
        has.orderUid = order.orderUid;
        has.orderItemUid = order.items[service].orderItemUid;
        has.type = api::OrderLinkTypeResponseENUM::hasService;
        order.items[served].orderLinks << has;
        api::OrderLinkTypeSchema is;
        is.orderUid = order.orderUid;
        is.orderItemUid = order.items[served].orderItemUid;
        is.type = api::OrderLinkTypeResponseENUM::service;
        order.items[service].orderLinks << is;
    }
    // A shipping delivery of the order on Carrier - Home carrying the given lines.
    OrderDeliveryWithDetails addDelivery(const Order &order, const QList<int> &lines) {
        api::OrderDeliveryResponseSchema d;
        d.deliveryUid = backend.tenant().newUid(QStringLiteral("delivery"));
        d.deliveryState = api::DeliveryStateENUM::notDelivered;
        api::OrderDeliveryShippingResponseSchema shipping;
        shipping.deliveryAddress.address = "Storgata 1";
        shipping.deliveryAddress.city = "Oslo";
        shipping.deliveryAddress.postalCode = "0155";
        shipping.deliveryProviderUid = "P1";
        shipping.deliveryProviderMethodUid = "M1";
        d.shipping = shipping;
        backend.tenant().deliveries[order.orderUid] << d;
        for (int i : lines)
            backend.tenant().order(order.orderUid)->items[i].deliveryUid = d.deliveryUid;
        return {OrderDelivery::fromTeskalCore(d), methods.first()};
    }
    OrderDeliverySharedData sharedData(const Order &order) const {
        OrderDeliverySharedData data;
        data.order = order;
        WarehouseAccess f;
        f.warehouseUid = floor;
        f.warehouseName = "Shop floor";
        WarehouseAccess b;
        b.warehouseUid = back;
        b.warehouseName = "Back store";
        data.warehouses = {f, b};
        data.providerMethods = methods;
        return data;
    }
    Order reread(const Order &order) { return runTask(orders->getOrder(order.orderUid, store(), tenant())); }

    OrderDeliveryCubit &start(OrderDeliveryTileArgs args) {
        cubit = std::make_unique<OrderDeliveryCubit>(*orders, *timeslots, std::move(args));
        mark = backend.requests().size();
        return *cubit;
    }
    // The method, path and body of every request since start, but reads.
    QStringList writesSince(qsizetype from) const {
        QStringList out;
        for (qsizetype i = from; i < backend.requests().size(); ++i) {
            const auto &r = backend.requests()[i];
            if (r.method == "GET") continue;
            QString path = r.path;
            path.remove(QStringLiteral("/tenants/") + tenant() + QStringLiteral("/stores/") + store() +
                        QStringLiteral("/orders/"));
            out << QString::fromLatin1(r.method) + u' ' + path + u' ' + QString::fromUtf8(r.body);
        }
        return out;
    }
    void step(OrderDeliverySaveStep s) { runTask(cubit->onSaveStep(s)); }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    const QString floor = QStringLiteral("dev-warehouse-floor");
    const QString back = QStringLiteral("dev-warehouse-back");
    QList<DeliveryProviderWithMethod> methods;
    std::optional<OrderRepository> orders;
    std::optional<TimeslotRepository> timeslots;
    std::unique_ptr<OrderDeliveryCubit> cubit;
    qsizetype mark = 0;
};

} // namespace palvik::test
