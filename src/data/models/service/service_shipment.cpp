// Service shipments as the backend gives them, and the customer message sent with them.
#include "data/models/service/service_shipment.h"

#include "api/gen/service_order_shipment_list_response.h"
#include "api/gen/service_order_shipment_response_schema.h"
#include "api/gen/service_shipment_customer_message_schema.h"
#include "api/gen/service_shipment_item_response_schema.h"
#include "api/gen/service_shipment_list_response.h"
#include "api/gen/service_shipment_receive_not_ready_schema.h"
#include "api/gen/service_shipment_receive_response_schema.h"
#include "api/gen/service_shipment_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

ServiceShipmentItem
ServiceShipmentItem::fromTeskalCore(const api::ServiceShipmentItemResponseSchema &schema) {
    return {schema.serviceOrderUid, schema.serviceNumber,    schema.title,
            fromApi(schema.leg),    schema.receivedAt,       schema.receivedBy,
            schema.takenBackAt,     schema.serviceStatusUid, schema.awaitingSale};
}

ServiceShipment ServiceShipment::fromTeskalCore(const api::ServiceShipmentResponseSchema &schema) {
    ServiceShipment shipment;
    shipment.serviceShipmentUid = schema.serviceShipmentUid;
    shipment.shipmentNumber = schema.shipmentNumber;
    shipment.status = fromApi(schema.status);
    shipment.senderStoreUid = schema.senderStoreUid;
    shipment.receiverStoreUid = schema.receiverStoreUid;
    shipment.trackingNumber = schema.trackingNumber;
    shipment.note = schema.note;
    shipment.createdAt = schema.createdAt;
    shipment.createdBy = schema.createdBy;
    shipment.sentAt = schema.sentAt;
    shipment.sentBy = schema.sentBy;
    shipment.receivedAt = schema.receivedAt;
    shipment.items = fromTeskalCoreList<ServiceShipmentItem>(schema.items);
    return shipment;
}

ServiceShipmentListResponse
ServiceShipmentListResponse::fromTeskalCore(const api::ServiceShipmentListResponse &schema) {
    return {{fromTeskalCoreList<ServiceShipment>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

ServiceShipmentNotReady
ServiceShipmentNotReady::fromTeskalCore(const api::ServiceShipmentReceiveNotReadySchema &schema) {
    return {schema.serviceOrderUid, schema.serviceNumber, fromApi(schema.reason), schema.message};
}

ServiceShipmentReceiveResult
ServiceShipmentReceiveResult::fromTeskalCore(const api::ServiceShipmentReceiveResponseSchema &schema) {
    return {ServiceShipment::fromTeskalCore(schema.shipment),
            fromTeskalCoreList<ServiceShipmentNotReady>(schema.notReady)};
}

ServiceOrderShipment
ServiceOrderShipment::fromTeskalCore(const api::ServiceOrderShipmentResponseSchema &schema) {
    return {schema.serviceShipmentUid, schema.shipmentNumber, schema.senderStoreUid,
            schema.receiverStoreUid,   schema.trackingNumber, schema.sentAt,
            fromApi(schema.leg),       schema.receivedAt,     schema.takenBackAt};
}

ServiceOrderShipmentListResponse
ServiceOrderShipmentListResponse::fromTeskalCore(const api::ServiceOrderShipmentListResponse &schema) {
    return {{fromTeskalCoreList<ServiceOrderShipment>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

api::ServiceShipmentCustomerMessageSchema ServiceShipmentCustomerMessage::toTeskalCore() const {
    api::ServiceShipmentCustomerMessageSchema schema;
    const auto apiMode = toApi(mode);
    if (apiMode != api::ServiceShipmentCustomerMessageModeENUM::swaggerGeneratedUnknown)
        schema.mode = apiMode;
    if (!text.isEmpty()) schema.text = text;
    const QList<api::MessageTypeENUM> known = toApiKnown(channels);
    if (!known.isEmpty()) schema.channels = known;
    return schema;
}

} // namespace palvik
