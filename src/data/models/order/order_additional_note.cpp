// Reading the additional notes of an order.
#include "data/models/order/order_additional_note.h"

#include "api/gen/order_additional_note_list_response.h"
#include "api/gen/order_additional_note_response_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

OrderAdditionalNote OrderAdditionalNote::fromTeskalCore(const api::OrderAdditionalNoteResponseSchema &schema) {
    return {schema.note};
}

OrderAdditionalNotesListResponse
OrderAdditionalNotesListResponse::fromTeskalCore(const api::OrderAdditionalNoteListResponse &schema) {
    return {{fromTeskalCoreList<OrderAdditionalNote>(schema.items), appPagingFromTeskalCore(schema.paging)}};
}

} // namespace palvik
