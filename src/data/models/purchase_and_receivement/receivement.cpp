// Receivements read from the backend and the receivement requests written to it.
#include "data/models/purchase_and_receivement/receivement.h"

#include "api/gen/purchase_order_ref_response_schema.h"
#include "api/gen/receivement_create_request_schema.h"
#include "api/gen/receivement_item_create_request_schema.h"
#include "api/gen/receivement_item_response_schema.h"
#include "api/gen/receivement_item_update_request_schema.h"
#include "api/gen/receivement_list_response.h"
#include "api/gen/receivement_response_schema.h"
#include "api/gen/receivement_update_request_schema.h"
#include "core/day_boundaries.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

PurchaseOrderRef PurchaseOrderRef::fromTeskalCore(const api::PurchaseOrderRefResponseSchema &schema) {
    return {schema.purchaseOrderUid, schema.purchaseNumber, schema.externalId};
}

ReceivementItem ReceivementItem::fromTeskalCore(const api::ReceivementItemResponseSchema &schema) {
    return {schema.createdAt,
            schema.createdBy,
            schema.externalId,
            schema.lastModifiedAt,
            schema.lastModifiedBy,
            schema.purchaseOrderItemUid,
            schema.quantity,
            schema.unitCost,
            schema.receivementItemUid,
            schema.serialnumber,
            schema.status,
            schema.note,
            fromTeskalCoreList<OrderItemReservation>(schema.reservations)};
}

Receivement Receivement::fromTeskalCore(const api::ReceivementResponseSchema &schema) {
    return {schema.createdAt,
            schema.createdBy,
            schema.externalId,
            fromTeskalCoreList<ReceivementItem>(schema.items),
            schema.lastModifiedAt,
            schema.lastModifiedBy,
            schema.packingList,
            schema.receivementUid,
            fromApi(schema.status),
            nullIfApiMinDate(std::optional(schema.expectedArrival)),
            nullIfApiMinDate(std::optional(schema.expectedDispatch)),
            schema.supplierOrderReference,
            PurchaseOrderRef::fromTeskalCore(schema.purchaseOrder),
            SupplierRef::fromTeskalCore(schema.supplier),
            StoreRef::fromTeskalCore(schema.store),
            OrganizationRef::fromTeskalCore(schema.organization),
            WarehouseRef::fromTeskalCore(schema.warehouse),
            nullIfApiMinDate(schema.receivedAt)};
}

ReceivementListResponse ReceivementListResponse::fromTeskalCore(const api::ReceivementListResponse &schema) {
    return {{fromTeskalCoreList<Receivement>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

api::ReceivementItemCreateRequestSchema ReceivementItemCreate::toTeskalCore() const {
    api::ReceivementItemCreateRequestSchema schema;
    schema.purchaseOrderItemUid = purchaseOrderItemUid;
    schema.quantity = quantity;
    schema.serialnumber = serialnumber;
    schema.unitCost = unitCost;
    schema.note = note;
    return schema;
}

api::ReceivementItemUpdateRequestSchema ReceivementItemUpdate::toTeskalCore() const {
    api::ReceivementItemUpdateRequestSchema schema;
    schema.purchaseOrderItemUid = purchaseOrderItemUid;
    schema.quantity = quantity;
    schema.serialnumber = serialnumber;
    schema.unitCost = unitCost;
    schema.note = note;
    return schema;
}

api::ReceivementCreateRequestSchema ReceivementCreate::toTeskalCore() const {
    api::ReceivementCreateRequestSchema schema;
    schema.items = toTeskalCoreList(items);
    schema.packingList = packingList;
    schema.purchaseOrderUid = purchaseOrderUid;
    schema.status = toApi(status);
    schema.warehouseUid = warehouseUid;
    schema.expectedArrival = expectedArrival;
    schema.expectedDispatch = expectedDispatch;
    schema.supplierOrderReference = supplierOrderReference;
    return schema;
}

api::ReceivementUpdateRequestSchema ReceivementUpdate::toTeskalCore() const {
    api::ReceivementUpdateRequestSchema schema;
    schema.packingList = packingList;
    schema.status = toApi(status);
    schema.expectedArrival = expectedArrival;
    schema.expectedDispatch = expectedDispatch;
    schema.supplierOrderReference = supplierOrderReference;
    return schema;
}

} // namespace palvik
