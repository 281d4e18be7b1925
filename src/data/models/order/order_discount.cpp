// OrderDiscount: reading it from its schema.
#include "data/models/order/order_discount.h"

#include "api/gen/order_discount_response_schema.h"

namespace palvik {

OrderDiscount OrderDiscount::fromTeskalCore(const api::OrderDiscountResponseSchema &schema) {
    return {schema.orderDiscountUid,
            schema.discountCode,
            fromApi(schema.type),
            schema.amount,
            schema.name,
            fromApi(schema.origin),
            schema.validTo,
            schema.maxUsage,
            schema.productSkus,
            schema.orderItemUids,
            schema.externalTransactionId,
            fromApi(schema.scope),
            schema.discountReasonCode,
            schema.discountReference,
            schema.createdAt,
            schema.createdBy,
            schema.lastModifiedAt,
            schema.lastModifiedBy,
            schema.campaignUid};
}

} // namespace palvik
