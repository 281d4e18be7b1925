// The stand-in's routes of working through an order handling: one message template by uid, and
// booking a delivery with Profrakt (which prints its label) or printing a booked one's label
// again. The running program's tenant also gets a Profrakt carrier, a completion template and
// an order in the middle of a handling with one unbooked Profrakt delivery.
#include "api/gen/delivery_provider_method_response_schema.h"
#include "api/gen/delivery_provider_response_schema.h"
#include "api/gen/order_delivery_response_schema.h"
#include "api/gen/order_profrakt_delivery_request_schema.h"
#include "api/gen/order_response_schema.h"
#include "api/gen/transaction_template_response_schema.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

namespace palvik::devbackend {

namespace {

BackendAnswer noOrder() { return notFound(QStringLiteral("ErrOrderNotFound"), QStringLiteral("No such order")); }
BackendAnswer noDelivery() {
    return notFound(QStringLiteral("ErrOrderDeliveryNotFound"), QStringLiteral("No such delivery"));
}

// The demo of the running program: what the handling dialog shows on "dev-order-sold-1".
void seedHandlingDemo(DemoTenant &tenant) {
    api::TransactionTemplateResponseSchema t;
    t.templateUid = QStringLiteral("dev-template-handling-complete");
    t.type = QStringLiteral("ORDER_HANDLING_COMPLETE");
    t.name = QStringLiteral("Order ready");
    t.subject = QStringLiteral("Your order is ready");
    t.template_ = QStringLiteral("Hi {{.CustomerName}}, your order {{.OrderNumber}} is ready for pick-up at "
                                 "{{.StoreName}}, {{.StoreAddress}}.");
    tenant.templates << t;

    DemoDeliveryProvider carrier;
    carrier.record.deliveryProviderUid = QStringLiteral("dev-provider-profrakt");
    carrier.record.name = QStringLiteral("Parcel Co");
    DemoDeliveryMethod method;
    method.record.deliveryProviderMethodUid = QStringLiteral("dev-method-profrakt-home");
    method.record.name = QStringLiteral("Home delivery");
    api::DeliveryProviderMethodMappingResponseSchema mapping;
    mapping.deliveryProviderMethodMappingUid = QStringLiteral("dev-mapping-profrakt-home");
    mapping.systemCode = api::ExternalSystemCodeENUM::profrakt;
    mapping.externalId = QStringLiteral("PF-HOME");
    method.record.externalSystemMappings << mapping;
    carrier.methods << method;
    tenant.deliveryProviders << carrier;

    api::OrderResponseSchema *order = tenant.order(QStringLiteral("dev-order-sold-1"));
    if (!order) return;
    api::OrderHandlingResponseSchema step;
    step.orderHandlingUid = QStringLiteral("dev-order-handling-1");
    step.handlingUid = QStringLiteral("dev-handling-1");
    step.name = QStringLiteral("Gift wrapping");
    step.active = true;
    step.state = api::HandlingStateENUM::inProgress;
    step.createdAt = DemoTenant::recordTime();
    step.lastModifiedAt = step.createdAt;
    order->orderhandlings << step;
    order->orderhandlingState = api::HandlingStateENUM::inProgress;

    api::OrderDeliveryResponseSchema d;
    d.deliveryUid = QStringLiteral("dev-delivery-profrakt-1");
    d.deliveryState = api::DeliveryStateENUM::notDelivered;
    d.createdAt = DemoTenant::recordTime();
    d.lastModifiedAt = d.createdAt;
    d.shipping.emplace();
    d.shipping->deliveryProviderUid = carrier.record.deliveryProviderUid;
    d.shipping->deliveryProviderMethodUid = method.record.deliveryProviderMethodUid;
    d.shipping->deliveryAddress.displayName = order->customerAddress.displayName;
    d.shipping->deliveryAddress.address = QStringLiteral("Storgata 5");
    d.shipping->deliveryAddress.postalCode = QStringLiteral("0155");
    d.shipping->deliveryAddress.city = QStringLiteral("Oslo");
    tenant.deliveries[order->orderUid] << d;
}

api::OrderDeliveryResponseSchema *deliveryOf(DemoTenant &tenant, const Call &call) {
    for (api::OrderDeliveryResponseSchema &d : tenant.deliveries[call.param("orderUid")])
        if (d.deliveryUid == call.param("deliveryUid")) return &d;
    return nullptr;
}

} // namespace

void addOrderHandlingRoutes(DevBackend &backend) {
    DemoTenant &tenant = backend.tenant();
    if (backend.script().seedOrders) seedHandlingDemo(tenant);

    backend.serve("getTransactionTemplate", [&tenant](const Call &call) {
        for (const api::TransactionTemplateResponseSchema &t : tenant.templates)
            if (t.templateUid == call.param("templateUid")) return ok(t);
        return notFound(QStringLiteral("ErrTemplateNotFound"), QStringLiteral("No such template"));
    });

    // Booking gives the shipment its id; the label is printed by the backend at once.
    backend.serve<api::OrderProfraktDeliveryRequestSchema>(
        "createProfraktDeliveryForOrder",
        [&backend, &tenant](const Call &call, const api::OrderProfraktDeliveryRequestSchema &) {
            const api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
            if (!order || order->storeUid != call.param("storeUid")) return noOrder();
            api::OrderDeliveryResponseSchema *d = deliveryOf(tenant, call);
            if (!d) return noDelivery();
            if (!d->shipping) return badRequest(QStringLiteral("The delivery is not shipped"));
            if (d->shipping->shippingId)
                return BackendAnswer::error(409, QStringLiteral("ErrProfraktDeliveryExists"),
                                            QStringLiteral("The delivery is already booked"));
            const QString uid = tenant.newUid(QStringLiteral("profrakt"));
            d->shipping->shippingId = 700000 + uid.section(u'-', -1).toLongLong();
            d->shipping->trackingNumber = QStringLiteral("PF%1").arg(*d->shipping->shippingId);
            d->lastModifiedAt = backend.clock().nowUtc();
            return ok(*d);
        });

    backend.serve("printProfraktLabelForOrder", [&tenant](const Call &call) {
        const api::OrderResponseSchema *order = tenant.order(call.param("orderUid"));
        if (!order || order->storeUid != call.param("storeUid")) return noOrder();
        const api::OrderDeliveryResponseSchema *d = deliveryOf(tenant, call);
        if (!d) return noDelivery();
        if (!d->shipping || !d->shipping->shippingId) return badRequest(QStringLiteral("The delivery is not booked with Profrakt"));
        return BackendAnswer{204, {}};
    });
}

} // namespace palvik::devbackend
