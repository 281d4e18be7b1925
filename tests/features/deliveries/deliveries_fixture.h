// The delivery screens over the stand-in: the order screens' shown window and scope, a carrier
// "Carrier" with the methods "Home" (four slots every day), "Morning" (one slot at 10:00) and
// "Parcel" (no slots), deliveries put into the demo tenant, and the page's UpdateDeliveriesCubit.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/timeslots/delivery_provider_method_timeslot_response_schema.h"
#include "features/deliveries/update_deliveries/update_deliveries_cubit.h"
#include "features/orders/order_search_fixture.h"

#include <QLabel>
#include <nlohmann/json.hpp>

namespace palvik::test {

class DeliveriesFixture : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        devbackend::DemoDeliveryProvider carrier;
        carrier.record.name = "Carrier";
        carrier.record.deliveryProviderUid = "P1";
        carrier.methods << method("M1", "Home",
                                  {slot("S1", "Ten", "10:00", 1), slot("S2", "Half", "10:30", 0),
                                   slot("S3", "Evening", "18:00", 3), slot("S4", "Odd", "later", 2)});
        carrier.methods << method("M2", "Morning", {slot("S5", "Morning", "10:00", 0)});
        carrier.methods << method("M3", "Parcel", {});
        backend.tenant().deliveryProviders << carrier;
        page = host->page();
        backend.server().clearRequests();
    }
    void TearDown() override {
        if (updates) updates->close();
        OrderScreensFixture::TearDown();
    }

    static devbackend::DemoDeliveryMethod
    method(const QString &uid, const QString &name,
           QList<api::DeliveryProviderMethodTimeslotResponseSchema> slots) {
        devbackend::DemoDeliveryMethod m;
        m.record.deliveryProviderMethodUid = uid;
        m.record.name = name;
        m.timeslots = std::move(slots);
        return m;
    }
    static api::DeliveryProviderMethodTimeslotResponseSchema slot(const QString &uid, const QString &name,
                                                                  const QString &start, qint64 count) {
        api::DeliveryProviderMethodTimeslotResponseSchema s;
        s.deliveryProviderMethodTimeslotUid = uid;
        s.name = name;
        s.startTime = start;
        s.endTime = "20:00";
        s.deliveryCount = count;
        return s;
    }
    // The client's model of a seeded slot.
    DeliveryProviderMethodTimeslotResponseSchema clientSlot(const QString &methodUid, const QString &uid) {
        for (const auto &m : backend.tenant().deliveryProviders.first().methods)
            if (m.record.deliveryProviderMethodUid == methodUid)
                for (const auto &s : m.timeslots)
                    if (s.deliveryProviderMethodTimeslotUid == uid)
                        return DeliveryProviderMethodTimeslotResponseSchema::fromTeskalCore(s);
        return {};
    }

    // A delivery of order "O1" in the demo store: shipped by Carrier - Home with a slot, or a
    // store pickup.
    api::OrderDeliveryResponseSchema &addDelivery(const QString &uid, bool pickup = false,
                                                  const QString &slotUid = "S3") {
        api::OrderDeliveryResponseSchema d;
        d.deliveryUid = uid;
        d.trackingNumber = "TRACK-" + uid;
        if (pickup) {
            d.storePickup.emplace();
        } else {
            d.shipping.emplace();
            d.shipping->deliveryProviderUid = "P1";
            d.shipping->deliveryProviderMethodUid = "M1";
            d.shipping->deliveryProviderMethodTimeslotUid = slotUid;
            d.shipping->trackingNumber = d.trackingNumber;
            d.deliveryProviderUid = "P1";
            d.deliveryProviderMethodUid = "M1";
        }
        backend.tenant().deliveries["O1"] << d;
        return backend.tenant().deliveries["O1"].last();
    }
    DeliveryDataUpdate update(const QString &uid, std::optional<QString> slotUid = "S3") const {
        return {uid, backend.script().storeUid, "O1", QString("P1"), QString("M1"), slotUid, std::nullopt};
    }
    const api::OrderDeliveryResponseSchema *delivery(const QString &uid) {
        for (const auto &d : backend.tenant().deliveries["O1"])
            if (d.deliveryUid == uid) return &d;
        return nullptr;
    }

    // The page's holder, provided above the dialogs it opens; its providers loaded.
    UpdateDeliveriesCubit &pageUpdates() {
        updates = new UpdateDeliveriesCubit(scope->repositories().deliveryRepository(),
                                            scope->repositories().orderRepository(), page);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return updates->state().deliveryProvidersWithMethod.isComplete(); }, 5000));
        backend.server().clearRequests();
        return *updates;
    }

    QStringList lines() const {
        QStringList out;
        for (const auto &r : backend.requests())
            out << r.requestLine();
        return out;
    }
    std::string bodyOf(const QString &requestLine) const {
        for (const auto &r : backend.requests())
            if (r.requestLine() == requestLine) return r.body.toStdString();
        return "<none>";
    }
    QString path(const QString &rest) const {
        return "/tenants/" + backend.script().tenantUid + "/stores/" + backend.script().storeUid +
               "/orders/O1/deliveries/" + rest;
    }
    QString tenantPath(const QString &rest) const { return "/tenants/" + backend.script().tenantUid + rest; }

    // Opens the drop-down's menu and clicks the row with that text.
    static bool chooseRow(GlobalDropDownButtonCore *drop, const QString &text) {
        drop->openMenu();
        settle();
        if (!drop->menu()) return false;
        for (QLabel *label : drop->menu()->findChildren<QLabel *>(QStringLiteral("dropdownRowText")))
            if (label->text() == text) {
                QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
                settle();
                return true;
            }
        drop->closeMenu();
        return false;
    }

    QWidget *page = nullptr;
    QPointer<UpdateDeliveriesCubit> updates;
};

} // namespace palvik::test
