// Other stores' incoming goods read from the backend, and the inter-store requests written to it.
#include "data/models/inter_store/inter_store_purchase.h"

#include "api/gen/inter_store_purchase_line_reservation_schema.h"
#include "api/gen/inter_store_purchase_receivement_schema.h"
#include "api/gen/inter_store_purchase_response_schema.h"
#include "api/gen/inter_store_purchase_search_schema.h"
#include "api/gen/inter_store_reservation_create_schema.h"
#include "core/day_boundaries.h"

namespace palvik {

InterStorePurchaseReceivement
InterStorePurchaseReceivement::fromTeskalCore(const api::InterStorePurchaseReceivementSchema &schema) {
    return {fromApi(schema.status), schema.quantity};
}

InterStorePurchaseAvailability
InterStorePurchaseAvailability::fromTeskalCore(const api::InterStorePurchaseResponseSchema &schema) {
    return {schema.sellerStoreUid,
            schema.sellerStoreName,
            schema.sellerPurchaseOrderUid,
            schema.sellerPurchaseOrderNumber,
            schema.sellerPurchaseOrderItemUid,
            fromApi(schema.status),
            schema.productUid,
            schema.productName,
            schema.sku,
            schema.quantityOrdered,
            schema.quantityReceived,
            schema.quantityReserved,
            schema.quantityAvailable,
            schema.unitPrice,
            schema.note,
            nullIfApiMinDate(schema.expectedDelivery),
            fromTeskalCoreList<InterStorePurchaseReceivement>(schema.receivements)};
}

qint64 InterStorePurchaseAvailability::quantityConfirmed() const {
    qint64 sum = 0;
    for (const InterStorePurchaseReceivement &r : receivements)
        if (r.status == ReceivementStatusENUM::confirmed) sum += r.quantity;
    return sum;
}

api::InterStorePurchaseSearchSchema InterStorePurchaseSearch::toTeskalCore() const {
    api::InterStorePurchaseSearchSchema schema;
    schema.productUid = productUid;
    schema.storeUid = storeUid;
    schema.supplierUids = supplierUids;
    return schema;
}

api::InterStorePurchaseLineReservationSchema InterStorePurchaseItemReservation::toTeskalCore() const {
    api::InterStorePurchaseLineReservationSchema schema;
    schema.sellerStoreUid = sellerStoreUid;
    schema.sellerPurchaseOrderUid = sellerPurchaseOrderUid;
    schema.sellerPurchaseOrderItemUid = sellerPurchaseOrderItemUid;
    return schema;
}

api::InterStoreReservationCreateSchema InterStoreReservationCreate::toTeskalCore() const {
    api::InterStoreReservationCreateSchema schema;
    schema.sellerStoreUid = sellerStoreUid;
    schema.sellerPurchaseOrderUid = sellerPurchaseOrderUid;
    schema.sellerPurchaseOrderItemUid = sellerPurchaseOrderItemUid;
    schema.quantity = quantity;
    return schema;
}

} // namespace palvik
