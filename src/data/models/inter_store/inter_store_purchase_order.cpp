// Reading the linked purchase order of another store.
#include "data/models/inter_store/inter_store_purchase_order.h"

#include "api/gen/inter_store_purchase_order_response_schema.h"

namespace palvik {

InterStorePurchaseOrder
InterStorePurchaseOrder::fromTeskalCore(const api::InterStorePurchaseOrderResponseSchema &schema) {
    return {schema.purchaseOrderUid, schema.purchaseNumber, schema.storeUid, schema.storeName};
}

} // namespace palvik
