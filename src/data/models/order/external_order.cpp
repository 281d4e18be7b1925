// Reading external orders and writing their search.
#include "data/models/order/external_order.h"

#include "api/gen/cover_image_schema.h"
#include "api/gen/external_order_item_schema.h"
#include "api/gen/external_order_list_response.h"
#include "api/gen/external_order_response_schema.h"
#include "api/gen/external_order_search_schema.h"
#include "api/gen/order_address_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

ExternalOrderItem ExternalOrderItem::fromTeskalCore(const api::ExternalOrderItemSchema &schema) {
    return {schema.orderItemUid,
            schema.productUid,
            schema.name,
            schema.sku,
            schema.serialnumber,
            schema.quantityOrdered,
            schema.quantityCredited,
            schema.quantityDelivered,
            fromTeskalCoreOptional<ProductCoverImage>(schema.coverImage)};
}

ExternalOrder ExternalOrder::fromTeskalCore(const api::ExternalOrderResponseSchema &schema) {
    return {schema.orderUid,
            schema.orderNumber,
            schema.voucherNumber,
            schema.createdAt,
            schema.customerUid,
            OrderAddress::fromTeskalCore(schema.customerAddress),
            schema.storeUid.value_or(QString()),
            schema.storeName.value_or(QString()),
            fromTeskalCoreList<ExternalOrderItem>(schema.items)};
}

ExternalOrderListResponse ExternalOrderListResponse::fromTeskalCore(const api::ExternalOrderListResponse &schema) {
    return {{fromTeskalCoreList<ExternalOrder>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

api::ExternalOrderSearchSchema ExternalOrderSearch::toTeskalCore() const {
    api::ExternalOrderSearchSchema schema;
    schema.query = query;
    schema.storeUids = storeUids;
    schema.customerUids = customerUids;
    return schema;
}

} // namespace palvik
