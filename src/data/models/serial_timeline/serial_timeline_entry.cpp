// The history of a serial number as the backend gives it.
#include "data/models/serial_timeline/serial_timeline_entry.h"

#include "api/gen/serial_timeline_entry_schema.h"
#include "api/gen/serial_timeline_list_response.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

SerialTimelineProduct SerialTimelineProduct::fromTeskalCore(const api::SerialTimelineProductSchema &schema) {
    return {schema.productUid, schema.name, schema.sku};
}

SerialTimelineServiceOrder
SerialTimelineServiceOrder::fromTeskalCore(const api::SerialTimelineServiceOrderSchema &schema) {
    return {schema.serviceOrderUid, schema.serviceNumber};
}

SerialTimelineSalesOrder
SerialTimelineSalesOrder::fromTeskalCore(const api::SerialTimelineSalesOrderSchema &schema) {
    return {schema.orderUid, schema.orderNumber};
}

SerialTimelineReceivement
SerialTimelineReceivement::fromTeskalCore(const api::SerialTimelineReceivementSchema &schema) {
    return {schema.receivementUid, schema.packingList};
}

SerialTimelineRmaOrder
SerialTimelineRmaOrder::fromTeskalCore(const api::SerialTimelineRmaOrderSchema &schema) {
    return {schema.rmaOrderUid, schema.rmaNumber};
}

SerialTimelineStocktaking
SerialTimelineStocktaking::fromTeskalCore(const api::SerialTimelineStocktakingSchema &schema) {
    return {schema.stocktakingUid};
}

SerialTimelineEntry SerialTimelineEntry::fromTeskalCore(const api::SerialTimelineEntrySchema &schema) {
    return {schema.occurredAt,
            fromApi(schema.kind),
            schema.title,
            StoreRef::fromTeskalCore(schema.store),
            fromTeskalCoreOptional<SerialTimelineProduct>(schema.product),
            fromTeskalCoreOptional<SerialTimelineServiceOrder>(schema.serviceOrder),
            fromTeskalCoreOptional<SerialTimelineSalesOrder>(schema.salesOrder),
            fromTeskalCoreOptional<SerialTimelineReceivement>(schema.receivement),
            fromTeskalCoreOptional<SerialTimelineRmaOrder>(schema.rmaOrder),
            fromTeskalCoreOptional<SerialTimelineStocktaking>(schema.stocktaking)};
}

SerialTimelineListResponse
SerialTimelineListResponse::fromTeskalCore(const api::SerialTimelineListResponse &schema) {
    return {{fromTeskalCoreList<SerialTimelineEntry>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
