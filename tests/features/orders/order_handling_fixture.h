// The order handling screens over the stand-in: the outlet store's order with lines, one handling
// ("Packing") placed on it with a completion template, the device's store address, the SMS
// extension, and a Profrakt carrier with one unbooked delivery of the order.
#pragma once

#include "api/gen/delivery_provider_method_response_schema.h"
#include "api/gen/order_delivery_response_schema.h"
#include "api/gen/transaction_template_response_schema.h"
#include "data/models/handling/handling.h"
#include "features/orders/order_lines_fixture.h"

namespace palvik::test {

class OrderHandlingFixture : public OrderLinesFixture {
protected:
    static constexpr const char *handlingUid = "H";
    static constexpr const char *orderHandlingUid = "OH";
    static constexpr const char *templateUid = "T";
    static constexpr const char *profraktMethod = "M-PF";
    static constexpr const char *otherMethod = "M-OTHER";

    void SetUp() override {
        OrderLinesFixture::SetUp();
        api::OrderResponseSchema &o = *backend.tenant().order("order-1001");
        // The stand-in only changes lines of an open order.
        o.orderState = api::OrderOrderStateENUM::open;
        o.customerAddress.displayName = "Kari";
        o.customerAddress.mobile = "+4791234567";
        o.customerAddress.email = "kari@example.com";
        api::OrderHandlingResponseSchema step;
        step.orderHandlingUid = orderHandlingUid;
        step.handlingUid = handlingUid;
        step.name = "Packing";
        step.active = true;
        step.state = api::HandlingStateENUM::inProgress;
        o.orderhandlings << step;

        api::TransactionTemplateResponseSchema t;
        t.templateUid = templateUid;
        t.name = "Ready";
        t.template_ = "{{.CustomerName}} {{.OrderNumber}} {{.OrderNumber}} {{.StoreName}}, {{.StoreAddress}} {{.Foo}}";
        backend.tenant().templates << t;

        handling.handlingUid = handlingUid;
        handling.name = "Packing";
        handling.active = true;
        handling.templateUidForComplete = QString(templateUid);

        DeviceInfo info = manager->deviceInfo();
        info.storeInfo.name = "Sentrum";
        info.storeInfo.address = "Gate 1";
        info.storeInfo.postalCode = "0150";
        info.storeInfo.city = "Oslo";
        runTask(manager->setDeviceInfo(info));
        setSmsExtension(true);

        devbackend::DemoDeliveryProvider carrier;
        carrier.record.deliveryProviderUid = "P";
        carrier.record.name = "Parcel Co";
        devbackend::DemoDeliveryMethod pf;
        pf.record.deliveryProviderMethodUid = profraktMethod;
        pf.record.name = "Home";
        api::DeliveryProviderMethodMappingResponseSchema mapping;
        mapping.systemCode = api::ExternalSystemCodeENUM::profrakt;
        pf.record.externalSystemMappings << mapping;
        devbackend::DemoDeliveryMethod other;
        other.record.deliveryProviderMethodUid = otherMethod;
        other.record.name = "Pallet";
        carrier.methods << pf << other;
        backend.tenant().deliveryProviders << carrier;
        addDelivery("D1", profraktMethod);
        backend.server().clearRequests();
    }

    api::OrderDeliveryResponseSchema &addDelivery(const QString &uid, const QString &method,
                                                  std::optional<qint64> shippingId = std::nullopt) {
        api::OrderDeliveryResponseSchema d;
        d.deliveryUid = uid;
        d.deliveryState = api::DeliveryStateENUM::notDelivered;
        d.shipping.emplace();
        d.shipping->deliveryProviderUid = "P";
        d.shipping->deliveryProviderMethodUid = method;
        d.shipping->deliveryAddress.address = "Storgata 5";
        d.shipping->deliveryAddress.postalCode = "0155";
        d.shipping->deliveryAddress.city = "Oslo";
        d.shipping->shippingId = shippingId;
        auto &list = backend.tenant().deliveries["order-1001"];
        list << d;
        return list.last();
    }
    void setSmsExtension(bool on) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.extensions.removeIf([](const TenantExtension &e) { return e.code == ExtensionCodeENUM::sms; });
        if (on) info.tenantInfo.extensions << TenantExtension{"SMS", true, ExtensionCodeENUM::sms, "ext-sms"};
        runTask(manager->setDeviceInfo(info));
    }
    void setHandlingState(api::HandlingStateENUM state) {
        backend.tenant().order("order-1001")->orderhandlings[0].state = state;
    }
    // A label printer L (typed label) and a receipt printer P for pick and shortage notes.
    void useHandlingPrinters(bool withLabel = true) {
        auto receipt = printer_("P", "Receipt printer",
                                {api::AvailablePrintActionENUM::picknote, api::AvailablePrintActionENUM::shortagenote});
        QList<api::BasicPrinterResponseSchema> list{receipt};
        if (withLabel) {
            auto label = printer_("L", "Label printer", {api::AvailablePrintActionENUM::pickupLabel});
            label.type = api::PrinterTypeENUM::label;
            list << label;
        }
        setPrinters(list);
    }
    QString handlingPath() const { return orderPath() + "/handlings/" + orderHandlingUid; }
    QString notificationsPath() const { return tenantPath() + "/stores/" + outlet + "/notifications"; }
    QString profraktPath(const QString &delivery) const { return orderPath() + "/deliveries/" + delivery + "/profrakt"; }
    // The bodies of the requests to that method and path, in order.
    QList<nlohmann::json> bodiesOf(const QString &line) const {
        QList<nlohmann::json> out;
        for (const auto &r : backend.requests())
            if (QString::fromLatin1(r.method) + " " + r.path == line)
                out << (r.body.isEmpty() ? nlohmann::json() : bodyOf(r));
        return out;
    }

    Handling handling;
};

} // namespace palvik::test
