// The discount requests as the backend takes them.
#include "data/models/order/order_discount_create.h"

#include "api/gen/order_discount_create_request.h"
#include "api/gen/order_discount_update_request.h"

namespace palvik {
namespace {

// The members the create and the change share.
template <typename Schema, typename Request> Schema writtenShared(const Request &request) {
    Schema schema;
    schema.type = toApi(request.type);
    schema.amount = request.amount;
    schema.origin = toApi(request.origin);
    schema.orderItemUid = request.orderItemUid;
    schema.discountReasonCode = request.discountReasonCode;
    schema.discountReference = request.discountReference;
    return schema;
}

} // namespace

api::OrderDiscountCreateRequest OrderDiscountCreate::toTeskalCore() const {
    auto schema = writtenShared<api::OrderDiscountCreateRequest>(*this);
    schema.discountCode = discountCode;
    return schema;
}

api::OrderDiscountUpdateRequest OrderDiscountUpdate::toTeskalCore() const {
    return writtenShared<api::OrderDiscountUpdateRequest>(*this);
}

} // namespace palvik
